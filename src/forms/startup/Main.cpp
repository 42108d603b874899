/*
 * The startup sequence, run inside pTrappaErrori. It sets the paths, ends the program if another
 * instance is running, and checks the screen and system. It then detects the sound device and
 * warns if needed, and verifies the startup files. Finally it shows the splash, starts the music,
 * and shows the game window.
 */
#include "forms/startup/Main.h"

#include "forms/FileImpostazioni.h"
#include "forms/ModGenerale.h"
#include "forms/game/FrmGioco.h"
#include "forms/sound/FrmSchedaAudioAssente.h"
#include "forms/sound/Suono.h"
#include "forms/startup/ControlliSistema.h"
#include "forms/startup/FrmAvvio.h"

namespace velmo {

void Main(FrmGioco& frmGioco) {
  pTrappaErrori("routine Main", [&] {
    Piattaforma& p = piattaforma();
    psubImpostaPercorsi();

    if (p.altraIstanzaAttiva()) {
      p.msgBox(std::string(ModGenerale::nomeProdotto) + " " + ModGenerale::versione + "\r\n è già in esecuzione...",
               Pulsanti::ok, Icona::informazione, titoloService);
      // Exits with code 0, since a second copy is not an error.
      p.termina(0);
    }

    psubControllaSchermoESistema();

    psubRilevaSchedaAudio();
    psubAvvisaSchedaAudioAssente();

    psubVerificaFileAvvio();

    FrmAvvio frmAvvio;
    frmAvvio.Show();
    // The splash is shown briefly before the music starts.
    psubAttendi(0.05f);
    // The music, and the game window loaded under the splash with its guard.
    psubSuonaMusicaAvvio(frmGioco);
    psubAttendi(1.5f);
    frmGioco.Show();
    // The splash is unloaded only after the game window is shown.
    frmAvvio.Unload();
  });
}

}  // namespace velmo
