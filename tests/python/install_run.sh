#!/usr/bin/env bash
# Installs the component python (the package python3-sparn) into a temporary
# DESTDIR, for the prefix /usr as the .deb has it and for /usr/local as make
# install has it by default, and imports sparn from where Debian's Python
# looks for each: lib/python3/dist-packages under /usr, lib/python3.X/dist-packages elsewhere.
# usage: install_run.sh BUILD_DIR WORK_DIR PYTHON VERSION
set -euo pipefail
build=$1
work=$2
python=$3
version_of_project=$4
rm -rf "$work"
mkdir -p "$work"
fail() { echo "python install test: $*" >&2; exit 1; }
version=$("$python" -c 'import sys; print(f"{sys.version_info.major}.{sys.version_info.minor}")')

for prefix in /usr /usr/local; do
    destdir="$work/destdir$(echo "$prefix" | tr / _)"
    DESTDIR="$destdir" cmake --install "$build" --component python --prefix "$prefix" >"$work/install.log" ||
        fail "cmake --install failed: $(tail -5 "$work/install.log")"
    if [ "$prefix" = /usr ]; then
        packages="$destdir/usr/lib/python3/dist-packages"
    else
        packages="$destdir/usr/local/lib/python$version/dist-packages"
    fi
    [ -f "$packages/sparn/__init__.py" ] || fail "sparn is not in $packages: $(cd "$destdir" && find . -type f)"
    [ -f "$destdir$prefix/share/doc/python3-sparn/copyright" ] || fail "python3-sparn has no copyright file"
    [ -x "$destdir$prefix/share/doc/python3-sparn/examples/filter_scene.py" ] || fail "the example is not installed"
    others=$(cd "$destdir" && find . -type f | grep -v -e "/dist-packages/sparn/" -e "/share/doc/python3-sparn/" || true)
    [ -z "$others" ] || fail "the component python installed more than its package: $others"
    # From a folder with nothing of the build in it, with only the installed package on the path.
    (cd "$work" && PYTHONPATH="$packages" PYTHONDONTWRITEBYTECODE=1 "$python" -c '
import numpy, sparn, sys
assert sparn.__file__.startswith(sys.argv[1]), sparn.__file__
assert sparn.__version__ == sys.argv[2], sparn.__version__
a = numpy.array([[0, 0, 0], [0, 255, 0], [0, 0, 0]], dtype=numpy.uint8)
assert sparn.median3x3(a)[1, 1] == 0
' "$packages" "$version_of_project") || fail "sparn does not import from $packages, or not as version $version_of_project"
done
