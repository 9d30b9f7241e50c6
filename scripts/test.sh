#!/usr/bin/env bash
# Installs what TAVORI and its tests need, builds everything and runs every test.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh" test
cd "$here/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "${TAVORI_JOBS:-$(nproc)}"
# Each fuzz target for a short while, so that the whole run stays quick.
"$here/scripts/fuzz.sh" "${TAVORI_FUZZ_SECONDS:-20}"
