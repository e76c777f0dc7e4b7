# Sourced at the start of the driver's script tests: the game's path, a fail that ends the test,
# and a scratch folder that goes when the test does.
set -u
bin="${TESSEL_BUILD_DIR:?}/tessel"
fail() { echo "FAIL: $*"; exit 1; }
[ -x "$bin" ] || fail "tessel is not built at $bin"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
