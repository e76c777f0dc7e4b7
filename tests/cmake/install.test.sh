#!/usr/bin/env bash
# The desktop install: `cmake --install` into a temporary root gives the game, its assets, a
# desktop entry, icons and AppStream metadata; the installed game plays from its own assets;
# the entry and the metadata pass Debian's validators; `cpack -G DEB` packs the same files and
# the unpacked package plays too.
set -u
build="${TESSEL_BUILD_DIR:?}"
fail() { echo "FAIL: $*"; exit 1; }
for tool in desktop-file-validate appstreamcli dpkg-deb cpack; do
  command -v $tool > /dev/null || { echo "SKIPPED: no $tool (scripts/deps.sh installs it)"; exit 77; }
done
[ -x "$build/tessel" ] || fail "tessel is not built at $build/tessel"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=0 ALSOFT_DRIVERS=null

DESTDIR="$work/root" cmake --install "$build" --prefix /usr > "$work/install.txt" 2>&1 ||
  fail "cmake --install failed: $(tail -5 "$work/install.txt")"
usr="$work/root/usr"
app=com.tessel.puzzle
for file in bin/tessel share/tessel/shapes.json share/tessel/Levels/level_001.json \
  "share/tessel/Localization Data/english.json" share/tessel/Sounds/piece_place.wav share/tessel/Fonts/DejaVuSans.ttf \
  share/applications/$app.desktop share/metainfo/$app.metainfo.xml \
  share/icons/hicolor/scalable/apps/$app.svg share/icons/hicolor/512x512/apps/$app.png; do
  [ -s "$usr/$file" ] || fail "the install has no $file"
done

desktop-file-validate "$usr/share/applications/$app.desktop" > "$work/validate.txt" 2>&1 ||
  fail "desktop-file-validate: $(cat "$work/validate.txt")"
grep -qx "Exec=tessel" "$usr/share/applications/$app.desktop" || fail "the desktop entry does not start tessel"
grep -qx "Icon=$app" "$usr/share/applications/$app.desktop" || fail "the desktop entry names another icon"
appstreamcli validate --no-net "$usr/share/metainfo/$app.metainfo.xml" > "$work/validate.txt" 2>&1 ||
  fail "appstreamcli validate: $(cat "$work/validate.txt")"

# A level only the installed folder has comes first (levels go in file-name order): winning it
# shows the installed game reads its own assets, not the build's or the source tree's.
plays_installed() {
  local root=$1
  cp "$root/share/tessel/Levels/level_001.json" "$root/share/tessel/Levels/aaa_installed.json"
  "$root/bin/tessel" --headless --autoplay 1 --data "$work/data-$2" > "$work/play.txt" 2>&1 ||
    fail "the $2 game failed: $(tail -5 "$work/play.txt")"
  grep -q "^won level=1 name=aaa_installed .* stars=3" "$work/play.txt" ||
    fail "the $2 game did not play its own first level: $(cat "$work/play.txt")"
}
plays_installed "$usr" installed

(cd "$work" && cpack -G DEB -B "$work/package" --config "$build/CPackConfig.cmake" > "$work/cpack.txt" 2>&1) ||
  fail "cpack -G DEB failed: $(tail -5 "$work/cpack.txt")"
deb=$(ls "$work"/package/tessel_*.deb 2> /dev/null | head -1)
[ -n "$deb" ] || fail "cpack made no tessel_*.deb: $(ls "$work/package")"
dpkg-deb --info "$deb" > "$work/info.txt" || fail "dpkg-deb cannot read $deb"
grep -q '^ Package: tessel$' "$work/info.txt" || fail "the package is not named tessel: $(cat "$work/info.txt")"
grep -Eq '^ Depends:.*libglfw3.*' "$work/info.txt" && grep -Eq '^ Depends:.*libopenal1' "$work/info.txt" ||
  fail "the package does not depend on the libraries the game links: $(cat "$work/info.txt")"
dpkg-deb --contents "$deb" > "$work/contents.txt"
for file in ./usr/bin/tessel ./usr/share/tessel/shapes.json ./usr/share/applications/$app.desktop \
  ./usr/share/metainfo/$app.metainfo.xml; do
  grep -qF " $file" "$work/contents.txt" || fail "the package has no $file"
done
dpkg-deb --extract "$deb" "$work/unpacked"
plays_installed "$work/unpacked/usr" packaged
echo "ok: installed and packaged ($(basename "$deb"))"
