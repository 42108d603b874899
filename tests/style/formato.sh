#!/usr/bin/env bash
# Every C and C++ source is laid out as .clang-format says. clang-format's
# layout shifts between releases, so the check uses one, Debian 12's
# clang-format 14, and is skipped (77) where it is missing.
#
#     bash tests/style/formato.sh CHECKOUT
set -euo pipefail
cd "${1:?the checkout}"
if ! formattatore=$(command -v clang-format-14); then
  echo "skipped: clang-format-14 is not installed"
  exit 77
fi
mapfile -t sorgenti < <(find src tests fuzz bench tools -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) | sort)
# Each departure is printed with its file and line; any fails the test.
"$formattatore" --style=file --dry-run -Werror "${sorgenti[@]}"
echo "${#sorgenti[@]} sources laid out as .clang-format says"
