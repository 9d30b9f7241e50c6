#!/usr/bin/env bash
# Rebuilds data/default.bmp from scripts/default-bmp.cpp.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
g++ -std=c++20 -fPIC -O2 "$here/scripts/default-bmp.cpp" -o "$tmp/default-bmp" \
    $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$tmp/default-bmp" "$here/data/default.bmp"
