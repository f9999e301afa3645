# Sourced by start.sh and test.sh: install_needed installs the Debian
# packages named in the array need, when there are any, as root and with
# apt-get; elsewhere it says what to install by hand. It empties need.
install_needed() {
  if [ ${#need[@]} -eq 0 ]; then
    return 0
  fi
  if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
    echo "installing ${need[*]}"
    { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}" >/dev/null; } ||
      echo "could not install ${need[*]}; ${1:-what needs them fails or reports SKIPPED}"
  else
    echo "missing: ${need[*]} (install them, as root, with apt-get install ${need[*]})"
  fi
  need=()
}
