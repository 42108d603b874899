/*
 * A warning dialog for a machine with no sound device, with a check box that records whether to
 * warn again. The constructor lays out the controls, and Form_Load beeps and ticks the box. OK
 * only unloads the form, and Form_Unload then writes the box's state to the ini file.
 * psubAvvisaSchedaAudioAssente creates and shows the dialog only when both conditions hold.
 */
#include "forms/sound/FrmSchedaAudioAssente.h"

#include <string>

#include "core/files/ImpostazioniIniziali.h"
#include "forms/FileImpostazioni.h"
#include "forms/FileIni.h"
#include "forms/ModGenerale.h"

namespace velmo {

namespace {

// The run of blanks makes the label wrap before the aside.
const std::string testoMessaggio =
    "Non è stata rilevata nessuna scheda audio installata nel sistema; il suono dell'applicazione non può essere "
    "riprodotto !" +
    std::string(95, ' ') + "(Ma davvero non avete una scheda audio ???... :-P)";

}  // namespace

FrmSchedaAudioAssente::FrmSchedaAudioAssente() : Form("frmSchedaAudioAssente") {
  setSize(6300, 3390);
  setCaption(titoloService);
  lblAttenzione.setCaption("Attenzione !");
  lblAttenzione.move(240, 180, 5700, 330);
  lblAttenzione.setBold(true);
  lblAttenzione.setFontSize(12);
  lblMessaggio.setCaption(testoMessaggio);
  lblMessaggio.move(240, 600, 5700, 1200);
  chkRicordamelo.setCaption("&Ricordamelo all'avvio...");
  chkRicordamelo.move(240, 2040, 3600, 330);
  cmdOK.setCaption("OK");
  cmdOK.move(4560, 1980, 1380, 420);
  cmdOK.onClick = [this] { cmdOK_Click(); };
  // OK is the only button, so it is both the default and the cancel button, and either key closes
  // the dialog through it.
  cmdOK.setPredefinito(true);
  cmdOK.setAnnullamento(true);
  setDialogo(true);
  aggiungi(lblAttenzione);
  aggiungi(lblMessaggio);
  aggiungi(chkRicordamelo);
  aggiungi(cmdOK);
}

void FrmSchedaAudioAssente::Form_Load() {
  piattaforma().beep();
  // The box is ticked every time the dialog loads, so the stored answer becomes "no" only if the
  // user unticks it this time.
  chkRicordamelo.setValue(true);
}

void FrmSchedaAudioAssente::cmdOK_Click() { Unload(); }

void FrmSchedaAudioAssente::Form_Unload() {
  // The choice is saved however the form is unloaded, as "si" or "no" under the audio-warning
  // section and key.
  pfuncScriviIni(modGenerale.percorsoIni, impostazioni::sezioneAvvisoAudio, impostazioni::chiaveAvvisoAudio,
                 chkRicordamelo.value() ? "si" : "no");
}

void psubAvvisaSchedaAudioAssente() {
  // Returns without creating the form when a sound device was found or when the stored preference
  // is off.
  if (!modGenerale.noSoundDevice || !pfuncRicordaSchedaAudio()) return;
  FrmSchedaAudioAssente avviso;
  avviso.Show(true);
}

}  // namespace velmo
