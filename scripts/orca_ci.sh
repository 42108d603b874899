#!/usr/bin/env bash
# The real Orca screen reader's end-to-end test: installs Orca and its
# speech server when missing (as root, or through sudo), then runs the test
# on the build of scripts/test.sh. The test command skips it where Orca is
# not installed; CI calls this to install it and run it.
set -euo pipefail
cd "$(dirname "$0")/.."

# Orca, its speech server and the Italian locale Orca speaks under.
bash scripts/pacchetti.sh orca

[ -x build/velmo ] || { cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo && cmake --build build -j "$(nproc)"; }
cd build
# Here Orca must be there: a missing piece fails the test instead of skipping it.
# Orca itself has been seen to hang for minutes on a loaded machine: a second
# run tells such a hang from a fault of the game, which fails both (the first
# run's transcript is printed all the same).
VELMO_ORCA_OBBLIGATORIO=1 ctest --output-on-failure -L orca --no-tests=error --repeat until-pass:2
