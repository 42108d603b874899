// The board's operations: a move, the undo of a pair, the new-round reset,
// and the search for four in a row after every move.

#include "core/common/Conversioni.h"
#include "forms/ModGenerale.h"
#include "forms/game/FrmGioco.h"

namespace velmo {

void FrmGioco::msubFrecce(bool abilitate) {
  for (Immagine& f : imgFreccia) f.setEnabled(abilitate);
}

void FrmGioco::msubAggiornaCaselleLibere() {
  lblCaselleLibere.setCaption(testoCaselleLibere(griglia));
  msubLeggiValori();
}

void FrmGioco::msubMostraPunteggio() { lblPunteggio.setCaption(taglia(testoNumero(partita.score))); }

void FrmGioco::msubInserisciPedina(int colonna, Side lato) {
  msubFrecce(false);
  psubSuonaCue("id_15");
  const float ritardo = pfuncRitardoCaduta();
  const int atterraggio = griglia.cellaDiAtterraggio(colonna);
  // Told as the piece starts falling: a slow fall takes seconds.
  latoUltimaPedina_ = lato;
  msubAnnunciaPedina(lato, colonna, atterraggio);
  msubAnimaCaduta(colonna, lato, atterraggio, ritardo);
  griglia[atterraggio] = lato;
  imgPedina[atterraggio].setTag(std::string(testoLato(lato)));
  (lato == Side::giocatore ? ultimeMosse.lastPlayerColumn : ultimeMosse.lastComputerColumn) =
      static_cast<std::int16_t>(colonna);
  griglia.contaLibere(-1);
  msubAggiornaCaselleLibere();
  msubDescriviTavola();
  if (griglia.colonnaPiena(colonna)) imgFreccia[colonna].setVisible(false);
  for (VoceMenu& v : mnuImpostazioniVelocita) v.setEnabled(true);
  if (lato == Side::computer) {
    // Both sides have a piece in this round once 62 or fewer cells are free.
    if (griglia.freeCells < tavola::celle - 1) {
      mnuAnnullaInserimento.setEnabled(true);
      mnuFileTermina.setEnabled(true);
      mnuFileSalva.setEnabled(true);
    }
    msubFrecce(true);
  }
  msubCercaQuattro(atterraggio);
  if (!roundOver && griglia.freeCells == 0) msubFineRound(Risultato::pareggio);
}

void FrmGioco::mnuAnnullaInserimento_Click() {
  if (busy) {
    psubNonPossoOra();
    return;
  }
  busy = true;
  // The computer's piece went in last, so it is on top of its column.
  const int colonnaComputer = ultimeMosse.lastComputerColumn, colonnaGiocatore = ultimeMosse.lastPlayerColumn;
  msubTogliPedina(colonnaComputer, Side::computer);
  msubTogliPedina(colonnaGiocatore, Side::giocatore);
  msubAnnuncia("Ultimo inserimento annullato: tolte la pedina del computer dalla colonna " +
               std::to_string(colonnaComputer) + " e la tua dalla colonna " + std::to_string(colonnaGiocatore) +
               ". Costo 1000 punti, punteggio " + std::to_string(partita.score) + ".");
  busy = false;
}

void FrmGioco::msubTogliPedina(int colonna, Side lato) {
  msubFrecce(false);
  const int cella = griglia.cellaPiuAlta(colonna);
  psubSuonaCue(lato == Side::computer ? "id_21" : "id_22");
  msubAnimaRisalita(colonna, lato, cella);
  griglia[cella] = Side::nessuna;
  imgPedina[cella].setTag("nessuna");
  msubDescriviTavola();
  mnuAnnullaInserimento.setEnabled(false);
  griglia.contaLibere(+1);
  msubAggiornaCaselleLibere();
  if (!imgFreccia[colonna].visible()) imgFreccia[colonna].setVisible(true);
  if (lato == Side::giocatore) {
    partita.score -= 1000;
    msubMostraPunteggio();
  }
  msubFrecce(true);
}

void FrmGioco::msubNuovoRound() {
  roundOver = false;
  busy = false;
  setMousePointer(Puntatore::predefinito);
  for (int i = 1; i <= tavola::celle; ++i) {
    griglia[i] = Side::nessuna;
    imgPedina[i].setTag("nessuna");
    imgPedina[i].setFigura(imgNessuna.figura());
  }
  for (Immagine& f : imgFreccia) {
    f.setVisible(true);
    f.setEnabled(true);
    f.setFigura(imgFrecciaNera.figura());
  }
  ultimeMosse = {};
  mnuAnnullaInserimento.setEnabled(false);
  griglia.svuota();
  lblCaselleLibere.setCaption(testoCaselleLibereIniziale);
  partita.clockMinutes = 0;
  partita.clockSeconds = 0;
  lblTempo.setCaption(testoOrologioIniziale);
  msubDescriviTavola();
  latoUltimaPedina_ = Side::nessuna;
  tmrTempo.setInterval(1000);
}

void FrmGioco::msubCercaQuattro(int /*cellaAtterraggio*/) {
  // The whole board is searched, not only around the new piece: a loaded
  // game may hold a line anywhere.
  const auto linea = cercaQuattro(griglia);
  if (!linea) return;
  winningCells = *linea;
  msubAnnunciaQuattro();
  msubFineRound(griglia[winningCells[0]] == Side::giocatore ? Risultato::giocatore : Risultato::computer);
}

}  // namespace velmo
