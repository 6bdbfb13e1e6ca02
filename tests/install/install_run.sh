#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR, moves the installed tree
# elsewhere, and runs the installed programs there on the installed samples:
# an installed sparn finds its data beside its own binary and nowhere else.
# usage: install_run.sh BUILD_DIR WORK_DIR
set -euo pipefail
build=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
fail() { echo "install test: $*" >&2; exit 1; }

DESTDIR="$work/destdir" cmake --install "$build" --prefix /usr >"$work/install.log" ||
    fail "cmake --install failed: $(tail -5 "$work/install.log")"
mv "$work/destdir" "$work/moved"
prefix="$work/moved/usr"
for f in bin/sparn bin/sparn-convert bin/sparn-filter bin/sparn-calc share/sparn/sparn13.hlp share/sparn/samples/LANDRED.DAT \
         share/sparn/samples/STRETCH.STR share/sparn/samples/COLOURS.PAL \
         share/applications/sparn.desktop share/icons/hicolor/scalable/apps/sparn.svg \
         share/man/man1/sparn.1 share/man/man1/sparn-convert.1 share/man/man1/sparn-filter.1 \
         share/man/man1/sparn-calc.1; do
    [ -e "$prefix/$f" ] || fail "$f was not installed"
done
[ ! -e "$prefix/share/sparn/samples/.made" ] || fail "the build's marker file was installed"
grep -q '^Exec=sparn$' "$prefix/share/applications/sparn.desktop" || fail "the desktop entry does not start sparn"

# Load LANDRED and display it, in the installed samples folder.
cat >"$work/display.keys" <<'KEYS'
<Space>                          # past the title screen
<Enter> LANDRED <Enter> <Enter>  # Load image., the whole scene
<Down> <Down> <Down> <Enter>     # Display image.
KEYS
status=0
(cd "$prefix/share/sparn/samples" &&
    "$prefix/bin/sparn" --headless --keys "$work/display.keys" --dump "$work/display.txt" --png "$work/display.png") ||
    status=$?
[ "$status" -eq 3 ] || fail "the installed sparn ended with status $status instead of waiting for a key"
head -1 "$work/display.txt" | grep -qx 'mode 16' || fail "the image is not displayed: $(head -12 "$work/display.txt")"
[ -s "$work/display.png" ] || fail "no picture was written"

# Without its help file the installed sparn asks for one: it never takes the build's.
mkdir "$work/kept"
mv "$prefix/share/sparn/sparn13.hlp" "$work/kept/sparn13.hlp"
status=0
(cd "$work" && "$prefix/bin/sparn" --headless --keys "$work/display.keys" --dump "$work/no-help.txt") || status=$?
grep -q 'help file SPARN13.HLP not found' "$work/no-help.txt" ||
    fail "without share/sparn/sparn13.hlp the installed sparn found a help file elsewhere"
mv "$work/kept/sparn13.hlp" "$prefix/share/sparn/sparn13.hlp"

# The installed converter runs and colours the installed sample.
(cd "$prefix/share/sparn/samples" &&
    "$prefix/bin/sparn-convert" export LANDRED.DAT "$work/landred.png" --lut STRETCH.STR --palette COLOURS.PAL) ||
    fail "the installed sparn-convert failed"
[ -s "$work/landred.png" ] || fail "sparn-convert wrote no picture"

# The installed engines filter and combine the installed samples into image files.
(cd "$prefix/share/sparn/samples" && "$prefix/bin/sparn-filter" median NOISY.DAT "$work/median.dat") ||
    fail "the installed sparn-filter failed"
(cd "$prefix/share/sparn/samples" && "$prefix/bin/sparn-calc" ndvi LANDNIR.DAT LANDRED.DAT "$work/ndvi.dat") ||
    fail "the installed sparn-calc failed"
for f in median.dat ndvi.dat; do
    [ "$(stat -c %s "$work/$f")" -eq $((512 + 512 * 256)) ] || fail "$f is not a 512 x 256 image file"
done

rm -rf "$work"
echo "install test: passed"
