#!/usr/bin/env bash
# The game under the real compositors of the two big desktops, headless:
# GNOME Shell (mutter) and KWin, each on Wayland with XWayland. Installs the
# two desktops where they are missing (as root, or through sudo), builds
# what the test command builds, and runs the tests labelled desktops
# (tests/e2e/desktop_gnome_e2e.py and desktop_kde_e2e.py, their pictures and
# logs in build/tests/e2e-artefatti/). The test command runs them too,
# skipping them where a desktop is not installed; here both must be there.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/pacchetti.sh scrivanie
bash scripts/setup.sh tutto "$@"
VELMO_CLIENTI_OBBLIGATORI=1 ctest --preset scrivanie
