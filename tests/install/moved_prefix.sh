#!/usr/bin/env bash
# Installs the game into a temporary prefix, moves the whole prefix elsewhere, and plays stage 1
# headless from there, from a working folder with no assets in it: the installed game finds its
# assets from its own place. Then SWEEPGUARD_ASSETS pointing at an empty folder must make the
# same run fail, so the run above really read the installed assets.
# Usage: moved_prefix.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"
src="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "moved_prefix: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$tmp/first" > /dev/null
for f in bin/sweepguard share/sweepguard/assets/StagePrefab/Stage1.json \
    share/sweepguard/assets/Framework/CSV/Language.csv share/applications/sweepguard.desktop \
    share/icons/hicolor/scalable/apps/sweepguard.svg; do
  [ -e "$tmp/first/$f" ] || fail "the install has no $f"
done
[ -z "$(find "$tmp/first" -name '*.solution.txt')" ] || fail "solution scripts were installed"
# Gem Drop beside it, with its own folder of assets, desktop entry and icon.
for f in bin/gemdrop share/gemdrop/assets/GemDrop/CSV/Language.csv \
    share/applications/gemdrop.desktop share/icons/hicolor/scalable/apps/gemdrop.svg; do
  [ -e "$tmp/first/$f" ] || fail "the install has no $f"
done
[ ! -e "$tmp/first/share/sweepguard/assets/GemDrop" ] || fail "Gem Drop's assets are in Sweep Guard's"
grep -q '^Exec=gemdrop$' "$tmp/first/share/applications/gemdrop.desktop" ||
  fail "the desktop entry does not start gemdrop"
grep -q '^Exec=sweepguard$' "$tmp/first/share/applications/sweepguard.desktop" ||
  fail "the desktop entry does not start sweepguard"

mv "$tmp/first" "$tmp/moved"
mkdir "$tmp/work" "$tmp/empty"
cd "$tmp/work"
unset SWEEPGUARD_ASSETS
play() {
  "$tmp/moved/bin/sweepguard" --headless --data-dir "$tmp/data-$1" \
    --script "$src/tests/e2e/fresh_install_stage1.txt"
}
if ! play installed > "$tmp/installed.log" 2>&1; then
  cat "$tmp/installed.log"
  fail "the moved install did not clear stage 1"
fi
if SWEEPGUARD_ASSETS="$tmp/empty" play override > "$tmp/override.log" 2>&1; then
  fail "stage 1 cleared without its assets: SWEEPGUARD_ASSETS was not read"
fi
# The moved Gem Drop plays its reward loop from its installed assets, on a save of its own.
if ! "$tmp/moved/bin/gemdrop" --headless --seed 1 --data-dir "$tmp/data-gemdrop" \
    --script "$src/tests/gemdrop/reward_loop.txt" > "$tmp/gemdrop.log" 2>&1; then
  cat "$tmp/gemdrop.log"
  fail "the moved Gem Drop did not play its reward loop"
fi
GEMDROP_ASSETS="$tmp/empty" "$tmp/moved/bin/gemdrop" --headless --frames 5 \
  --data-dir "$tmp/data-gemdrop-empty" > "$tmp/gemdrop-empty.log" 2>&1 || true
grep -q "GemDrop/CSV/Language: missing" "$tmp/gemdrop-empty.log" ||
  fail "Gem Drop without its assets did not miss its text table: GEMDROP_ASSETS was not read"
echo "moved_prefix: the moved install cleared stage 1 and played Gem Drop's reward loop"
