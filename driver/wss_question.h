// The question for the WSS port, asked once at start when none is known.
#ifndef DRIVER_WSS_QUESTION_H_
#define DRIVER_WSS_QUESTION_H_

// Shows the warning and the question, reads the reply into commandLine and
// takes it as SSAddr when it is a port from 0x200 up; else SSAddr stays. A
// reply that is neither blank nor a hexadecimal number asks again.
void AskForWssPort();

#endif  // DRIVER_WSS_QUESTION_H_
