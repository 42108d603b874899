// The leaderboard as the game window keeps it: read from the settings file,
// a match entered at its end, and the two commands of the "&Classifica" menu.

#include <string>
#include <utility>

#include "core/common/Conversioni.h"
#include "core/files/ImpostazioniIniziali.h"
#include "forms/FileIni.h"
#include "forms/ModGenerale.h"
#include "forms/game/FrmGioco.h"
#include "forms/leaderboard/FrmClassifica.h"
#include "forms/leaderboard/FrmResettaClassifica.h"

namespace velmo {

void FrmGioco::mnuClassificaVisualizza_Click() {
  // The form lives only for this call.
  FrmClassifica frmClassifica(*this);
  frmClassifica.Show(true);
}

void FrmGioco::mnuClassificaResetta_Click() {
  FrmResettaClassifica frmResettaClassifica(*this);
  frmResettaClassifica.Show(true);
}

// Five places, keyed "1" to "5" and stored at index p - 1; name, info and score are each read from
// their own section and kept as text.
void FrmGioco::msubCaricaClassifica() {
  using namespace impostazioni;
  for (int p = 1; p <= 5; ++p) {
    LeaderboardEntry& voce = classifica[static_cast<std::size_t>(p - 1)];
    const std::string chiave = std::to_string(p);
    voce.Nome = pfuncLeggiIni(modGenerale.percorsoIni, sezioneNome, chiave);
    voce.Info = pfuncLeggiIni(modGenerale.percorsoIni, sezioneInfo, chiave);
    voce.Punteggio = pfuncLeggiIni(modGenerale.percorsoIni, sezionePunteggio, chiave);
  }
}

void FrmGioco::msubAggiornaClassifica() {
  using namespace impostazioni;
  std::string nome;
  // Inside pTrappaErrori, only the prompt loop and the name normalising run under its handling.
  pTrappaErrori("frmGioco.msubAggiornaClassifica", [&] {
    // Cancelling or blanks only ask again: a name is always obtained.
    while (nome.empty())
      nome = taglia(
          piattaforma().inputBox("Inserisci il tuo nome...\r\n\r\n(Max 12 caratteri)", titoloService, "").value_or(""));
    nome = nomeNormalizzato(nome);
  });

  // The score alone picks the place, then the entry is inserted there in the in-memory list.
  lastEntryPlace = postoInClassifica(classifica, partita.score);
  inserisciInClassifica(classifica, lastEntryPlace,
                        {nome, testoVittorie(partita.vittorie(1)), std::to_string(partita.score)});
  // Pointers to members let one loop write each section; all five keys of each section are
  // rewritten, including unchanged ones.
  const std::pair<const char*, std::string LeaderboardEntry::*> campi[] = {
      {sezioneNome, &LeaderboardEntry::Nome},
      {sezionePunteggio, &LeaderboardEntry::Punteggio},
      {sezioneInfo, &LeaderboardEntry::Info}};
  for (auto [sezione, campo] : campi)
    for (int p = 1; p <= 5; ++p)
      pfuncScriviIni(modGenerale.percorsoIni, sezione, std::to_string(p),
                     classifica[static_cast<std::size_t>(p - 1)].*campo);
  // The updated leaderboard is shown once the file has been written.
  mnuClassificaVisualizza_Click();
}

}  // namespace velmo
