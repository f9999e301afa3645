#!/bin/bash
# Builds the fuzz targets with clang, or runs one of them.
#   fuzz.sh build SOURCE BUILD          configure and build every target
#   fuzz.sh run SOURCE BUILD NAME SECS  build, then run NAME for SECS seconds
# A run starts from the seed corpus in tests/fuzz/corpus/NAME and keeps what
# it finds in BUILD/corpus/NAME; a fault leaves its input in
# BUILD/faults/NAME-* and fails the run. Without a clang that links
# libFuzzer both report themselves skipped (status 77).
. "$(dirname "$0")/../support/suite.sh"
# Absolute names: the targets work in a folder of their own.
mode=$1 source=$(realpath "$2") build=$(realpath -m "$3")

needs clang++
probe=$work
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' \
  >"$probe/probe.cpp"
if ! clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" \
  -o "$probe/probe" 2>/dev/null; then
  skip "clang++ cannot link libFuzzer with the sanitizers"
fi

build_targets() {
  mkdir -p "$build"
  # One build at a time when several runs start together.
  exec 9>"$build/.lock"
  flock 9
  # Configured every time, so that a folder made by an older tree learns
  # the targets that it lacks.
  cmake -S "$source" --preset fuzz -B "$build" >"$build/configure.log" 2>&1 || {
    cat "$build/configure.log"
    return 1
  }
  cmake --build "$build" -j"${FUZZ_JOBS:-8}" --target fuzzers
  local status=$?
  flock -u 9
  return $status
}

case $mode in
build)
  build_targets
  ;;
run)
  name=$4 seconds=$5
  build_targets >/dev/null || build_targets || exit 1
  mkdir -p "$build/corpus/$name" "$build/faults"
  "$build/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -close_fd_mask=1 -print_final_stats=1 \
    -artifact_prefix="$build/faults/$name-" \
    "$build/corpus/$name" "$source/tests/fuzz/corpus/$name"
  ;;
*)
  echo "usage: fuzz.sh build|run SOURCE BUILD [NAME SECONDS]" >&2
  exit 2
  ;;
esac
