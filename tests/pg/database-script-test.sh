#!/bin/bash
# scripts/database against scratch clusters in the build tree: a new
# installation, and one made before the program had a role of its own (the
# program logging in as the superuser with the password the repository held,
# an older schema version, a database of the script import), each prepared
# twice. Run as root it tries both ways the script runs: as root (the server
# runs as postgres) and as a plain user (nobody), who owns the cluster himself.
#   database-script-test.sh BUILD_DIR DBTOOL
set -euo pipefail
build=$(cd "$1" && pwd)
dbtool=$(realpath "$2")
script=$(cd "$(dirname "$0")/../../scripts" && pwd)/database
pgbin=/usr/lib/postgresql/15/bin
key=$(echo -n "$build" | md5sum | cut -c1-8)
scratch=$build/test-dbscript
old_password=482039
old_layout=

fail() {
  echo "FAIL ($case): $*" >&2
  exit 1
}
expect() { # actual expected what
  [ "$1" = "$2" ] || fail "$3: expected [$2], got [$1]"
}
port_in_use() { (echo >"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

# Every cluster the test made is stopped, whatever happened.
cleanup() {
  local pgdata
  for pgdata in "$scratch"/*/cluster/pgdata; do
    [ -f "$pgdata/postmaster.pid" ] || continue
    local owner
    owner=$(stat -c %U "$pgdata")
    if [ "$(id -u)" = 0 ]; then
      (cd / && runuser -u "$owner" -- "$pgbin/pg_ctl" -D "$pgdata" -m immediate -w stop >/dev/null 2>&1) || true
    else
      "$pgbin/pg_ctl" -D "$pgdata" -m immediate -w stop >/dev/null 2>&1 || true
    fi
  done
  rm -rf "$scratch"
}
trap cleanup EXIT
cleanup
mkdir -p "$scratch"
chmod 755 "$scratch"
# As root the server runs as postgres, who may not reach into the build tree
# (a clone under /root, say): then the clusters go into a folder of /tmp,
# removed at the end all the same.
if [ "$(id -u)" = 0 ] && ! runuser -u postgres -- test -x "$scratch"; then
  rmdir "$scratch"
  scratch=$(mktemp -d /tmp/vintaro-dbscript-XXXXXX)
  chmod 755 "$scratch"
fi

# as_user CMD...: as the user the case runs the script as (with a home in the
# case's folder); as_owner CMD...: as the cluster's system user.
as_user() {
  if [ "$mode" = plain ] && [ "$(id -u)" = 0 ]; then
    runuser -u nobody -- env HOME="$dir/home" XDG_RUNTIME_DIR="$dir/home" "$@"
  else
    HOME="$dir/home" XDG_RUNTIME_DIR="$dir/home" "$@"
  fi
}
as_owner() {
  if [ "$mode" = root ]; then (cd / && runuser -u postgres -- "$@"); else as_user "$@"; fi
}
# SQL as the superuser over the socket; as the application role over TCP.
# Before the script has run, an old installation's superuser logs in over TCP
# with the password the repository held.
super_sql() { # DB SQL
  if [ -n "$old_layout" ]; then
    PGPASSWORD=$old_password "$pgbin/psql" -X -q -t -A -v ON_ERROR_STOP=1 -h localhost -p "$port" -U postgres \
      -d "$1" <<<"$2"
  else
    as_owner "$pgbin/psql" -X -q -t -A -v ON_ERROR_STOP=1 -h "$dir/cluster/sockets" -p "$port" -U postgres -d "$1" \
      <<<"$2"
  fi
}
role_sql() { # DB SQL
  PGPASSWORD=$(ini Database password) "$pgbin/psql" -X -q -t -A -v ON_ERROR_STOP=1 -h localhost -p "$port" \
    -U vintaro -d "$1" <<<"$2" 2>&1
}
ini() { sed -n "/^\[$1\]/,/^\[/s/^$2=//p" "$dir/work/vintaro.ini" | head -n1; }

prepare() {
  as_user "$script" prepare "$dir/cluster" "$dir/work" "$dbtool" "$first_port" 2>&1
}

# Every row of every table of the program's databases: a count and a checksum per table.
table_rows() {
  local db
  for db in $(super_sql postgres "SELECT datname FROM pg_database WHERE datname LIKE 'vintaro%' ORDER BY 1"); do
    super_sql "$db" "SELECT format('SELECT %L, %L, count(*), md5(coalesce(string_agg(t::text, ''|'' ORDER BY t::text), ''''))
                                    FROM %I t', current_database(), relname, relname)
                     FROM pg_class WHERE relkind = 'r' AND relnamespace = 'public'::regnamespace ORDER BY relname
                     \\gexec"
  done
}

# Everything a run must leave as it found it: the file, the roles, the access
# rules, the rows, and who owns what.
state() {
  cat "$dir/work/vintaro.ini"
  stat -c %a "$dir/work/vintaro.ini"
  as_owner cat "$dir/cluster/pgdata/pg_hba.conf" "$dir/cluster/pgdata/pg_ident.conf"
  super_sql postgres "SELECT rolname, rolpassword, rolsuper, rolcreaterole, rolcreatedb, rolcanlogin
                      FROM pg_authid ORDER BY rolname"
  super_sql postgres "SELECT datname, datdba::regrole FROM pg_database ORDER BY datname"
  table_rows
  local db
  for db in $(super_sql postgres "SELECT datname FROM pg_database WHERE datname LIKE 'vintaro%' ORDER BY 1"); do
    super_sql "$db" "SELECT relname, relowner::regrole FROM pg_class
                     WHERE relnamespace = 'public'::regnamespace ORDER BY relname"
  done
}

# What a prepared installation holds, whichever way it came.
check_prepared() {
  expect "$(stat -c %a "$dir/work/vintaro.ini")" 600 "mode of vintaro.ini"
  expect "$(ini Database user)" vintaro "user in vintaro.ini"
  local password
  password=$(ini Database password)
  [[ $password =~ ^[A-Za-z0-9]{32}$ ]] || fail "the password in vintaro.ini is not 32 random letters and digits"
  grep -qF -- "$password" "$dir/out" && fail "the password was printed"
  grep -rqF -- "$password" "$dir/cluster/postgresql.log" && fail "the password reached the server's log"
  expect "$(super_sql postgres "SELECT rolcanlogin, rolcreatedb, rolsuper, rolcreaterole, rolreplication, rolbypassrls,
                                       pg_has_role('vintaro', 'pg_read_server_files', 'MEMBER'),
                                       pg_has_role('vintaro', 'pg_execute_server_program', 'MEMBER')
                                FROM pg_roles WHERE rolname = 'vintaro'")" "t|t|f|f|f|f|f|f" "attributes of the role"
  expect "$(super_sql postgres "SELECT string_agg(datname, ',') FROM pg_database
                                WHERE datdba <> 'vintaro'::regrole AND datname NOT IN ('postgres', 'template0', 'template1')")" \
    "" "databases the role does not own"
  local db
  for db in $(super_sql postgres "SELECT datname FROM pg_database WHERE datname LIKE 'vintaro%'"); do
    expect "$(super_sql "$db" "SELECT string_agg(relname, ',') FROM pg_class c JOIN pg_namespace n ON n.oid = relnamespace
                               WHERE relowner <> 'vintaro'::regrole AND nspname NOT LIKE 'pg\_%'
                                 AND nspname <> 'information_schema'")" "" "objects of $db the role does not own"
  done
  expect "$(super_sql vintaro "SELECT string_agg(db_version, ',') FROM tuning")" 102 "schema version"
  as_user env -C "$dir/work" "$dbtool" check-tables >/dev/null || fail "check-tables as the role"

  # The superuser: no password, no TCP, no socket for another system user.
  expect "$(super_sql postgres "SELECT rolpassword IS NULL FROM pg_authid WHERE rolname = 'postgres'")" t \
    "the superuser's password is gone"
  local refused
  refused=$(PGPASSWORD=$old_password "$pgbin/psql" -X -h localhost -p "$port" -U postgres -d postgres -c 'SELECT 1' 2>&1) &&
    fail "the superuser logged in over TCP"
  [[ $refused == *"pg_hba.conf rejects connection"* ]] || fail "TCP login as the superuser: $refused"
  local stranger=nobody
  [ "$mode" = plain ] && [ "$(id -u)" = 0 ] && stranger=root
  if [ "$(id -u)" = 0 ]; then
    refused=$(cd / && runuser -u "$stranger" -- "$pgbin/psql" -X -h "$dir/cluster/sockets" -p "$port" -U postgres \
      -d postgres -c 'SELECT 1' 2>&1) && fail "$stranger logged in as the superuser over the socket"
    [[ $refused == *"Peer authentication failed"* ]] || fail "socket login of $stranger as the superuser: $refused"
  fi

  # The role works, and reaches nothing outside its databases.
  expect "$(role_sql vintaro "SELECT count(*) > 0 FROM users")" t "the role reads its tables"
  local escape
  for escape in "COPY (SELECT 1) TO PROGRAM 'true'" "CREATE ROLE intruder" "SELECT pg_read_file('/etc/passwd')"; do
    role_sql vintaro "$escape" >/dev/null && fail "the role could run: $escape"
  done
  return 0
}

# The way the program's cluster was made before it had a role of its own.
make_old_installation() {
  as_user mkdir -p "$dir/cluster/pgdata" "$dir/cluster/sockets" "$dir/work"
  if [ "$mode" = root ]; then chown postgres: "$dir/cluster" "$dir/cluster/pgdata" "$dir/cluster/sockets"; fi
  as_owner bash -c "umask 077 && echo $old_password >'$dir/cluster/pw'"
  as_owner "$pgbin/initdb" -D "$dir/cluster/pgdata" -U postgres --pwfile="$dir/cluster/pw" -E UTF8 \
    --locale=C.UTF-8 --auth-local=peer --auth-host=scram-sha-256 >/dev/null
  as_owner "$pgbin/pg_ctl" -D "$dir/cluster/pgdata" -l "$dir/cluster/postgresql.log" -w \
    -o "-p $port -k $dir/cluster/sockets -c listen_addresses=localhost" start >/dev/null
  as_user bash -c "umask 077 && cat >'$dir/work/vintaro.ini'" <<INI
[Database]
host=localhost
port=$port
dbname=vintaro
user=postgres
password=$old_password

[Login]
user=admin
password=qorst

[V3]
sqlServerDriver=FreeTDS
scriptDriver=FreeTDS
compactDriver=SQLite3
compactPassword=droplumen

[Help]
faq=https://example.org/faq.cshtml
INI
  local old_sql=(env "PGPASSWORD=$old_password" "$pgbin/psql" -X -q -v ON_ERROR_STOP=1 -h localhost -p "$port" -U postgres)
  "${old_sql[@]}" -d postgres -c "CREATE DATABASE vintaro ENCODING 'UTF8' TEMPLATE template0"
  as_user env -C "$dir/work" "$dbtool" restore >/dev/null || fail "restore of the old installation"
  # Rows of its users, a journal, a schema one version older, and the script import's database.
  "${old_sql[@]}" -d vintaro <<'SQL'
INSERT INTO station (name) VALUES ('Сеть старой установки');
INSERT INTO typewires_user (name, mk_w_id, SAl, Sst, mAl, mst, dpr, r20, b, dst, maxTempInLongTime)
  VALUES ('АС-95/16 своя', 2, 95.4, 15.9, 0.26, 0.124, 1.35, 0.306, 0.00403, 0.51, 70);
INSERT INTO log (Date, Thread, Level, Logger, Message, UserName)
  VALUES ('2024-03-01 10:00:00', '1', 'INFO', 'Vintaro.MainWindow', 'Запись старой установки', 'admin');
UPDATE tuning SET db_version = '101';
CREATE DATABASE vintaro3;
SQL
  "${old_sql[@]}" -d vintaro3 -c "CREATE TABLE line (l_id int GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, name text);
                                  INSERT INTO line (name) VALUES ('ВЛ из сценария')"
}

run_case() { # MODE CASE
  mode=$1
  case=$2-$1
  dir=$scratch/$case
  port=$((20000 + (0x${key:4:4} + ${#case} * 97) % 20000))
  while port_in_use "$port"; do port=$((port + 1)); done
  first_port=$port
  mkdir -p "$dir/home"
  chmod 700 "$dir/home"
  chmod 755 "$dir"
  if [ "$mode" = plain ] && [ "$(id -u)" = 0 ]; then chown -R nobody: "$dir"; fi

  local rows_before=
  if [ "$2" = old ]; then
    old_layout=1
    make_old_installation
    rows_before=$(table_rows | grep -v '^vintaro|tuning|')
  fi
  old_layout=

  prepare >"$dir/out" || fail "prepare: $(cat "$dir/out")"
  port=$(ini Database port)
  check_prepared
  if [ "$2" = old ]; then
    expect "$(grep -c '^Moved to the database role vintaro: databases vintaro, vintaro3 handed over from postgres' "$dir/out")" \
      1 "one line telling what was done"
    expect "$(ini Database host),$(ini Database dbname),$(ini Login user),$(ini V3 compactDriver),$(ini Help faq)" \
      "localhost,vintaro,admin,SQLite3,https://example.org/faq.cshtml" "what else vintaro.ini held"
    # Every row kept: only the schema version moved forward, and the catalogue came back whole.
    local rows_after
    rows_after=$(table_rows | grep -v '^vintaro|tuning|')
    [ "$rows_after" = "$rows_before" ] || fail "rows changed: $(diff <(echo "$rows_before") <(echo "$rows_after"))"
    expect "$(super_sql vintaro "SELECT count(*) FROM typewires_user WHERE name = 'АС-95/16 своя'")" 1 "the user's wire type"
    expect "$(role_sql vintaro3 "INSERT INTO line (name) VALUES ('новая'); SELECT count(*) FROM line")" 2 \
      "the role writes the script import's database"
    role_sql vintaro3 "DELETE FROM line WHERE name = 'новая'" >/dev/null
  else
    expect "$(grep -c . "$dir/out")" 1 "lines of a new installation: $(cat "$dir/out")"
    grep -q 'База данных восстановлена' "$dir/out" || fail "the new database was not restored: $(cat "$dir/out")"
    expect "$(ini Login user)" admin "the first login"
  fi

  # A second run changes nothing, and says nothing.
  local settled
  settled=$(state)
  prepare >"$dir/out" || fail "second prepare: $(cat "$dir/out")"
  expect "$(cat "$dir/out")" "" "what a second run says"
  [ "$(state)" = "$settled" ] || fail "a second run changed: $(diff <(echo "$settled") <(state) | head -20)"

  # Stopped, it comes back the same way.
  as_user "$script" stop "$dir/cluster" >/dev/null
  prepare >"$dir/out" || fail "prepare after stop: $(cat "$dir/out")"
  expect "$(cat "$dir/out")" "" "what a run after stop says"
  as_user "$script" stop "$dir/cluster" >/dev/null
  echo "ok: $case"
}

modes=(plain)
if [ "$(id -u)" = 0 ]; then
  modes=(root)
  # nobody must reach the script, the tool and the build tree.
  if runuser -u nobody -- test -x "$script" -a -x "$dbtool" -a -w /dev/null -a -x "$scratch"; then
    modes+=(plain)
  else
    echo "note: nobody cannot reach the build tree; the plain-user way is not tried"
  fi
fi
for m in "${modes[@]}"; do
  run_case "$m" new
  run_case "$m" old
done
