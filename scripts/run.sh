#!/usr/bin/env bash
# Sets up everything on a fresh Debian 12 machine (as root) and starts
# Zelvanto on its embedded SQLite database. On the first run it writes
# config.txt beside the program, creates the database under the data folder
# (ZELVANTO_DATA, default ~/zelvanto-data) and asks for the first
# administrator (or takes ZELVANTO_ADMIN_USER and ZELVANTO_ADMIN_PASSWORD),
# and fetches the route editor's place list (scripts/gazetteer.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-packages.sh
# The program, its set-up tool and the ledger tool; the test command builds the tests.
bash scripts/build.sh zelvanto zelvanto-setup zelvanto-gazetteer zelvanto-ledger
data="${ZELVANTO_DATA:-$HOME/zelvanto-data}"
mkdir -p "$data"
# An office to try, generated once into a data folder without a database
# (ZELVANTO_GENERATE=SCALE, such as 0.05; README, "Try it on a generated office").
if [ -n "${ZELVANTO_GENERATE:-}" ] && [ ! -f "$data/zelvanto.db" ]; then
  bash scripts/build.sh zelvanto-gendata
  build/tools/zelvanto-gendata --data-dir "$data" --scale "$ZELVANTO_GENERATE"
fi
build/tools/zelvanto-setup --config build/src/app/config.txt --write-config --data-dir "$data"
# The route editor's place list, fetched once into the data folder.
bash scripts/gazetteer.sh "$data" build/tools/zelvanto-gazetteer
exec build/src/app/zelvanto "$@"
