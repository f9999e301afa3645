// Names for parameterised cases: a case prints itself with PrintTo, and the
// test is named by that text, so that the list of tests is the same on
// every run and a failing row names itself.
#ifndef TESTS_SUPPORT_CASE_NAMES_H_
#define TESTS_SUPPORT_CASE_NAMES_H_

#include <gtest/gtest.h>

#include <string>

// text as a test name: letters, digits and "_" stay, a blank becomes "_",
// any other character its code as "xHH".
inline std::string TestNameOf(const std::string& text) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string name;
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') ||
        (u >= 'a' && u <= 'z') || u == '_') {
      name += c;
    } else if (u == ' ') {
      name += '_';
    } else {
      name += 'x';
      name += kDigits[u >> 4];
      name += kDigits[u & 15];
    }
  }
  return name.empty() ? "empty" : name;
}

// The name generator for INSTANTIATE_TEST_SUITE_P.
struct CaseName {
  template <class Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    return TestNameOf(testing::PrintToString(info.param));
  }
};

#endif  // TESTS_SUPPORT_CASE_NAMES_H_
