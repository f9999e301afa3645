// The host's port layer, set up by the entry before the program runs.
#ifndef PLATFORM_HOST_PORTS_HOST_H_
#define PLATFORM_HOST_PORTS_HOST_H_

#include "platform/host/script/host_options.h"

// Where the port primitives lead; the simulated card until chosen.
void UsePortBackEnd(PortBackEnd backEnd);
PortBackEnd ChosenPortBackEnd();
// The simulated card's state file, mapped first (and made when missing);
// one that cannot be used ends the program with status 2.
const char* SimulatedCardPath();
// The descriptor that the simulated card's state file was mapped from,
// mapped first as SimulatedCardPath does.
int SimulatedCardDescriptor();
// Before the card's lock goes: a simulated card's state file that was cut,
// removed or replaced while the lock was held ends the program with one
// line and status 2. Nothing to do before the card is mapped.
void CheckSimulatedCardKept();
// Lets the mapped state file go: the next access maps the file that stands
// under its name then (made anew when none does).
void ForgetSimulatedCard();
// Appends every access to path as well, whatever the back end; the file is
// opened when the first block is claimed. A name too long for a path ends
// the program with status 2.
void TracePortsTo(const char* path);

#endif  // PLATFORM_HOST_PORTS_HOST_H_
