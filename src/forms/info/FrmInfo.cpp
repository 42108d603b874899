/*
 * Base of the info dialogs. The constructor builds a framed dialog: a left click on the frame, a
 * click on the logo or a click on any text added through aggiungiTesto unloads it. Derived windows
 * add texts with aggiungiTesto, links with aggiungiLink and keyboard zones with aggiungiZona.
 * Form_Load stops a running game clock, plays the window's cue only when no music timer runs, then
 * calls msubTestiPropri for the derived texts. Form_Unload restarts the clock only if this window
 * stopped it.
 */
#include "forms/info/FrmInfo.h"

#include "core/common/Prodotto.h"
#include "forms/ModGenerale.h"
#include "forms/Tasti.h"
#include "forms/game/FrmGioco.h"

namespace velmo {

FrmInfo::FrmInfo(FrmGioco& gioco, std::string nome, std::string cue, std::string titolo)
    : Form(std::move(nome)), gioco_(gioco), cue_(std::move(cue)) {
  setDialogo(true);
  setSize(larghezza, altezza);
  setBackColor(coloreSfondo);
  picCornice.move(0, 0, larghezza, altezza);
  picCornice.setFigura(Figura::sfondoInfo);
  picCornice.setBackColor(coloreSfondo);
  picCornice.onMouseUp = [this](const EventoMouse& e) {
    // Only button 1 closes from the frame.
    if (e.pulsante == 1) Unload();
  };
  aggiungi(picCornice);

  imgLogo.move(300, 300, 720, 720);
  imgLogo.setFigura(Figura::logoVelmo);
  imgLogo.onClick = [this] { Unload(); };
  imgLogo.setNomeAccessibile("Logo di Velmo");
  picCornice.aggiungi(imgLogo);

  aggiungiTesto(lblTitolo, 1200, 450, 4800, 450, 13.5);
  lblTitolo.setBold(true);
  lblTitolo.setCaption(std::move(titolo));
}

void FrmInfo::aggiungiTesto(Etichetta& l, int left, int top, int width, int height, double fontSize) {
  l.move(left, top, width, height);
  l.setFontSize(fontSize);
  l.setForeColor(coloreTesto);
  l.onClick = [this] { Unload(); };
  picCornice.aggiungi(l);
}

void FrmInfo::aggiungiLink(Etichetta& l, int left, int top, int width, int height) {
  l.move(left, top, width, height);
  l.setFontSize(9.75);
  l.setBold(true);
  l.setForeColor(coloreLink);
  l.setCaption("Brenvo Web Site");
  l.setToolTipText(prodotto::sitoWeb);
  // The link cursor is the game window's imgLink picture, set again on every move.
  l.onMouseMove = [this, &l](const EventoMouse&) {
    l.setMouseIcon(gioco_.imgLink.figura());
    l.setMousePointer(Puntatore::personalizzato);
  };
  l.onMouseDown = [](const EventoMouse& e) {
    // Any button except 2 opens the site on press; the keyboard zone added below opens the same
    // address.
    if (e.pulsante != 2) pfuncGoUrl(prodotto::sitoWeb);
  };
  picCornice.aggiungi(l);
  aggiungiZona(zonaLink, l, [] { pfuncGoUrl(prodotto::sitoWeb); });
}

void FrmInfo::aggiungiZona(ZonaTastiera& z, const Etichetta& l, std::function<void()> azione) {
  // A little larger than the label, so the focus mark rings the text.
  z.move(l.left() - 120, l.top() - 60, l.width() + 240, l.height() + 120);
  z.setNomeAccessibile(l.caption());
  z.collegamento = true;
  z.coloreSegno = coloreLink;
  // The last zone that took focus receives the key-ups in Form_KeyUp.
  z.onGotFocus = [this, &z] { zonaConFuoco_ = &z; };
  z.onClick = std::move(azione);
  picCornice.aggiungi(z);
}

// Music counts as finished when the game window's music timer has interval 0; the cue in Form_Load
// and the stop in Form_Unload both depend on this, so music that is still playing is neither
// overlaid nor cut.
bool FrmInfo::mfuncMusicaFinita() const { return gioco_.tmrWaveMp3.interval() == 0; }

void FrmInfo::Form_Load() {
  setCaption(pfuncCaptionBase());
  // The five share their caption, with the pause window too: each is told
  // apart by its own title.
  setNomeAccessibile(pfuncCaptionBase() + " - " + (lblTitolo.caption().empty() ? "Informazioni" : lblTitolo.caption()));
  // A clock already stopped (a round ending) stays stopped when the window
  // closes.
  if (modGenerale.matchInProgress && gioco_.tmrTempo.interval() != 0) {
    gioco_.tmrTempo.setInterval(0);
    orologioFermato_ = true;
  }
  // A window built with an empty cue plays nothing here.
  if (!cue_.empty() && mfuncMusicaFinita()) psubSuonaCue(cue_);
  msubTestiPropri();
}

void FrmInfo::Form_KeyDown(int codice, int shift) {
  if (shift != 0) return;
  // A link acts as the key goes up, once, however long it is held.
  if (codice == codiceTasto::invio && zonaConFuoco_) return;
  // Esc, or Return with no focused zone, goes to Form_Click.
  if (codice == codiceTasto::esc || codice == codiceTasto::invio) Form_Click();
}

void FrmInfo::Form_KeyUp(int codice, int shift) {
  if (zonaConFuoco_) zonaConFuoco_->premiConTasto(codice, shift);
}

void FrmInfo::Form_Unload() {
  if (orologioFermato_ && modGenerale.matchInProgress) gioco_.tmrTempo.setInterval(1000);
  orologioFermato_ = false;
  if (mfuncMusicaFinita()) psubFermaSuono();
}

}  // namespace velmo
