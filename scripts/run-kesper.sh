#!/usr/bin/env bash
# Installs what is missing, builds kesper with its ready base folder build/release/kesper/
# and starts it there, with the settings that folder holds (the defaults at the first start).
# A run on a built tree goes straight to the program: the build is configured only when it
# has not been (the build configures itself again when a CMakeLists.txt changed), and the
# build then finds nothing to do. KES_JOBS sets the number of parallel jobs (the number of
# processors by default), KES_BUILD_ROOT the folder that holds the build folder ("build").
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "kesper needs a display: run this from a desktop session (or over 'ssh -X', or under 'xvfb-run -a' for an invisible one)." >&2
  exit 1
fi

./scripts/install-deps.sh
unset SE_EPHE_PATH

dir=${KES_BUILD_ROOT:-build}/release
if [[ ! -f $dir/build.ninja ]]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
fi
cmake --build "$dir" -j "${KES_JOBS:-$(nproc)}" --target kesper_ready

# The base folder is the folder the program starts in.
cd "$dir/kesper"
exec ./kesper
