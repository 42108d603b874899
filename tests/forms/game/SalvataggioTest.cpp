// Saving and loading a match through the game window: the dialogs, the file,
// the messages, what is shown after a load, files that are not what they
// should be, commands that arrive meanwhile, and the round trip of states
// reached by play.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

#include "ConfrontoPartite.h"
#include "Gioco.h"
#include "core/common/Conversioni.h"
#include "core/files/TestoIni.h"

namespace velmo::test {
namespace {

using namespace std::string_literals;

const std::string sezione = "Brenvo Velmo 2.0 - Partita salvata";
const std::string testoRifiuto =
    "Impossibile caricare il file:\r\n\r\n/home/anna/partita.vl2\r\n\r\n"
    "Il file che si sta cercando di caricare è stato manomesso\r\noppure non appartiene a Brenvo Velmo 2.0.";

// Fixture that is both a gtest test and a Gioco, so each test gets a fresh window f and test
// platform p. A dialog's answer must be queued with rispondiDialogo before the menu click that
// opens the dialog.
struct Salvataggio : testing::Test, Gioco {
  const std::string file = "/home/anna/partita.vl2";

  // Queues the dialog's answer, then clicks Save. An empty optional is a cancelled dialog, and the
  // tests show that a blank name such as "   " counts as cancelled too.
  void salva(std::optional<std::string> risposta) {
    p.rispondiDialogo(std::move(risposta));
    f.mnuFileSalva_Click();
  }
  // Same order as salva: the path is queued first, then Load is clicked, and the load dialog takes
  // the queued path.
  void carica(const std::string& percorso) {
    p.rispondiDialogo(percorso);
    f.mnuFileCarica_Click();
  }
  // Reads one key of the saved section from whatever content is stored at file, so it reflects the
  // latest save or a hand edit.
  std::string valore(const std::string& chiave) { return valoreIni(p.file[file].contenuto, sezione, chiave); }
  // A match with a few pieces, saved, then ended.
  void salvaUnaPartitaEChiudi() {
    // Two arrow clicks place the player's pieces and the answers; later tests expect 59 free cells
    // after loading this file.
    nuovaPartita();
    p.clic(f.imgFreccia[5]);
    p.clic(f.imgFreccia[4]);
    salva(file);
    f.msubChiediSalvataggio(false);
    // Drops the save confirmation so tests that load afterwards see only the load's own messages.
    p.messaggi.clear();
  }
  // Rewrites one key of the saved section in place, leaving the rest of the file as written.
  void conValore(const std::string& chiave, const std::string& v) {
    p.file[file].contenuto = conValoreIni(p.file[file].contenuto, sezione, chiave, v);
  }
  // A load counts as refused only if its last message is the refusal text and no match is left
  // running. The text embeds the path of file, so loads of other paths never match.
  bool rifiutato() const {
    return !p.messaggi.empty() && p.messaggi.back().testo == testoRifiuto && !modGenerale.matchInProgress;
  }
};

TEST_F(Salvataggio, SalvaConIlDialogoScriveIlFileEConferma) {
  nuovaPartita();
  p.clic(f.imgFreccia[5]);
  p.avanza(7.4);
  bool clessidra = false, orologioFermo = false;
  // Runs while the dialog is open, capturing the pointer and timer at that moment; the test then
  // checks that both are restored after the save.
  p.alDialogo = [&](const DialogoFile&) {
    clessidra = f.mousePointer() == Puntatore::clessidra;
    orologioFermo = f.tmrTempo.interval() == 0;
  };
  // Write count before saving, so the check after the save counts only that save's writes.
  const auto scritture = p.scritture.size();
  salva(file);

  ASSERT_EQ(p.dialoghi.size(), 1u);
  const DialogoFile& d = p.dialoghi[0];
  EXPECT_NE(std::find(p.registro.begin(), p.registro.end(), "salva Salva gioco..."), p.registro.end());
  EXPECT_EQ(d.nomeIniziale, "*.vl2");
  EXPECT_EQ(d.descrizioneTipo, "File di Brenvo Velmo 2.0");
  EXPECT_EQ(d.cartellaIniziale, "/opt/velmo");
  EXPECT_EQ(d.estensione, "vl2");
  EXPECT_TRUE(clessidra);
  EXPECT_TRUE(orologioFermo);

  EXPECT_EQ(p.scritture.size(), scritture + 1);  // one atomic rewrite
  EXPECT_EQ(valore("ATTENZIONE"), "LA MANOMISSIONE DI QUESTO FILE COMPORTA LA CORRUZIONE DELLO STESSO !");
  EXPECT_EQ(valore("35"), "com");  // the player's piece in cell 5
  // The expected value is derived from the current clock seconds plus 516, not fixed, because the
  // clock has already run 7.4 s.
  EXPECT_EQ(valore("dada"), std::to_string(f.partita.clockSeconds + 516));
  EXPECT_EQ(valore("tetris"), "-5613");
  EXPECT_EQ(f.caption(), " Brenvo Velmo 2.0 - [/home/anna/partita.vl2]");
  ASSERT_EQ(p.messaggi.size(), 1u);
  EXPECT_EQ(p.messaggi[0].testo, "La partita viene salvata nel file: \r\n/home/anna/partita.vl2");
  EXPECT_EQ(p.messaggi[0].icona, Icona::informazione);
  EXPECT_EQ(p.messaggi[0].titolo, " Brenvo Info Service...");
  EXPECT_EQ(f.mousePointer(), Puntatore::predefinito);
  EXPECT_EQ(f.tmrTempo.interval(), 1000);
}

// Worked cases: "/d/partita" has no suffix and gets ".vl2". "/d/partita.VL2" is kept, so the
// suffix test ignores case. "/d/partitavl2" is kept too, so only the three letters are tested, not
// the dot.
TEST_F(Salvataggio, IlNomeScrittoPrendeLEstensioneSeNonFinisceConVl2) {
  nuovaPartita();
  const std::pair<const char*, const char*> casi[] = {
      {"/d/partita", "/d/partita.vl2"}, {"/d/partita.VL2", "/d/partita.VL2"}, {"/d/partitavl2", "/d/partitavl2"}};
  // Each case saves again within the same match, so the check reads the last write rather than a
  // fixed index.
  for (auto [scritto, atteso] : casi) {
    salva(scritto);
    EXPECT_EQ(p.scritture.back().first, atteso);
    EXPECT_EQ(p.messaggi.back().testo, "La partita viene salvata nel file: \r\n"s + atteso);
  }
}

TEST_F(Salvataggio, UnDialogoAnnullatoNonScriveNulla) {
  nuovaPartita();
  // Both a missing answer and a blank name must leave the window exactly as before: no write, no
  // message, pointer and timer untouched.
  for (std::optional<std::string> risposta : {std::optional<std::string>{}, std::optional<std::string>{"   "}}) {
    salva(risposta);
    EXPECT_TRUE(p.scritture.empty());
    EXPECT_TRUE(p.messaggi.empty());
    EXPECT_EQ(f.mousePointer(), Puntatore::predefinito);
    EXPECT_EQ(f.tmrTempo.interval(), 1000);
    EXPECT_EQ(f.caption(), " Brenvo Velmo 2.0 - [Partita non salvata]");
  }
}

TEST_F(Salvataggio, SalvareSuUnFileConAltreSezioniLeTiene) {
  // Pre-existing file with a foreign section before and after the saved one. Inside the saved one,
  // extra is an unknown key and 9 is a key the save rewrites.
  p.file[file].contenuto =
      "[Appunti]\r\nnota=da tenere\r\n\r\n[" + sezione + "]\r\nextra=1\r\n9=boh\r\n\r\n[Coda]\r\nz=2\r\n";
  nuovaPartita();
  salva(file);
  const std::string& t = p.file[file].contenuto;
  EXPECT_EQ(valoreIni(t, "Appunti", "nota"), "da tenere");
  EXPECT_EQ(valoreIni(t, "Coda", "z"), "2");
  EXPECT_EQ(valore("extra"), "1");
  // Key 9 takes the game's value, while extra, which the save does not write, survives in the same
  // section.
  EXPECT_EQ(valore("9"), "mah");
  EXPECT_EQ(t.find("[" + sezione + "]"), t.rfind("[" + sezione + "]"));  // one section, rewritten in place
}

TEST_F(Salvataggio, UnaScritturaRifiutataLoDiceInveceDiConfermare) {
  nuovaPartita();
  // Makes the platform fail every write, so the save must report the failure instead of
  // confirming.
  p.scrittureRifiutate = true;
  salva(file);
  ASSERT_EQ(p.messaggi.size(), 1u);
  EXPECT_EQ(p.messaggi[0].testo,
            "Impossibile scrivere nel file:\r\n\r\n/home/anna/partita.vl2\r\n\r\nLa partita non è stata salvata... :(");
  EXPECT_EQ(p.messaggi[0].icona, Icona::esclamazione);
  EXPECT_EQ(p.messaggi[0].titolo, " Brenvo Info Service...");
  EXPECT_EQ(f.caption(), " Brenvo Velmo 2.0 - [Partita non salvata]");
  EXPECT_EQ(f.tmrTempo.interval(), 1000);
  // A failed write leaves no file at all at the path, not an empty one.
  EXPECT_FALSE(p.file.count(file));
}

TEST_F(Salvataggio, SalvaDuranteUnaCadutaNonPossoOraENessunaScrittura) {
  nuovaPartita();
  // Schedules the Save choice 0.1 s into the next action, so it arrives while the clicked piece is
  // still falling.
  p.tra(0.1, [&] { p.scegli(f.mnuFileSalva); });
  p.clic(f.imgFreccia[5]);
  // Refused with a different title than the save messages, plain OK and no icon.
  EXPECT_EQ(testiMessaggi(), std::vector<std::string>{"Non posso ora.."});
  EXPECT_EQ(p.messaggi[0].titolo, " Brenvo Info Center...");
  EXPECT_EQ(p.messaggi[0].pulsanti, Pulsanti::ok);
  EXPECT_EQ(p.messaggi[0].icona, Icona::nessuna);
  EXPECT_TRUE(p.dialoghi.empty());
  EXPECT_TRUE(p.scritture.empty());
  // The board has 63 cells (59 free shows as 93.65%). The player's piece and the answer leave 61,
  // so the refusal did not stop play.
  EXPECT_EQ(f.griglia.freeCells, 61);  // the move and the answer went on
}

TEST_F(Salvataggio, ConLaClessidraSalvaNonFaNulla) {
  nuovaPartita();
  // The hourglass pointer acts as a busy flag: Save returns at once without a dialog or a message.
  f.setMousePointer(Puntatore::clessidra);
  f.mnuFileSalva_Click();
  EXPECT_TRUE(p.dialoghi.empty());
  EXPECT_TRUE(p.messaggi.empty());
}

TEST_F(Salvataggio, CaricaMostraLaPartitaEIlGiocatoreMuove) {
  f.msubImpostaColorePedine(1);  // saved with yellow pieces
  nuovaPartita();
  p.clic(f.imgFreccia[5]);
  p.clic(f.imgFreccia[4]);
  // Distinct values for every field, so each one's display after the load can be told apart.
  f.partita = {.lives = 2, .score = -1200, .victories = {7, 3}, .clockMinutes = 4, .clockSeconds = 5};
  const std::string tavolaSalvata = disegno();
  const Grid grigliaSalvata = f.griglia;
  const bool annulla = f.mnuAnnullaInserimento.enabled();
  salva(file);
  f.msubChiediSalvataggio(false);
  f.msubImpostaColorePedine(2);  // red now, until the file says yellow
  p.messaggi.clear();
  // The log is cleared so its first entry belongs to the load.
  p.registro.clear();

  const double inizio = p.adesso();
  carica(file);
  EXPECT_EQ(p.registro.front(), "apri Carica gioco...");
  EXPECT_EQ(p.dialoghi.back().descrizioneTipo, "File di Brenvo Velmo 2.0");
  ASSERT_EQ(p.messaggi.size(), 1u);
  EXPECT_EQ(p.messaggi[0].testo, "La partita è stata caricata !\r\rPreparati ad iniziare...");
  EXPECT_EQ(p.messaggi[0].icona, Icona::informazione);
  EXPECT_EQ(p.messaggi[0].titolo, " Brenvo Info Service...");
  // The confirmation appears 0.35 s of virtual time after the load starts.
  EXPECT_NEAR(p.messaggi[0].tempo - inizio, 0.35, 1e-6);

  EXPECT_TRUE(modGenerale.matchInProgress);
  EXPECT_EQ(disegno(), tavolaSalvata);
  EXPECT_EQ(f.lblColorePedine.caption(), "gialle");
  EXPECT_EQ(f.imgPedina[5].figura(), Figura::pedinaGialla);
  EXPECT_EQ(f.imgPedina[5].tag(), "giocatore");
  EXPECT_EQ(f.griglia.cells, grigliaSalvata.cells);
  EXPECT_EQ(f.mnuAnnullaInserimento.enabled(), annulla);
  // With two lives, the second life picture is on and the third is off.
  EXPECT_EQ(f.imgVita[2].figura(), Figura::vitaSi);
  EXPECT_EQ(f.imgVita[3].figura(), Figura::vitaNo);
  EXPECT_EQ(f.lblVittorieGiocatore[1].caption(), "7");
  EXPECT_EQ(f.lblVittorieGiocatore[2].caption(), "3");
  EXPECT_EQ(f.lblPunteggio.caption(), "-1200");
  // 59 of 63 cells free gives 59/63 = 93.65%, shown with two decimals.
  EXPECT_EQ(f.lblCaselleLibere.caption(), " 59 -> 93.65%");
  // Minutes and seconds are zero-padded to two digits: 4 and 5 give "04 : 05".
  EXPECT_EQ(f.lblTempo.caption(), "04 : 05");
  EXPECT_TRUE(f.lblTempo.visible());
  EXPECT_EQ(f.lblTurno.caption(), "E' IL TUO TURNO...");
  EXPECT_EQ(f.caption(), " Brenvo Velmo 2.0 - [/home/anna/partita.vl2]");
  EXPECT_EQ(f.tmrTempo.interval(), 1000);
  EXPECT_FALSE(f.busy);

  // The clock runs from the loaded time, and the player moves next.
  p.avanza(1.0);
  EXPECT_EQ(f.lblTempo.caption(), "04 : 06");
  // The landing cell is taken before the click, because the piece fills it.
  const int cella = f.griglia.cellaDiAtterraggio(1);
  p.clic(f.imgFreccia[1]);
  EXPECT_EQ(f.griglia[cella], Side::giocatore);
  // 59 minus the player's piece and the answer gives 57.
  EXPECT_EQ(f.griglia.freeCells, 57);
}

TEST_F(Salvataggio, UnDialogoDiCaricamentoAnnullatoNonCambiaNulla) {
  p.rispondiDialogo(std::nullopt);
  f.mnuFileCarica_Click();
  EXPECT_FALSE(modGenerale.matchInProgress);
  EXPECT_TRUE(p.messaggi.empty());
  // A cancelled load leaves the plain title, with no bracketed file name.
  EXPECT_EQ(f.caption(), " Brenvo Velmo 2.0");
}

TEST_F(Salvataggio, UnFileManomessoSiRifiutaELaPartitaSiSpegne) {
  f.msubImpostaColorePedine(1);
  salvaUnaPartitaEChiudi();
  f.msubImpostaColorePedine(2);
  conValore("timal", "34");  // the player's victories -1, after the colour
  carica(file);
  ASSERT_EQ(p.messaggi.size(), 1u);
  EXPECT_TRUE(rifiutato());
  EXPECT_EQ(p.messaggi[0].icona, Icona::critica);
  EXPECT_EQ(p.messaggi[0].titolo, " Brenvo Info Service...");
  EXPECT_TRUE(f.mnuFileCarica.enabled());
  EXPECT_FALSE(f.mnuFileSalva.enabled());
  EXPECT_EQ(f.caption(), " Brenvo Velmo 2.0");
  EXPECT_EQ(f.tmrTempo.interval(), 0);
  // Every piece picture is cleared once the load is refused.
  for (const Immagine& c : f.imgPedina) EXPECT_EQ(c.figura(), Figura::nessuna);
  // The colour was read before the refusal and stays.
  EXPECT_EQ(f.lblColorePedine.caption(), "gialle");
  EXPECT_TRUE(f.mnuImpostazioniPedine[1].checked());
  // A new match starts clean.
  f.mnuFileNuova_Click();
  // Victories restart at zero, so nothing read from the refused file carries into the new match.
  EXPECT_EQ(f.partita.victories, (std::array<std::int16_t, 2>{0, 0}));
}

TEST_F(Salvataggio, FileCheNonSonoUnaPartitaSiRifiutanoEIlProgrammaVaAvanti) {
  // A fixed seed makes the binary content the same on every run.
  std::mt19937 caso(7);
  std::string binario(4096, '\0');
  for (char& c : binario) c = static_cast<char>(caso());
  // 10 MiB of 'x' with a newline at every 81st position, so every line holds 80 characters.
  std::string grande(10u << 20, 'x');
  for (std::size_t i = 80; i < grande.size(); i += 81) grande[i] = '\n';
  struct Caso {
    const char* cosa;
    std::optional<PiattaformaDiProva::FileVirtuale> contenuto;
  };
  const Caso casi[] = {
      {"another program's file", PiattaformaDiProva::FileVirtuale{"[Impostazioni]\r\n9=mah\r\n"}},
      {"an empty file", PiattaformaDiProva::FileVirtuale{}},
      {"a file gone after the dialog", std::nullopt},
      {"a file that cannot be read", PiattaformaDiProva::FileVirtuale{"[" + sezione + "]\r\n", false, true}},
      {"a binary file", PiattaformaDiProva::FileVirtuale{binario}},
      {"a 10 MB file", PiattaformaDiProva::FileVirtuale{grande}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.cosa);
    p.messaggi.clear();
    // Erased first, so the "gone after the dialog" case finds no file and every other case starts
    // from its own content.
    p.file.erase(file);
    if (c.contenuto) p.file[file] = *c.contenuto;
    carica(file);
    EXPECT_EQ(testiMessaggi(), std::vector<std::string>{testoRifiuto});
    EXPECT_TRUE(rifiutato());
  }
  // The program goes on: a new match starts.
  f.mnuFileNuova_Click();
  EXPECT_TRUE(modGenerale.matchInProgress);
}

TEST_F(Salvataggio, UnaPartitaInUnFileGrandeOConUnNomeStranoSiCarica) {
  salvaUnaPartitaEChiudi();
  const std::string partita = p.file[file].contenuto;
  // Path with spaces, accented letters and a non-ASCII symbol, which must also appear unchanged in
  // the caption.
  const std::string strano = "/home/anna/Partite salvate/città di Forlì ✓ 1.vl2";
  p.file[strano].contenuto = partita;
  // The valid section comes after a 10 MiB foreign section, so the reader must find it past the
  // large content.
  const std::string grande = "[Altro]\r\n" + std::string(10u << 20, 'y') + "\r\n" + partita;
  p.file[file].contenuto = grande;
  for (const std::string& percorso : {strano, file}) {
    SCOPED_TRACE(percorso);
    p.messaggi.clear();
    carica(percorso);
    EXPECT_EQ(testiMessaggi(), std::vector<std::string>{"La partita è stata caricata !\r\rPreparati ad iniziare..."});
    EXPECT_EQ(f.griglia.freeCells, 59);
    EXPECT_EQ(f.caption(), " Brenvo Velmo 2.0 - [" + percorso + "]");
    // Ends the loaded match so the next path loads with no match running.
    f.msubChiediSalvataggio(false);
  }
}

TEST_F(Salvataggio, ComandiDuranteLAttesaDelCaricamentoSiRifiutano) {
  salvaUnaPartitaEChiudi();
  struct Caso {
    const char* cosa;
    std::function<void()> comando;
    std::vector<std::string> messaggi;
  };
  const Caso casi[] = {
      {"an arrow", [&] { p.clic(f.imgFreccia[1]); }, {}},
      {"a key", [&] { p.tasto(f, codiceTasto::cifra1); }, {}},
      {"the undo", [&] { p.scegli(f.mnuAnnullaInserimento); }, {"Non posso ora.."}},
      {"ending the match", [&] { p.scegli(f.mnuFileTermina); }, {"Non posso ora.."}},
      {"saving", [&] { p.scegli(f.mnuFileSalva); }, {"Non posso ora.."}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.cosa);
    p.messaggi.clear();
    // The command fires 0.2 s into the load, before the confirmation that comes at 0.35 s.
    p.tra(0.2, c.comando);
    carica(file);
    auto attesi = c.messaggi;
    attesi.push_back("La partita è stata caricata !\r\rPreparati ad iniziare...");
    EXPECT_EQ(testiMessaggi(), attesi);
    EXPECT_EQ(f.griglia.freeCells, 59);
    EXPECT_TRUE(modGenerale.matchInProgress);
    f.msubChiediSalvataggio(false);
  }
}

// What the saved states are, read off the window: the table's, with the
// colour's caption and the board as its pictures draw it.
struct Stato {
  PartitaSalvata salvata;
  std::string colore;
  std::string disegno;

