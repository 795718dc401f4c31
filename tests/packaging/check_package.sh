#!/usr/bin/env bash
# Checks the package built by build_package.sh: its files, its metadata, the sizes of its
# icons, and what desktop-file-validate, appstreamcli and lintian say of it. Lintian's
# warnings are shown; its errors fail the test.
# Usage: check_package.sh PACKAGE_DIR EXPECTED_FILES
set -uo pipefail
dir=${1:?package folder}
expected=${2:?list of the expected files}
deb=$(echo "$dir"/*.deb)
root=$dir/root
status=0

fail() {
    echo "FAIL: $*"
    status=1
}

# The files, as paths (and link targets), against the literal list.
dpkg-deb -c "$deb" | awk '{ $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' |
    sort >"$dir/files.txt"
if ! diff -u <(sort "$expected") "$dir/files.txt"; then
    fail "the package's files differ from $expected"
fi

# Metadata: dependencies from the linked libraries and the ones named by the build.
field() { dpkg-deb -f "$deb" "$1"; }
depends=$(field Depends)
for dep in libqt6webenginecore6 libqt6widgets6 libsqlite3-0 libc6 libqt6webenginecore6-bin \
    qt6-qpa-plugins qt6-wayland libquazip1-qt6-1 libxlsxwriter4; do
    if ! grep -Eq "(^|, )$dep( |,|$)" <<<"$depends"; then
        fail "Depends lacks $dep: $depends"
    fi
done
[[ $(field Package) == parvex ]] || fail "Package is $(field Package)"
[[ $(field Version) == 1.0.0 ]] || fail "Version is $(field Version)"
[[ $(field Description | head -n 1) == "reference of the technical parameters of IT products" ]] ||
    fail "Description starts with: $(field Description | head -n 1)"
grep -q '/usr/share/parvex' <<<"$(field Description)" || fail "Description does not say where the sample is"

# The icons: one drawing, at the size each folder promises.
for png in "$root"/usr/share/icons/hicolor/*x*/apps/parvex.png; do
    size=$(basename "$(dirname "$(dirname "$png")")")
    if ! file "$png" | grep -q "PNG image data, ${size/x/ x }, 8-bit/color RGBA"; then
        fail "$png is not an RGBA PNG of $size: $(file -b "$png")"
    fi
done
grep -q '<svg' "$root/usr/share/icons/hicolor/scalable/apps/parvex.svg" || fail "the SVG icon has no <svg>"

echo "--- desktop-file-validate"
desktop-file-validate "$root/usr/share/applications/com.tessaly2010.parvex.desktop" || fail "desktop-file-validate"
echo "--- appstreamcli validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/com.tessaly2010.parvex.metainfo.xml" ||
    fail "appstreamcli validate"
echo "--- lintian"
lintian --fail-on error --allow-root "$deb" || fail "lintian reports errors"
exit $status
