#!/usr/bin/env bash
# Installs the Debian 12 packages TAVORI needs and builds it into build/.
# Usage: scripts/setup.sh [test] [--no-build]
#   "test" adds what the tests and the package build need; --no-build installs only
#   (the package build builds in a tree of its own).
set -euo pipefail
cd "$(dirname "$0")/.."
build=1
for a in "$@"; do
  [ "$a" = --no-build ] && build=0
done

packages=(cmake ninja-build g++ qt6-base-dev libqt6sql6-sqlite qt6-gtk-platformtheme qt6-translations-l10n
          fonts-ipafont-gothic fonts-ipafont-mincho)
# Qt's driver for a label database kept on a PostgreSQL server
packages+=(libqt6sql6-psql)
# its client library's headers: the server's URL is read as the library reads it
packages+=(libpq-dev)
packages+=(pkg-config libtag1-dev)  # audio tags for the track lists read from music files
packages+=(libcdio-dev)  # the table of contents and CD-Text of an audio CD in the drive or a disc image
# The build draws the PNG icons from their SVG.
packages+=(librsvg2-bin)
if [ "${1:-}" = test ]; then
  # the fuzz targets: clang with libFuzzer and the sanitizers
  packages+=(clang libfuzzer-14-dev libclang-rt-14-dev)
  # a private PostgreSQL server (initdb, pg_ctl, pg_trgm) for the database tests
  packages+=(postgresql-15)
  # the sqlite3 program, as another program holding the label file open while the tests write
  packages+=(sqlite3)
  packages+=(poppler-utils xvfb xauth cups cups-bsd cups-client)
  # every test also runs under the Japanese locale the program is made for
  packages+=(locales)
  # a family with a bold face of its own, beside the one-face IPA families, for the bold print test
  packages+=(fonts-dejavu-core)
  # the label sheet templates the sheet catalogue reads, for its tests
  packages+=(glabels-data)
  # The install test validates the desktop entry, metainfo and MIME type, and runs the launcher.
  packages+=(desktop-file-utils appstream shared-mime-info xdg-user-dirs)
  # scripts/package.sh builds the Debian package and checks it; dpkg-buildpackage
  # refuses to start without build-essential, a build dependency of every package.
  packages+=(dpkg-dev debhelper lintian build-essential)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The tests run under ja_JP.UTF-8 as well as C.UTF-8.
if [ "${1:-}" = test ] && ! locale -a 2>/dev/null | grep -qix 'ja_JP.utf-\?8'; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo sed -i 's/^# *\(ja_JP.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -qx 'ja_JP.UTF-8 UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen
fi

[ "$build" = 1 ] || exit 0
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "${TAVORI_JOBS:-$(nproc)}"
