/*
 * Finds a sound cue in the cueSonori table by its id, whatever the letter case, and gives the
 * upper-case resource name of a cue.
 */
#include "core/sound/SoundCue.h"

#include <algorithm>
#include <cctype>

namespace velmo {

namespace {

bool ugualiSenzaMaiuscole(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

const SoundCue* pfuncCercaCue(std::string_view id) {
  // The table is scanned in order and the first match wins. The returned pointer points into the
  // constant table.
  for (const SoundCue& cue : cueSonori)
    if (ugualiSenzaMaiuscole(cue.id, id)) return &cue;
  return nullptr;
}

std::string pfuncNomeRisorsa(const SoundCue& cue) {
  std::string nome = cue.id;
  for (char& c : nome) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return nome;
}

}  // namespace velmo
