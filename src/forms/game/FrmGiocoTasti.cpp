// The game window's keys: the digits drop into their column, Space and
// Return into the column the keyboard stands on once the window marks it,
// the arrows move over the columns and read the board, and Alt+F4 (or the
// title bar's close) quits. The menus' function keys belong to the menus.

#include <algorithm>

#include "forms/ModGenerale.h"
#include "forms/Tasti.h"
#include "forms/game/FrmGioco.h"

namespace velmo {

void FrmGioco::Form_KeyDown(int codice, int shift) {
  if (uscitaConfermata) return;
  if (mfuncTastoTavola(codice, shift)) return;
  if (codice == codiceTasto::F4 && (shift & altMask)) {
    altF4Pressed = true;
    mnuFileEsci_Click();
  }
}

void FrmGioco::Form_KeyUp(int codice, int shift) {
  if (codice >= codiceTasto::cifra1 && codice <= codiceTasto::cifra9) {
    msubColonnaScelta(codice - codiceTasto::cifra1 + 1);
    return;
  }
  // Space and Return press the column the player can see marked: with no
  // mark on the board they do nothing, as any other key.
  if (segnoFuoco() && colonnaConFuoco != 0) zonaColonna[colonnaConFuoco].premiConTasto(codice, shift);
}

void FrmGioco::Form_QueryClose() {
  if (uscitaConfermata) return;
  // The window manager's close request takes the path of Alt+F4.
  Form_KeyDown(codiceTasto::F4, altMask);
}

bool FrmGioco::mfuncTastoTavola(int codice, int shift) {
  if (colonnaConFuoco == 0 || shift != 0) return false;
  const int c = colonnaConFuoco;
  int verso = c;
  switch (codice) {
    case codiceTasto::sinistra: verso = std::max(1, c - 1); break;
    case codiceTasto::destra: verso = std::min(tavola::colonne, c + 1); break;
    case codiceTasto::inizio: verso = 1; break;
    case codiceTasto::fine: verso = tavola::colonne; break;
    case codiceTasto::giu: msubAnnuncia(mfuncLeggiColonna(c)); return true;
    case codiceTasto::su: msubAnnuncia(mfuncLeggiTavola()); return true;
    default: return false;
  }
  if (verso != c) {
    piattaforma().daiFuoco(*this, zonaColonna[verso]);
  } else {  // at the edge the focus stays: the column is marked and said again
    setSegnoFuoco(true);
    msubAnnuncia(zonaColonna[c].nomeAccessibile());
  }
  return true;
}

}  // namespace velmo
