#!/usr/bin/env bash
# Every Python script (the end-to-end tests, the benchmarks, the CI and
# packaging tools) passes pyflakes: no name used before it is set, none
# imported or assigned and then forgotten. These scripts run only on a real
# X server or in CI, so a slip there would otherwise surface late.
# Skipped (77) where pyflakes is missing.
#
#     bash tests/style/python.sh CHECKOUT
set -euo pipefail
cd "${1:?the checkout}"
if ! controllore=$(command -v pyflakes3); then
  echo "skipped: pyflakes3 is not installed"
  exit 77
fi
mapfile -t script < <(find .ci bench packaging tests tools scripts fuzz -type f -name '*.py' 2>/dev/null | sort)
"$controllore" "${script[@]}"
echo "${#script[@]} Python scripts pass pyflakes"
