// The game window's own behaviour: load defaults, states, menus, pop-ups,
// pointer, keys, arrow highlight, pause and quit.

#include <gtest/gtest.h>

#include "Gioco.h"
#include "forms/game/FrmPausa.h"

namespace velmo::test {
namespace {

using tavola::cella;

using codiceTasto::F2, codiceTasto::F3, codiceTasto::F4;

// The fixture mixes Gioco in as a second base, so its members and helpers are used unqualified in
// every test body; each TEST_F gets a fresh instance.
struct Finestra : testing::Test, Gioco {
  // Returns the recorded pop-up strings by value, so a caller keeps a snapshot that later pop-ups
  // do not change.
  std::vector<std::string> vociPopup() const { return p.popup; }
};

// Checks the state right after loading with the default environment: size and caption, the default
// menu checks (pawn entry 2, speed entry 3, audio entry 1), hidden pop-up menus, the out-of-match
// look and the layout coordinates.
TEST_F(Finestra, AlCaricamento) {
  EXPECT_EQ(f.width(), 10245);
  EXPECT_EQ(f.height(), 7615);  // a system other than the named ones
  EXPECT_EQ(f.caption(), " Brenvo Velmo 2.0");
  EXPECT_TRUE(f.mnuImpostazioniPedine[2].checked());
  EXPECT_FALSE(f.mnuImpostazioniPedine[1].checked());
  EXPECT_TRUE(f.mnuImpostazioniVelocita[3].checked());
  EXPECT_FALSE(f.mnuImpostazioniVelocita[2].checked());
  // Every speed entry is a radio item, while pawn entry 1 is not, so the two groups draw their
  // checks differently.
  for (const VoceMenu& v : f.mnuImpostazioniVelocita) EXPECT_TRUE(v.radio());
  EXPECT_FALSE(f.mnuImpostazioniPedine[1].radio());
  EXPECT_TRUE(f.mnuImpostazioniAudio[1].checked());
  EXPECT_FALSE(f.mnuPopUpInGioco1.visible());
  EXPECT_FALSE(f.mnuPopUpFuoriGioco1.visible());
  // "gioco_off": no arrows, credits shown and scrolling.
  for (const Immagine& a : f.imgFreccia) EXPECT_FALSE(a.visible());
  // Without a match the first credits container is shown and its timer runs at interval 25, the
  // value the system table below gives for most names.
  EXPECT_TRUE(f.picContenitoreCrediti[1].visible());
  EXPECT_EQ(f.tmrCrediti.interval(), 25);
  // Pause and top-level menu 3 stay disabled until a match starts.
  EXPECT_FALSE(f.mnuFilePausa.enabled());
  EXPECT_FALSE(f.mnuMain[3].enabled());
  EXPECT_EQ(f.mousePointer(), Puntatore::predefinito);
  // Cells and arrows where the layout puts them.
  EXPECT_EQ(f.imgPedina[1].left(), 950);
  EXPECT_EQ(f.imgPedina[1].top(), 5270);
  EXPECT_EQ(f.imgPedina[63].left(), 950 + 690 * 8);
  EXPECT_EQ(f.imgPedina[63].top(), 5270 - 720 * 6);
  // Arrows step 700 from an origin of 300, so arrow 1 is at 1000 and arrow 9 at 6600, all on the
  // same top of 240.
  EXPECT_EQ(f.imgFreccia[9].left(), 300 + 700 * 9);
  EXPECT_EQ(f.imgFreccia[9].top(), 240);
  // Credits: twelve lines stacked below the visible area.
  EXPECT_EQ(f.lblCrediti[1].top(), 4560);
  for (int i = 2; i <= 12; ++i)
    EXPECT_EQ(f.lblCrediti[i].top(), f.lblCrediti[i - 1].top() + f.lblCrediti[i - 1].height());
  EXPECT_EQ(f.lblCrediti[1].caption(), "Brenvo Velmo 2.0");
  EXPECT_EQ(f.lblCrediti[12].caption(), "Premere F2 per iniziare...");
  EXPECT_EQ(f.picContenitoreCrediti[2].top(), 1060);
}

// Not a fixture: each case builds its own Ambiente and window and sets the system name before
// Load. WinXP and an unknown name give height 7695 and interval 25, Win95/98/ME gives 7590 and
// interval 1, WinNT and the empty name give 7615 and interval 25.
TEST(FinestraSistemi, AltezzaEVelocitaDeiCreditiPerSistema) {
  const std::tuple<const char*, int, int> casi[] = {
      {"WinXP", 7695, 25}, {"Sconosciuto", 7695, 25}, {"Win95/98/ME", 7590, 1}, {"WinNT", 7615, 25}, {"", 7615, 25}};
  for (auto [sistema, altezza, crediti] : casi) {
    Ambiente a;
    modGenerale.nomeSistema = sistema;
    FrmGioco f;
    f.Load();
    EXPECT_EQ(f.height(), altezza) << sistema;
    EXPECT_EQ(f.tmrCrediti.interval(), crediti) << sistema;
  }
}

// With no sound device, Load checks audio entry 2 and disables both audio entries, so sound cannot
// be switched back on from the menu.
TEST(FinestraSistemi, SenzaSchedaAudioIlSuonoESpentoEBloccato) {
  Ambiente a;
  modGenerale.noSoundDevice = true;
  FrmGioco f;
  f.Load();
  EXPECT_TRUE(f.mnuImpostazioniAudio[2].checked());
  EXPECT_FALSE(f.mnuImpostazioniAudio[1].checked());
  EXPECT_FALSE(f.mnuImpostazioniAudio[1].enabled());
  EXPECT_FALSE(f.mnuImpostazioniAudio[2].enabled());
}

TEST_F(Finestra, GiocoOnEGiocoOff) {
  // The intro timer is given a running interval first, so the test can see F2 stop it (interval
  // 0).
  f.tmrWaveMp3.setInterval(22500);
  p.tasto(f, F2);
  EXPECT_TRUE(modGenerale.matchInProgress);
  EXPECT_EQ(f.caption(), " Brenvo Velmo 2.0 - [Partita non salvata]");
  EXPECT_EQ(f.picContenitore[1].figura(), Figura::tabelloneInPartita);
  EXPECT_FALSE(f.mnuFileNuova.enabled());
  EXPECT_FALSE(f.mnuFileCarica.enabled());
  EXPECT_TRUE(f.mnuFileTermina.enabled());
  EXPECT_FALSE(f.mnuImpostazioniPedine[1].enabled());
  EXPECT_EQ(f.tmrWaveMp3.interval(), 0);
  EXPECT_GE(p.fermate, 1);
  EXPECT_FALSE(f.picContenitoreCrediti[1].visible());
  EXPECT_EQ(f.tmrCrediti.interval(), 0);
  // The player's colour follows the pawn entry checked at load, entry 2, shown as "rosse" in pure
  // red.
  EXPECT_EQ(f.lblColorePedine.caption(), "rosse");
  EXPECT_EQ(f.lblColorePedine.foreColor(), (Colore{255, 0, 0}));
  EXPECT_EQ(f.tmrTempo.interval(), 1000);
  EXPECT_EQ(f.lblTurno.caption(), "E' IL TUO TURNO...");
  EXPECT_TRUE(f.lblTurno.visible());

  // A piece is dropped first so that the switch back to "gioco_off" has something to clear: the
  // picture, its tag, the grid cell and the free count, back to all 63 cells.
  f.msubInserisciPedina(3, Side::giocatore);
  f.msubStatoGioco("gioco_off");
  EXPECT_FALSE(modGenerale.matchInProgress);
  EXPECT_EQ(f.caption(), " Brenvo Velmo 2.0");
  EXPECT_EQ(f.imgPedina[3].figura(), Figura::nessuna);
  EXPECT_EQ(f.imgPedina[3].tag(), "nessuna");
  EXPECT_EQ(f.griglia[3], Side::nessuna);  // the board itself, not only its pictures
  EXPECT_EQ(f.griglia.freeCells, 63);
  EXPECT_EQ(f.tmrTempo.interval(), 0);
  EXPECT_EQ(f.picContenitore[1].figura(), Figura::tabelloneSenzaPartita);

  EXPECT_FALSE(f.lblTurno.visible());

  f.msubStatoGioco("gioco_acceso");  // any other word does nothing
  EXPECT_FALSE(modGenerale.matchInProgress);
}

// F4 and F7 act through their menu entries, so while those are disabled neither key produces a
// message or a log entry.
TEST_F(Finestra, UnTastoDiFunzioneDiUnaVoceDisattivataNonFaNulla) {
  p.tasto(f, F4);  // "&Termina partita" is disabled without a match
  EXPECT_TRUE(p.messaggi.empty());
  p.tasto(f, codiceTasto::F7);  // undo, disabled
  EXPECT_TRUE(p.registro.empty());
}

// During a match Alt+F4 asks only the save question, answered here by the queued "no", plays id_10
// and ends the program by throwing ProgrammaTerminato 1.9 virtual seconds after the key.
TEST_F(Finestra, AltF4InPartitaSaltaSoloLaPrimaDomanda) {
  p.tasto(f, F2);
  p.rispondi(Risposta::no);
  const double inizio = p.adesso();
  EXPECT_THROW(p.tasto(f, F4, Form::altMask), ProgrammaTerminato);
  EXPECT_EQ(testiMessaggi(), std::vector<std::string>{"Salvare la partita in corso ?"});
  EXPECT_EQ(p.messaggi[0].titolo, " Brenvo Info Service...");
  EXPECT_EQ(p.messaggi[0].icona, Icona::domanda);
  ASSERT_FALSE(p.suoni.empty());
  EXPECT_EQ(p.suoni.back().suono, "id_10");
  EXPECT_NEAR(p.adesso() - inizio, 1.9, 1e-6);
  // The window is unloaded and the Alt+F4 flag is set even though termination came through an
  // exception.
  EXPECT_FALSE(f.loaded());
  EXPECT_TRUE(f.altF4Pressed);
}

// GNOME and KDE take Alt+F4 themselves and pass it on as a close request,
// only to a window that allows the close command; the title bar's button
// sends the same. It is the key's path: no first question.
TEST_F(Finestra, LaChiusuraDalGestoreDelleFinestreEAltF4) {
  EXPECT_TRUE(f.closeCommand());
  // With no match running, the close request ends the program at once; it unloads the window and
  // sets the same flag as the key does.
  EXPECT_THROW(p.chiudi(f), ProgrammaTerminato);
  EXPECT_TRUE(p.messaggi.empty());  // no match: no question at all
  EXPECT_FALSE(f.loaded());
  EXPECT_TRUE(f.altF4Pressed);
}

TEST_F(Finestra, LaChiusuraInPartitaChiedeSoloDiSalvareEUnaSecondaNonFaNulla) {
  p.tasto(f, F2);
  p.rispondi(Risposta::no);
  // A second request while the save question waits: the sequence is running.
  p.tra(0.5, [&] { p.chiudi(f); });
  EXPECT_THROW(p.chiudi(f), ProgrammaTerminato);
  EXPECT_EQ(testiMessaggi(), std::vector<std::string>{"Salvare la partita in corso ?"});
  EXPECT_TRUE(f.altF4Pressed);
}

// A declined exit leaves the credits scrolling at interval 25 and the window loaded; in the match
// that follows, "si" confirms the exit and "no" answers the save question, in that queue order.
TEST_F(Finestra, EsciChiedeConfermaENoLasciaScorrereICrediti) {
  p.rispondi(Risposta::no);
  p.scegli(f.mnuFileEsci);
  EXPECT_EQ(testiMessaggi(), std::vector<std::string>{"Sicuro di voler uscire ?"});
  EXPECT_EQ(f.tmrCrediti.interval(), 25);
  EXPECT_TRUE(f.loaded());

  p.tasto(f, F2);
  p.rispondi(Risposta::si);
  p.rispondi(Risposta::no);
  std::vector<int> creditiAllaDomanda;
  f.tmrCrediti.setInterval(25);  // as if it were scrolling
  EXPECT_THROW(p.scegli(f.mnuFileEsci), ProgrammaTerminato);
  EXPECT_EQ(p.messaggi.back().testo, "Salvare la partita in corso ?");
  // Confirming the exit stops the credits timer before the program ends.
  EXPECT_EQ(f.tmrCrediti.interval(), 0);
}

TEST_F(Finestra, SiAllUscitaFermaICreditiPrimaDellaDomandaDiSalvare) {
  p.tasto(f, F2);
  f.tmrCrediti.setInterval(25);  // as if it were scrolling
  int creditiAllaDomanda = -1;
  p.rispondi(Risposta::si);
  // The second argument lets the save question stay open for a while before "no" is given.
  p.rispondi(Risposta::no, 1.0);
  // The hook runs as each log entry is written, so reading the credits timer when the save
  // question is logged proves it was already stopped before the question, not only afterwards.
  p.allAnnotazione = [&](const std::string& voce) {
    if (voce == "msg Salvare la partita in corso ?") creditiAllaDomanda = f.tmrCrediti.interval();
  };
  EXPECT_THROW(p.scegli(f.mnuFileEsci), ProgrammaTerminato);
  EXPECT_EQ(creditiAllaDomanda, 0);
}

TEST_F(Finestra, UnaSecondaRichiestaDiUscitaNelCongedoNonRicominciaNulla) {
  p.tasto(f, F2);
  p.rispondi(Risposta::no);
  // When id_10 is logged the farewell sequence has begun; 0.5 s later every exit path, the pause
  // key and an arrow click are tried together.
  p.allAnnotazione = [&](const std::string& voce) {
    if (voce != "suono id_10") return;
    p.tra(0.5, [&] {
      p.rispondi(Risposta::no);
      p.tasto(f, F4, Form::altMask);
      p.chiudi(f);
      p.scegli(f.mnuFileEsci);
      p.tasto(f, F3);
      p.clic(f.imgFreccia[1]);
    });
  };
  const double inizio = p.adesso();
  EXPECT_THROW(p.tasto(f, F4, Form::altMask), ProgrammaTerminato);
  // One question, the usual 1.9 s, no open modal and an untouched board show that none of the late
  // requests restarted anything, opened the pause or dropped a piece.
  EXPECT_EQ(testiMessaggi(), std::vector<std::string>{"Salvare la partita in corso ?"});
  EXPECT_NEAR(p.adesso() - inizio, 1.9, 1e-6);
  EXPECT_EQ(p.modale(), nullptr);
  EXPECT_EQ(f.griglia.freeCells, 63);
}

// While the pointer shows the hourglass, Esci does nothing: no question, and the window stays
// loaded.
TEST_F(Finestra, EsciConLaClessidraNonFaNulla) {
  f.setMousePointer(Puntatore::clessidra);
  p.scegli(f.mnuFileEsci);
  EXPECT_TRUE(p.messaggi.empty());
  EXPECT_TRUE(f.loaded());
}

TEST_F(Finestra, MenuAComparsaSecondoLoStato) {
  // Button 2 is the right button; a right release on container 2 and a left release on container 1
  // both produce no pop-up.
  const EventoMouse destro{2, 0, 100, 100};
  f.picContenitore_MouseUp(2, destro);                       // the side panel: nothing
  f.picContenitore_MouseUp(1, EventoMouse{1, 0, 100, 100});  // left button: nothing
  EXPECT_TRUE(p.popup.empty());

  // Before F2, a right release over a cell gives the settings pop-up; after F2 a right press
  // forwarded from an arrow gives the match pop-up. Each is recorded as its captions joined by
  // "|", with "-" for separators.
  f.imgPedina[30].onMouseUp(destro);  // over a cell as over the board
  p.tasto(f, F2);
  f.imgFreccia[4].onMouseDown(destro);  // forwarded from an arrow
  ASSERT_EQ(p.popup.size(), 2u);
  EXPECT_EQ(p.popup[0],
            "Comandi della &tastiera|-|Audio o&n|Audio &off|-|Pedine &gialle|Pedine &rosse|-|"
            "Velocità m&inima|Velocità m&edia|Velocità m&assima");
  EXPECT_EQ(p.popup[1],
            "Comandi della &tastiera|-|&Nuova partita|&Pausa|&Termina partita|-|&Carica partita|&Salva|-|&Esci");
  // The pop-up menus are used only as sources for the pop-up strings and stay hidden.
  EXPECT_FALSE(f.mnuPopUpInGioco1.visible());
  EXPECT_FALSE(f.mnuPopUpInGioco2.visible());
}

// Without a match the pointer is left alone; during one, a life picture shows the forbidden
// pointer, a cell shows the custom one, and pressing or releasing on an arrow swaps the closed and
// open hand icons.
TEST_F(Finestra, PuntatoreSulTavoloESulPannello) {
  f.picContenitore_MouseMove(2);
  EXPECT_EQ(f.mousePointer(), Puntatore::predefinito);  // no match: left alone
  p.tasto(f, F2);
  f.imgVita[2].onMouseMove(EventoMouse{});
  EXPECT_EQ(f.mousePointer(), Puntatore::vietato);
  f.imgPedina[12].onMouseMove(EventoMouse{});
  EXPECT_EQ(f.mousePointer(), Puntatore::personalizzato);
  f.imgFreccia[2].onMouseDown(EventoMouse{1, 0, 0, 0});
  EXPECT_EQ(f.mouseIcon(), Figura::manoChiusa);
  f.imgFreccia[2].onMouseUp(EventoMouse{1, 0, 0, 0});
  EXPECT_EQ(f.mouseIcon(), Figura::manoAperta);
}

// Three seconds in, the clock reads 00 : 03; the scheduled callback runs 10 s later inside the
// modal pause, checks that the clock has not moved and presses F3 on the pause window to resume.
TEST_F(Finestra, PausaConF3FermaLOrologio) {
  p.tasto(f, F2);
  p.avanza(3.0);
  ASSERT_EQ(f.lblTempo.caption(), "00 : 03");
  double ripresa = 0;
  p.tra(10.0, [&] {
    ASSERT_NE(p.modale(), nullptr);
    auto& pausa = static_cast<FrmPausa&>(*p.modale());
    EXPECT_EQ(pausa.lblPausa.caption(), "Il Brenvo è in pausa...");
    EXPECT_EQ(pausa.cmdRiprendi.caption(), "&Riprendi");
    EXPECT_EQ(f.lblTempo.caption(), "00 : 03");
    p.tasto(pausa, F3);
    ripresa = p.adesso();
  });
  const double inizio = p.adesso();
  // The F3 call returns only after the pause is closed, which is why the resume callback must be
  // scheduled beforehand.
  p.tasto(f, F3);
  EXPECT_NEAR(ripresa - inizio, 10.6, 1e-6);  // the jingle's 0.6 s wait before closing
  ASSERT_GE(p.suoni.size(), 2u);
  EXPECT_EQ(p.suoni[p.suoni.size() - 2].suono, "id_04");
  EXPECT_EQ(p.suoni.back().suono, "id_05");
  // The clock restarts at 1000 and one more second gives 00 : 04, so the 10.6 s spent paused never
  // counted.
  EXPECT_EQ(f.tmrTempo.interval(), 1000);
  p.avanza(1.0);
  EXPECT_EQ(f.lblTempo.caption(), "00 : 04");
}

// Closing the pause window from the window manager resumes exactly like the key: id_05 is played
// and the clock timer restarts.
TEST_F(Finestra, ChiuderLaPausaDalGestoreDelleFinestreRiprende) {
  p.tasto(f, F2);
  p.tra(1.0, [&] { p.chiudi(*p.modale()); });
  p.tasto(f, F3);
  EXPECT_EQ(p.modale(), nullptr);
  EXPECT_EQ(p.suoni.back().suono, "id_05");
  EXPECT_EQ(f.tmrTempo.interval(), 1000);
  p.avanza(2.0);  // resumed at 1.6 s, after the jingle's wait
  EXPECT_EQ(f.lblTempo.caption(), "00 : 02");
}

// Each way of closing the pause is tried in turn, opening it from the menu each time; after each
// one the pause must be gone, id_05 played and the clock running again.
TEST_F(Finestra, IlPulsanteRiprendiInvioEdEscChiudonoLaPausa) {
  p.tasto(f, F2);
  const std::vector<std::pair<const char*, std::function<void(FrmPausa&)>>> modi = {
      {"click", [&](FrmPausa& pausa) { p.clic(pausa.cmdRiprendi); }},
      {"Return", [&](FrmPausa& pausa) { p.tasto(pausa, codiceTasto::invio); }},
      {"Escape", [&](FrmPausa& pausa) { p.tasto(pausa, codiceTasto::esc); }},
  };
  for (const auto& [modo, riprendi] : modi) {
    // Scheduled before opening the pause, because the menu choice does not return until the pause
    // closes.
    p.tra(1.0, [&] { riprendi(static_cast<FrmPausa&>(*p.modale())); });
    p.scegli(f.mnuFilePausa);
    EXPECT_EQ(p.modale(), nullptr) << modo;
    EXPECT_EQ(p.suoni.back().suono, "id_05") << modo;
    EXPECT_EQ(f.tmrTempo.interval(), 1000) << modo;
  }
}

// Only main-row digits 1 to 9 drop a piece: ignored before a match, and during one ignored for
// keypad 5 and main-row 0. cifra1 + 4 drops into column 5, lands in cell 5, reddens arrow 5 and
// brings the computer's reply, leaving 61 free.
TEST_F(Finestra, TastiDa1A9SoloDellaTastieraPrincipale) {
  p.tasto(f, codiceTasto::cifra1 + 4);  // no match: nothing
  EXPECT_EQ(f.griglia.freeCells, 63);
  p.tasto(f, F2);
  p.tasto(f, codiceTasto::tastierino0 + 5);
  p.tasto(f, codiceTasto::cifra0);
  EXPECT_EQ(f.griglia.freeCells, 63);
  p.tasto(f, codiceTasto::cifra1 + 4);  // "5"
  EXPECT_EQ(f.griglia[5], Side::giocatore);
  EXPECT_EQ(f.imgFreccia[5].tag(), "rossa");
  EXPECT_EQ(f.imgFreccia[5].figura(), Figura::frecciaRossa);
  EXPECT_EQ(f.griglia.freeCells, 61);  // and the computer answered
}

TEST_F(Finestra, UnTastoDuranteIlTurnoDelComputerOSuColonnaPienaNonFaNulla) {
  p.tasto(f, F2);
  // Rows are given from the top; column 1 holds seven alternating pieces and is full, so 56 cells
  // remain free.
  disponi({"P........", "C........", "P........", "C........", "P........", "C........", "P........"});
  p.tasto(f, codiceTasto::cifra1);  // column 1 is full
  EXPECT_EQ(f.griglia.freeCells, 56);
  // Digit 8 arrives 0.8 s into the move made by digit 2, during the computer's pause, and is
  // ignored: only two pieces are added and column 8's bottom cell stays empty.
  p.tra(0.8, [&] { p.tasto(f, codiceTasto::cifra1 + 7); });  // during the computer's pause
  p.tasto(f, codiceTasto::cifra1 + 1);
  EXPECT_EQ(f.griglia.freeCells, 54);
  EXPECT_EQ(f.griglia[8], Side::nessuna);
}

// Hovering arrow 4 after arrow 3 turns 3 black and 4 red, with tags matching.
TEST_F(Finestra, EvidenziazioneDelleFrecce) {
  p.tasto(f, F2);
  f.imgFreccia[3].onMouseMove(EventoMouse{});
  f.imgFreccia[4].onMouseMove(EventoMouse{});
  EXPECT_EQ(f.imgFreccia[3].tag(), "nera");
  EXPECT_EQ(f.imgFreccia[3].figura(), Figura::frecciaNera);
  EXPECT_EQ(f.imgFreccia[4].tag(), "rossa");
  EXPECT_EQ(f.imgFreccia[4].figura(), Figura::frecciaRossa);
  int cambi = 0;
  // Observers count every change on any arrow; hovering the arrow that is already red causes none,
  // so an unchanged highlight is not repainted.
  for (Immagine& a : f.imgFreccia) a.osserva([&] { ++cambi; });
  f.imgFreccia[4].onMouseMove(EventoMouse{});
  EXPECT_EQ(cambi, 0);
  // The reset paints every arrow black but keeps the tags.
  f.msubNuovoRound();
  EXPECT_EQ(f.imgFreccia[4].figura(), Figura::frecciaNera);
  EXPECT_EQ(f.imgFreccia[4].tag(), "rossa");
}

// Before a match pawn entry 1 switches to yellow (192, 192, 0) with the id_01 click, and the next
// match's pieces are yellow; during the match entry 2 is disabled and changes nothing.
TEST_F(Finestra, ColoreDellePedineTraUnaPartitaEAltra) {
  p.scegli(f.mnuImpostazioniPedine[1]);
  EXPECT_TRUE(f.mnuImpostazioniPedine[1].checked());
  EXPECT_EQ(f.lblColorePedine.caption(), "gialle");
  EXPECT_EQ(f.lblColorePedine.foreColor(), (Colore{192, 192, 0}));
  EXPECT_EQ(p.suoni.back().suono, "id_01");
  p.tasto(f, F2);
  p.tasto(f, codiceTasto::cifra1);
  EXPECT_EQ(f.imgPedina[1].figura(), Figura::pedinaGialla);
  p.scegli(f.mnuImpostazioniPedine[2]);  // disabled during a match
  EXPECT_EQ(f.lblColorePedine.caption(), "gialle");
}

// While the intro timer runs, a settings choice still changes the checks but plays no click; after
// 22.5 s the timer stops itself and the next choice plays id_01 once.
TEST_F(Finestra, IlClicDelleImpostazioniTaceDuranteLaMusicaIniziale) {
  f.tmrWaveMp3.setInterval(22500);
  p.scegli(f.mnuImpostazioniVelocita[1]);
  EXPECT_TRUE(p.suoni.empty());
  EXPECT_TRUE(f.mnuImpostazioniVelocita[1].checked());
  EXPECT_FALSE(f.mnuImpostazioniVelocita[3].checked());
  p.avanza(22.5);
  EXPECT_EQ(f.tmrWaveMp3.interval(), 0);
  p.scegli(f.mnuImpostazioniVelocita[2]);
  ASSERT_EQ(p.suoni.size(), 1u);
  EXPECT_EQ(p.suoni[0].suono, "id_01");
}

// The first tick hides every arrow and the winning cells; the second tick shows the winning cells
// again, so the timer alternates between the two.
TEST_F(Finestra, IlLampeggioNascondeLeFrecceSeVisibili) {
  p.tasto(f, F2);
  f.winningCells = {1, 2, 3, 4};
  f.tmrIntermittenza_Timer();
  for (const Immagine& a : f.imgFreccia) EXPECT_FALSE(a.visible());
  EXPECT_FALSE(f.imgPedina[1].visible());
  f.tmrIntermittenza_Timer();
  EXPECT_TRUE(f.imgPedina[1].visible());
}

}  // namespace
}  // namespace velmo::test
