// The tests' back end for the host's disk writes: real writes, which fail
// with a full disk once a set number of bytes has gone out; syncs that fail
// once a set number has been made; and a file system with or without files
// that have no name.
#ifndef TESTS_SUPPORT_FAILING_FILE_WRITES_H_
#define TESTS_SUPPORT_FAILING_FILE_WRITES_H_

// The bytes still written before every further write fails; -1 (the
// default) never fails.
extern long writeBytesBeforeFailure;
// The syncs still made before every further one fails with EIO; -1 (the
// default) never fails.
extern long syncsBeforeFailure;
// True: every change of a file's mode fails with EPERM.
extern bool modeChangesFail;
// True: the file system has no files without a name, as some lack them.
extern bool unnamedFilesMissing;

#endif  // TESTS_SUPPORT_FAILING_FILE_WRITES_H_
