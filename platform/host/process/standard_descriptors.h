// The three standard descriptors, open before any file of the program is.
#ifndef PLATFORM_HOST_PROCESS_STANDARD_DESCRIPTORS_H_
#define PLATFORM_HOST_PROCESS_STANDARD_DESCRIPTORS_H_

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, so that
// no file that the program opens later (the card's state, a settings file)
// becomes standard output or error and takes the program's own lines. The
// first call of main; where /dev/null cannot be had the program ends there,
// with status 1 and nothing said, having nowhere to say it.
void OpenStandardDescriptors();

#endif  // PLATFORM_HOST_PROCESS_STANDARD_DESCRIPTORS_H_
