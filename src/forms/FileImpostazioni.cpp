/*
 * Start-up steps for the settings file. Paths for the settings and music files are built from the
 * program folder. Both files must exist and be non-empty, or the program ends. Each start raises a
 * counter kept in the settings file. psubImpostaPercorsi must run first, since the other functions
 * read the paths it sets.
 */
#include "forms/FileImpostazioni.h"

#include <limits>
#include <stdexcept>

#include "core/common/Conversioni.h"
#include "core/files/ImpostazioniIniziali.h"
#include "forms/FileIni.h"
#include "forms/ModGenerale.h"

namespace velmo {

void psubImpostaPercorsi() {
  const std::string cartella = piattaforma().cartellaProgramma();
  modGenerale.percorsoIni = cartella + "/" + ModGenerale::nomeFileIni;
  modGenerale.percorsoMusica = cartella + "/" + ModGenerale::nomeFileMusica;
}

void psubVerificaFileAvvio() {
  Piattaforma& p = piattaforma();
  for (const std::string* file : {&modGenerale.percorsoIni, &modGenerale.percorsoMusica}) {
    // Only 1, present and non-empty, lets start-up go on.
    if (pfuncVerificaFile(*file) == 1) continue;
    p.msgBox(pfuncTestoFileMancanteAvvio(*file), Pulsanti::ok, Icona::esclamazione, titoloService);
    p.termina(1);
  }
  p.impostaSolaLettura(modGenerale.percorsoMusica);
}

std::int16_t pfuncContaAvvio() {
  using namespace impostazioni;
  std::int16_t contatore = 0;
  try {
    contatore = interoCorto(valoreIniziale(taglia(pfuncLeggiIni(modGenerale.percorsoIni, sezioneAvvii, chiaveAvvii))));
  } catch (const std::overflow_error&) {
    // Out of range: the count starts again.
  }
  // The count stops at 32767 rather than wrapping to a negative number.
  if (contatore != std::numeric_limits<std::int16_t>::max()) ++contatore;
  pfuncScriviIni(modGenerale.percorsoIni, sezioneAvvii, chiaveAvvii, taglia(testoNumero(contatore)));
  return contatore;
}

bool pfuncRicordaSchedaAudio() {
  using namespace impostazioni;
  // Only "si", after trimming, counts as yes; any other value or an empty one gives false.
  return taglia(pfuncLeggiIni(modGenerale.percorsoIni, sezioneAvvisoAudio, chiaveAvvisoAudio)) == "si";
}

}  // namespace velmo
