#!/usr/bin/env bash
# Builds the program and every test with AddressSanitizer and UndefinedBehaviorSanitizer
# in build-asan/ and runs the whole suite headless there (see the README: Sanitizers).
set -euo pipefail
BUILD_DIR="${ASAN_BUILD_DIR:-$(cd "$(dirname "$0")/.." && pwd)/build-asan}"
source "$(dirname "$0")/prepare.sh"
install_missing_packages
cmake -S "$ROOT_DIR" -B "$BUILD_DIR" -DPARVEX_SANITIZE=ON >/dev/null
build_project

# new_delete_type_mismatch: Qt WebEngine's Chromium frees some of its own objects through a
# base type of another size as its pages close; it cannot be suppressed for one library.
# verify_asan_link_order: the installed-program test preloads its probe library ahead of
# the runtime.
export ASAN_OPTIONS="halt_on_error=1:print_stacktrace=1:detect_leaks=1:new_delete_type_mismatch=0:verify_asan_link_order=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$ROOT_DIR/tests/sanitizers/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen
cd "$BUILD_DIR"
ctest --output-on-failure -j2 --timeout 900
