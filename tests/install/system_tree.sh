# Shared by the suites of the system install: a build of the tree with the
# system preset (programs in /usr, settings in /var/lib/27brt40t, the real
# ports by default) in the caller's build folder, without the test suites.
# Source it after suite.sh with the source and build folders as $1 and $2;
# it sets system_tree and holds the tree until the suite ends, so that the
# suites that share it take turns. Nothing may run the built program there
# without --ports=sim: its default is the real ports.
source_dir=$(cd "$1" && pwd)
system_tree=$(cd "$2" && pwd)/system-tree
mkdir -p "$system_tree"
exec {system_tree_lock}>"$system_tree.lock"
flock "$system_tree_lock"
if ! (cd "$source_dir" &&
  cmake --preset system -B "$system_tree" -DMIXER_TESTS=OFF &&
  cmake --build "$system_tree" -j4) >"$work/system-build.log" 2>&1; then
  tail -20 "$work/system-build.log"
  echo "FAIL: the system build failed"
  exit 1
fi
