#!/usr/bin/env bash
# Checks the package python3-sparn as Debian's own checker does (no lintian
# error), that it depends on the Python it was built for and on numpy, and
# that Debian's Python imports sparn from where the package puts it.
# usage: check_python_deb.sh PACKAGE.deb
set -euo pipefail
deb=$(realpath -- "$1")
[ -f "$deb" ] || { echo "check_python_deb: no package $deb" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check_python_deb: $*" >&2; exit 1; }

dpkg-deb -x "$deb" "$work/root"
depends=$(dpkg-deb -f "$deb" Depends)
version=$(/usr/bin/python3 -c 'import sys; print(f"{sys.version_info.major}.{sys.version_info.minor}")')
grep -q "python3 (>= $version~)" <<<"$depends" || fail "it does not depend on Python $version: $depends"
grep -q "python3-numpy" <<<"$depends" || fail "it does not depend on python3-numpy: $depends"
packages="$work/root/usr/lib/python3/dist-packages"
(cd "$work" && PYTHONPATH="$packages" PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 -c '
import sys, numpy, sparn
assert sparn.__file__.startswith(sys.argv[1]), sparn.__file__
assert sparn.__version__ == sys.argv[2], f"sparn says {sparn.__version__}, the package {sys.argv[2]}"
print("check_python_deb: import sparn works:", sparn.__file__)
' "$packages" "$(dpkg-deb -f "$deb" Version)") || fail "Debian's Python does not import sparn from the package as its version"

command -v lintian >/dev/null || fail "lintian is not installed (make deb-deps installs it)"
lintian --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>&1 || true
cat "$work/lintian.txt"
errors=$(grep -c '^E:' "$work/lintian.txt" || true)
warnings=$(grep -c '^W:' "$work/lintian.txt" || true)
echo "check_python_deb: $deb: $errors lintian errors, $warnings warnings"
[ "$errors" -eq 0 ]
