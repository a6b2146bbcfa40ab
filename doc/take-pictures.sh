#!/bin/bash
# Takes the manual's pictures on a freshly restored database of a private
# server, which is stopped again whatever happens.
#   take-pictures.sh WORK_DIR DBTOOL PICTURES_PROGRAM PICTURE_DIR
set -euo pipefail
work=$1 dbtool=$2 program=$3 pictures=$4
server=$(cd "$(dirname "$0")/../tests/pg" && pwd)/test-server.sh
trap '"$server" stop "$work"' EXIT
"$server" start "$work" "$dbtool" >/dev/null
rm -rf "$pictures"
mkdir -p "$pictures"
QT_QPA_PLATFORM=offscreen USERNAME=Иванов VINTARO_TEST_SERVER=$work/test-pg/server.ini "$program" "$pictures"
touch "$pictures/taken"
