#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
set -euo pipefail
source "$(dirname "$0")/scripts/prepare.sh"
install_missing_packages
build_project
export QT_QPA_PLATFORM=offscreen
# The tests run as root on build machines, where the engine's sandbox cannot start.
export QTWEBENGINE_DISABLE_SANDBOX=1
cd "$BUILD_DIR"
ctest --output-on-failure -j2 --timeout 600
