#!/usr/bin/env bash
# The test command: installs what is missing, builds and runs every test, then does the
# same again with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
unset SE_EPHE_PATH

jobs=$(nproc)
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)

build_and_test() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "${launcher[@]}" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

echo "== plain build"
build_and_test build/release -DCMAKE_BUILD_TYPE=Release
echo "== sanitizer build"
build_and_test build/sanitize -DCMAKE_BUILD_TYPE=Debug -DKES_SANITIZE=ON -DKES_BUILD_BENCH=OFF
