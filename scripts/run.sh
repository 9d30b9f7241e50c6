#!/usr/bin/env bash
# Installs what TAVORI needs, builds it and starts it, with an optional label file.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh"
exec "$here/build/src/app/tavori" "$@"
