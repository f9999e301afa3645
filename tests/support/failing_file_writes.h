// The tests' back end for the host's disk writes: real writes, which fail
// with a full disk once a set number of bytes has gone out.
#ifndef TESTS_SUPPORT_FAILING_FILE_WRITES_H_
#define TESTS_SUPPORT_FAILING_FILE_WRITES_H_

// The bytes still written before every further write fails; -1 (the
// default) never fails.
extern long writeBytesBeforeFailure;

#endif  // TESTS_SUPPORT_FAILING_FILE_WRITES_H_
