#!/bin/bash
# Private PostgreSQL 15 cluster for one build tree's test run, and the ODBC
# driver settings of that run.
#   test-server.sh start BUILD_DIR DBTOOL   start it and build the template database
#   test-server.sh stop BUILD_DIR           stop it and remove its files
set -euo pipefail
action=$1
build=$(cd "$2" && pwd)
pgbin=/usr/lib/postgresql/15/bin
key=$(echo -n "$build" | md5sum | cut -c1-8)
root=/tmp/vintaro-test-pg-$key
info=$build/test-pg/server.ini
password=vintaro-test

as_owner() {
  if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

stop_server() {
  if [ -f "$root/data/postmaster.pid" ]; then
    as_owner "$pgbin/pg_ctl" -D "$root/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$root" "$build/test-pg"
}

port_in_use() { (echo >"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

# The ODBC drivers as the system registers them (the tests point ODBCSYSINI
# here), without the logs that the PostgreSQL driver's Debian registration
# turns on and writes into /tmp.
write_odbc_settings() {
  local dir=$build/test-pg/odbc drivers
  mkdir -p "$dir"
  drivers=$(odbcinst -j 2>/dev/null | sed -n 's/^DRIVERS\.*: //p')
  if [ -f "$drivers" ]; then
    sed -e '/^[[:space:]]*\(CommLog\|Debug\)[[:space:]]*=/d' -e 's/^\[.*\]$/&\nCommLog=0\nDebug=0/' \
      "$drivers" >"$dir/odbcinst.ini"
  else
    : >"$dir/odbcinst.ini"
  fi
  : >"$dir/odbc.ini"
}

case $action in
stop)
  stop_server
  ;;
start)
  dbtool=$3
  stop_server
  mkdir -p "$root" "$build/test-pg"
  write_odbc_settings
  if [ "$(id -u)" = 0 ]; then chown postgres: "$root"; fi
  echo "$password" >"$root/pw"
  as_owner "$pgbin/initdb" -D "$root/data" -U postgres --pwfile="$root/pw" -E UTF8 \
    --locale=C.UTF-8 --auth-local=trust --auth-host=scram-sha-256 >"$root/initdb.log"
  port=$((20000 + 0x${key:0:4} % 20000))
  while port_in_use $port; do port=$((port + 1)); done
  as_owner "$pgbin/pg_ctl" -D "$root/data" -l "$root/server.log" -w \
    -o "-p $port -k $root -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
    start >/dev/null
  cat >"$info" <<INI
[Database]
host=127.0.0.1
port=$port
dbname=vintaro_template
user=postgres
password=$password
INI
  PGPASSWORD=$password "$pgbin/psql" -q -h 127.0.0.1 -p $port -U postgres -d postgres \
    -c "CREATE DATABASE vintaro_template ENCODING 'UTF8' TEMPLATE template0" </dev/null ||
    { echo "cannot create the template database"; exit 1; }
  (cd "$build/test-pg" && cp server.ini vintaro.ini && QT_QPA_PLATFORM=offscreen "$dbtool" restore >restore.log 2>&1) ||
    { cat "$build/test-pg/restore.log"; exit 1; }
  echo "test server on port $port"
  ;;
esac
