#!/usr/bin/env bash
# The game under the real compositors of the two big desktops, headless:
# GNOME Shell (mutter) and KWin, each on Wayland with XWayland. Run after
# the test command (it builds into build/): installs the two desktops where
# they are missing (as root, or through sudo), builds the KWin fake-input
# client, and runs tests/e2e/desktop_gnome_e2e.py and
# tests/e2e/desktop_kde_e2e.py, their pictures and logs in
# build/desktop-reali/.
#
#     bash scripts/desktop_reali.sh [BUILD]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
uscita=$build/desktop-reali

bash scripts/pacchetti.sh scrivanie

# KWin's keyboard for the test: its fake-input protocol, generated here.
mkdir -p "$uscita/tasti_kwin"
protocollo=/usr/share/plasma-wayland-protocols/fake-input.xml
wayland-scanner client-header "$protocollo" "$uscita/tasti_kwin/fake-input-client-protocol.h"
wayland-scanner private-code "$protocollo" "$uscita/tasti_kwin/fake-input-protocol.c"
# shellcheck disable=SC2046 # pkg-config's flags are words
cc -std=c11 -O2 -Wall -Wextra -Wpedantic -Werror -I "$uscita/tasti_kwin" -o "$uscita/tasti_kwin/tasti_kwin" \
  tests/e2e/tasti_kwin.c "$uscita/tasti_kwin/fake-input-protocol.c" $(pkg-config --cflags --libs wayland-client)

# Debian's python3 carries the D-Bus, GLib and Xlib bindings. Both desktops
# run whatever the first one found; the run fails if either did.
esito=0
/usr/bin/python3 tests/e2e/desktop_gnome_e2e.py "$build/velmo" "$build/tests/geometria_tavola" "$uscita/gnome" ||
  esito=1
/usr/bin/python3 tests/e2e/desktop_kde_e2e.py "$build/velmo" "$build/tests/geometria_tavola" "$uscita/kde" \
  "$uscita/tasti_kwin/tasti_kwin" || esito=1
exit $esito
