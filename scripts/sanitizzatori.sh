#!/usr/bin/env bash
# The unit, window and platform tests, and the replay of the fuzz corpus,
# built with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan
# (the sanitizzatori preset: -O1 and line tables only, a quicker build with
# stacks still named to the line); the first finding fails its test. The
# end-to-end tests in a real X server stay on the normal build. Run after
# scripts/test.sh (packages).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/configura.sh sanitizzatori >/dev/null
cmake --build --preset sanitizzatori -j "$(nproc)"
ctest --preset sanitizzatori -j "$(nproc)"
