// The board's operations through the game window: moves, animations, undo,
// the reset and the end of a round they call.

#include <gtest/gtest.h>

#include "Gioco.h"

namespace velmo::test {
namespace {

using tavola::cella;

// The constructor calls nuovaPartita, so every test starts inside a match.
struct Mosse : testing::Test, Gioco {
  Mosse() { nuovaPartita(); }
};

// A lone piece lands in cell 4, the bottom of column 4; the label shows the free count and its
// share of 63, cut to two decimals: 62/63 gives 98.41 and 56/63 gives 88.88, not 88.89.
TEST_F(Mosse, UnaPedinaAtterraInFondoOInCimaENascondeLaFrecciaDellaColonnaPiena) {
  f.msubInserisciPedina(4, Side::giocatore);
  EXPECT_EQ(f.griglia[4], Side::giocatore);
  EXPECT_EQ(f.imgPedina[4].tag(), "giocatore");
  EXPECT_EQ(f.lblCaselleLibere.caption(), " 62 -> 98.41%");
  EXPECT_EQ(f.ultimeMosse.lastPlayerColumn, 4);
  // Loop values 2 to 6 alternate computer and player, so the seventh piece, the computer's, fills
  // row 7 and hides the column's arrow.
  for (int i = 2; i <= 6; ++i) f.msubInserisciPedina(4, i % 2 ? Side::giocatore : Side::computer);
  EXPECT_TRUE(f.imgFreccia[4].visible());
  f.msubInserisciPedina(4, Side::computer);
  EXPECT_EQ(f.griglia[cella(4, 7)], Side::computer);
  EXPECT_FALSE(f.imgFreccia[4].visible());
  EXPECT_EQ(f.ultimeMosse.lastComputerColumn, 4);
  EXPECT_EQ(f.lblCaselleLibere.caption(), " 56 -> 88.88%");
}

// The player's piece disables all nine arrows, and the computer's reply enables them again.
TEST_F(Mosse, LeFrecceRestanoSpenteFinoAllaRispostaDelComputer) {
  f.msubInserisciPedina(1, Side::giocatore);
  for (int c = 1; c <= 9; ++c) EXPECT_FALSE(f.imgFreccia[c].enabled()) << c;
  f.msubInserisciPedina(2, Side::computer);
  for (int c = 1; c <= 9; ++c) EXPECT_TRUE(f.imgFreccia[c].enabled()) << c;
}

// Each picture change of a column's cells, with its virtual time.
struct Fotogramma {
  // Virtual time at which the picture changed.
  double tempo;
  int riga;
  // Whether the cell shows any piece after the change.
  bool pedina;
};

// Each of the column's seven cells gets an observer that keeps its own last figure in the mutable
// `prima` and records a frame only on a real change. It holds the vector and the game by
// reference, so both must outlive the moves being filmed.
void filmaIn(std::vector<Fotogramma>& film, int colonna, Gioco& g) {
  for (int r = 1; r <= tavola::righe; ++r) {
    Immagine& img = g.f.imgPedina[cella(colonna, r)];
    img.osserva([&g, &img, &film, r, prima = img.figura()]() mutable {
      if (img.figura() == prima) return;
      prima = img.figura();
      film.push_back({g.p.adesso(), r, prima != Figura::nessuna});
    });
  }
}

// At the default top speed each delay is 0.05 s: row 7 shows at 0.05 and clears at 0.10, up to row
// 2 at 0.55 and 0.60, then row 1 keeps the piece from 0.65, and the move ends one delay later at
// 0.7.
TEST_F(Mosse, CadutaAllaVelocitaMassima) {
  std::vector<Fotogramma> film;
  filmaIn(film, 3, *this);
  const double inizio = p.adesso();
  f.msubInserisciPedina(3, Side::giocatore);
  // Rows 7..2: shown for one delay, hidden for one; row 1 keeps the piece.
  ASSERT_EQ(film.size(), 13u);
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(film[2 * k].riga, 7 - k);
    EXPECT_TRUE(film[2 * k].pedina);
    EXPECT_NEAR(film[2 * k].tempo - inizio, 0.05 * (2 * k + 1), 1e-6);
    EXPECT_FALSE(film[2 * k + 1].pedina);
    EXPECT_NEAR(film[2 * k + 1].tempo - inizio, 0.05 * (2 * k + 2), 1e-6);
  }
  EXPECT_EQ(film[12].riga, 1);
  EXPECT_NEAR(film[12].tempo - inizio, 0.65, 1e-6);
  EXPECT_NEAR(p.adesso() - inizio, 0.7, 1e-6);
  EXPECT_EQ(f.imgPedina[cella(3, 1)].figura(), Figura::pedinaRossa);  // the player plays red at start
}

// A new round after each speed change empties column 6 again; a piece landing on row r takes 2 *
// (8 - r) delays, for example speed 2 at row 4 takes 8 * 0.12 = 0.96 s.
TEST_F(Mosse, UnaCadutaDuraDueRitardiPerRigaSopraLAtterraggio) {
  const std::pair<int, double> velocita[] = {{1, 0.2}, {2, 0.12}, {3, 0.05}};
  for (auto [voce, ritardo] : velocita) {
    f.mnuImpostazioniVelocita_Click(voce);
    f.msubNuovoRound();
    for (int r = 1; r <= tavola::righe; ++r) {
      const double inizio = p.adesso();
      f.msubInserisciPedina(6, r % 2 ? Side::giocatore : Side::computer);
      EXPECT_NEAR(p.adesso() - inizio, 2 * (8 - r) * ritardo, 1e-5) << "speed " << voce << " row " << r;
    }
  }
}

// The redrawn board leaves column 1 one short; the player's piece fills it and hides its arrow,
// and the computer answers in column 5.
TEST_F(Mosse, AnnullaTogliLUltimaCoppiaERimostraLeFrecceDelleColonnePiene) {
  disponi({
      "P........",
      "C........",
      "P........",
      "C........",
      "P........",
      "C........",
      ".........",
  });
  f.msubInserisciPedina(2, Side::giocatore);
  f.msubInserisciPedina(2, Side::computer);
  f.msubInserisciPedina(3, Side::giocatore);
  // Fill column 1: the player's last piece is its top one.
  disponi({
      ".........",
      "C........",
      "P........",
      "C........",
      "P........",
      "C........",
      "PCP......",
  });
  f.msubInserisciPedina(1, Side::giocatore);
  f.msubInserisciPedina(5, Side::computer);
  ASSERT_FALSE(f.imgFreccia[1].visible());
  ASSERT_TRUE(f.mnuAnnullaInserimento.enabled());
  const int libere = f.griglia.freeCells;
  // The sound list is cleared so that only the undo's sounds are counted.
  p.suoni.clear();

  // Undo takes off both pieces of the last pair, frees 2 cells, shows column 1's arrow again,
  // leaves the score at -1000, disables itself and ends with busy cleared and the arrows enabled.
  p.scegli(f.mnuAnnullaInserimento);

  EXPECT_EQ(disegno(),
            ".........\n"
            "C........\n"
            "P........\n"
            "C........\n"
            "P........\n"
            "C........\n"
            "PCP......");
  EXPECT_EQ(f.griglia[cella(1, 7)], Side::nessuna);
  EXPECT_EQ(f.griglia[5], Side::nessuna);
  EXPECT_EQ(f.griglia.freeCells, libere + 2);
  EXPECT_TRUE(f.imgFreccia[1].visible());
  EXPECT_EQ(f.partita.score, -1000);
  EXPECT_EQ(f.lblPunteggio.caption(), "-1000");
  EXPECT_FALSE(f.mnuAnnullaInserimento.enabled());
  ASSERT_EQ(p.suoni.size(), 2u);
  EXPECT_EQ(p.suoni[0].suono, "id_21");
  EXPECT_EQ(p.suoni[1].suono, "id_22");
  EXPECT_FALSE(f.busy);
  for (int c = 1; c <= 9; ++c) EXPECT_TRUE(f.imgFreccia[c].enabled());
}

// Removal runs upward: row 1 clears at 0.1, then row r shows at 0.1 * (r - 1) + 0.05 and clears
// 0.05 later, so row 7 clears at 0.7, when the move ends.
TEST_F(Mosse, LaRisalitaEsceDallaCimaDellaColonna) {
  f.msubInserisciPedina(7, Side::giocatore);
  std::vector<Fotogramma> film;
  filmaIn(film, 7, *this);
  const double inizio = p.adesso();
  f.msubTogliPedina(7, Side::giocatore);
  // Row 1 already shows the piece: it is cleared, then each row above
  // shows it for 0.05 s and is cleared again, out of the top.
  ASSERT_EQ(film.size(), 13u);
  EXPECT_EQ(film[0].riga, 1);
  EXPECT_FALSE(film[0].pedina);
  EXPECT_NEAR(film[0].tempo - inizio, 0.1, 1e-6);
  for (int r = 2; r <= 7; ++r) {
    // Frames come in pairs after the first: frame 2r - 3 shows row r and frame 2r - 2 hides it,
    // for example frames 1 and 2 for row 2.
    const Fotogramma& mostra = film[static_cast<std::size_t>(2 * r - 3)];
    EXPECT_EQ(mostra.riga, r);
    EXPECT_TRUE(mostra.pedina);
    EXPECT_NEAR(mostra.tempo - inizio, 0.1 * (r - 1) + 0.05, 1e-6);
    EXPECT_FALSE(film[static_cast<std::size_t>(2 * r - 2)].pedina);
  }
  EXPECT_NEAR(p.adesso() - inizio, 0.7, 1e-6);
}

TEST_F(Mosse, LAnnullaResaAttivaSoloConDuePezziDelComputerOltreAlPrimo) {
  // The computer opening a round: its first piece leaves 62 free cells.
  f.msubInserisciPedina(5, Side::computer);
  // One computer piece is not enough; the undo turns on only after the player's piece and the
  // computer's second one.
  EXPECT_FALSE(f.mnuAnnullaInserimento.enabled());
  f.msubInserisciPedina(5, Side::giocatore);
  f.msubInserisciPedina(4, Side::computer);
  EXPECT_TRUE(f.mnuAnnullaInserimento.enabled());
}

TEST_F(Mosse, AnnullaDuranteUnaMossaEDRifiutato) {
  f.imgFreccia_Click(1);  // the player's move and the computer's answer
  ASSERT_TRUE(f.mnuAnnullaInserimento.enabled());
  const Grid prima = f.griglia;
  // Undo is chosen 0.3 s into the next pair of moves, gets the OK-only "Non posso ora.." message,
  // and neither move is undone nor scored.
  p.tra(0.3, [&] { p.scegli(f.mnuAnnullaInserimento); });
  f.imgFreccia_Click(9);
  ASSERT_EQ(p.messaggi.size(), 1u);
  EXPECT_EQ(p.messaggi[0].testo, "Non posso ora..");
  EXPECT_EQ(p.messaggi[0].titolo, " Brenvo Info Center...");
  EXPECT_EQ(p.messaggi[0].pulsanti, Pulsanti::ok);
  EXPECT_EQ(f.griglia.freeCells, prima.freeCells - 2);  // both moves went on, nothing was undone
  EXPECT_EQ(f.partita.score, 0);
}

// The almost-full board has one free cell and no line; the player's piece fills it and completes
// row 7, cells 55 to 58, so it counts as a win and a new round begins with all 63 cells free.
TEST_F(Mosse, UnaVittoriaCheRiempieLaTavolaNonEUnPareggio) {
  disponi(tavolaQuasiPiena);
  ASSERT_EQ(f.griglia.freeCells, 1);
  ASSERT_FALSE(cercaQuattro(f.griglia));
  f.msubInserisciPedina(1, Side::giocatore);
  ASSERT_FALSE(p.messaggi.empty());
  EXPECT_EQ(p.messaggi[0].testo, "Hai vinto questo round !\r\rContinua...");
  EXPECT_EQ(f.winningCells, (Quaterna{55, 56, 57, 58}));
  EXPECT_EQ(f.partita.victories[0], 1);
  EXPECT_EQ(f.partita.score, puntiRound(0, 0, 0));
  EXPECT_EQ(f.lblCaselleLibere.caption(), "63 -> 100%");  // the next round has begun
}

// The observer keeps only the first caption, the 0 -> 0% shown before the new round rewrites the
// label.
TEST_F(Mosse, LUltimaCasellaSenzaLineaEUnPareggio) {
  disponi(tavolaQuasiPiena);
  ASSERT_FALSE(cercaQuattro(f.griglia));
  std::string etichetta;
  f.lblCaselleLibere.osserva([&] {
    if (etichetta.empty()) etichetta = f.lblCaselleLibere.caption();
  });
  f.msubInserisciPedina(1, Side::computer);
  EXPECT_EQ(etichetta, " 0 -> 0%");
  ASSERT_EQ(p.messaggi.size(), 1u);
  EXPECT_EQ(p.messaggi[0].testo, "Il round è finito in pareggio !\r\rContinua...");
}

// Busy, round-over and a hidden arrow are set by hand so the reset can be seen clearing each one,
// along with the board, the last-move columns, the clock and the pointer.
TEST_F(Mosse, IlNuovoRoundAzzeraTavolaFrecceERiavviaLOrologio) {
  f.msubInserisciPedina(2, Side::giocatore);
  f.busy = true;
  f.roundOver = true;
  f.imgFreccia[2].setVisible(false);
  f.msubNuovoRound();
  EXPECT_FALSE(f.busy);
  EXPECT_FALSE(f.roundOver);
  EXPECT_EQ(f.griglia.freeCells, 63);
  EXPECT_EQ(f.imgPedina[2].figura(), Figura::nessuna);
  EXPECT_TRUE(f.imgFreccia[2].visible());
  EXPECT_EQ(f.ultimeMosse.lastPlayerColumn, 0);
  EXPECT_EQ(f.lblTempo.caption(), "00 : 00");
  EXPECT_EQ(f.tmrTempo.interval(), 1000);
  EXPECT_EQ(f.mousePointer(), Puntatore::predefinito);
}

}  // namespace
}  // namespace velmo::test
