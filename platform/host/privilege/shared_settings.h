// The settings folder that root shares with the port group. Where the
// package lets the group set the ports, the folder is root's, of the port
// group, set-group-ID, and the group may write it: its members save as
// root does. What stands there may then be a member's doing, so a run as
// root does not take it as root's own: the ports that it names are held to
// the places that a member's own run may use, and a second name of a file
// of root's there is never read.
#ifndef PLATFORM_HOST_PRIVILEGE_SHARED_SETTINGS_H_
#define PLATFORM_HOST_PRIVILEGE_SHARED_SETTINGS_H_

#include <sys/stat.h>

// True for the shared folder: root's, of the port group, set-group-ID,
// writable by the group and not by others. A new file there is made
// writable by the group, so that every member may save over it.
bool IsPortGroupFolder(const struct stat& folder);

// True when a user other than root (under sudo, other than root and the
// invoking user) may have written file, which lies in folder: it is not
// theirs, or its group or others may write it or its folder (a folder's
// sticky bit keeps others to their own files).
bool OthersMayHaveWritten(const struct stat& file, const struct stat& folder);

// Notes the settings file that the run read at path; a run as root then
// holds the ports to the usual places when others may have written it.
void NoteSettingsFileRead(const char* path, const struct stat& file,
                          int folder);
// The settings file read that others may have written, or null.
const char* SettingsFileOpenToOthers();

#endif  // PLATFORM_HOST_PRIVILEGE_SHARED_SETTINGS_H_
