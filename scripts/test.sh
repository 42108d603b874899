#!/usr/bin/env bash
# Installs everything, builds everything, then runs the whole test suite.
# Tests that need a display start their own X server, so this works without
# one. Options are passed to CMake (CI asks for -DVELMO_WERROR=ON). A test
# whose real client (Orca, GNOME Shell, KWin) is not installed is skipped,
# unless VELMO_CLIENTI_OBBLIGATORI=1 says the machine must have it (CI).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh tutto "$@"
ctest --preset tutto -j "$(nproc)"
