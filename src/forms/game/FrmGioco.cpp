// The game window: construction, layout, menus, the two states of the user
// interface, the pop-up menus, the pointer and the quit sequence. Its keys
// are in FrmGiocoTasti.cpp.

#include "forms/game/FrmGioco.h"

#include "forms/ModGenerale.h"
#include "forms/game/FrmPausa.h"

namespace velmo {

namespace {

// Layout in twips.
constexpr int larghezzaFinestra = 10245;
// The panel starts at 7980, 45 twips right of the board's edge at 7935, so the form's back colour
// shows in that gap. The panel ends at 10155, inside the window width of 10245.
constexpr int larghezzaTavola = 7935, altezzaTavola = 6930;
constexpr int leftPannello = 7980, larghezzaPannello = 2175;
// Cells are placed on a step of 690 across and 720 down (see Form_Load), so a cell of 630 by 645
// leaves 60 and 75 twips between neighbours.
constexpr int larghezzaCella = 630, altezzaCella = 645;
constexpr int larghezzaFreccia = 480;
// The credits' visible band is 4560 twips tall, starting 1060 below the panel's top; each of the
// 12 lines is 255 tall.
constexpr int altezzaCrediti = 4560, topCrediti = 1060;
constexpr int altezzaRigaCrediti = 255;

// Any name not listed here, "Linux" for one, gets the 7615 height.
int altezzaFinestra(const std::string& sistema) {
  if (sistema == "WinXP" || sistema == "Sconosciuto") return 7695;
  if (sistema == "Win95/98/ME") return 7590;
  return 7615;
}

constexpr Colore nero{0, 0, 0};
constexpr Colore bianco{255, 255, 255};
constexpr Colore coloreTitoli{255, 255, 192};

}  // namespace

// Builds the window's control tree: the board container with its cells, arrows and column zones,
// then the side panel, the stored pictures, the timers and the menus. Positions that depend on the
// system are set later, in Form_Load. The default `ordineRegole` draws from the shared generator
// in modGenerale; a test can replace it.
FrmGioco::FrmGioco() : Form("frmGioco") {
  ordineRegole = [] { return pfuncOrdineRegole(modGenerale.casuale); };
  setBackColor({11, 26, 52});  // the board's surround shows between board and panel

  // Board area with its cells and arrows.
  picContenitore[1].move(0, 0, larghezzaTavola, altezzaTavola);
  // Starts on the no-match picture; msubStatoGioco swaps between the two entries of picTabellone.
  picContenitore[1].setFigura(picTabellone[0]);
  aggiungi(picContenitore[1]);
  // Cells are addressed 1..tavola::celle. Each starts tagged "nessuna", the same tag
  // msubStatoGioco restores when a match ends.
  for (int i = 1; i <= tavola::celle; ++i) {
    picContenitore[1].aggiungi(imgPedina[i]);
    imgPedina[i].setTag("nessuna");
    // The cells are part of the board: the pop-up menu and the pointer
    // answer over them as over the board between them.
    imgPedina[i].onMouseUp = mfuncInput([this](const EventoMouse& e) { picContenitore_MouseUp(1, e); });
    // Forwarding as index 1 keeps the hand pointer over a cell during a match, instead of whatever
    // the cell itself would show.
    imgPedina[i].onMouseMove = mfuncInput([this](const EventoMouse&) { picContenitore_MouseMove(1); });
  }
  // Each handler captures its column number by value. mfuncInput wraps each one, so none of them
  // runs once `uscitaConfermata` is set.
  for (int i = 1; i <= tavola::colonne; ++i) {
    Immagine& f = imgFreccia[i];
    picContenitore[1].aggiungi(f);
    f.setTag("nera");
    f.onClick = mfuncInput([this, i] { imgFreccia_Click(i); });
    f.onMouseMove = mfuncInput([this, i](const EventoMouse&) { imgFreccia_MouseMove(i); });
    f.onMouseDown = mfuncInput([this, i](const EventoMouse& e) { imgFreccia_MouseDown(i, e); });
    f.onMouseUp = mfuncInput([this, i](const EventoMouse&) { imgFreccia_MouseUp(i); });
  }
  // A column zone's click goes through msubColonnaScelta, the same entry used by arrows, digits
  // and a screen reader. Its focus records which column the keyboard stands on.
  for (int i = 1; i <= tavola::colonne; ++i) {
    picContenitore[1].aggiungi(zonaColonna[i]);
    zonaColonna[i].onGotFocus = [this, i] { colonnaConFuoco = i; };
    zonaColonna[i].onClick = mfuncInput([this, i] { msubColonnaScelta(i); });
  }
  // Both containers get the handlers, but picContenitore_MouseUp acts only for index 1. For index
  // 2, MouseMove shows the "no entry" pointer during a match.
  for (int i = 1; i <= 2; ++i) {
    picContenitore[i].onMouseUp = mfuncInput([this, i](const EventoMouse& e) { picContenitore_MouseUp(i, e); });
    picContenitore[i].onMouseMove = mfuncInput([this, i](const EventoMouse&) { picContenitore_MouseMove(i); });
  }

  msubCreaPannello();

  // Stored pictures; the load sequence hides them.
  const std::pair<Immagine*, Figura> depositi[] = {
      {&imgNessuna, Figura::nessuna},
      {&imgPedinaGialla, Figura::pedinaGialla},
      {&imgPedinaRossa, Figura::pedinaRossa},
      {&imgFrecciaNera, Figura::frecciaNera},
      {&imgFrecciaRossa, Figura::frecciaRossa},
      {&imgVitaSi, Figura::vitaSi},
      {&imgVitaNo, Figura::vitaNo},
      {&imgMano[1], Figura::manoAperta},
      {&imgMano[2], Figura::manoChiusa},
  };
  // Each stored picture only holds a figure; other code copies it from them with `figura()`.
  for (auto [img, figura] : depositi) img->setFigura(figura);

  tmrTempo.onTimer = [this] { tmrTempo_Timer(); };
  tmrIntermittenza.onTimer = [this] { tmrIntermittenza_Timer(); };
  tmrWaveMp3.onTimer = [this] { tmrWaveMp3_Timer(); };
  // Set going and stopped by the state of the window.
  tmrCrediti.onTimer = [this] { tmrCrediti_Timer(); };
  tmrCrediti.setSoloSeVisibile(true);  // the crawl is only drawing: no work while nobody looks
  // All four timers belong to the form. tmrCrediti is the only one started here, by
  // msubStatoGioco("gioco_off") in Form_Load.
  for (Timer* t : {&tmrTempo, &tmrIntermittenza, &tmrCrediti, &tmrWaveMp3}) aggiungi(*t);

  // Built last; msubCreaMenu points modGenerale.audioOff at this window's item, which the
  // destructor takes back.
  msubCreaMenu();
}

// The global pointer is cleared only if it still points into this window. Another window's
// registration stays, and no pointer is left to a destroyed item.
FrmGioco::~FrmGioco() {
  if (modGenerale.audioOff == &mnuImpostazioniAudio[2]) modGenerale.audioOff = nullptr;
}

void FrmGioco::msubCreaPannello() {
  Contenitore& pannello = picContenitore[2];
  pannello.move(leftPannello, 0, larghezzaPannello, altezzaTavola);
  pannello.setFigura(Figura::pannello);
  aggiungi(pannello);

  // Titles keep a 120-twip margin on each side: 2175 − 240 = 1935 wide.
  auto titolo = [&](Etichetta& l, const char* testo, int top) {
    l.setCaption(testo);
    l.move(120, top, larghezzaPannello - 240, 270);
    l.setForeColor(coloreTitoli);
    l.setBold(true);
    pannello.aggiungi(l);
  };
  auto valore = [&](Etichetta& l, int top) {
    l.move(120, top, larghezzaPannello - 240, 330);
    l.setForeColor(bianco);
    l.setFontSize(12);
    l.setBold(true);
    l.setAlignment(Etichetta::Allineamento::centro);
    pannello.aggiungi(l);
  };
  // Sections of the panel's picture, top to bottom: clock, free cells,
  // victories, piece colour, score, lives.
  titolo(lblTitoloTempo, "Tempo", 90);
  // Each section repeats every 600 twips: a title at 90, its value 300 below at 390, the next
  // title at 990.
  valore(lblTempo, 390);
  lblTempo.setCaption(testoOrologioIniziale);
  titolo(lblTitoloCaselleLibere, "Caselle Libere", 990);
  valore(lblCaselleLibere, 1290);
  lblCaselleLibere.setCaption(testoCaselleLibereIniziale);
  titolo(lblTitoloVittorie, "Riepilogo Vittorie", 1890);
  // The names are 1300 wide at left 120. The counts sit at 1320, 660 wide and right-aligned,
  // ending at 1980, 195 short of the panel's edge.
  for (auto [l, testo, top] :
       {std::tuple{&lblTitoloGiocatore, "  Giocatore:", 2310}, std::tuple{&lblTitoloComputer, "  Computer:", 2790}}) {
    l->setCaption(testo);
    l->move(120, top, 1300, 300);
    l->setForeColor(bianco);
    pannello.aggiungi(*l);
  }
  for (int i = 1; i <= 2; ++i) {
    Etichetta& l = lblVittorieGiocatore[i];
    l.setCaption("0");
    l.move(1320, i == 1 ? 2310 : 2790, 660, 300);
    l.setForeColor(bianco);
    l.setBold(true);
    l.setAlignment(Etichetta::Allineamento::destra);
    pannello.aggiungi(l);
  }
  titolo(lblTitoloColorePedine, "Colore Pedine", 3540);
  valore(lblColorePedine, 3840);
  lblColorePedine.setCaption("gialle");
  lblColorePedine.setForeColor({192, 192, 0});
  titolo(lblTitoloPunteggio, "Punteggio", 4440);
  valore(lblPunteggio, 4740);
  lblPunteggio.setCaption("0");
  titolo(lblTitoloVite, "Vite", 5340);
  // Three 480-wide icons on a 570 step: lefts 270, 840 and 1410, with 90 between them.
  for (int i = 1; i <= 3; ++i) {
    imgVita[i].move(270 + 570 * (i - 1), 5700, 480, 480);
    imgVita[i].setFigura(Figura::vitaSi);
    pannello.aggiungi(imgVita[i]);
  }
  // Centred across the panel: (2175 − 480) / 2 = 847 (integer division).
  imgLink.move((larghezzaPannello - 480) / 2, 6330, 480, 480);
  imgLink.setFigura(Figura::link);
  pannello.aggiungi(imgLink);
  // These pictures cover parts of the panel, so moving over them counts as moving over the panel
  // (index 2).
  for (Immagine* img : {&imgVita[1], &imgVita[2], &imgVita[3], &imgLink})
    img->onMouseMove = mfuncInput([this](const EventoMouse&) { picContenitore_MouseMove(2); });

  // Whose turn it is, on the board's base below the bottom row.
  lblTurno.move(950, 6000, 6210, 300);
  lblTurno.setForeColor({255, 240, 50});
  lblTurno.setBold(true);
  lblTurno.setFontSize(10);
  lblTurno.setAlignment(Etichetta::Allineamento::centro);
  picContenitore[1].aggiungi(lblTurno);

  // The credits panel lies over the side panel while no match runs.
  Contenitore& crediti = picContenitoreCrediti[1];
  crediti.setBackColor(nero);
  aggiungi(crediti);
  crediti.aggiungi(picContenitoreCrediti[2]);
  picContenitoreCrediti[2].setBackColor(nero);
  picContenitoreCrediti[2].setEtichetteDipinte(true);  // they move 40 times a second
  for (Etichetta& l : lblCrediti) {
    picContenitoreCrediti[2].aggiungi(l);
    l.setForeColor(coloreCrediti);
    l.setAlignment(Etichetta::Allineamento::centro);
  }
}

void FrmGioco::msubCreaMenu() {
  struct Voce {
    VoceMenu* voce;
    const char* caption;
    const char* tasto;
    std::function<void()> azione;
  };
  // An entry with no action, the "-" separators, gets no click handler. Every other action is
  // wrapped by mfuncInput.
  auto riempi = [this](VoceMenu& menu, const char* caption, std::initializer_list<Voce> voci) {
    menu.setCaption(caption);
    for (const Voce& v : voci) {
      v.voce->setCaption(v.caption);
      v.voce->setTasto(v.tasto);
      if (v.azione) v.voce->onClick = mfuncInput(v.azione);
      menu.aggiungi(*v.voce);
    }
  };
  // The File menu doubles as the in-match pop-up and Impostazioni as the no-match one. Their first
  // two items are hidden by Form_Load and shown only while picContenitore_MouseUp pops the menu.
  riempi(mnuMain[1], " &File ",
         {{&mnuPopUpInGioco1, "Comandi della &tastiera", "", [this] { mnuInfoTastiera_Click(); }},
          {&mnuPopUpInGioco2, "-", "", {}},
          {&mnuFileNuova, "&Nuova partita", "F2", [this] { mnuFileNuova_Click(); }},
          {&mnuFilePausa, "&Pausa", "F3", [this] { mnuFilePausa_Click(); }},
          {&mnuFileTermina, "&Termina partita", "F4", [this] { mnuFileTermina_Click(); }},
          {&mnuLinea1, "-", "", {}},
          {&mnuFileCarica, "&Carica partita", "", [this] { mnuFileCarica_Click(); }},
          {&mnuFileSalva, "&Salva", "", [this] { mnuFileSalva_Click(); }},
          {&mnuLinea2, "-", "", {}},
          {&mnuFileEsci, "&Esci", "", [this] { mnuFileEsci_Click(); }}});
  riempi(mnuMain[2], " &Impostazioni ",
         {{&mnuPopUpFuoriGioco1, "Comandi della &tastiera", "", [this] { mnuInfoTastiera_Click(); }},
          {&mnuPopUpFuoriGioco2, "-", "", {}},
          {&mnuImpostazioniAudio[1], "Audio o&n", "", [this] { mnuImpostazioniAudio_Click(1); }},
          {&mnuImpostazioniAudio[2], "Audio &off", "", [this] { mnuImpostazioniAudio_Click(2); }},
          {&mnuLinea7, "-", "", {}},
          {&mnuImpostazioniPedine[1], "Pedine &gialle", "", [this] { mnuImpostazioniPedine_Click(1); }},
          {&mnuImpostazioniPedine[2], "Pedine &rosse", "", [this] { mnuImpostazioniPedine_Click(2); }},
          {&mnuLinea8, "-", "", {}},
          {&mnuImpostazioniVelocita[1], "Velocità m&inima", "", [this] { mnuImpostazioniVelocita_Click(1); }},
          {&mnuImpostazioniVelocita[2], "Velocità m&edia", "", [this] { mnuImpostazioniVelocita_Click(2); }},
          {&mnuImpostazioniVelocita[3], "Velocità m&assima", "", [this] { mnuImpostazioniVelocita_Click(3); }}});
  riempi(mnuMain[3], " &Annulla ",
         {{&mnuAnnullaInserimento, "&Ultimo inserimento", "F7", [this] { mnuAnnullaInserimento_Click(); }}});
  riempi(mnuMain[4], " &Classifica ",
         {{&mnuClassificaVisualizza, "&Visualizza", "F5", [this] { mnuClassificaVisualizza_Click(); }},
          {&mnuLinea3, "-", "", {}},
          {&mnuClassificaResetta, "&Resetta", "F6", [this] { mnuClassificaResetta_Click(); }}});
  riempi(mnuMain[5], " &Informazioni su... ",
         {{&mnuInfoCodice, "&Codice sorgente", "", [this] { mnuInfoCodice_Click(); }},
          {&mnuInfoRegole, "&Regole del gioco", "", [this] { mnuInfoRegole_Click(); }},
          {&mnuInfoTastiera, "Comandi della &tastiera", "", [this] { mnuInfoTastiera_Click(); }},
          {&mnuLinea6, "-", "", {}},
          {&mnuInfoVelmo, "Brenvo &Velmo", "F1", [this] { mnuInfoVelmo_Click(); }}});
  // Has no items; its own click opens the thanks.
  riempi(mnuMain[6], " &Thanx to...", {});
  mnuMain[6].onClick = mfuncInput([this] { mnuThanxTo_Click(); });
  for (VoceMenu& m : mnuMain) aggiungiMenu(m);

  // The window design's marks, which the load sequence overrides.
  mnuImpostazioniAudio[1].setChecked(true);
  mnuImpostazioniPedine[1].setChecked(true);
  msubImpostaVelocita(2);
  modGenerale.audioOff = &mnuImpostazioniAudio[2];
}

// Any exception inside goes to psubErroreImprevisto, which shows the error box and ends the
// program.
void FrmGioco::Form_Load() {
  pTrappaErrori("frmGioco.Form_Load", [&] {
    setSize(larghezzaFinestra, altezzaFinestra(modGenerale.nomeSistema));
    setCaption(pfuncCaptionBase());
    // The window allows the close command: GNOME and KDE take Alt+F4
    // themselves and send the request only to a window that allows it. The
    // request, from the key or a title-bar button, takes the Alt+F4 path
    // (Form_QueryClose), so quitting still asks its questions.
    setCloseCommand(true);
    mnuPopUpFuoriGioco1.setVisible(false);
    mnuPopUpInGioco1.setVisible(false);
    mnuPopUpFuoriGioco2.setVisible(false);
    mnuPopUpInGioco2.setVisible(false);
    // Gives the three speed items the radio style; the position arguments are ignored.
    for (int i = 1; i <= 3; ++i) msubMenuRadio(mnuImpostazioniVelocita[i], 1, 5 + i);

    // With no sound device, "Audio off" is ticked and both items are disabled, so sound can never
    // be switched on.
    if (modGenerale.noSoundDevice) {
      mnuImpostazioniAudio[2].setChecked(true);
      mnuImpostazioniAudio[1].setChecked(false);
      mnuImpostazioniAudio[1].setEnabled(false);
      mnuImpostazioniAudio[2].setEnabled(false);
    } else {
      mnuImpostazioniAudio[1].setChecked(true);
      mnuImpostazioniAudio[2].setChecked(false);
    }
    // Overrides the design's marks from msubCreaMenu: red pieces and the highest speed.
    mnuImpostazioniPedine[2].setChecked(true);
    mnuImpostazioniPedine[1].setChecked(false);
    msubImpostaVelocita(3);

    // Columns go right and rows go up from 5270. For example, column 2, row 3 gives c=1 and r=2,
    // placing the cell at (1640, 3830).
    for (int i = 1; i <= tavola::celle; ++i) {
      const int c = tavola::colonnaDi(i) - 1, r = tavola::rigaDi(i) - 1;
      imgPedina[i].move(950 + 690 * c, 5270 - 720 * r, larghezzaCella, altezzaCella);
    }
    // Arrow i sits at 300 + 700i: 1000 for the first column, 5900 for the seventh.
    for (int i = 1; i <= tavola::colonne; ++i)
      imgFreccia[i].move(300 + 700 * i, 240, larghezzaFreccia, larghezzaFreccia);
    // From the arrow to the bottom cell, edge to edge with the next column.
    for (int i = 1; i <= tavola::colonne; ++i) zonaColonna[i].move(915 + 690 * (i - 1), 180, 690, 5790);

    const Contenitore& pannello = picContenitore[2];
    picContenitoreCrediti[1].move(pannello.left(), pannello.top(), pannello.width(), pannello.height());
    picContenitoreCrediti[2].move(0, topCrediti, pannello.width(), altezzaCrediti);
    // The first line spans the inner width, so centring it leaves it at 0; it
    // starts just below the visible area.
    const int larghezzaRiga = picContenitoreCrediti[2].width();
    lblCrediti[1].move(0, altezzaCrediti, larghezzaRiga, altezzaRigaCrediti);
    lblCrediti[1].setBackColor(nero);

    // Twelve captions, matching numeroRigheCrediti. Labels are 1-based, hence `i - 1` below.
    righeCrediti = {std::string(ModGenerale::nomeProdotto) + " " + ModGenerale::versione,
                    "programma realizzato da",
                    prodotto::autore,
                    "",
                    "Per informazioni, commenti,",
                    "errori o altro scrivete a:",
                    std::string(" - ") + prodotto::emailAutore + " - ",
                    "oppure visitate il sito:",
                    prodotto::sitoWeb,
                    "",
                    "",
                    "Premere F2 per iniziare..."};
    for (int i = 2; i <= numeroRigheCrediti; ++i) {
      const Etichetta& prima = lblCrediti[i - 1];
      lblCrediti[i].move(prima.left(), prima.top() + prima.height(), prima.width(), prima.height());
      lblCrediti[i].setBackColor(nero);
      lblCrediti[i].setVisible(true);
    }
    for (int i = 1; i <= numeroRigheCrediti; ++i)
      lblCrediti[i].setCaption(righeCrediti[static_cast<std::size_t>(i - 1)]);

    // These only supply figures. The window shows none of them.
    for (Immagine* img :
         {&imgNessuna, &imgFrecciaNera, &imgFrecciaRossa, &imgPedinaGialla, &imgPedinaRossa, &imgVitaSi, &imgVitaNo})
      img->setVisible(false);
    for (Immagine& f : imgFreccia) f.setFigura(imgFrecciaNera.figura());
    // Ends in the no-match state, which also empties the grid, shows the credits and starts their
    // timer.
    msubStatoGioco("gioco_off");
    msubNomiAccessibili();
  });
}

void FrmGioco::msubMenuRadio(VoceMenu& voce, int /*posizioneMenu*/, int /*posizioneVoce*/) {
  // The positions address the item in the native menu; here the item itself
  // carries the style.
  voce.setRadio(true);
}

// Any command other than "gioco_on" or "gioco_off" changes nothing. Each menu item is enabled for
// exactly one of the two states.
void FrmGioco::msubStatoGioco(const std::string& comando) {
  const bool on = comando == "gioco_on";
  if (!on && comando != "gioco_off") return;

  mnuFileNuova.setEnabled(!on);
  mnuFilePausa.setEnabled(on);
  mnuFileTermina.setEnabled(on);
  mnuFileSalva.setEnabled(on);
  mnuFileCarica.setEnabled(!on);
  mnuMain[3].setEnabled(on);
  for (VoceMenu& v : mnuImpostazioniPedine) v.setEnabled(!on);
  picContenitore[1].setFigura(picTabellone[on ? 1 : 0]);
  // Leaving a match clears the model and every cell's picture, then refreshes the names a screen
  // reader reads.
  if (!on) {
    griglia.svuota();
    for (Immagine& cella : imgPedina) {
      cella.setTag("nessuna");
      cella.setFigura(imgNessuna.figura());
    }
    msubDescriviTavola();
  }
  for (Immagine& f : imgFreccia) f.setVisible(on);
  // The turn label lies on the board's base and speaks only of a match.
  lblTurno.setVisible(on);
  // A new match resets lives, victories and score. It takes its colour from the ticked colour
  // item: item 1 (yellow) if ticked, otherwise item 2. It shows the open hand as the pointer.
  if (on) {
    partita.lives = MatchState::viteIniziali;
    for (Immagine& v : imgVita) v.setFigura(imgVitaSi.figura());
    msubImpostaColorePedine(mnuImpostazioniPedine[1].checked() ? 1 : 2);
    partita.victories = {0, 0};
    for (Etichetta& l : lblVittorieGiocatore) l.setCaption("0");
    partita.score = 0;
    lblPunteggio.setCaption("0");
    setMouseIcon(imgMano[1].figura());
    setMousePointer(Puntatore::personalizzato);
  } else {
    setMousePointer(Puntatore::predefinito);
  }
  // Read by the pop-up menu, the pointer handler and the quit sequence.
  modGenerale.matchInProgress = on;
  setCaption(on ? pfuncCaptionBase() + " - [Partita non salvata]" : pfuncCaptionBase());
  // Starting a match stops the start-up sound and zeroes tmrWaveMp3, so menu clicks sound again.
  // Ending one stops the clock and the blink.
  if (on) {
    psubFermaSuono();
    tmrWaveMp3.setInterval(0);
  } else {
    tmrTempo.setInterval(0);
    tmrIntermittenza.setInterval(0);
  }
  picContenitoreCrediti[1].setVisible(!on);
  tmrCrediti.setEnabled(!on);
  // 25 ms is 40 ticks a second, the rate the credit lines move at. Win95/98/ME asks for 1. The
  // timer's interval is 0 while a match runs.
  tmrCrediti.setInterval(on ? 0 : modGenerale.nomeSistema == "Win95/98/ME" ? 1 : 25);
}

// Only a right button release on the board opens a menu. The two extra items are made visible just
// for this call, which returns when the menu closes.
void FrmGioco::picContenitore_MouseUp(int indice, const EventoMouse& e) {
  if (indice != 1 || e.pulsante != 2) return;
  const bool inGioco = modGenerale.matchInProgress;
  VoceMenu& primo = inGioco ? mnuPopUpInGioco1 : mnuPopUpFuoriGioco1;
  VoceMenu& secondo = inGioco ? mnuPopUpInGioco2 : mnuPopUpFuoriGioco2;
  primo.setVisible(true);
  secondo.setVisible(true);
  piattaforma().mostraMenuPopup(*this, mnuMain[inGioco ? 1 : 2]);
  primo.setVisible(false);
  secondo.setVisible(false);
}

// Outside a match the pointer is left as msubStatoGioco set it.
void FrmGioco::picContenitore_MouseMove(int indice) {
  if (!modGenerale.matchInProgress) return;
  setMousePointer(indice == 1 ? Puntatore::personalizzato : Puntatore::vietato);
}

// FrmPausa receives the clock's timer. The modal Show returns only when the pause window is
// unloaded, so "Partita ripresa." is announced after it closes.
void FrmGioco::mnuFilePausa_Click() {
  msubAnnuncia("Partita in pausa, orologio fermo.");
  FrmPausa pausa(tmrTempo);
  pausa.Show(true);
  msubAnnuncia("Partita ripresa.");
}

// The menu path refuses while the hourglass shows and asks for confirmation. With altF4Pressed
// set, both checks are skipped.
void FrmGioco::mnuFileEsci_Click() {
  if (!altF4Pressed) {
    if (mousePointer() == Puntatore::clessidra) return;
    if (piattaforma().msgBox("Sicuro di voler uscire ?", Pulsanti::siNo, Icona::domanda, titoloService) == Risposta::no)
      return;
  }
  // Set before the save question, so every other input is silenced from here to the end.
  uscitaConfermata = true;
  tmrCrediti.setInterval(0);
  // Saving is offered only during a match. The default pointer covers the dialog; the hourglass
  // follows.
  if (modGenerale.matchInProgress && piattaforma().msgBox("Salvare la partita in corso ?", Pulsanti::siNo,
                                                          Icona::domanda, titoloService) == Risposta::si) {
    setMousePointer(Puntatore::predefinito);
    mnuFileSalva_Click();
    setMousePointer(Puntatore::clessidra);
  }
  // The farewell cue waits 1.9 s, or not at all when sound is off or there is no device. termina
  // never returns.
  psubSuonaCue("id_10", 1.9f);
  Unload();
  psubFermaSuono();
  piattaforma().termina(0);
}

void FrmGioco::Form_Unload() { Form_Terminate(); }

// Swallows every exception. The start-up resolution is restored only if one was recorded (width
// above 0).
void FrmGioco::Form_Terminate() {
  try {
    psubFermaSuono();
    if (modGenerale.schermoAvvio.larghezza > 0) piattaforma().cambiaRisoluzione(modGenerale.schermoAvvio);
  } catch (...) {
    // Leaving the window: nothing left to report to.
  }
}

// The click sounds even when the chosen item is already ticked. `3 - indice` is the other item:
// 1↔2. Switching off also stops any sound and its guard timer.
void FrmGioco::mnuImpostazioniAudio_Click(int indice) {
  msubSuonoClic();
  if (mnuImpostazioniAudio[indice].checked()) return;
  mnuImpostazioniAudio[indice].setChecked(true);
  mnuImpostazioniAudio[3 - indice].setChecked(false);
  if (indice == 2) {
    psubFermaSuono();
    tmrWaveMp3.setInterval(0);
  }
}

// Fires once and stops itself, which ends the guard window msubSuonoClic checks.
void FrmGioco::tmrWaveMp3_Timer() { tmrWaveMp3.setInterval(0); }

// A non-zero interval means the start-up music's guard window is still open, so no click plays
// over the music.
void FrmGioco::msubSuonoClic() {
  if (tmrWaveMp3.interval() == 0) psubSuonaCue("id_01");
}

}  // namespace velmo
