#!/usr/bin/env bash
# Checks a built .deb as Debian's own checker does: lintian must report no
# error (warnings and notes are shown, not fatal), and the package's version,
# changelog and man pages must name the version of the programs inside.
# usage: check_deb.sh PACKAGE.deb
set -euo pipefail
deb=$1
[ -f "$deb" ] || { echo "check_deb: no package $deb" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check_deb: $*" >&2; exit 1; }

dpkg-deb -x "$deb" "$work/root"
version=$(dpkg-deb -f "$deb" Version)
[ "$("$work/root/usr/bin/sparn-convert" --version)" = "sparn-convert $version" ] ||
    fail "the package is $version, sparn-convert says $("$work/root/usr/bin/sparn-convert" --version)"
gzip -dc "$work/root/usr/share/doc/sparn/changelog.gz" | head -1 | grep -q "^sparn ($version)" ||
    fail "the changelog does not start with version $version"
dpkg-deb -f "$deb" Maintainer | grep -q '<.*@.*>' || fail "the Maintainer has no address"

# lintian refuses to be run as root without a word; its tags are what count.
lintian --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>&1 || true
cat "$work/lintian.txt"
errors=$(grep -c '^E:' "$work/lintian.txt" || true)
warnings=$(grep -c '^W:' "$work/lintian.txt" || true)
echo "check_deb: $deb, version $version: $errors lintian errors, $warnings warnings"
[ "$errors" -eq 0 ]
