/*
 * Startup checks of the screen and the system. psubControllaSchermoESistema records the starting
 * screen and changes the resolution when one is required for its width. It then checks the colour
 * count against coloriMinimi and stores the system's name. Any failure goes through mfuncFine,
 * which shows a message and ends the program with code 1, so later steps run only if earlier ones
 * passed.
 */
#include "forms/startup/ControlliSistema.h"

#include <cstdlib>
#include <exception>

#include "core/common/Conversioni.h"
#include "core/system/RegoleSistema.h"
#include "forms/ModGenerale.h"

namespace velmo {

namespace {

// Never returns, so callers may end a value-returning function in a catch that calls it.
[[noreturn]] void mfuncFine(const std::string& testo) {
  Piattaforma& p = piattaforma();
  p.msgBox(testo, Pulsanti::ok, Icona::esclamazione, titoloService);
  p.termina(1);
  // Only reached if termina came back; it keeps the noreturn promise.
  std::abort();  // termina does not return
}

}  // namespace

std::string mfuncRilevaOS() {
  try {
    return pfuncNomeSistema(piattaforma().versioneSistema());
  } catch (const std::exception&) {
    mfuncFine("Errore inaspettato nella routine mfuncRilevaOS,\r\ndel modulo modGenerale...");
  }
}

double mfuncRilevaNumeroColoriSchermo() {
  try {
    return pfuncNumeroColori(piattaforma().profonditaColore(), 1);
  } catch (const std::exception& e) {
    psubErroreImprevisto("routine mfuncRilevaNumeroColoriSchermo", e);
  }
}

float pfuncCambiaRisoluzioneSchermo(float larghezza, float altezza) {
  try {
    const Dimensioni richiesta{interoLungo(larghezza), interoLungo(altezza)};
    // The result is 0 when the change succeeded and 1 when it was refused, and the caller treats
    // anything non-zero as failure.
    return piattaforma().cambiaRisoluzione(richiesta) ? 0.0f : 1.0f;
  } catch (const std::exception&) {
    mfuncFine("Errore inaspettato nella routine pfuncCambiaRisoluzioneSchermo...\r\n");
  }
}

void psubControllaSchermoESistema() {
  modGenerale.schermoAvvio = piattaforma().schermo();
  // An empty result means the current width needs no change, and the step is skipped.
  if (const auto richiesta = pfuncRisoluzioneRichiesta(modGenerale.schermoAvvio.larghezza)) {
    if (pfuncCambiaRisoluzioneSchermo(static_cast<float>(richiesta->larghezza),
                                      static_cast<float>(richiesta->altezza)) != 0)
      mfuncFine(pfuncTestoRisoluzione(modGenerale.schermoAvvio));
  }
  const double colori = mfuncRilevaNumeroColoriSchermo();
  // With too few colours the program ends before the system name is read.
  if (colori < coloriMinimi) mfuncFine(pfuncTestoColori(colori));
  modGenerale.nomeSistema = mfuncRilevaOS();
}

}  // namespace velmo
