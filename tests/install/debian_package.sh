#!/usr/bin/env bash
# Builds the Debian package with CPack from the install rules and checks what it holds: the
# game, its assets, the desktop entry and the icon under /usr, and the libraries it needs.
# Usage: debian_package.sh BUILD_DIR
set -euo pipefail
build="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "debian_package: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp" > "$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log"; fail "cpack failed"; }
deb="$(find "$tmp" -maxdepth 1 -name 'sweepguard_*.deb')"
[ -n "$deb" ] || fail "no package was written"
dpkg-deb -c "$deb" > "$tmp/contents"
for f in ./usr/bin/sweepguard ./usr/share/sweepguard/assets/StagePrefab/Stage1.json \
    ./usr/share/applications/sweepguard.desktop \
    ./usr/share/icons/hicolor/scalable/apps/sweepguard.svg ./usr/bin/gemdrop \
    ./usr/share/gemdrop/assets/GemDrop/CSV/Language.csv ./usr/share/applications/gemdrop.desktop \
    ./usr/share/icons/hicolor/scalable/apps/gemdrop.svg; do
  grep -q " $f\$" "$tmp/contents" || fail "the package has no $f"
done
depends="$(dpkg-deb -f "$deb" Depends)"
# The mixer and the text library are opened at run time, so only our own list names them.
for d in libsdl2-2.0 libsdl2-mixer-2.0 libsdl2-ttf-2.0 libsqlite3 fonts-vlgothic; do
  [[ "$depends" == *"$d"* ]] || fail "the package does not depend on $d (Depends: $depends)"
done
echo "debian_package: $(basename "$deb"), $(wc -l < "$tmp/contents") entries"
