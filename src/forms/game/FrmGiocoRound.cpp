// Rounds and the match: a new match, the end of a round with its blink,
// messages, lives and points, game over, the round clock, and ending a
// match on request.

#include "core/common/Conversioni.h"
#include "forms/ModGenerale.h"
#include "forms/game/FrmGioco.h"

namespace velmo {

namespace {

// A draw, like any value not listed, falls through to the draw text after the switch.
const char* testoFineRound(Risultato r) {
  switch (r) {
    case Risultato::computer: return "Hai perso questo round !";
    case Risultato::giocatore: return "Hai vinto questo round !";
    case Risultato::pareggio: break;
  }
  return "Il round è finito in pareggio !";
}

}  // namespace

void FrmGioco::mnuFileNuova_Click() {
  msubIniziaPartita();
  msubAnnuncia("Nuova partita: hai " + std::to_string(partita.lives) + " vite. Tocca a te.");
}

// The state switch comes before the board reset.
void FrmGioco::msubIniziaPartita() {
  msubStatoGioco("gioco_on");
  msubNuovoRound();
  // The player always opens a match; the label may still show the
  // computer's turn from the end of the last match.
  msubMostraTurno(Side::giocatore);
}

void FrmGioco::msubFineRound(Risultato risultato) {
  pTrappaErrori("frmGioco.msubFineRound", [&] {
    // Set first: while it is true mfuncTavolaPronta refuses moves, and msubInserisciPedina skips
    // its draw check. An interval of 0 stops the round clock.
    roundOver = true;
    setMousePointer(Puntatore::clessidra);
    tmrTempo.setInterval(0);
    msubNascondiFrecce();

    if (risultato != Risultato::pareggio) {
      psubSuonaCue("id_09");
      // The winning cells blink every 250 ms for 3.8 seconds. They are then forced visible, since
      // the blink could stop with them hidden.
      tmrIntermittenza.setEnabled(true);
      tmrIntermittenza.setInterval(250);
      psubAttendi(3.8f);
      tmrIntermittenza.setInterval(0);
      tmrIntermittenza.setEnabled(false);
      for (std::int16_t cella : winningCells) imgPedina[cella].setVisible(true);
    }
    // The life goes before the announcement and the lives check, so both see the count that is
    // left.
    if (risultato == Risultato::computer) --partita.lives;
    // Only a win earns points, computed from the free cells and the round clock.
    const int punti = risultato == Risultato::giocatore
                          ? puntiRound(griglia.freeCells, partita.clockMinutes, partita.clockSeconds)
                          : 0;
    msubAnnunciaFineRound(risultato, punti);

    if (partita.lives > 0) {
      if (risultato == Risultato::computer) psubSuonaCue("id_08");
      if (risultato == Risultato::giocatore) psubSuonaCue("id_07");
      piattaforma().msgBox(std::string(testoFineRound(risultato)) + "\r\rContinua...", Pulsanti::ok,
                           Icona::informazione, titoloService);
      // The lost life's image is greyed: going from 3 lives to 2 greys imgVita[3].
      if (risultato == Risultato::computer) imgVita[partita.lives + 1].setFigura(imgVitaNo.figura());
      msubDescriviTavola();
      if (risultato != Risultato::pareggio) {
        const int chi = risultato == Risultato::giocatore ? 1 : 2;
        ++partita.vittorie(chi);
        lblVittorieGiocatore[chi].setCaption(taglia(testoNumero(partita.vittorie(chi))));
      }
      if (risultato == Risultato::giocatore) {
        partita.score += punti;
        msubMostraPunteggio();
      }
      // msubNuovoRound resets latoUltimaPedina_ to nessuna, so the side is kept across the call
      // for msubAnnunciaNuovoRound.
      const Side ultima = latoUltimaPedina_;
      msubNuovoRound();
      latoUltimaPedina_ = ultima;
      msubAnnunciaNuovoRound();
      return;
    }

    // Game over.
    modGenerale.matchInProgress = false;
    for (Immagine& v : imgVita) v.setFigura(imgVitaNo.figura());
    msubDescriviTavola();
    // The round that ends the match counts as a computer win.
    ++partita.vittorie(2);
    lblVittorieGiocatore[2].setCaption(taglia(testoNumero(partita.vittorie(2))));
    psubAttendi(0.1f);
    psubSuonaCue("id_03", 2.0f);
    piattaforma().msgBox("G A M E   O V E R !", Pulsanti::ok, Icona::nessuna, "Velmo");
    msubCaricaClassifica();
    // classifica[4] is fifth place; the score must reach it and also be above zero.
    if (valoreIniziale(classifica[4].Punteggio) <= partita.score && partita.score > 0) msubAggiornaClassifica();
    if (piattaforma().msgBox("Vuoi fare un'altra partita ?", Pulsanti::siNo, Icona::informazione,
                             "Brenvo Info Service...") == Risposta::si)
      mnuFileNuova_Click();
    else msubChiediSalvataggio(false);
  });
}

// mfuncColonnaAperta reads visibility, so hiding the arrows also closes every column.
void FrmGioco::msubNascondiFrecce() {
  for (Immagine& f : imgFreccia) {
    f.setEnabled(false);
    f.setVisible(false);
  }
}

void FrmGioco::tmrTempo_Timer() {
  if (lblTempo.caption() == testoOrologioLimite) {
    // The limit ends nothing: the clock beeps and flashes until the round ends.
    const int r = static_cast<int>(Rnd() * 15 + 1);
    piattaforma().beep();
    if (r <= static_cast<int>(coloriOrologioLimite.size()))
      lblTempo.setForeColor(coloriOrologioLimite[static_cast<std::size_t>(r - 1)]);
    return;
  }
  // A clock at 60:59 is not advanced: that tick shows the limit text, and later ticks take the
  // branch above.
  if (partita.clockMinutes >= 60 && partita.clockSeconds >= 59) {
    lblTempo.setCaption(testoOrologioLimite);
    msubLeggiValori();
    msubAnnuncia("Tempo al limite: 60 minuti.");
    return;
  }
  // Seconds wrap at 60: 4:59 becomes 5:00.
  if (++partita.clockSeconds == 60) {
    partita.clockSeconds = 0;
    ++partita.clockMinutes;
  }
  lblTempo.setCaption(testoOrologio(partita.clockMinutes, partita.clockSeconds));
  msubLeggiValori();
}

void FrmGioco::mnuFileTermina_Click() {
  if (busy) {
    psubNonPossoOra();
    return;
  }
  // The save question comes before the announcement, and gioco_off follows either answer.
  msubChiediSalvataggio(true);
  msubAnnuncia("Partita terminata.");
}

void FrmGioco::msubChiediSalvataggio(bool chiedi) {
  if (chiedi) {
    piattaforma().beep();
    if (piattaforma().msgBox("Salvare la partita in corso ?", Pulsanti::siNo, Icona::domanda, titoloService) ==
        Risposta::si)
      mnuFileSalva_Click();
  }
  msubStatoGioco("gioco_off");
}

}  // namespace velmo
