// The run's capabilities. A file given cap_sys_rawio lets any user run the
// program with the right to the ports; it is needed only until the card's
// blocks are granted (every way ends its claims with EndPortClaims, which
// drops it; a way that claims nothing ends them at once), and the grants
// outlive it.
#ifndef PLATFORM_HOST_PRIVILEGE_CAPABILITIES_H_
#define PLATFORM_HOST_PRIVILEGE_CAPABILITIES_H_

// Gives up every capability: effective, permitted and inheritable. Root
// keeps only what its files need (making a file in a user's folder and
// giving it to the user under sudo); an ordinary user keeps nothing. A
// drop that fails ends the program with one line and status 1.
void DropCapabilities();
// While a capability is held, the terminal's database comes from the
// system alone: TERMINFO, TERMINFO_DIRS and HOME (for ~/.terminfo) leave
// the environment before the terminal library reads it.
void ForgetTerminalPathsWhilePrivileged();

#endif  // PLATFORM_HOST_PRIVILEGE_CAPABILITIES_H_
