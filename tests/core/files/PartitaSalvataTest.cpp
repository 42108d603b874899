// The saved game's keys and values: what the writer puts down, what the
// reader gives back, and how it judges values someone has changed.

#include "core/files/PartitaSalvata.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <limits>
#include <map>

#include "ConfrontoPartite.h"
#include "core/common/Conversioni.h"

namespace velmo {
namespace {

using test::partiteUguali;

using Valori = std::map<std::string, std::string>;

// A state as play leaves it, from a drawing of the board (top row first,
// 'P' the player, 'C' the computer): arrows over the open columns, the free
// cells counted.
PartitaSalvata partita(std::initializer_list<const char*> righe) {
  // Rows are given top first, so riga starts at the top row and counts down. Each piece placed
  // lowers the free-cell count so that it agrees with the grid, which the reader checks.
  PartitaSalvata p;
  int riga = tavola::righe;
  for (const char* testo : righe) {
    // Each drawing must have at least one character per column. '.' leaves a cell empty, 'P' is
    // the player, and any other character becomes a computer piece.
    for (int c = 1; c <= tavola::colonne; ++c)
      if (testo[c - 1] != '.') {
        p.griglia[tavola::cella(c, riga)] = testo[c - 1] == 'P' ? Side::giocatore : Side::computer;
        p.griglia.contaLibere(-1);
      }
    --riga;
  }
  // The arrows follow whether each column is full; the reader refuses a state whose arrows
  // disagree with the board.
  for (int c = 1; c <= tavola::colonne; ++c)
    p.colonneAperte[static_cast<std::size_t>(c - 1)] = !p.griglia.colonnaPiena(c);
  return p;
}

// The computer answered in column 5 over the player's piece in column 4;
// the undo is enabled.
PartitaSalvata base() {
  // Column 5 holds seven pieces, so it is full and its arrow is off. Column 4's top piece is the
  // player's at row 2 and column 5's top piece is the computer's, as the enabled undo requires.
  PartitaSalvata p =
      partita({"....C....", "....P....", "....P....", "....C....", "....P....", "...PC....", "C.CPC...P"});
  p.ultimeMosse = {4, 5};
  p.annullaAbilitato = true;
  p.gialle = true;
  // A clock of 59:59 and a negative score are both within what the reader accepts.
  p.partita = {.lives = 2, .score = -1000, .victories = {4, 3}, .clockMinutes = 59, .clockSeconds = 59};
  return p;
}

// The writer's ordered pairs are collected into a map so that tests can change or remove single
// keys by name.
Valori valori(const PartitaSalvata& p) {
  Valori v;
  for (const auto& [chiave, valore] : valoriPartita(p)) v[chiave] = valore;
  return v;
}

// A new match: every column open, nothing else set.
PartitaSalvata nuovaPartita() {
  // The reader starts from this state, so any value it refuses or cannot hold keeps the value set
  // here.
  PartitaSalvata p;
  p.colonneAperte.fill(true);
  return p;
}

// Values reach the reader through a lookup callback. A missing key yields an empty string, just as
// an absent entry in the file would.
LetturaPartita leggi(const Valori& v, const PartitaSalvata& nuova = nuovaPartita()) {
  return leggiPartita(
      [&](const std::string& chiave) {
        const auto it = v.find(chiave);
        return it == v.end() ? std::string() : it->second;
      },
      nuova);
}

TEST(PartitaSalvata, LeChiaviNellOrdineDiScritturaConIValoriTravestiti) {
  const auto v = valoriPartita(base());
  // The count is 85: one warning line, 9 column keys, 63 cell keys and 12 further keys.
  ASSERT_EQ(v.size(), 85u);
  EXPECT_EQ(v[0], (std::pair<std::string, std::string>{
                      "ATTENZIONE", "LA MANOMISSIONE DI QUESTO FILE COMPORTA LA CORRUZIONE DELLO STESSO !"}));
  // Column c is stored under key c + 8, so column 1 is "9" and column 9 is "17", at indices 1 to
  // 9.
  for (int c = 1; c <= 9; ++c) EXPECT_EQ(v[static_cast<std::size_t>(c)].first, std::to_string(c + 8));
  // Cell i is stored under key i + 30, at index 9 + i, giving keys "31" to "93" at indices 10 to
  // 72.
  for (int i = 1; i <= 63; ++i) EXPECT_EQ(v[static_cast<std::size_t>(9 + i)].first, std::to_string(i + 30));
  EXPECT_EQ(v[5].second, "boh");  // column 5 is full
  EXPECT_EQ(v[6].second, "mah");
  EXPECT_EQ(v[10].second, "+k7.");  // cell 1
  EXPECT_EQ(v[11].second, "brenvo");
  EXPECT_EQ(v[13].second, "com");  // cell 4
  // Index 73, which is 1 + 9 + 63, starts the keys that follow the board, in the writer's fixed
  // order.
  const std::vector<std::pair<std::string, std::string>> resto(v.begin() + 73, v.end());
  EXPECT_EQ(resto, (std::vector<std::pair<std::string, std::string>>{{"varifercocinobulan", "18"},
                                                                     {"nalubonicocrefirav", "17"},
                                                                     {"spelunar", "undeclinable ambuscade"},
                                                                     {"var", "79"},
                                                                     {"su", "true"},
                                                                     {"forin", "18"},
                                                                     {"timal", "39"},
                                                                     {"pal", "677349"},
                                                                     {"tetris", "-5623"},
                                                                     {"millesimali", "951.9524"},
                                                                     {"didi", "328"},
                                                                     {"dada", "575"}}));
  // Turning off both the colour and the undo changes only the "su" and "spelunar" values.
  PartitaSalvata rosse = base();
  rosse.gialle = false;
  rosse.annullaAbilitato = false;
  const auto w = valori(rosse);
  EXPECT_EQ(w.at("su"), "false");
  EXPECT_EQ(w.at("spelunar"), "millencolin");
}

// Each state is written, read back with no refusal, and must compare equal field by field.
TEST(PartitaSalvata, OgniStatoTornaComeEra) {
  std::vector<PartitaSalvata> stati;
  // The extreme values of a 32-bit score must survive the trip unchanged.
  for (std::int32_t punti :
       {0, -1000, -678349, 6300, std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()}) {
    PartitaSalvata p = base();
    p.partita.score = punti;
    stati.push_back(p);
  }
  // 60:00 is included because the clock stops there and the reader accepts it.
  for (auto [minuti, secondi] : {std::pair{0, 0}, {59, 59}, {60, 0}, {12, 7}}) {
    PartitaSalvata p = base();
    p.partita.clockMinutes = static_cast<std::int16_t>(minuti);
    p.partita.clockSeconds = static_cast<std::int16_t>(secondi);
    stati.push_back(p);
  }
  // Every count of free cells, and so every percentage the label shows.
  for (int libere = 0; libere <= tavola::celle; ++libere) {
    PartitaSalvata p;
    for (int i = 1; i <= tavola::celle - libere; ++i) {
      p.griglia[i] = i % 2 ? Side::giocatore : Side::computer;
      p.griglia.contaLibere(-1);
    }
    for (int c = 1; c <= tavola::colonne; ++c)
      p.colonneAperte[static_cast<std::size_t>(c - 1)] = !p.griglia.colonnaPiena(c);
    // 32767 is the largest value a 16-bit victory count can hold.
    p.partita.victories = {32767, 0};
    stati.push_back(p);
  }
  // The computer answered in the player's column: both last columns 5.
  PartitaSalvata stessa =
      partita({".........", ".........", ".........", ".........", "....C....", "....P....", "....C..P."});
  stessa.ultimeMosse = {5, 5};
  stessa.annullaAbilitato = true;
  stati.push_back(stessa);

  for (const PartitaSalvata& p : stati) {
    const LetturaPartita l = leggi(valori(p));
    // The message is only built when the assertion fails, and then rifiuto holds a value, so
    // dereferencing it is valid.
    ASSERT_FALSE(l.rifiuto) << "step " << static_cast<int>(*l.rifiuto) << ", " << p.griglia.freeCells << " free";
    partiteUguali(l.partita, p);
  }
}

TEST(PartitaSalvata, UnFileManomessoSiRifiutaAlSuoPasso) {
  struct Caso {
    const char* cosa;
    std::function<void(Valori&)> modifica;
    std::optional<PassoLettura> rifiuto;
    std::function<void(const PartitaSalvata&)> verifica;
  };
  // poni and togli build modifiers that capture the literal pointers by copy, so each case can
  // carry its own change.
  auto poni = [](const char* chiave, const char* valore) { return [=](Valori& v) { v[chiave] = valore; }; };
  auto togli = [](const char* chiave) { return [=](Valori& v) { v.erase(chiave); }; };
  auto nulla = [](const PartitaSalvata&) {};
  using P = PassoLettura;
  const Caso casi[] = {
      {"a column's code", poni("14", "meh"), P::colonne,
       [](const PartitaSalvata& p) {
         // Column 5 was applied before column 6 refused; column 7 was not.
         EXPECT_FALSE(p.colonneAperte[4]);
         // Index 6 is column 7, which is still open as it was in the new match.
         EXPECT_TRUE(p.colonneAperte[6]);
       }},
      {"a cell's code", poni("40", "brenvo!"), P::celle, nulla},
      {"the undo's code in capitals", poni("spelunar", "Millencolin"), P::annullamento, nulla},
      {"the colour True", poni("su", "True"), P::colore, nulla},
      {"lives 0", poni("var", "77"), P::vite, [](const PartitaSalvata& p) { EXPECT_EQ(p.partita.lives, 0); }},
      {"lives 4", poni("var", "81"), P::vite, nulla},
      {"a negative victory count", poni("forin", "14"), P::vittorie, nulla},
      {"the player's victories negative", poni("timal", "34"), P::vittorie, nulla},
      {"free cells 64", poni("tetris", "-5610"), P::caselleLibere, nulla},
      {"free cells missing, 5674", togli("tetris"), P::caselleLibere,
       [](const PartitaSalvata& p) { EXPECT_EQ(p.griglia.freeCells, 5674); }},
      {"minutes 61", poni("didi", "330"), P::orologio, nulla},
      {"seconds 60", poni("dada", "576"), P::orologio, nulla},
      {"60 minutes and 1 second",
       [](Valori& v) {
         // Together the minutes and seconds pass 60:00, which is refused even though each field on
         // its own is in range.
         v["didi"] = "329";
         v["dada"] = "517";
       },
       P::orologio, nulla},
      {"60 minutes and 59 seconds",
       [](Valori& v) {
         v["didi"] = "329";
         v["dada"] = "575";
       },
       P::orologio, nulla},
      {"minutes as abc, -269", poni("didi", "abc"), P::orologio, nulla},
      {"the computer's last column 10", poni("varifercocinobulan", "23"), P::ultimeColonne, nulla},
      {"the player's last column -1", poni("nalubonicocrefirav", "12"), P::ultimeColonne, nulla},
      {"score missing", togli("pal"), std::nullopt,
       [](const PartitaSalvata& p) { EXPECT_EQ(p.partita.score, -678349); }},
      {"score as abc", poni("pal", "abc"), std::nullopt,
       [](const PartitaSalvata& p) { EXPECT_EQ(p.partita.score, -678349); }},
      {"seconds as 528abc, 12", poni("dada", "528abc"), std::nullopt,
       [](const PartitaSalvata& p) { EXPECT_EQ(p.partita.clockSeconds, 12); }},
      {"60 : 00, where the clock stops",
       [](Valori& v) {
         // Exactly 60:00 is accepted, unlike the two cases above that run past it.
         v["didi"] = "329";
         v["dada"] = "516";
       },
       std::nullopt,
       [](const PartitaSalvata& p) {
         EXPECT_EQ(p.partita.clockMinutes, 60);
         EXPECT_EQ(p.partita.clockSeconds, 0);
       }},
      {"equal last columns", [](Valori& v) { v["nalubonicocrefirav"] = v["varifercocinobulan"]; }, std::nullopt,
       [](const PartitaSalvata& p) { EXPECT_EQ(p.ultimeMosse.lastPlayerColumn, 5); }},
      {"a half rounds to even, 3.5 lives to 4", poni("var", "80.5"), P::vite, nulla},
      {"capitals and blanks",
       [](Valori& v) {
         // Values are read ignoring case and surrounding blanks, so this file reads back equal to
         // base.
         v["9"] = "  MAH ";
         v["31"] = " +K7. ";
         v["32"] = "  BRENVO";
         v["34"] = "Com";
         v["spelunar"] = "  undeclinable ambuscade ";
         v["su"] = " true  ";
         v["var"] = " 79 ";
       },
       std::nullopt, [](const PartitaSalvata& p) { partiteUguali(p, base()); }},
      // A value its field cannot hold leaves the new match's value.
      {"a score of 1e20", poni("pal", "1e20"), std::nullopt,
       [](const PartitaSalvata& p) { EXPECT_EQ(p.partita.score, 0); }},
      {"lives of 1e20, 3", poni("var", "1e20"), std::nullopt,
       [](const PartitaSalvata& p) { EXPECT_EQ(p.partita.lives, 3); }},
      {"a percentage of 1e300", poni("millesimali", "1e300"), std::nullopt,
       [](const PartitaSalvata& p) { EXPECT_EQ(p.griglia.freePercent, 100.0f); }},
      {"no section at all", [](Valori& v) { v.clear(); }, P::colonne, nulla},
      // The board as play never leaves it, which the moves could not handle.
      {"an arrow over a full column", poni("13", "mah"), P::tavola, nulla},
      {"no arrow over an open column", poni("9", "boh"), P::tavola, nulla},
      {"a piece in the air", poni("76", "com"), P::tavola, nulla},
      {"free cells miscounted", poni("tetris", "-5622"), P::tavola, nulla},
      {"an undo without the computer's piece on top", poni("varifercocinobulan", "17"), P::tavola, nulla},
      {"an undo without the player's piece under it", poni("nalubonicocrefirav", "14"), P::tavola, nulla},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.cosa);
    // Each case starts from fresh values of base, so changes never carry over from one case to the
    // next.
    Valori v = valori(base());
    c.modifica(v);
    const LetturaPartita l = leggi(v);
    // An empty optional means the whole file was accepted.
    EXPECT_EQ(l.rifiuto, c.rifiuto);
    // Even after a refusal the reader returns the state it had built, and verifica inspects it.
    c.verifica(l.partita);
  }
}

// When reading stops at the victories step, the values read before it stay and those after it keep
// the new match's values.
TEST(PartitaSalvata, IValoriLettiPrimaDelRifiutoRestanoGliAltriNo) {
  Valori v = valori(base());
  v["timal"] = "0";  // the player's victories, -35
  PartitaSalvata nuova = nuovaPartita();
  const LetturaPartita l = leggi(v, nuova);
  ASSERT_EQ(l.rifiuto, PassoLettura::vittorie);
  EXPECT_EQ(l.partita.griglia.cells, base().griglia.cells);
  EXPECT_TRUE(l.partita.annullaAbilitato);
  EXPECT_EQ(l.partita.partita.lives, 2);
  EXPECT_TRUE(l.partita.gialle);
  // The refused value itself stays stored in the player's slot, while the computer's count of 3
  // was read earlier.
  EXPECT_EQ(l.partita.partita.victories, (std::array<std::int16_t, 2>{-35, 3}));
  EXPECT_EQ(l.partita.partita.score, 0);
  // 63 is the new match's count, not base's, which shows free cells are read after victories.
  EXPECT_EQ(l.partita.griglia.freeCells, 63);
  // The clock is read later still, so the new match's minutes remain.
  EXPECT_EQ(l.partita.partita.clockMinutes, 0);
}

}  // namespace
}  // namespace velmo
