#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, skipping those present. clang
# and its sanitizer runtimes build the sanitized tests and the fuzz targets.
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config qt6-base-dev libsqlite3-dev libcurl4-openssl-dev
          libgtest-dev libgmock-dev fonts-dejavu-core python3 python3-pyftpdlib qt6-translations-l10n
          qtkeychain-qt6-dev libsecret-1-0 gnome-keyring dbus locales
          clang libclang-rt-dev)
"$(dirname "$0")/install-missing.sh" "${packages[@]}"

# A German locale for the tests that check number reading ignores the locale's decimal comma.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  echo "Generating the de_DE.UTF-8 locale"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
