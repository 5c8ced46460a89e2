#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, skipping those present.
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config qt6-base-dev libsqlite3-dev libcurl4-openssl-dev
          libgtest-dev libgmock-dev fonts-dejavu-core python3-pyftpdlib qt6-translations-l10n
          qtkeychain-qt6-dev libsecret-1-0 gnome-keyring dbus)
"$(dirname "$0")/install-missing.sh" "${packages[@]}"
