// Files for the fuzz targets: one private folder per process, made on first
// use and made the current directory, removed with what it holds at the
// exit, and a writer for whole files in it.
#ifndef TESTS_FUZZ_FUZZ_FILES_H_
#define TESTS_FUZZ_FUZZ_FILES_H_

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

inline const std::string& FuzzFolder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/mixer-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr || chdir(pattern) != 0) abort();
    return std::string(pattern);
  }();
  static const bool removedAtExit = [] {
    atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    });
    return true;
  }();
  (void)removedAtExit;
  return folder;
}

// Replaces the file name in the folder with the bytes; gives its full name.
inline std::string WriteFuzzFile(const char* name, const uint8_t* data,
                                 size_t size) {
  std::string path = FuzzFolder() + "/" + name;
  FILE* file = fopen(path.c_str(), "wb");
  if (file == nullptr) abort();
  if (size > 0 && fwrite(data, 1, size, file) != size) abort();
  fclose(file);
  return path;
}

#endif  // TESTS_FUZZ_FUZZ_FILES_H_
