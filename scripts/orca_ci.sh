#!/usr/bin/env bash
# The real Orca screen reader's tests (a match by keyboard, and a whole
# match by ear): installs Orca and its speech server when missing (as root,
# or through sudo), builds what the test command builds, and runs the tests
# labelled orca. The test command runs them too, skipping them where Orca
# is not installed; here Orca must be there, and a missing piece fails them.
set -euo pipefail
cd "$(dirname "$0")/.."

# Orca, its speech server and the Italian locale Orca speaks under.
bash scripts/pacchetti.sh orca
bash scripts/setup.sh tutto "$@"
VELMO_CLIENTI_OBBLIGATORI=1 ctest --preset orca
