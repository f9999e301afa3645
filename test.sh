#!/bin/bash
# Builds everything and runs every test suite: the unit tests, the terminal
# and card end-to-end suites, the DOSBox and the FreeDOS suites and the
# QEMU guest suite, then the unit tests once more under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -eu
cd "$(dirname "$0")"

# What the suites need beyond a fresh machine, installed when we can.
need=()
command -v tmux >/dev/null || need+=(tmux)
command -v dosbox >/dev/null || need+=(dosbox)
command -v python3 >/dev/null || need+=(python3)
command -v mandoc >/dev/null || need+=(mandoc)
command -v man >/dev/null || need+=(man-db)
command -v mformat >/dev/null || need+=(mtools)
command -v zip >/dev/null || need+=(zip)
command -v unzip >/dev/null || need+=(unzip)
command -v qemu-system-i386 >/dev/null || need+=(qemu-system-x86)
command -v cpio >/dev/null || need+=(cpio)
# The QEMU guest needs a busybox that runs without libraries.
{ command -v busybox >/dev/null && ! ldd "$(command -v busybox)" >/dev/null 2>&1; } ||
  need+=(busybox-static)
[ -e /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
[ -e /usr/include/curses.h ] || need+=(libncurses-dev)
[ -e /usr/include/benchmark/benchmark.h ] || need+=(libbenchmark-dev)
if [ ${#need[@]} -gt 0 ] && [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}" >/dev/null
fi

jobs=$(nproc)
cmake -S . -B build >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-sanitize -DMIXER_SANITIZE=ON -DMIXER_DOS=OFF >/dev/null
cmake --build build-sanitize -j"$jobs" --target unit_tests
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  build-sanitize/tests/unit_tests --gtest_brief=1
