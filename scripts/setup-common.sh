# Shared by scripts/run and scripts/test: packages and the build.
# shellcheck shell=bash
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=$ROOT/build

PACKAGES=(
  build-essential cmake pkg-config
  qtbase5-dev qtbase5-private-dev qtbase5-dev-tools libqt5sql5 libqt5xml5 libqt5printsupport5
  libpq-dev postgresql-15 postgresql-client-15
  libqcustomplot-dev libsodium-dev libxlsxwriter-dev libbenchmark-dev
  python3 python3-openpyxl python3-pil fonts-dejavu-core poppler-utils
  libminizip-dev
  libxcb1-dev
  qttranslations5-l10n
  libqt5sql5-odbc libqt5sql5-sqlite unixodbc tdsodbc odbc-postgresql libsqliteodbc
)

# install_packages [PACKAGE...]: the program's packages and any named here.
install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo=
    [ "$(id -u)" = 0 ] || sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
  fi
  register_odbc_drivers
}

# register_odbc_drivers: the ODBC drivers the previous-version exchange uses,
# from the templates their packages ship, when a package left one unregistered.
register_odbc_drivers() {
  local sudo=
  [ "$(id -u)" = 0 ] || sudo=sudo
  local template
  for template in /usr/share/tdsodbc/odbcinst.ini /usr/share/psqlodbc/odbcinst.ini.template \
    /usr/share/sqliteodbc/unixodbc.ini; do
    [ -f "$template" ] || continue
    local name
    for name in $(sed -n 's/^\[\(.*\)\]$/\1/p' "$template" | tr ' ' '~'); do
      odbcinst -q -d -n "${name//\~/ }" >/dev/null 2>&1 && continue
      $sudo odbcinst -i -d -f "$template" >/dev/null
      break
    done
  done
}

# build_project [TARGET...]: everything when no target is named.
build_project() {
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
  local targets=()
  for t in "$@"; do targets+=(--target "$t"); done
  cmake --build "$BUILD" -j"$(nproc)" "${targets[@]}"
}
