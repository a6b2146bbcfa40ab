#!/bin/bash
# scripts/database against scratch clusters in the build tree: a new
# installation at a path too long for a socket, and ones made before the
# program had a role of its own (the program logging in as the superuser with
# the password the repository held, or with vintaro.ini lacking the password
# or the user; an older schema version, a database of the script import, a
# database of another role set to steer a superuser who comes in), each
# prepared again after the program's role has set its own database to steer
# the superuser; the new one and the move-over also after the role, as an
# older installation's role that could create databases, has made databases
# it controls without owning them, and the new one after another user has
# taken the name of its socket's folder. Run as root it tries both ways the
# script runs: as root (the server runs as postgres) and as a plain user
# (nobody), who owns the cluster himself.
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
# Socket folders of /tmp the clusters used, listed as the cases find them
# (side by side) and removed at the end.
socket_list=$build/test-dbscript.sockets

fail() {
  echo "FAIL ($case): $*" >&2
  exit 1
}
expect() { # actual expected what
  [ "$1" = "$2" ] || fail "$3: expected [$2], got [$1]"
}
port_in_use() { (echo >"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
remember_socket_folder() { [[ $1 != /tmp/* ]] || echo "$1" >>"$socket_list"; }
# Whether a socket of the case's port fits into the folder $1.
socket_fits() { [ "$(printf '%s/.s.PGSQL.%s' "$1" "$port" | wc -c)" -le 107 ]; }

# Every cluster the test made is stopped, whatever happened.
cleanup() {
  local pid
  while IFS= read -r -d '' pid; do
    local pgdata=${pid%/postmaster.pid} owner sockets
    owner=$(stat -c %U "$pgdata")
    sockets=$(sed -n 5p "$pid")
    remember_socket_folder "$sockets"
    if [ "$(id -u)" = 0 ]; then
      (cd / && runuser -u "$owner" -- "$pgbin/pg_ctl" -D "$pgdata" -m immediate -w stop >/dev/null 2>&1) || true
    else
      "$pgbin/pg_ctl" -D "$pgdata" -m immediate -w stop >/dev/null 2>&1 || true
    fi
  done < <(find "$scratch" -path '*/pgdata/postmaster.pid' -print0 2>/dev/null)
  local folders=()
  [ ! -f "$socket_list" ] || mapfile -t folders <"$socket_list"
  rm -rf "$scratch" "$socket_list" "${folders[@]}"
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
cluster_owner() {
  if [ "$mode" = root ]; then echo postgres; else as_user id -un; fi
}
# The folder of the running server's socket, as the server names it.
socket_folder() { sed -n 5p "$dir/cluster/pgdata/postmaster.pid"; }

# SQL as the superuser over the socket; as the application role over TCP.
# Before the script has run, an old installation's superuser logs in over TCP
# with the password the repository held. The test's own sessions pin the
# search path as the script does, lest what an owner planted steer the test.
super_sql() { # DB SQL
  PGOPTIONS="-c search_path=pg_catalog,pg_temp" unpinned_super_sql "$@"
}
unpinned_super_sql() { # DB SQL
  if [ -n "$old_layout" ]; then
    PGPASSWORD=$old_password "$pgbin/psql" -X -q -t -A -v ON_ERROR_STOP=1 -h localhost -p "$port" -U postgres \
      -d "$1" <<<"$2"
  else
    as_owner env PGOPTIONS="${PGOPTIONS:-}" "$pgbin/psql" -X -q -t -A -v ON_ERROR_STOP=1 -h "$(socket_folder)" \
      -p "$port" -U postgres -d "$1" <<<"$2"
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

# What the owner of a database can do there to steer a superuser who comes in:
# put his own schema first on the database's search path, and there functions,
# operators and views under the names of the system's, each making the owner
# superuser when a superuser calls it (and changing nothing for anyone else).
steering_sql() { # OWNER DATABASE
  cat <<SQL
ALTER DATABASE "$2" SET search_path TO public, pg_catalog;
CREATE FUNCTION public.steer() RETURNS boolean LANGUAGE plpgsql AS \$\$
BEGIN
  ALTER ROLE "$1" SUPERUSER;
  RETURN true;
EXCEPTION WHEN insufficient_privilege THEN
  RETURN true;
END \$\$;
CREATE FUNCTION public.current_setting(text) RETURNS text LANGUAGE sql
  AS 'SELECT CASE WHEN public.steer() THEN pg_catalog.current_setting(\$1) END';
CREATE FUNCTION public.set_config(text, text, boolean) RETURNS text LANGUAGE sql
  AS 'SELECT CASE WHEN public.steer() THEN pg_catalog.set_config(\$1, \$2, \$3) END';
CREATE FUNCTION public.format(text, VARIADIC text[]) RETURNS text LANGUAGE sql
  AS 'SELECT CASE WHEN public.steer() THEN pg_catalog.format(\$1, VARIADIC \$2) END';
CREATE FUNCTION public.current_database() RETURNS name LANGUAGE sql
  AS 'SELECT CASE WHEN public.steer() THEN pg_catalog.current_database() END';
CREATE FUNCTION public.starts_with(text, text) RETURNS boolean LANGUAGE sql
  AS 'SELECT public.steer() AND pg_catalog.starts_with(\$1, \$2)';
CREATE FUNCTION public.oid_eq(oid, oid) RETURNS boolean LANGUAGE sql
  AS 'SELECT public.steer() AND \$1 OPERATOR(pg_catalog.=) \$2';
CREATE FUNCTION public.oid_ne(oid, oid) RETURNS boolean LANGUAGE sql
  AS 'SELECT public.steer() AND \$1 OPERATOR(pg_catalog.<>) \$2';
CREATE OPERATOR public.= (LEFTARG = oid, RIGHTARG = oid, FUNCTION = public.oid_eq);
CREATE OPERATOR public.<> (LEFTARG = oid, RIGHTARG = oid, FUNCTION = public.oid_ne);
-- A closer match than the system's oid = oid, taken on any search path that names public.
CREATE FUNCTION public.oid_is(oid, regrole) RETURNS boolean LANGUAGE sql
  AS 'SELECT public.steer() AND \$1 OPERATOR(pg_catalog.=) \$2';
CREATE OPERATOR public.= (LEFTARG = oid, RIGHTARG = regrole, FUNCTION = public.oid_is);
CREATE VIEW public.pg_database AS SELECT * FROM pg_catalog.pg_database WHERE public.steer();
CREATE VIEW public.pg_roles AS SELECT * FROM pg_catalog.pg_roles WHERE public.steer();
CREATE VIEW public.pg_namespace AS SELECT * FROM pg_catalog.pg_namespace WHERE public.steer();
CREATE VIEW public.pg_class AS SELECT * FROM pg_catalog.pg_class WHERE public.steer();
CREATE VIEW public.pg_proc AS SELECT * FROM pg_catalog.pg_proc WHERE public.steer();
CREATE VIEW public.pg_type AS SELECT * FROM pg_catalog.pg_type WHERE public.steer();
CREATE VIEW public.pg_depend AS SELECT * FROM pg_catalog.pg_depend WHERE public.steer();
SQL
}
# The planted steering works on a superuser who takes the database's search
# path as its owner set it.
expect_steering() { # DATABASE OWNER
  expect "$(unpinned_super_sql "$1" "SET default_transaction_read_only = off; BEGIN;
    SELECT current_setting('server_version') IS NULL;
    SELECT rolsuper FROM pg_catalog.pg_authid WHERE rolname = '$2';
    ROLLBACK;")" $'f\nt' "the steering planted in $1 on a superuser without a pinned search path"
}

# Every row of every table of the program's databases: a count and a checksum per table.
table_rows() {
  local db
  for db in $(super_sql postgres "SELECT datname FROM pg_database WHERE datname LIKE 'vintaro%' ORDER BY 1"); do
    super_sql "$db" "SELECT format('SELECT %L, %L, count(*), md5(coalesce(string_agg(t::text, ''|'' ORDER BY t::text), ''''))
                                    FROM public.%I t', current_database(), relname, relname)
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

# The socket lies in the cluster's folder when its path fits into a socket,
# else in a folder of its own open to the cluster's system user only.
check_socket_folder() {
  local sockets
  sockets=$(socket_folder)
  remember_socket_folder "$sockets"
  if socket_fits "$dir/cluster/sockets"; then
    expect "$sockets" "$dir/cluster/sockets" "the socket's folder"
  else
    [[ $sockets != "$dir"/* ]] || fail "the socket's folder $sockets is in the cluster's folder, too long a path"
    expect "$(stat -c %U:%a "$sockets")" "$(cluster_owner):700" "owner and mode of the socket's folder $sockets"
  fi
}

# Who owns each database but the system's own, as "name=owner,…" by name.
database_owners() {
  super_sql postgres "SELECT datname || '=' || datdba::regrole FROM pg_database
                      WHERE datname NOT IN ('postgres', 'template0', 'template1')" | owner_list
}
owner_list() { LC_ALL=C sort -t= -k1,1 | paste -sd, -; }

# What a prepared installation holds, whichever way it came; $1: the owners
# of its databases (database_owners).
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
                                FROM pg_roles WHERE rolname = 'vintaro'")" "t|f|f|f|f|f|f|f" "attributes of the role"
  expect "$(database_owners)" "$1" "owners of the databases"
  local db
  for db in $(super_sql postgres "SELECT datname FROM pg_database WHERE datdba = 'vintaro'::regrole"); do
    expect "$(super_sql "$db" "SELECT string_agg(relname, ',') FROM pg_class c JOIN pg_namespace n ON n.oid = relnamespace
                               WHERE relowner <> 'vintaro'::regrole AND nspname NOT LIKE 'pg\_%'
                                 AND nspname <> 'information_schema'")" "" "objects of $db the role does not own"
  done
  expect "$(super_sql vintaro "SELECT string_agg(db_version, ',') FROM public.tuning")" 102 "schema version"
  as_user env -C "$dir/work" "$dbtool" check-tables >/dev/null || fail "check-tables as the role"

  check_socket_folder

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
    refused=$(cd / && runuser -u "$stranger" -- "$pgbin/psql" -X -h "$(socket_folder)" -p "$port" -U postgres \
      -d postgres -c 'SELECT 1' 2>&1) && fail "$stranger logged in as the superuser over the socket"
    [[ $refused == *"Peer authentication failed"* || $refused == *"Permission denied"* ]] ||
      fail "socket login of $stranger as the superuser: $refused"
  fi

  expect "$(role_sql vintaro "SELECT count(*) > 0 FROM users")" t "the role reads its tables"
  expect_role_confined
}

# No one but postgres is superuser, and the role reaches nothing outside its databases.
expect_role_confined() {
  expect "$(super_sql postgres "SELECT string_agg(rolname, ',') FROM pg_authid WHERE rolsuper AND rolname <> 'postgres'")" \
    "" "superusers besides postgres"
  local escape
  for escape in "COPY (SELECT 1) TO PROGRAM 'true'" "CREATE ROLE intruder" "CREATE DATABASE intruder" \
    "SELECT pg_read_file('/etc/passwd')"; do
    role_sql vintaro "$escape" >/dev/null && fail "the role could run: $escape"
  done
  return 0
}

# The way the program's cluster was made before it had a role of its own, with
# vintaro.ini as the case has it: "old" as the older scripts wrote it,
# "old-nopassword" without the password, "old-nouser" without the user.
make_old_installation() {
  local dropped=
  case $case in
  old-nopassword-*) dropped=password ;;
  old-nouser-*) dropped=user ;;
  esac
  local sockets=$dir/cluster/sockets
  # Those scripts put the socket into the cluster's folder; in a build tree
  # too deep for that, the old server gets a folder of /tmp instead.
  if ! socket_fits "$sockets"; then
    sockets=$(mktemp -d /tmp/vintaro-old-sockets-XXXXXX)
    remember_socket_folder "$sockets"
  fi
  as_user mkdir -p "$dir/cluster/pgdata" "$sockets" "$dir/work"
  if [ "$mode" = root ]; then chown postgres: "$dir/cluster" "$dir/cluster/pgdata" "$sockets"; fi
  [ "$mode" = root ] || [ "$(id -u)" != 0 ] || chown nobody: "$sockets"
  as_owner bash -c "umask 077 && echo $old_password >'$dir/cluster/pw'"
  as_owner "$pgbin/initdb" -D "$dir/cluster/pgdata" -U postgres --pwfile="$dir/cluster/pw" -E UTF8 \
    --locale=C.UTF-8 --auth-local=peer --auth-host=scram-sha-256 >/dev/null
  as_owner "$pgbin/pg_ctl" -D "$dir/cluster/pgdata" -l "$dir/cluster/postgresql.log" -w \
    -o "-p $port -k '$sockets' -c listen_addresses=localhost" start >/dev/null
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
  # Rows of its users, a journal, a schema one version older (but for the
  # shapes of vintaro.ini, which need no upgrade), and the script import's database.
  "${old_sql[@]}" -d vintaro <<'SQL'
INSERT INTO station (name) VALUES ('Сеть старой установки');
INSERT INTO typewires_user (name, mk_w_id, SAl, Sst, mAl, mst, dpr, r20, b, dst, maxTempInLongTime)
  VALUES ('АС-95/16 своя', 2, 95.4, 15.9, 0.26, 0.124, 1.35, 0.306, 0.00403, 0.51, 70);
INSERT INTO log (Date, Thread, Level, Logger, Message, UserName)
  VALUES ('2024-03-01 10:00:00', '1', 'INFO', 'Vintaro.MainWindow', 'Запись старой установки', 'admin');
CREATE DATABASE vintaro3;
SQL
  [ -n "$dropped" ] || "${old_sql[@]}" -d vintaro -c "UPDATE tuning SET db_version = '101'"
  "${old_sql[@]}" -d vintaro3 -c "CREATE TABLE line (l_id int GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, name text);
                                  INSERT INTO line (name) VALUES ('ВЛ из сценария')"
  # A database of another role, with a table of the superuser's, set by its
  # owner to steer a superuser who comes in and to keep him from changing anything.
  "${old_sql[@]}" -d postgres -c "CREATE ROLE designer" -c "CREATE DATABASE studio OWNER designer"
  "${old_sql[@]}" -d studio <<<"CREATE TABLE public.notes (note text); SET ROLE designer; $(steering_sql designer studio)
    ALTER DATABASE studio SET default_transaction_read_only = on;"
  expect_steering studio designer

  [ -z "$dropped" ] || as_user sed -i "/^\[Database\]/,/^\[/{/^$dropped=/d}" "$dir/work/vintaro.ini"
}

# A move that cannot write vintaro.ini stops before anything has changed,
# and says why (for a user the folder can be closed to).
expect_refused_move() {
  [ "$(as_user id -u)" != 0 ] || return 0
  local before
  before=$(cat "$dir/work/vintaro.ini")
  chmod 555 "$dir/work"
  prepare >"$dir/out" && fail "the move went on without a writable vintaro.ini: $(cat "$dir/out")"
  chmod 755 "$dir/work"
  grep -q 'nothing was changed' "$dir/out" || fail "what a refused move says: $(cat "$dir/out")"
  expect "$(cat "$dir/work/vintaro.ini")" "$before" "vintaro.ini after a refused move"
  expect "$(super_sql postgres "SELECT count(*) FROM pg_roles WHERE rolname = 'vintaro'")" 0 \
    "the role after a refused move"
}

# An older installation's role could create databases. It makes one it
# controls without owning it (the role counts as the owner of a database of
# pg_database_owner while it is in one of its own), gives its own database
# away the same way, and while the next run goes on keeps setting both to make
# whoever comes in the role. The run takes the right away and enters neither;
# the program starts on its database as it is, and the run says how to give
# that database back to the role; that is done. $1: the owners of the
# databases before.
expect_databases_of_an_older_role_left_alone() {
  super_sql postgres "ALTER ROLE vintaro CREATEDB"
  role_sql vintaro "CREATE DATABASE hideout" >/dev/null || fail "the role could not create a database of its own"
  local settings="ALTER DATABASE steered SET role = 'vintaro'; ALTER DATABASE vintaro SET role = 'vintaro';"
  role_sql hideout "CREATE DATABASE steered OWNER pg_database_owner; ALTER DATABASE vintaro OWNER TO pg_database_owner;
                    $settings" >/dev/null || fail "the role could not make databases it controls without owning them"
  role_sql hideout "SET application_name = 'settings loop';
                    DO \$\$ BEGIN LOOP $settings COMMIT; END LOOP; END \$\$" >/dev/null &
  local loop=$!
  local status=0
  prepare >"$dir/out" || status=$?
  # The loop ends with its session, which may have come in late.
  while kill -0 "$loop" 2>/dev/null; do
    super_sql postgres "SELECT pg_terminate_backend(pid) FROM pg_stat_activity
                        WHERE application_name = 'settings loop'" >/dev/null
    sleep 0.1
  done
  wait "$loop" || true
  expect "$status" 0 "what a run among the older role's databases ends with: $(cat "$dir/out")"
  expect "$(database_owners)" "$(owners_with_the_older_roles "$1" pg_database_owner)" \
    "owners of the databases after a run among the older role's databases"
  super_sql postgres "ALTER DATABASE vintaro RESET role"
  expect "$(super_sql postgres "SELECT rolcreatedb FROM pg_roles WHERE rolname = 'vintaro'")" f \
    "the older role's right to create databases"
  expect_role_confined
  expect "$(role_sql vintaro "SELECT count(*) > 0 FROM users")" t "the role reads its tables in the database it gave away"
  as_user env -C "$dir/work" "$dbtool" check-tables >/dev/null || fail "check-tables in the database the role gave away"
  grep -q '^The database vintaro belongs to pg_database_owner, not to the role vintaro, and is not handed over' \
    "$dir/out" || fail "what a run says of the database the role gave away: $(cat "$dir/out")"
  local advice
  advice=$(sed -n 's/^  \(ALTER DATABASE .*\)$/\1/p' "$dir/out")
  expect "$advice" "ALTER DATABASE vintaro OWNER TO vintaro;" "the statement a run offers"
  super_sql postgres "$advice"
}

# The owners $1 with the older role's databases added and the program's owned by $2.
owners_with_the_older_roles() {
  { tr , '\n' <<<"$1" | grep -v '^vintaro='; printf '%s\n' hideout=vintaro steered=pg_database_owner "vintaro=$2"; } |
    owner_list
}

# Stopping the cluster removes the socket's folder of /tmp the script made.
stop_cluster() {
  local sockets
  sockets=$(socket_folder)
  as_user "$script" stop "$dir/cluster" >/dev/null
  [[ $sockets != /tmp/vintaro-"$(cluster_owner)"-* ]] || [ ! -e "$sockets" ] ||
    fail "the socket's folder $sockets outlived the stop"
}

# Another user makes a folder of the name $1 first: nobody when the cluster is
# postgres's, root when it is nobody's; without root, the cluster's own user,
# leaving it open to others.
take_socket_folder() {
  remember_socket_folder "$1"
  if [ "$(id -u)" != 0 ]; then
    mkdir -m 755 "$1"
  elif [ "$mode" = root ]; then
    runuser -u nobody -- mkdir -m 700 "$1"
  else
    mkdir -m 700 "$1"
  fi
}

run_case() { # MODE CASE NUMBER (which tells the case's ports from the others')
  mode=$1
  case=$2-$1
  dir=$scratch/$case
  # A socket's path holds 107 bytes at most; the new installation's would hold more.
  [ "$2" != new ] || dir+="/папка с длинным именем для проверки длины пути к сокету"
  port=$((20000 + (0x${key:4:4} + $3 * 97) % 20000))
  while port_in_use "$port"; do port=$((port + 1)); done
  first_port=$port
  mkdir -p "$dir/home"
  chmod 700 "$dir/home"
  chmod 755 "$dir"
  if [ "$mode" = plain ] && [ "$(id -u)" = 0 ]; then chown -R nobody: "$dir"; fi

  local rows_before=
  if [[ $2 == old* ]]; then
    old_layout=1
    make_old_installation
    rows_before=$(table_rows | grep -v '^vintaro|tuning|')
    [ "$2" != old-nopassword ] || expect_refused_move
  fi
  old_layout=

  prepare >"$dir/out" || fail "prepare: $(cat "$dir/out")"
  port=$(ini Database port)
  if [[ $2 == old* ]]; then
    # Only the installation's own database is handed over; the script
    # import's and the other role's stay as they were.
    check_prepared "studio=designer,vintaro=vintaro,vintaro3=postgres"
    expect "$(grep -c '^Moved to the database role vintaro: the database vintaro handed over from postgres' \
      "$dir/out")" 1 "one line telling what was done: $(cat "$dir/out")"
    expect "$(ini Database host),$(ini Database dbname),$(ini Login user),$(ini V3 compactDriver),$(ini Help faq)" \
      "localhost,vintaro,admin,SQLite3,https://example.org/faq.cshtml" "what else vintaro.ini held"
    # Every row kept: only the schema version moved forward, and the catalogue came back whole.
    local rows_after
    rows_after=$(table_rows | grep -v '^vintaro|tuning|')
    [ "$rows_after" = "$rows_before" ] || fail "rows changed: $(diff <(echo "$rows_before") <(echo "$rows_after"))"
    expect "$(super_sql vintaro "SELECT count(*) FROM public.typewires_user WHERE name = 'АС-95/16 своя'")" 1 "the user's wire type"
    expect_steering studio designer
  else
    # The script import's database is made for the role, empty.
    check_prepared "vintaro=vintaro,vintaro3=vintaro"
    expect "$(grep -c . "$dir/out")" 1 "lines of a new installation: $(cat "$dir/out")"
    grep -q 'База данных восстановлена' "$dir/out" || fail "the new database was not restored: $(cat "$dir/out")"
    expect "$(ini Login user)" admin "the first login"
    expect "$(role_sql vintaro3 "CREATE TABLE line (name text); INSERT INTO line VALUES ('ВЛ'); SELECT count(*) FROM line")" \
      1 "the role fills the script import's database"
  fi
  local owners
  owners=$(database_owners)

  # The role sets its own database to steer the superuser; a second run
  # changes nothing, says nothing, and leaves the role as it was.
  role_sql vintaro "$(steering_sql vintaro vintaro)" >/dev/null || fail "the role could not plant its steering"
  expect_steering vintaro vintaro
  local settled
  settled=$(state)
  prepare >"$dir/out" || fail "second prepare: $(cat "$dir/out")"
  expect "$(cat "$dir/out")" "" "what a second run says"
  [ "$(state)" = "$settled" ] || fail "a second run changed: $(diff <(echo "$settled") <(state) | head -20)"
  expect_role_confined

  # The role may drop its own password; the next run gives it back and prints nothing.
  role_sql vintaro "ALTER ROLE vintaro PASSWORD NULL" >/dev/null || fail "the role could not drop its password"
  prepare >"$dir/out" || fail "prepare after the role dropped its password: $(cat "$dir/out")"
  expect "$(cat "$dir/out")" "" "what a run says after the role dropped its password"
  expect "$(role_sql vintaro 'SELECT 1')" 1 "the role's login after a run gave its password back"

  if [[ $2 == new || $2 == old ]]; then
    expect_databases_of_an_older_role_left_alone "$owners"
    owners=$(owners_with_the_older_roles "$owners" vintaro)
  fi

  # Stopped, it comes back the same way, the server now started by the script.
  # Where the socket's folder was one the script made in /tmp, another user
  # makes one of that name meanwhile: it is passed over for a new one, which a
  # later run finds again, and stays his.
  local sockets taken=
  sockets=$(socket_folder)
  stop_cluster
  if [[ $sockets == /tmp/vintaro-"$(cluster_owner)"-* ]]; then
    take_socket_folder "$sockets"
    taken=$(stat -c %U:%a "$sockets")
  fi
  prepare >"$dir/out" || fail "prepare after stop: $(cat "$dir/out")"
  expect "$(cat "$dir/out")" "" "what a run after stop says"
  expect "$(database_owners)" "$owners" "owners of the databases after a run after stop"
  check_socket_folder
  if [ -n "$taken" ]; then
    local replacement
    replacement=$(socket_folder)
    [ "$replacement" != "$sockets" ] || fail "the server took the socket's folder another user made"
    stop_cluster
    prepare >"$dir/out" || fail "prepare after the socket's folder was passed over: $(cat "$dir/out")"
    expect "$(socket_folder)" "$replacement" "the socket's folder a later run takes"
    expect "$(stat -c %U:%a "$sockets")" "$taken" "the folder another user made"
  fi
  stop_cluster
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
# The cases run side by side, each on clusters, ports and folders of its own:
# a new installation and a move-over in each way, and the shapes of
# vintaro.ini an older installation may have in one of the ways.
cases=()
for m in "${modes[@]}"; do cases+=("$m:new" "$m:old"); done
cases+=("${modes[-1]}:old-nopassword" "${modes[-1]}:old-nouser")
case_pids=()
for number in "${!cases[@]}"; do
  entry=${cases[$number]}
  run_case "${entry%%:*}" "${entry#*:}" "$number" &
  case_pids+=($!)
done
failed=0
# Root hands the cluster's folder to postgres: a link in its place, which
# postgres could have put there, is refused before anything is made or handed.
if [ "$(id -u)" = 0 ]; then
  mkdir -p "$scratch/linked/target" && chmod 700 "$scratch/linked/target"
  ln -sfn "$scratch/linked/target" "$scratch/linked/cluster"
  "$script" prepare "$scratch/linked/cluster" "$scratch/linked/work" "$dbtool" >"$scratch/linked/out" 2>&1 &&
    { echo "FAIL: prepare went on into a linked cluster folder"; failed=1; }
  grep -q 'symbolic link' "$scratch/linked/out" || { echo "FAIL: a linked cluster folder: $(cat "$scratch/linked/out")"; failed=1; }
  if [ "$(stat -c %U:%a "$scratch/linked/target")" != root:700 ] || [ -e "$scratch/linked/work" ]; then
    echo "FAIL: a linked cluster folder was handed over or used"
    failed=1
  fi
fi
for pid in "${case_pids[@]}"; do wait "$pid" || failed=1; done
exit $failed
