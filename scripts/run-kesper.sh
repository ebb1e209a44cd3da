#!/usr/bin/env bash
# Installs what is missing, builds kesper with its ready base folder build/release/kesper/
# and starts it there, with the settings that folder holds (the defaults at the first start).
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "kesper needs a display: run this from a desktop session (or over 'ssh -X', or under 'xvfb-run -a' for an invisible one)." >&2
  exit 1
fi

./scripts/install-deps.sh
unset SE_EPHE_PATH

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
cmake --build build/release -j "$(nproc)" --target kesper_ready

# The base folder is the folder the program starts in.
cd build/release/kesper
exec ./kesper
