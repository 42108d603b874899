// The game window for a screen reader: the names of the arrows, the cells
// and the side panel's values, and the events a sighted player sees,
// announced as they happen in the words a player would use.

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/common/Conversioni.h"
#include "forms/ModGenerale.h"
#include "forms/Tasti.h"
#include "forms/game/FrmGioco.h"

namespace velmo {

namespace {

std::string numero(int n) { return std::to_string(n); }

// Builds "colonna C, riga R" in lower case so it can sit inside a sentence; msubDescriviTavola
// capitalises the first letter where it starts a name.
std::string posto(int cella) {
  return "colonna " + numero(tavola::colonnaDi(cella)) + ", riga " + numero(tavola::rigaDi(cella));
}

// Any figure other than the two pieces reads as "vuota".
const char* descrizioneFigura(Figura f) {
  switch (f) {
    case Figura::pedinaRossa: return "pedina rossa";
    case Figura::pedinaGialla: return "pedina gialla";
    default: return "vuota";
  }
}

// Only exactly 1 takes the singular, so 0 reads "0 pedine".
std::string pedine(int n) { return numero(n) + (n == 1 ? " pedina" : " pedine"); }

// Any side other than giocatore, nessuna included, reads "computer"; the callers here pass only
// occupied cells.
const char* chi(Side s) { return s == Side::giocatore ? "tua" : "computer"; }

// "1 vita", "2 vite".
std::string vite(int n) { return numero(n) + (n == 1 ? " vita" : " vite"); }

// "00 : 31" read as "0 minuti e 31 secondi"; anything else as it stands.
std::string orologioParlato(const std::string& caption) {
  int minuti = 0, secondi = 0;
  char separatore = 0;
  if (std::sscanf(caption.c_str(), "%d %c %d", &minuti, &separatore, &secondi) != 3 || separatore != ':')
    return caption;
  // Singular only for exactly 1, so "00 : 00" reads "0 minuti e 0 secondi".
  return numero(minuti) + (minuti == 1 ? " minuto" : " minuti") + " e " + numero(secondi) +
         (secondi == 1 ? " secondo" : " secondi");
}

// "61 -> 96.82%" read as "61, 96,82 per cento"; anything else as it stands.
std::string caselleParlate(const std::string& caption) {
  const auto freccia = caption.find(" -> ");
  // The trailing '%' is required because the next line cuts the last character off without
  // checking it.
  if (freccia == std::string::npos || caption.empty() || caption.back() != '%') return caption;
  // Skips the four characters of " -> " and the final '%': for "61 -> 96.82%" the size is 12 and
  // freccia is 2, so substr(6, 5) gives "96.82".
  std::string percento = caption.substr(freccia + 4, caption.size() - freccia - 5);
  // A decimal comma, so the reader says the number the Italian way.
  for (char& c : percento)
    if (c == '.') c = ',';
  return taglia(caption.substr(0, freccia)) + ", " + taglia(percento) + " per cento";
}

}  // namespace

// The arrows and the side labels get fixed names, with winners' label 1 for the player and 2 for
// the computer; the closing msubDescriviTavola fills in the names that change during play.
void FrmGioco::msubNomiAccessibili() {
  for (int i = 1; i <= tavola::colonne; ++i) imgFreccia[i].setNomeAccessibile("Colonna " + numero(i));
  lblTempo.setNomeAccessibile("Tempo");
  lblCaselleLibere.setNomeAccessibile("Caselle libere");
  lblVittorieGiocatore[1].setNomeAccessibile("Vittorie del giocatore");
  lblVittorieGiocatore[2].setNomeAccessibile("Vittorie del computer");
  lblColorePedine.setNomeAccessibile("Colore pedine");
  lblPunteggio.setNomeAccessibile("Punteggio");
  imgLink.setNomeAccessibile("Velmo");
  msubDescriviTavola();
}

// Rebuilt in full after every change: cell names come from each image's figure, life names from
// comparing against imgVitaNo, and column counts from griglia.
void FrmGioco::msubDescriviTavola() {
  for (int i = 1; i <= tavola::celle; ++i) {
    std::string nome = posto(i) + ": " + descrizioneFigura(imgPedina[i].figura());
    nome[0] = 'C';
    imgPedina[i].setNomeAccessibile(nome);
  }
  for (int i = 1; i <= 3; ++i)
    imgVita[i].setNomeAccessibile("Vita " + numero(i) + ": " +
                                  (imgVita[i].figura() == imgVitaNo.figura() ? "persa" : "rimasta"));
  for (int c = 1; c <= tavola::colonne; ++c) {
    int quante = 0;
    // The comparison adds 1 for each occupied cell.
    for (int r = 1; r <= tavola::righe; ++r) quante += griglia[tavola::cella(c, r)] != Side::nessuna;
    zonaColonna[c].setNomeAccessibile("Colonna " + numero(c) + ": " + pedine(quante) + ", " +
                                      (quante == tavola::righe ? "piena" : "libera"));
  }
  msubLeggiValori();
}

// Reads upward from row 1 and stops at the first empty cell. After the loop r is that row, so rows
// r to righe are free: two pieces leave r = 3 and righe - 2 free cells.
std::string FrmGioco::mfuncLeggiColonna(int colonna) const {
  std::string testo = "Colonna " + numero(colonna);
  int r = 1;
  for (; r <= tavola::righe && griglia[tavola::cella(colonna, r)] != Side::nessuna; ++r)
    testo += (r == 1 ? " dal basso: " : ", ") + std::string(chi(griglia[tavola::cella(colonna, r)]));
  if (r == 1) return testo + ": vuota.";
  const int libere = tavola::righe - r + 1;
  if (libere == 0) return testo + ". Piena.";
  return testo + ". " + numero(libere) + (libere == 1 ? " casella libera." : " caselle libere.");
}

// Rows are read from the bottom and reading stops at the first row with no piece. r == 1 means
// nothing was found, r == righe means only the top row was empty, and r past righe means every row
// had a piece, so the trailing space is cut with taglia.
std::string FrmGioco::mfuncLeggiTavola() const {
  std::string testo;
  int r = 1;
  for (; r <= tavola::righe; ++r) {
    std::string riga;
    for (int c = 1; c <= tavola::colonne; ++c)
      if (const Side s = griglia[tavola::cella(c, r)]; s != Side::nessuna)
        riga += (riga.empty() ? "colonna " : ", ") + numero(c) + " " + chi(s);
    if (riga.empty()) break;
    testo += "Riga " + numero(r) + ": " + riga + ". ";
  }
  if (r == 1) return "Tavola vuota.";
  if (r == tavola::righe) return testo + "Riga 7 vuota.";
  if (r < tavola::righe) return testo + "Righe da " + numero(r) + " a 7 vuote.";
  return taglia(testo);
}

void FrmGioco::msubLeggiValori() {
  // The spoken value is separate from the caption, so the caption keeps its on-screen form.
  lblTempo.setValoreAccessibile(orologioParlato(lblTempo.caption()));
  lblCaselleLibere.setValoreAccessibile(caselleParlate(lblCaselleLibere.caption()));
}

void FrmGioco::msubAnnuncia(const std::string& testo) { piattaforma().annuncia(*this, testo); }

// A piece landing in row righe fills its column, and the announcement says so.
void FrmGioco::msubAnnunciaPedina(Side lato, int colonna, int cella) {
  std::string testo = std::string(lato == Side::giocatore ? "Tu: " : "Computer: ") + posto(cella) + ".";
  if (tavola::rigaDi(cella) == tavola::righe) testo += " Colonna " + numero(colonna) + " piena.";
  msubAnnuncia(testo);
}

void FrmGioco::msubAnnunciaQuattro() {
  // The first cell of the line decides whose four it is; the line is read from its first to its
  // fourth cell.
  const bool tuo = griglia[winningCells[0]] == Side::giocatore;
  msubAnnuncia(std::string(tuo ? "Quattro in fila tuo" : "Quattro in fila del computer") + ", da " +
               posto(winningCells[0]) + " a " + posto(winningCells[3]) + ".");
}

void FrmGioco::msubAnnunciaFineRound(Risultato risultato, int punti) {
  switch (risultato) {
    case Risultato::giocatore:
      // The points are not yet in partita.score here, because msubFineRound adds them after this
      // call, so the sum gives the score the player is about to have.
      msubAnnuncia("Hai vinto il round: " + numero(punti) + " punti guadagnati, punteggio " +
                   numero(partita.score + punti) + ".");
      break;
    case Risultato::computer:
      // msubFineRound has already taken the life away, so lives is the count still left.
      msubAnnuncia(partita.lives > 0
                       ? "Hai perso il round: " + std::string(partita.lives == 1 ? "ti resta " : "ti restano ") +
                             vite(partita.lives) + "."
                       : "Hai perso il round e l'ultima vita: partita finita. Punteggio finale " +
                             numero(partita.score) + ".");
      break;
    case Risultato::pareggio: msubAnnuncia("Round finito in pareggio: la tavola è piena."); break;
  }
}

void FrmGioco::msubAnnunciaNuovoRound() {
  // msubFineRound restores the side of the last piece across the reset. The computer opens only
  // after a player's piece; nessuna also yields "Tocca a te."
  msubAnnuncia(std::string("Nuovo round, tavola vuota. ") +
               (latoUltimaPedina_ == Side::giocatore ? "Apre il computer." : "Tocca a te."));
}

}  // namespace velmo
