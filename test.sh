#!/bin/bash
# Builds everything and runs every test suite: the unit tests, the terminal
# and card end-to-end suites, the DOSBox and the FreeDOS suites, the QEMU
# guest suite and a short run of each fuzz target, then the whole build
# once more under AddressSanitizer and UndefinedBehaviorSanitizer, with the
# unit tests and the end-to-end suites of the Linux programs run on it (the
# DOS image is not rebuilt, so its suites run once; the install suites and
# the fuzz targets check builds of their own). It ends with one summary:
# how many passed, failed and were skipped, and why each skip.
# Its arguments go to ctest: ./test.sh -R '^dos_' runs the DOSBox cases.
set -eu
cd "$(dirname "$0")"

# What the build and the suites need beyond a fresh machine, installed
# when we can.
need=()
command -v c++ >/dev/null || need+=(g++)
command -v cmake >/dev/null || need+=(cmake)
command -v make >/dev/null || need+=(make)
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
command -v git >/dev/null || need+=(git)
# The card-cut suite holds a run with strace's delay.
command -v strace >/dev/null || need+=(strace)
# The Debian package: CPack's dependency list, lintian, and bash-completion
# to find the installed completion.
command -v dpkg-shlibdeps >/dev/null || need+=(dpkg-dev)
command -v file >/dev/null || need+=(file)
command -v lintian >/dev/null || need+=(lintian)
[ -r /usr/share/bash-completion/bash_completion ] || need+=(bash-completion)
# The QEMU guest needs a busybox that runs without libraries.
{ command -v busybox >/dev/null && ! ldd "$(command -v busybox)" >/dev/null 2>&1; } ||
  need+=(busybox-static)
# The guest that suspends to RAM and wakes boots with SeaBIOS.
[ -e /usr/share/seabios/bios-256k.bin ] || need+=(seabios)
[ -e /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
[ -e /usr/include/curses.h ] || need+=(libncurses-dev)
[ -e /usr/include/benchmark/benchmark.h ] || need+=(libbenchmark-dev)
# The guest with Debian's 686 kernel runs a 32-bit build of the program.
echo 'int main() { return 0; }' | g++ -m32 -x c++ - -o /dev/null 2>/dev/null ||
  need+=(g++-multilib)
[ -e /usr/lib32/libncurses.so ] || need+=(lib32ncurses-dev)
# The boot unit's rating and the journal's reading of our lines.
command -v systemd-analyze >/dev/null || need+=(systemd)
# The fuzz targets: clang with its runtimes and the matching libFuzzer.
command -v clang++ >/dev/null || need+=(clang libclang-rt-dev)
. .ci/install_needed.sh
install_needed "the suites that need them report SKIPPED"
if command -v clang++ >/dev/null; then
  llvm=$(clang++ -dumpversion | cut -d. -f1)
  dpkg -s "libclang-rt-$llvm-dev" >/dev/null 2>&1 || need+=("libclang-rt-$llvm-dev")
  dpkg -s "libfuzzer-$llvm-dev" >/dev/null 2>&1 || need+=("libfuzzer-$llvm-dev")
  install_needed "the fuzz targets report SKIPPED"
fi

jobs=$(nproc)
cmake -S . -B build >/dev/null
cmake --build build -j"$jobs"
# Every suite runs, whatever one of them gives; the summary comes last.
ctest --test-dir build --output-on-failure -j"$jobs" "$@" | tee build/ctest.out || true

cmake --preset sanitize >/dev/null
sanitized=passed
cmake --build --preset sanitize -j"$jobs" || sanitized=failed
# The bus error stays the program's own, as outside the sanitizers: a
# caller's ignoring it must hold, and a cut card gives the program's line.
ASAN_OPTIONS=detect_leaks=1:handle_sigbus=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j"$jobs" \
  -E '^(fuzz_|install_)' >build-sanitize/ctest.out 2>&1 || sanitized=failed
tail -3 build-sanitize/ctest.out
[ "$sanitized" = passed ] || sed -n '/tests FAILED:/,$p' build-sanitize/ctest.out

exec bash tests/support/ctest_summary.sh build/ctest.out \
  build/Testing/Temporary/LastTest.log \
  "the unit and end-to-end suites under the sanitizers=$sanitized"
