#!/usr/bin/env bash
# Sets up, builds, generates the ten-year office once and prints the
# benchmark table:  bash scripts/bench.sh [scale] [filter]
#
# The office is generated at the scale (1, the default, is a firm after ten
# years) and kept for later runs, one per scale and schema version, in
# $ZELVANTO_BENCH_DATA (by default ~/.cache/zelvanto-bench). The filter picks
# scenarios by a part of their name. With the test command's server
# variables the table is printed on PostgreSQL too: ZELVANTO_TEST_PG names a
# running server, or ZELVANTO_TEST_PG_PORT has a server of the benchmark's own
# started on that port (its data kept beside the SQLite offices, or under
# /var/lib/postgresql/zelvanto-bench when run as root) and stopped at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
scale=${1:-1}
filter=${2:-}
if ! [[ $scale =~ ^[0-9]*\.?[0-9]+$ ]]; then
  echo "The scale must be a number, such as 1 or 0.1." >&2
  exit 2
fi
bash scripts/install-packages.sh
bash scripts/build.sh zelvanto_bench zelvanto-gendata

# The schema version: its scripts (a script is never edited once released).
schema=$(ls db | grep -E '^[0-9]+_.*\.sql$' | sort | md5sum | cut -c1-8)
data=${ZELVANTO_BENCH_DATA:-$HOME/.cache/zelvanto-bench}
mkdir -p "$data"
# And the generator's version: a generator that writes more makes a new office.
generator=$(grep -oE 'kGeneratorVersion = [0-9]+' tools/gendata/Office.h | grep -oE '[0-9]+$')
tag="scale${scale}-schema${schema}-gen${generator}"
office="$data/office-$tag.db"

status=0
# The generator refuses books that hold anything: books of this cache left
# without their office (a run stopped half-way) are stale and go first.
[ -f "$office" ] || rm -f "${office%.db}-ledger.sqlite"
build/tools/zelvanto-gendata --sqlite "$office" --scale "$scale" --reuse
echo "SQLite, office at scale $scale: $office"
build/bench/zelvanto_bench --office "$office" ${filter:+"$filter"} || status=$?

pg=${ZELVANTO_TEST_PG:-}
if [ -z "$pg" ] && [ -n "${ZELVANTO_TEST_PG_PORT:-}" ]; then
  pgbin=/usr/lib/postgresql/15/bin
  pgdir="$data/postgresql"
  # As root the server runs as postgres, which cannot reach a folder under
  # root's home: it keeps its data in its own user's home instead.
  [ "$(id -u)" = 0 ] && pgdir=/var/lib/postgresql/zelvanto-bench
  pgport=$ZELVANTO_TEST_PG_PORT
  runas() { if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
  stop_pg() { runas "$pgbin/pg_ctl" -D "$pgdir/data" -m fast stop >/dev/null 2>&1 || true; }
  mkdir -p "$pgdir"
  [ "$(id -u)" = 0 ] && chown postgres "$pgdir"
  if [ ! -f "$pgdir/data/PG_VERSION" ]; then
    runas "$pgbin/initdb" -D "$pgdir/data" -A trust -U postgres -E UTF8 --locale=C.UTF-8 >/dev/null
  fi
  trap stop_pg EXIT
  runas "$pgbin/pg_ctl" -D "$pgdir/data" -l "$pgdir/log" -w -t 60 \
    -o "-p $pgport -k $pgdir -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off" start >/dev/null
  pg="Driver=PostgreSQL;Host=127.0.0.1;Port=$pgport;Database=postgres;User=postgres"
fi
if [ -n "$pg" ]; then
  pgschema="zv_office_$(echo "$tag" | tr -c 'a-z0-9\n' '_')"
  # Its books in a file beside the SQLite offices, written under a temporary
  # name and kept once the office is complete (a kept office writes none).
  books="$data/$pgschema-ledger.sqlite"
  rm -f "$books.part"
  build/tools/zelvanto-gendata --pg "$pg" --schema "$pgschema" --scale "$scale" --reuse \
    --ledger "Driver=SQLite;Database=$books.part"
  if [ -f "$books.part" ]; then mv -f "$books.part" "$books"; fi
  echo "PostgreSQL, office at scale $scale: schema $pgschema"
  build/bench/zelvanto_bench --pg "$pg" --office "$pgschema" ${filter:+"$filter"} || status=$?
fi
exit $status
