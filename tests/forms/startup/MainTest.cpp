// The program's start in virtual time: the steps in their order and with
// their waits, and every check that ends it before anything after it runs.

#include "forms/startup/Main.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Ambiente.h"
#include "forms/game/FrmGioco.h"
#include "forms/sound/FrmSchedaAudioAssente.h"
#include "forms/startup/FrmAvvio.h"

namespace velmo::test {
namespace {

// A start-up environment with a game window and a non-empty Velmo.002. Removing or emptying that
// file ends the start, as the failure cases show.
struct Partenza : Ambiente {
  FrmGioco f;
  Partenza() { p.file["/opt/velmo/Velmo.002"].contenuto = "RIFF....WAVE"; }

  // Runs the start; true when it ended the program.
  bool avvia() {
    // Main ends the program by throwing ProgrammaTerminato, which this catch turns into a true
    // result.
    try {
      Main(f);
    } catch (const ProgrammaTerminato&) {
      return true;
    }
    return false;
  }
};

struct Avvio : testing::Test, Partenza {};

TEST_F(Avvio, SplashMusicaEFinestraDelGiocoNeiLoroTempi) {
  std::vector<std::pair<std::string, double>> tempi;
  // Each log entry is stamped with the virtual time at which it was written, so the order and the
  // waits can both be checked.
  p.allAnnotazione = [&](const std::string& voce) { tempi.emplace_back(voce, p.adesso()); };
  EXPECT_FALSE(avvia());
  // The splash comes at 0 s and the music 0.05 s later. The game window opens 1.5 s after the
  // music, and the splash is unloaded in the same instant.
  const std::vector<std::pair<std::string, double>> attesi = {{"mostra frmAvvio", 0.0},
                                                              {"suono /opt/velmo/Velmo.002", 0.05},
                                                              {"mostra frmGioco", 1.55},
                                                              {"scarica frmAvvio", 1.55}};
  ASSERT_EQ(tempi.size(), attesi.size());
  for (std::size_t i = 0; i < attesi.size(); ++i) {
    EXPECT_EQ(tempi[i].first, attesi[i].first);
    EXPECT_NEAR(tempi[i].second, attesi[i].second, 1e-6) << attesi[i].first;
  }
  EXPECT_TRUE(f.loaded());
  // The music guard was armed at 0.05 s and runs out 22.5 s later.
  EXPECT_EQ(f.tmrWaveMp3.interval(), 22500);
  // Armed at 0.05 s, the guard ends at 22.55 s. At 1.55 + 20.9 = 22.45 it is still set, and 0.2 s
  // later it is over.
  p.avanza(20.9);
  EXPECT_EQ(f.tmrWaveMp3.interval(), 22500);
  p.avanza(0.2);
  EXPECT_EQ(f.tmrWaveMp3.interval(), 0);
  // The start leaves the music file read-only and takes Velmo.001 as the settings file.
  EXPECT_TRUE(p.file.at("/opt/velmo/Velmo.002").solaLettura);
  EXPECT_EQ(modGenerale.percorsoIni, "/opt/velmo/Velmo.001");
}

TEST_F(Avvio, SenzaSchedaAudioEPromemoriaSiIlAvvisoPrimaDeiFile) {
  p.numeroDispositiviAudio = 0;
  // The reminder value " si " still shows the notice, padded with blanks as it is.
  p.file["/opt/velmo/Velmo.001"].contenuto = "[frmSchedaAudioAssente.chkRicordamelo]\r\nvalue= si \r\n";
  // When the notice is open as a modal window at 2 s virtual time, its OK button is clicked, so
  // the start can go on.
  p.tra(2.0, [&] {
    auto* avviso = dynamic_cast<FrmSchedaAudioAssente*>(p.modale());
    ASSERT_NE(avviso, nullptr);
    p.clic(avviso->cmdOK);
  });
  EXPECT_FALSE(avvia());
  const auto avviso = std::find(p.registro.begin(), p.registro.end(), "mostra frmSchedaAudioAssente");
  ASSERT_NE(avviso, p.registro.end());
  // The notice comes before the splash.
  EXPECT_LT(avviso - p.registro.begin(),
            std::find(p.registro.begin(), p.registro.end(), "mostra frmAvvio") - p.registro.begin());
  // Silent from then on: no music, and the sound items locked.
  EXPECT_TRUE(p.suoni.empty());
  EXPECT_TRUE(f.mnuImpostazioniAudio[2].checked());
  EXPECT_FALSE(f.mnuImpostazioniAudio[1].enabled());
}

// The splash reads the start count k=41, shows it as 42 and writes 42 back to the file.
TEST_F(Avvio, LoSplashContaLAvvio) {
  p.file["/opt/velmo/Velmo.001"].contenuto = "[Toob]\r\nk=41\r\n";
  FrmAvvio splash;
  splash.Load();
  // Every caption, in the order the splash lays them out.
  std::vector<std::string> testi;
  for (const Controllo* c : splash.controlli())
    if (const auto* l = dynamic_cast<const Etichetta*>(c)) testi.push_back(l->caption());
  EXPECT_EQ(testi, (std::vector<std::string>{"Brenvo ", "     Velmo", "Progettato per sistemi Windows a 32 bit",
                                             "Gioco libero, senza alcuna garanzia.", "Un programma di Brenvo",
                                             "Trieste,", "11 Novembre 2002", "Avvio numero:  42"}));
  EXPECT_EQ(splash.imgDummy[3].width(), 4600);
  EXPECT_EQ(splash.width(), 5670);
  EXPECT_EQ(splash.height(), 4440);
  EXPECT_NE(p.file.at("/opt/velmo/Velmo.001").contenuto.find("k=42"), std::string::npos);
}

TEST_F(Avvio, OgniControlloCheFallisceFermaTutto) {
  struct Caso {
    const char* nome;
    std::function<void(PiattaformaDiProva&)> prepara;
    std::string messaggio;  // the one message, "" for none
    bool termina;
    Icona icona = Icona::esclamazione;
  };
  // guasto builds a case setup that makes the named platform operation fail. imprevisto builds the
  // generic error box text from the routine name and the error description.
  auto guasto = [](const char* operazione) { return [=](PiattaformaDiProva& p) { p.guasti.insert(operazione); }; };
  auto imprevisto = [](const std::string& routine, const std::string& descrizione) {
    return "Si è verificato un errore imprevisto nella routine " + routine + ":\r\n\r\n(" + descrizione +
           ")\r\n\r\nSi consiglia di reinstallare l'applicazione.. :(";
  };
  const std::string mancante001 =
      "Impossibile trovare il file:\r\n\r\n/opt/velmo/Velmo.001.\r\n\r\nE' necessario reinstallare l'applicazione... "
      ":(";
  const std::string mancante002 =
      "Impossibile trovare il file:\r\n\r\n/opt/velmo/Velmo.002.\r\n\r\nE' necessario reinstallare l'applicazione... "
      ":(";
  const Caso casi[] = {
      {"seconda copia",
       [](PiattaformaDiProva& p) {
         p.altraIstanza = true;
         // An oversized screen would force a switch, so an empty display log proves the
         // second-copy check ends the start first.
         p.schermo_ = {1600, 1200};  // it ends before touching the display
       },
       "Brenvo Velmo 2.0\r\n è già in esecuzione...", true, Icona::informazione},
      {"schermo stretto rifiutato",
       [](PiattaformaDiProva& p) {
         p.schermo_ = {640, 480};
         p.modi = {{640, 480}};
       },
       "La risoluzione attuale dello schermo è: 640x480.\r\nPer l'esecuzione di Brenvo Velmo è necessaria\r"
       "una risoluzione compresa tra 800x600 e 1280x1024...",
       true},
      {"8 bit", [](PiattaformaDiProva& p) { p.profondita = 8; },
       "L'impostazione corrente dei colori dello schermo è: 256.\r\r\nBrenvo Velmo 2.0 necessita di almeno 65536 "
       "colori...",
       true},
      {"senza Velmo.001", [](PiattaformaDiProva& p) { p.file.erase("/opt/velmo/Velmo.001"); }, mancante001, true},
      {"Velmo.001 vuoto", [](PiattaformaDiProva& p) { p.file["/opt/velmo/Velmo.001"].contenuto.clear(); }, mancante001,
       true},
      {"senza Velmo.002", [](PiattaformaDiProva& p) { p.file.erase("/opt/velmo/Velmo.002"); }, mancante002, true},
      {"Velmo.002 vuoto", [](PiattaformaDiProva& p) { p.file["/opt/velmo/Velmo.002"].contenuto.clear(); }, mancante002,
       true},
      {"senza scheda audio, promemoria no",
       [](PiattaformaDiProva& p) {
         // With no sound device, a reminder set to "no" or missing shows no notice, and the start
         // goes on to the game window.
         p.numeroDispositiviAudio = 0;
         p.file["/opt/velmo/Velmo.001"].contenuto = "[frmSchedaAudioAssente.chkRicordamelo]\r\nvalue=no\r\n";
       },
       "", false},
      {"senza scheda audio, promemoria assente",
       [](PiattaformaDiProva& p) {
         p.numeroDispositiviAudio = 0;
         p.file["/opt/velmo/Velmo.001"].contenuto = "[Toob]\r\nk=3\r\n";
       },
       "", false},
      // Unexpected errors: each routine's own box, and the end.
      {"errore imprevisto in Main", guasto("schermo"), imprevisto("Main", "guasto di prova: schermo"), true},
      {"errore nel nome del sistema", guasto("versioneSistema"),
       "Errore inaspettato nella routine mfuncRilevaOS,\r\ndel modulo modGenerale...", true},
      {"errore nel contare i colori, dopo un cambio",
       [&](PiattaformaDiProva& p) {
         // At 1600x1200 the start first switches to 1280x1024, so the failing colour count comes
         // after a switch.
         p.schermo_ = {1600, 1200};
         guasto("profonditaColore")(p);
       },
       imprevisto("mfuncRilevaNumeroColoriSchermo", "guasto di prova: profonditaColore"), true},
      {"errore nel cambio di risoluzione",
       [&](PiattaformaDiProva& p) {
         p.schermo_ = {1600, 1200};
         guasto("cambiaRisoluzione")(p);
       },
       "Errore inaspettato nella routine pfuncCambiaRisoluzioneSchermo...\r\n", true},
  };
  for (const Caso& c : casi) {
    // Each case gets a fresh environment and game window, so no failure carries over to the next.
    Partenza a;
    c.prepara(a.p);
    EXPECT_EQ(a.avvia(), c.termina) << c.nome;
    // Cases without a message must leave the program running with the game window loaded.
    if (c.messaggio.empty()) {
      EXPECT_TRUE(a.p.messaggi.empty()) << c.nome;
      EXPECT_TRUE(a.f.loaded()) << c.nome;
      continue;
    }
    ASSERT_EQ(a.p.messaggi.size(), 1u) << c.nome;
    EXPECT_EQ(a.p.messaggi[0].testo, c.messaggio) << c.nome;
    EXPECT_EQ(a.p.messaggi[0].titolo, " Brenvo Info Service...") << c.nome;
    EXPECT_EQ(a.p.messaggi[0].icona, c.icona) << c.nome;
    EXPECT_EQ(a.p.messaggi[0].pulsanti, Pulsanti::ok) << c.nome;
    // An early end leaves the display as the switch left it.
    EXPECT_LE(std::count_if(a.p.registro.begin(), a.p.registro.end(),
                            [](const std::string& v) { return v.rfind("risoluzione", 0) == 0; }),
              1)
        << c.nome;
    // Nothing after the failed check ran: no splash, no game window, and
    // only a refused switch touched the display.
    EXPECT_EQ(a.p.registro.back(), "termina") << c.nome;
    EXPECT_EQ(std::count(a.p.registro.begin(), a.p.registro.end(), "mostra frmAvvio"), 0) << c.nome;
    // For a second copy, the log is exactly the message box and the end.
    if (a.p.altraIstanza) {
      EXPECT_EQ(a.p.registro, (std::vector<std::string>{"msg " + c.messaggio, "termina"}));
    }
    EXPECT_FALSE(a.f.loaded()) << c.nome;
  }
}

// A screen turned a quarter: its sizes are the server's modes the other way
// round, and the start-up size is found again at the end.
TEST_F(Avvio, UnoSchermoGiratoTornaComEraAllaFine) {
  // The screen is turned, so the platform reports 1440x2560 while its modes are listed landscape.
  // The start picks the 1024x1280 mode, which shown turned is 1280x1024. Quitting restores
  // 1440x2560 with exactly one switch.
  p.schermoGirato = true;
  p.modi = {{2560, 1440}, {1024, 1280}, {1280, 1024}};
  p.schermo_ = {1440, 2560};
  ASSERT_FALSE(avvia());
  EXPECT_EQ(p.schermo_, (Dimensioni{1280, 1024}));
  p.rispondi(Risposta::si);  // "Sicuro di voler uscire ?"
  EXPECT_THROW(f.mnuFileEsci_Click(), ProgrammaTerminato);
  EXPECT_EQ(p.schermo_, (Dimensioni{1440, 2560}));
  EXPECT_EQ(std::count(p.registro.begin(), p.registro.end(), "risoluzione 1440x2560"), 1);

  // Without a mode that shows 1280 x 1024 turned, the start says so.
  Partenza a;
  a.p.schermoGirato = true;
  // Here no listed mode gives 1280x1024 when turned, so the start refuses. It reports the original
  // size and leaves the display as it was.
  a.p.modi = {{2560, 1440}, {1280, 1024}};
  a.p.schermo_ = {1440, 2560};
  EXPECT_TRUE(a.avvia());
  ASSERT_EQ(a.p.messaggi.size(), 1u);
  // Only the opening sentence of the message is compared.
  EXPECT_EQ(a.p.messaggi[0].testo.substr(0, 51), "La risoluzione attuale dello schermo è: 1440x2560.");
  EXPECT_EQ(a.p.schermo_, (Dimensioni{1440, 2560}));
}

// Leaving the game window puts the display back to the size of the start,
// whether or not the start switched it.
TEST_F(Avvio, LaFinestraDelGiocoScaricataRimetteLoSchermoComEra) {
  // 1600x1200 and 640x480 are switched at start and 1024x768 is kept, which the width test against
  // 1024 tells apart.
  for (const Dimensioni inizio : {Dimensioni{1600, 1200}, Dimensioni{640, 480}, Dimensioni{1024, 768}}) {
    Partenza a;
    a.p.schermo_ = inizio;
    ASSERT_FALSE(a.avvia());
    const bool cambiato = inizio.larghezza != 1024;
    EXPECT_EQ(a.p.schermo_ == inizio, !cambiato) << inizio.larghezza;
    a.p.rispondi(Risposta::si);  // "Sicuro di voler uscire ?"
    EXPECT_THROW(a.f.mnuFileEsci_Click(), ProgrammaTerminato);
    EXPECT_EQ(a.p.schermo_, inizio) << inizio.larghezza;
    const auto scarica = std::find(a.p.registro.begin(), a.p.registro.end(), "scarica frmGioco");
    ASSERT_NE(scarica, a.p.registro.end());
    const std::string ripristino =
        "risoluzione " + std::to_string(inizio.larghezza) + "x" + std::to_string(inizio.altezza);
    // Even the unchanged 1024x768 start logs its restoring switch before the game window is
    // unloaded.
    EXPECT_NE(std::find(a.p.registro.begin(), scarica, ripristino), scarica) << inizio.larghezza;
  }
}

}  // namespace
}  // namespace velmo::test
