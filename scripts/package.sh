#!/usr/bin/env bash
# Builds the Debian package of TAVORI (running every test inside the build) and
# checks it with lintian. The .deb lands in the folder above the source tree.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
# Only the packages: dpkg-buildpackage builds and tests in a tree of its own.
"$here/scripts/setup.sh" test --no-build
cd "$here"
jobs="${TAVORI_JOBS:-$(nproc)}"
DEB_BUILD_OPTIONS="parallel=$jobs ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -us -uc -b
version="$(dpkg-parsechangelog -S Version)"
lintian --fail-on error "../tavori_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).changes"
