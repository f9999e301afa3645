// How the program ends: the status of every way out, named once. 0 is
// done; a failed run ends with 1 unless it says otherwise here.
#ifndef DRIVER_EXIT_STATUS_H_
#define DRIVER_EXIT_STATUS_H_

// On both targets.
constexpr int kDoneStatus = 0;
// /AUTO (the ERRORLEVEL of a batch file) or --set printed an error; the
// menu: a save that was asked for failed and no later one went through, or
// the exit could not give the card the settings.
constexpr int kFailedStatus = 1;
// The input ended before the program was done (the terminal went away).
constexpr int kInputEndedStatus = 1;

// The Linux program.
// An unknown or bad option; nothing was touched.
constexpr int kBadOptionStatus = 2;
constexpr int kOutputFailedStatus = 1;  // stdout did not take it all
constexpr int kNoTerminalStatus = 1;    // the menu without a usable terminal
constexpr int kBreakStatus = 130;       // Ctrl-C, as for SIGINT
constexpr int kSignalStatusBase = 128;  // plus the signal number
constexpr int kRefusedLinkStatus = 1;   // a link on the way to the settings
constexpr int kUnusableFileStatus = 2;  // the card's state or a trace file
constexpr int kRefusedPortStatus = 1;   // a base refused without root
constexpr int kNoPortRightStatus = 1;   // the kernel refused the ports
constexpr int kPortFaultStatus = 2;     // an access outside the blocks
constexpr int kKernelOwnerStatus = 1;   // a driver of the kernel has the ports
constexpr int kCardBusyStatus = 1;      // another program holds the card
constexpr int kDropFailedStatus = 1;    // the capabilities stayed

#endif  // DRIVER_EXIT_STATUS_H_
