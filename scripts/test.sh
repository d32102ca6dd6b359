#!/usr/bin/env bash
# Sets up everything on a fresh Debian 12 machine (as root), builds Zelvanto
# and runs every test: once on SQLite and, for the database tests, again on a
# PostgreSQL 15 server started here on 127.0.0.1 and stopped at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-packages.sh
bash scripts/build.sh

pgbin=/usr/lib/postgresql/15/bin
pgdir=$(mktemp -d /tmp/zelvanto-pg.XXXXXX)
pgport=${ZELVANTO_TEST_PG_PORT:-54329}
runas() { if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
stop_pg() {
  runas "$pgbin/pg_ctl" -D "$pgdir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$pgdir"
}
trap stop_pg EXIT
[ "$(id -u)" = 0 ] && chown postgres "$pgdir"
runas "$pgbin/initdb" -D "$pgdir/data" -A trust -U postgres -E UTF8 --locale=C.UTF-8 >/dev/null
runas "$pgbin/pg_ctl" -D "$pgdir/data" -l "$pgdir/log" -w -t 60 \
  -o "-p $pgport -k $pgdir -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" start >/dev/null
export ZELVANTO_TEST_PG="Driver=PostgreSQL;Host=127.0.0.1;Port=$pgport;Database=postgres;User=postgres"

cd build
ctest --output-on-failure -j "${ZELVANTO_JOBS:-$(nproc)}" --timeout 900
