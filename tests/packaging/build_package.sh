#!/usr/bin/env bash
# Builds the Debian package of the build in BUILD_DIR with CPack into OUT_DIR and unpacks
# it into OUT_DIR/root, as dpkg would install it.
# Usage: build_package.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=${1:?build folder}
out=${2:?output folder}

rm -rf "$out"
mkdir -p "$out"
if ! cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1; then
    cat "$out/cpack.log"
    exit 1
fi
debs=("$out"/*.deb)
if [[ ${#debs[@]} -ne 1 || ! -f ${debs[0]} ]]; then
    echo "expected one package in $out, found: ${debs[*]}"
    exit 1
fi
dpkg-deb -x "${debs[0]}" "$out/root"
echo "built and unpacked ${debs[0]}"
