// The computer's half of every exchange.

#include "forms/ModGenerale.h"
#include "forms/game/FrmGioco.h"

namespace velmo {

std::int16_t FrmGioco::mfuncMossaComputer() { return pfuncColonnaComputer(griglia, ordineRegole()); }

void FrmGioco::msubTurnoComputer() {
  psubRandomize();
  setMousePointer(Puntatore::clessidra);
  busy = true;
  msubMostraTurno(Side::computer);
  int colonna = mfuncMossaComputer();
  // No rule applies: any open column, each equally likely. The caller
  // guarantees one is open.
  while (colonna == 0 || !mfuncColonnaAperta(colonna)) colonna = modGenerale.casuale.da1a(tavola::colonne);
  psubAttendi(0.2f);
  msubInserisciPedina(colonna, Side::computer);
  // A round's end: the label keeps the computer's turn until the next round
  // or match says whose it is.
  if (roundOver) {
    turnoComputer_ = false;
    return;
  }
  setMousePointer(Puntatore::personalizzato);
  msubMostraTurno(Side::giocatore);
  busy = false;
}

void FrmGioco::msubMostraTurno(Side chi) {
  turnoComputer_ = chi == Side::computer;
  lblTurno.setCaption(turnoComputer_ ? testoTurnoComputer : testoTuoTurno);
}

}  // namespace velmo
