/*
 * Drives the game window on the test platform from outside. It starts a match with a fixed rule
 * order, writes a board straight into the grid, pictures, arrows and free-cell label, and reads
 * the board back from the pictures. It also gathers what the platform recorded: message texts, and
 * the leaderboard keys each file write changed. Board layout and drawing share one text form, top
 * row first, so a drawing passed to disponi comes back from disegno.
 */
#include "Gioco.h"

#include <numeric>

#include "core/files/TestoIni.h"

namespace velmo::test {

void Gioco::nuovaPartita() {
  // Set before the click, so the match the handler starts finds it; iota numbers the entries 1, 2,
  // 3 and so on from the first.
  f.ordineRegole = [] {
    OrdineRegole o;
    std::iota(o.begin(), o.end(), 1);
    return o;
  };
  f.mnuFileNuova_Click();
}

void Gioco::disponi(std::span<const char* const> righe) {
  // The first string fills the top row, tavola::righe, and each next string the row below.
  int riga = tavola::righe;
  for (const char* testo : righe) {
    for (int c = 1; c <= tavola::colonne; ++c) {
      const int i = tavola::cella(c, riga);
      const char x = testo[c - 1];
      const Side lato = x == 'P' ? Side::giocatore : x == 'C' ? Side::computer : Side::nessuna;
      // The free count moves only when a cell goes between empty and taken: 'P' over 'C' leaves it
      // alone, '.' over 'P' gives one back.
      if (f.griglia[i] == Side::nessuna && lato != Side::nessuna) f.griglia.contaLibere(-1);
      if (f.griglia[i] != Side::nessuna && lato == Side::nessuna) f.griglia.contaLibere(+1);
      f.griglia[i] = lato;
      f.imgPedina[i].setTag(std::string(testoLato(lato)));
      f.imgPedina[i].setFigura(lato == Side::nessuna ? Figura::nessuna : f.pfuncFiguraPedina(lato));
    }
    --riga;
  }
  for (int c = 1; c <= tavola::colonne; ++c) f.imgFreccia[c].setVisible(!f.griglia.colonnaPiena(c));
  f.lblCaselleLibere.setCaption(testoCaselleLibere(f.griglia));
}

std::string Gioco::disegno() const {
  std::string s;
  for (int r = tavola::righe; r >= 1; --r) {
    for (int c = 1; c <= tavola::colonne; ++c) {
      const Figura fig = f.imgPedina[tavola::cella(c, r)].figura();
      s += fig == f.pfuncFiguraPedina(Side::giocatore) ? 'P' : fig == f.pfuncFiguraPedina(Side::computer) ? 'C' : '.';
    }
    if (r > 1) s += '\n';
  }
  return s;
}

std::vector<std::string> Gioco::testiMessaggi() const {
  std::vector<std::string> testi;
  for (const MessaggioMostrato& m : p.messaggi) testi.push_back(m.testo);
  return testi;
}

std::vector<std::string> Gioco::chiaviClassificaScritte(std::string prima) const {
  std::vector<std::string> chiavi;
  // Each write is compared with the text before it, starting from prima. A key rewritten with the
  // same value is not listed, and a key changed by two writes is listed twice.
  for (const auto& [percorso, testo] : p.scritture) {
    for (const char* s : {"Nome", "Info", "Punteggio"})
      for (const char* k : {"1", "2", "3", "4", "5"})
        if (valoreIni(prima, s, k) != valoreIni(testo, s, k)) chiavi.push_back(std::string(s) + k);
    prima = testo;
  }
  return chiavi;
}

}  // namespace velmo::test
