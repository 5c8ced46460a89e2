#!/usr/bin/env bash
# Installs the Debian modules the map data tool needs, skipping those present.
# The Natural Earth package itself is only downloaded and unpacked by the tool, never installed.
set -euo pipefail
packages=(python3 python3-pyshp python3-shapely python3-pil)
"$(dirname "$0")/../setup/install-missing.sh" "${packages[@]}"
