// Files for the fuzz targets: one private folder per process, made on first
// use and made the current directory, removed with what it holds at the
// exit, a writer for whole files in it, and the settings file's place there.
#ifndef TESTS_FUZZ_FUZZ_FILES_H_
#define TESTS_FUZZ_FUZZ_FILES_H_

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "settings/config_path.h"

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

// Points configPath at dosmixer.cfg in the folder, once, as the program
// in that folder would find it.
inline void LocateConfigInFuzzFolder() {
  static const bool located = [] {
    std::string program = FuzzFolder() + "/27brt40t";
    LocateConfigFile(program.c_str());
    return true;
  }();
  (void)located;
}

#endif  // TESTS_FUZZ_FUZZ_FILES_H_
