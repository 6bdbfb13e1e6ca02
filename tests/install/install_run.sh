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
         share/man/man1/sparn.1.gz share/man/man1/sparn-convert.1.gz share/man/man1/sparn-filter.1.gz \
         share/man/man1/sparn-calc.1.gz share/doc/sparn/copyright share/doc/sparn/changelog.gz \
         share/doc/sparn/examples/2_ndvi.keys; do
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

# Started in a fresh home folder, where there are no images (as from the desktop
# entry), the installed sparn works in ~/sparn among copies of its samples and
# exercises; a file of the user's there is kept as it is.
home="$work/home"
mkdir -p "$home/sparn"
echo "the user's own" >"$home/sparn/STRETCH.STR"
status=0
(cd "$home" && HOME="$home" "$prefix/bin/sparn" --headless --keys "$work/display.keys" --dump "$work/home.txt" \
    2>"$work/home.err") || status=$?
[ "$status" -eq 3 ] || fail "the installed sparn in a fresh home ended with status $status: $(cat "$work/home.err")"
head -1 "$work/home.txt" | grep -qx 'mode 16' || fail "LANDRED was not found from a fresh home: $(head -12 "$work/home.txt")"
for f in LANDRED.DAT COLOURS.PAL 2_ndvi.keys; do
    [ -f "$home/sparn/$f" ] && [ -w "$home/sparn/$f" ] || fail "~/sparn/$f is not a writable copy"
done
[ "$(cat "$home/sparn/STRETCH.STR")" = "the user's own" ] || fail "the user's STRETCH.STR in ~/sparn was replaced"
grep -q "working in $home/sparn" "$work/home.err" || fail "the installed sparn did not say where it works"
# A folder with images keeps the installed sparn where it was started.
status=0
(cd "$prefix/share/sparn/samples" && HOME="$home" "$prefix/bin/sparn" --headless --keys "$work/display.keys" \
    --dump "$work/samples.txt" 2>"$work/samples.err") || status=$?
[ ! -s "$work/samples.err" ] || fail "in a folder of images the installed sparn said: $(cat "$work/samples.err")"

# Without its help file the installed sparn asks for one: it never takes the build's.
mkdir "$work/kept"
mv "$prefix/share/sparn/sparn13.hlp" "$work/kept/sparn13.hlp"
status=0
(cd "$work" && HOME="$home" "$prefix/bin/sparn" --headless --keys "$work/display.keys" --dump "$work/no-help.txt") ||
    status=$?
grep -q 'help file SPARN13.HLP not found' "$work/no-help.txt" ||
    fail "without share/sparn/sparn13.hlp the installed sparn found a help file elsewhere"
mv "$work/kept/sparn13.hlp" "$prefix/share/sparn/sparn13.hlp"

# One version everywhere: the tools, the man pages and the title screen.
version=$("$prefix/bin/sparn-convert" --version | sed -n 's/^sparn-convert //p')
[ -n "$version" ] || fail "sparn-convert --version names no version"
for tool in sparn-filter sparn-calc; do
    [ "$("$prefix/bin/$tool" --version)" = "$tool $version" ] || fail "$tool --version is not $version"
done
for page in sparn sparn-convert sparn-filter sparn-calc; do
    gzip -dc "$prefix/share/man/man1/$page.1.gz" | head -1 | grep -q "\"sparn $version\"" ||
        fail "the man page of $page is not of version $version"
done
printf '{snap:title}\n' >"$work/title.keys"
(cd "$work" && HOME="$home" "$prefix/bin/sparn" --headless --keys "$work/title.keys" --drive "C=$work") || true
grep -q "Version $version " "$work/title.txt" || fail "the title screen does not say version $version"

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
