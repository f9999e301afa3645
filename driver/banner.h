// The title over the menu and over the WSS question. The build reads the
// program's version from this line, for the Linux programs and the package.
#ifndef DRIVER_BANNER_H_
#define DRIVER_BANNER_H_

inline constexpr char kBanner[] = "DOS Mixer Setup Utility Version 9.03";

#endif  // DRIVER_BANNER_H_
