#!/usr/bin/env bash
# Configures a build folder from its preset in CMakePresets.json:
#     bash scripts/configura.sh PRESET [CMAKE_OPTION...]
# CMake changes neither a folder's generator nor its source folder in place:
# a folder made with another generator (before the presets) or copied from
# another checkout loses its CMake cache first. What was built there, and
# the player's files the game keeps in build/, stay.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:?a preset: gioco, tutto, sanitizzatori or fuzz}
shift
# The presets' binaryDir, each.
case $preset in
  gioco | tutto) cartella=build ;;
  sanitizzatori) cartella=build-asan ;;
  fuzz) cartella=build-fuzz ;;
  *) echo "No such preset: $preset" >&2; exit 2 ;;
esac
cache=$cartella/CMakeCache.txt
if [ -f "$cache" ] && ! { grep -qxF "CMAKE_HOME_DIRECTORY:INTERNAL=$PWD" "$cache" &&
  grep -qxF "CMAKE_GENERATOR:INTERNAL=Ninja" "$cache"; }; then
  rm -rf "$cache" "$cartella/CMakeFiles"
fi
cmake --preset "$preset" "$@"
