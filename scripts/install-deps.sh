#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Kestrion need.
# Idempotent: prints nothing when everything is present. Must run as root to install.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config binutils mold clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  libswe-dev swe-basic-data swe-standard-data
  libcurl4-openssl-dev
  qt6-base-dev libsqlite3-dev libgif-dev
  qtkeychain-qt6-dev libsecret-1-0 dbus gnome-keyring libsecret-tools
  fonts-dejavu-core fonts-liberation2
  unrtf
  locales
  tzdata
  nettle-dev qt6-l10n-tools qt6-translations-l10n
  zlib1g-dev
  poppler-utils
  xvfb openbox xdotool libxcb1-dev
  libshp-dev libzip-dev xdg-utils
  python3-pyftpdlib openssl
  gmt-gshhg-low libnetcdf-dev
)

# One query for every package, and no program started per package: a run with everything
# present takes a fraction of a second.
declare -A installed=()
while read -r status name; do
  [[ $status == installed ]] && installed[$name]=1
done < <(dpkg-query -W -f='${db:Status-Status} ${Package}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [[ -n ${installed[$p]:-} ]] || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get -o DPkg::Lock::Timeout=600 update -qq
  apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Number parsing and formatting must not depend on the process locale; the tests
# prove it under locales whose decimal separator is a comma.
locales=$(locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]' || true)
for loc in de_DE ru_RU; do
  lower=${loc,,}
  if [[ $'\n'$locales$'\n' != *$'\n'$lower.utf8$'\n'* && $'\n'$locales$'\n' != *$'\n'$lower.utf-8$'\n'* ]]; then
    localedef -i "$loc" -f UTF-8 "$loc.UTF-8"
  fi
done