  // A column counts as open only if its arrow is both visible and enabled; the colour is kept as
  // its caption and read back as the yellow flag.
  explicit Stato(const Gioco& g) : colore(g.f.lblColorePedine.caption()), disegno(g.disegno()) {
    for (int c = 1; c <= tavola::colonne; ++c)
      salvata.colonneAperte[static_cast<std::size_t>(c - 1)] =
          g.f.imgFreccia[c].visible() && g.f.imgFreccia[c].enabled();
    salvata.griglia = g.f.griglia;
    salvata.ultimeMosse = g.f.ultimeMosse;
    salvata.annullaAbilitato = g.f.mnuAnnullaInserimento.enabled();
    salvata.gialle = colore == "gialle";
    salvata.partita = g.f.partita;
  }
};

TEST(SalvataggioGiro, OgniStatoRaggiuntoGiocandoTornaUgualeDopoUnRiavvio) {
  std::mt19937 caso(2024);
  auto da = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(caso); };
  // Clock edges: zero, the last second of a minute, and a full minute at zero seconds.
  const std::pair<int, int> orologi[] = {{0, 0}, {59, 59}, {60, 0}};
  // Scores at zero, negative, and close to both 32-bit limits; only the first six states use them,
  // the rest draw at random.
  const std::int32_t punteggi[] = {0, -3000, 2000000000, -2000000000, 678349, -678349};
  int conAnnulla = 0, senzaAnnulla = 0;
  for (int n = 0; n < 120; ++n) {
    SCOPED_TRACE("state " + std::to_string(n));
    const std::string percorso = "/partite/stato " + std::to_string(n) + ".vl2";
    std::string contenuto;
    std::unique_ptr<Stato> salvato;
    {
      auto g = std::make_unique<Gioco>();
      // Colours alternate by the parity of the state number.
      g->f.msubImpostaColorePedine(n % 2 ? 1 : 2);
      g->nuovaPartita();
      // Queued yes for the question that offers another match after a game over.
      g->p.rispondi(Risposta::si);  // another match after a game over
      const int mosse = da(0, 40);
      for (int m = 0; m < mosse; ++m) {
        // When undo is enabled, one move in five (a draw of 0 among 0–4) is an undo instead of a
        // click.
        if (g->f.mnuAnnullaInserimento.enabled() && da(0, 4) == 0) {
          g->p.scegli(g->f.mnuAnnullaInserimento);
          continue;
        }
        std::vector<int> aperte;
        for (int c = 1; c <= tavola::colonne; ++c)
          if (g->f.imgFreccia[c].visible()) aperte.push_back(c);
        const auto domande = g->p.messaggi.size();
        g->p.clic(g->f.imgFreccia[aperte[static_cast<std::size_t>(da(0, static_cast<int>(aperte.size()) - 1))]]);
        // Answers yes to any yes/no question the move raised; other messages are left alone.
        for (auto i = domande; i < g->p.messaggi.size(); ++i)
          if (g->p.messaggi[i].pulsanti == Pulsanti::siNo) g->p.rispondi(Risposta::si);
      }
      MatchState& m = g->f.partita;
      // Match fields are overwritten after play with values in set ranges, so the save covers them
      // regardless of how the moves went.
      m.lives = static_cast<std::int16_t>(da(1, 3));
      m.victories = {static_cast<std::int16_t>(da(0, 40)), static_cast<std::int16_t>(da(0, 40))};
      m.score = n < 6 ? punteggi[n] : da(-100000, 100000);
      const auto [minuti, secondi] = n % 4 < 3 ? orologi[n % 4] : std::pair{da(0, 59), da(0, 59)};
      m.clockMinutes = static_cast<std::int16_t>(minuti);
      m.clockSeconds = static_cast<std::int16_t>(secondi);
      // Snapshot taken before saving, so it records the state the file is meant to hold.
      salvato = std::make_unique<Stato>(*g);
      (salvato->salvata.annullaAbilitato ? conAnnulla : senzaAnnulla)++;
      g->p.rispondiDialogo(percorso);
      g->f.mnuFileSalva_Click();
      contenuto = g->p.file[percorso].contenuto;
    }
    Gioco g;  // the program started again
    g.p.file[percorso].contenuto = contenuto;
    g.p.rispondiDialogo(percorso);
    g.f.mnuFileCarica_Click();
    // On a failed load, the failure message shows the last text the restarted program displayed.
    ASSERT_TRUE(modGenerale.matchInProgress) << g.testiMessaggi().back();
    const Stato caricato(g);
    partiteUguali(caricato.salvata, salvato->salvata);
    // The free-cells caption is rebuilt from the loaded board, not copied from the file.
    EXPECT_EQ(g.f.lblCaselleLibere.caption(), testoCaselleLibere(salvato->salvata.griglia));
    EXPECT_EQ(caricato.colore, salvato->colore);
    EXPECT_EQ(caricato.disegno, salvato->disegno);
  }
  // Both undo states came up often enough to mean something.
  EXPECT_GT(conAnnulla, 20);
  // Both undo states must each occur more than 20 times across the 120 states for the round trip
  // to cover both.
  EXPECT_GT(senzaAnnulla, 20);
}

}  // namespace
}  // namespace velmo::test
