/*
 * Turns a PartitaSalvata into the ordered key and value pairs of a saved game, and turns such
 * pairs back into a match. Writing emits the warning pair, then the column arrows, the cells and
 * the numeric fields, each number shifted by its own offset before it becomes text.
 * chiaviLettePartita takes its key list from the writer run on a default game, so writer and
 * reader look up the same keys in the same order. leggiPartita fills a copy of a new match one
 * step at a time through a callback and stops at the first check that fails. The last check,
 * tavolaCoerente, needs every earlier field already filled in.
 */
#include "core/files/PartitaSalvata.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/common/Conversioni.h"

namespace velmo {

namespace {

// The disguise: code words for states, offsets for numbers.
constexpr const char* chiaveAvviso = "ATTENZIONE";
constexpr const char* testoAvviso = "LA MANOMISSIONE DI QUESTO FILE COMPORTA LA CORRUZIONE DELLO STESSO !";
// With 9 columns, the column keys run "9".."17" and the cell keys start at "31", so the two key
// ranges never meet.
constexpr int primaChiaveColonna = 9;  // column c is key c + 8
constexpr int primaChiaveCella = 31;   // cell i is key i + 30
constexpr const char* colonnaAperta = "mah";
constexpr const char* colonnaChiusa = "boh";
constexpr const char* cellaGiocatore = "com";
constexpr const char* cellaComputer = "+k7.";
constexpr const char* cellaVuota = "brenvo";
constexpr const char* annullaSi = "undeclinable ambuscade";
constexpr const char* annullaNo = "millencolin";
constexpr const char* coloreGialle = "true";
constexpr const char* coloreRosse = "false";

// The offset is a double so that it can be added to the float percentage as well as to whole
// numbers.
struct CampoNumerico {
  const char* chiave;
  double scarto;  // added when writing, subtracted when reading
};
constexpr CampoNumerico ultimaColonnaComputer{"varifercocinobulan", 13};
constexpr CampoNumerico ultimaColonnaGiocatore{"nalubonicocrefirav", 13};
constexpr const char* chiaveAnnulla = "spelunar";
constexpr CampoNumerico vite{"var", 77};
constexpr const char* chiaveColore = "su";
constexpr CampoNumerico vittorieComputer{"forin", 15};
constexpr CampoNumerico vittorieGiocatore{"timal", 35};
constexpr CampoNumerico punteggio{"pal", 678349};
// For example, 20 free cells are written as 20 - 5674 = -5654, and reading adds the 5674 back.
constexpr CampoNumerico caselleLibere{"tetris", -5674};  // the one subtracted when writing
constexpr CampoNumerico percentualeLibera{"millesimali", 871};
constexpr CampoNumerico minuti{"didi", 269};
constexpr CampoNumerico secondi{"dada", 516};

// For example, column 1 gets key "9" and cell 1 gets key "31".
std::string chiaveColonna(int c) { return std::to_string(c + primaChiaveColonna - 1); }
std::string chiaveCella(int i) { return std::to_string(i + primaChiaveCella - 1); }

// Whole numbers in 64 bits, so no field plus its offset overflows.
std::string testoIntero(CampoNumerico campo, std::int64_t valore) {
  // The offset is cast to 64 bits before it is added. Three lives, for example, are written as 3 +
  // 77 = 80.
  return taglia(testoNumero(valore + static_cast<std::int64_t>(campo.scarto)));
}

// Any value outside the three named sides also ends up as the empty-cell word.
const char* testoCella(Side s) {
  switch (s) {
    case Side::giocatore: return cellaGiocatore;
    case Side::computer: return cellaComputer;
    case Side::nessuna: break;
  }
  return cellaVuota;
}

// Only column and cell values pass through here, so those words match in any letter case. The
// other word fields are only trimmed, so their case must match exactly.
std::string minuscoleTagliate(const std::string& s) {
  std::string t = taglia(s);
  for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return t;
}

// The stored number: the leading number of the trimmed text, less the
// offset, rounded to the field; a value the field cannot hold leaves it.
template <class T>
void leggiIntero(T& campo, const std::string& testo, CampoNumerico c) {
  try {
    const double x = valoreIniziale(testo) - c.scarto;
    // A 16-bit field is filled through interoCorto and any wider field through interoLungo. Only
    // overflow_error is caught, so any other exception reaches the caller.
    if constexpr (sizeof(T) == sizeof(std::int16_t)) campo = interoCorto(x);
    else campo = interoLungo(x);
  } catch (const std::overflow_error&) {
  }
}

void leggiSingolo(float& campo, const std::string& testo, CampoNumerico c) {
  // A result that is not finite, or that is beyond float's range, leaves the field as it was. This
  // path has no try block.
  const double x = valoreIniziale(testo) - c.scarto;
  if (std::isfinite(x) && std::fabs(x) <= std::numeric_limits<float>::max()) campo = static_cast<float>(x);
}

// What play never leaves behind, and what the moves rely on: no piece over
// an empty cell, an arrow over each column that is not full and none over
// a full one, the free cells counted right, and an enabled undo finding the
// computer's last piece on top and the player's under it.
bool tavolaCoerente(const PartitaSalvata& p) {
  // The check works on a copy because the undo check below lifts pieces off the board.
  Grid g = p.griglia;
  int vuote = 0;
  for (int c = 1; c <= tavola::colonne; ++c) {
    bool vuotaSotto = false;
    for (int r = 1; r <= tavola::righe; ++r) {
      const bool vuota = g[tavola::cella(c, r)] == Side::nessuna;
      // Once a column has had an empty cell, any piece higher in that column is refused.
      if (!vuota && vuotaSotto) return false;
      vuotaSotto = vuotaSotto || vuota;
      vuote += vuota;
    }
    // An arrow must be shown exactly when the column is not full, so equal values mean a mismatch.
    if (p.colonneAperte[static_cast<std::size_t>(c - 1)] == g.colonnaPiena(c)) return false;
  }
  // freeCells was read and range-checked before this point, so here it must match the empty cells
  // actually counted.
  if (vuote != g.freeCells) return false;
  // When undo is disabled, the last-move columns are not checked against the board.
  if (!p.annullaAbilitato) return true;
  // The computer's piece is lifted first. If both moves went into one column, the player's piece
  // must then be the top one left. The order matters for that case.
  for (auto [colonna, lato] : {std::pair{p.ultimeMosse.lastComputerColumn, Side::computer},
                               std::pair{p.ultimeMosse.lastPlayerColumn, Side::giocatore}}) {
    // A column of 0 or out of range gives cell 0, which refuses the file whenever undo is enabled.
    const int cella = colonna >= 1 && colonna <= tavola::colonne ? g.cellaPiuAlta(colonna) : 0;
    if (cella == 0 || g[cella] != lato) return false;
    g[cella] = Side::nessuna;
  }
  return true;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> valoriPartita(const PartitaSalvata& p) {
  std::vector<std::pair<std::string, std::string>> v;
  v.emplace_back(chiaveAvviso, testoAvviso);
  for (int c = 1; c <= tavola::colonne; ++c)
    v.emplace_back(chiaveColonna(c), p.colonneAperte[static_cast<std::size_t>(c - 1)] ? colonnaAperta : colonnaChiusa);
  for (int i = 1; i <= tavola::celle; ++i) v.emplace_back(chiaveCella(i), testoCella(p.griglia[i]));
  v.emplace_back(ultimaColonnaComputer.chiave, testoIntero(ultimaColonnaComputer, p.ultimeMosse.lastComputerColumn));
  v.emplace_back(ultimaColonnaGiocatore.chiave, testoIntero(ultimaColonnaGiocatore, p.ultimeMosse.lastPlayerColumn));
  v.emplace_back(chiaveAnnulla, p.annullaAbilitato ? annullaSi : annullaNo);
  v.emplace_back(vite.chiave, testoIntero(vite, p.partita.lives));
  v.emplace_back(chiaveColore, p.gialle ? coloreGialle : coloreRosse);
  // The computer's victories are written from victories[1] and the player's from victories[0].
  v.emplace_back(vittorieComputer.chiave, testoIntero(vittorieComputer, p.partita.victories[1]));
  v.emplace_back(vittorieGiocatore.chiave, testoIntero(vittorieGiocatore, p.partita.victories[0]));
  v.emplace_back(punteggio.chiave, testoIntero(punteggio, p.partita.score));
  v.emplace_back(caselleLibere.chiave, testoIntero(caselleLibere, p.griglia.freeCells));
  // Single precision, as the percentage is held.
  const float percentuale = p.griglia.freePercent + static_cast<float>(percentualeLibera.scarto);
  v.emplace_back(percentualeLibera.chiave, taglia(testoSingolo(percentuale)));
  v.emplace_back(minuti.chiave, testoIntero(minuti, p.partita.clockMinutes));
  v.emplace_back(secondi.chiave, testoIntero(secondi, p.partita.clockSeconds));
  return v;
}

// The warning key is left out, which leaves the other 84 keys in the order of writing.
std::vector<std::string> chiaviLettePartita() {
  std::vector<std::string> chiavi;
  for (const auto& [chiave, valore] : valoriPartita(PartitaSalvata{}))
    if (chiave != chiaveAvviso) chiavi.push_back(chiave);
  return chiavi;
}

LetturaPartita leggiPartita(const std::function<std::string(const std::string& chiave)>& valore,
                            const PartitaSalvata& nuova) {
  // Everything starts from the new match, so a field that is never reached keeps that value.
  LetturaPartita l{nuova, std::nullopt};
  PartitaSalvata& p = l.partita;
  // Each refusal returns a copy of the partly filled result together with the step that failed.
  auto rifiuta = [&](PassoLettura passo) {
    l.rifiuto = passo;
    return l;
  };

  // All nine column values are fetched before any of them is checked, and the cells are handled
  // the same way.
  std::array<std::string, tavola::colonne> colonne;
  for (int c = 1; c <= tavola::colonne; ++c) colonne[static_cast<std::size_t>(c - 1)] = valore(chiaveColonna(c));
  for (int c = 1; c <= tavola::colonne; ++c) {
    const std::string t = minuscoleTagliate(colonne[static_cast<std::size_t>(c - 1)]);
    // An absent key gives "", which matches neither word and refuses the file at this step.
    if (t != colonnaAperta && t != colonnaChiusa) return rifiuta(PassoLettura::colonne);
    p.colonneAperte[static_cast<std::size_t>(c - 1)] = t == colonnaAperta;
  }

  std::array<std::string, tavola::celle> celle;
  for (int i = 1; i <= tavola::celle; ++i) celle[static_cast<std::size_t>(i - 1)] = valore(chiaveCella(i));
  for (int i = 1; i <= tavola::celle; ++i) {
    const std::string t = minuscoleTagliate(celle[static_cast<std::size_t>(i - 1)]);
    if (t == cellaGiocatore) p.griglia[i] = Side::giocatore;
    else if (t == cellaVuota) p.griglia[i] = Side::nessuna;
    else if (t == cellaComputer) p.griglia[i] = Side::computer;
    else return rifiuta(PassoLettura::celle);
  }

  MoveHistory& m = p.ultimeMosse;
  // Both fields are 16-bit, so a value that does not fit leaves the starting value in place.
  leggiIntero(m.lastComputerColumn, valore(ultimaColonnaComputer.chiave), ultimaColonnaComputer);
  leggiIntero(m.lastPlayerColumn, valore(ultimaColonnaGiocatore.chiave), ultimaColonnaGiocatore);
  // Two equal columns are a computer's answer in the player's column: the
  // program writes them, so they are no sign of tampering.
  for (std::int16_t colonna : {m.lastComputerColumn, m.lastPlayerColumn})
    if (colonna < 0 || colonna > tavola::colonne) return rifiuta(PassoLettura::ultimeColonne);

  // Only trimmed, so "Millencolin" would be refused.
  const std::string annulla = taglia(valore(chiaveAnnulla));
  if (annulla != annullaSi && annulla != annullaNo) return rifiuta(PassoLettura::annullamento);
  p.annullaAbilitato = annulla == annullaSi;

  leggiIntero(p.partita.lives, valore(vite.chiave), vite);
  // Lives must lie between 1 and viteIniziali.
  if (p.partita.lives > MatchState::viteIniziali || p.partita.lives < 1) return rifiuta(PassoLettura::vite);

  const std::string colore = taglia(valore(chiaveColore));
  if (colore != coloreGialle && colore != coloreRosse) return rifiuta(PassoLettura::colore);
  p.gialle = colore == coloreGialle;

  // vittorie(2) is filled from the computer's key and vittorie(1) from the player's key.
  leggiIntero(p.partita.vittorie(2), valore(vittorieComputer.chiave), vittorieComputer);
  leggiIntero(p.partita.vittorie(1), valore(vittorieGiocatore.chiave), vittorieGiocatore);
  // A number too large for its field keeps the new match's count, and that count still faces this
  // check.
  if (p.partita.vittorie(1) < 0 || p.partita.vittorie(2) < 0) return rifiuta(PassoLettura::vittorie);

  leggiIntero(p.partita.score, valore(punteggio.chiave), punteggio);
  leggiIntero(p.griglia.freeCells, valore(caselleLibere.chiave), caselleLibere);
  // This bound has to hold first, because tavolaCoerente later compares freeCells with the number
  // of empty cells it counts.
  if (p.griglia.freeCells < 0 || p.griglia.freeCells > tavola::celle) return rifiuta(PassoLettura::caselleLibere);
  // The percentage is read but never checked against the free-cell count.
  leggiSingolo(p.griglia.freePercent, valore(percentualeLibera.chiave), percentualeLibera);

  leggiIntero(p.partita.clockMinutes, valore(minuti.chiave), minuti);
  leggiIntero(p.partita.clockSeconds, valore(secondi.chiave), secondi);
  // The clock stops at 60 : 00 and a match saved then is the program's own;
  // no play reaches 60 minutes and some seconds.
  if (p.partita.clockMinutes < 0 || p.partita.clockMinutes > 60 || p.partita.clockSeconds < 0 ||
      p.partita.clockSeconds > 59 || (p.partita.clockMinutes == 60 && p.partita.clockSeconds != 0))
    return rifiuta(PassoLettura::orologio);

  // This runs last because it reads the board, the arrows, freeCells, the undo flag and both
  // last-move columns.
  if (!tavolaCoerente(p)) return rifiuta(PassoLettura::tavola);
  return l;
}

}  // namespace velmo
