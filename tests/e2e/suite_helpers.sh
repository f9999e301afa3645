# Shared by the suites that run the programs without a terminal: the
# utility and 27brt40t-cardsim copied into the suite's temporary folder, which
# becomes the current directory. Source it with the build directory as $1.
. "$(dirname "${BASH_SOURCE[0]}")/../support/suite.sh"
build=$(cd "$1" && pwd)
cp "$build/27brt40t-cardsim" "$build/27brt40t" "$work/"
cd "$work" || exit 1
