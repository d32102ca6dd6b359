#!/usr/bin/env bash
# Configures and builds Zelvanto into build/ (Ninja, ccache): every target,
# or only the targets named as arguments.
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-2G}"
# Paths relative to the clone, so every clone and work tree shares one cache.
export CCACHE_BASEDIR="$PWD"
if [ ! -f build/build.ninja ]; then
  cmake -G Ninja -B build -S . -DCMAKE_BUILD_TYPE=Release
fi
if [ $# -gt 0 ]; then
  cmake --build build -j "${ZELVANTO_JOBS:-$(nproc)}" --target "$@"
else
  cmake --build build -j "${ZELVANTO_JOBS:-$(nproc)}"
fi
