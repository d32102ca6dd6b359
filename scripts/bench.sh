#!/usr/bin/env bash
# Builds and runs the benchmark program. Arguments go to it: a text that
# picks scenarios by name, --pg CONNECTION to run on PostgreSQL.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/build.ninja ]; then
  cmake -G Ninja -B build -S . -DCMAKE_BUILD_TYPE=Release
fi
cmake --build build -j "${ZELVANTO_JOBS:-$(nproc)}" --target zelvanto_bench
exec build/bench/zelvanto_bench "$@"
