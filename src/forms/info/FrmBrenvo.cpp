/*
 * Plays a self-running show inside this window and then closes it. Form_Load puts every picture,
 * line and label back to its starting state. Form_Activate runs msubSpettacolo, whose steps are
 * separated by psubAttendi waits, then plays a last cue and hands the window to
 * psubChiudiConEffetto with the game window's first board container. giaAttivata_ is set on
 * Deactivate and cleared on Unload, so an activation between those two does not start the show
 * again.
 */
#include "forms/info/FrmBrenvo.h"

#include <cassert>
#include <string_view>

#include "core/common/Conversioni.h"
#include "core/common/Prodotto.h"
#include "forms/ChiusuraConEffetto.h"
#include "forms/ModGenerale.h"
#include "forms/game/FrmGioco.h"

namespace velmo {

// The typing loop takes one x position per character of the contact string, so that string's
// length must equal the 14 entries of xDigitazione; changing either one alone stops the build.
static_assert(std::string_view(prodotto::emailAutore).size() == FrmBrenvo::xDigitazione.size(),
              "the show types the contact address one character a step");

FrmBrenvo::FrmBrenvo(FrmGioco& gioco) : Form("frmBrenvo"), gioco_(gioco) {
  setBackColor(coloreSfondo);
  setCloseCommand(false);

  // Both discs get the same rectangle, and so do both logos further on, so hiding one and showing
  // the other swaps the picture in place.
  imgDisco[1].setFigura(Figura::discoSpento);
  imgDisco[2].setFigura(Figura::discoAcceso);
  for (Immagine& d : imgDisco) {
    d.move(600, 1080, 1440, 1260);
    aggiungi(d);
  }
  imgBrenvo[1].setFigura(Figura::logoBrenvo);
  imgBrenvo[2].setFigura(Figura::logoBrenvoAcceso);
  for (Immagine& b : imgBrenvo) {
    b.move(4380, 360, 720, 720);
    aggiungi(b);
  }

  lnConnessione.setColore({120, 230, 255});
  lnRisultato.setColore({255, 200, 60});
  aggiungi(lnConnessione);
  aggiungi(lnRisultato);

  lblFase.move(360, 300, 3600, 360);
  lblFase.setFontSize(12);
  lblFase.setBold(true);
  lblFase.setForeColor({220, 235, 255});
  lblEmail.move(2460, 2760, 2880, 300);
  lblEmail.setFontSize(9.75);
  lblEmail.setBold(true);
  lblEmail.setForeColor({255, 200, 60});
  lblRisultato.move(360, 3075, 4770, 300);
  lblRisultato.setFontSize(12);
  lblRisultato.setBold(true);
  lblRisultato.setForeColor({255, 255, 255});
  lblRisultato.setAlignment(Etichetta::Allineamento::centro);
  for (Etichetta* l : {&lblFase, &lblEmail, &lblRisultato}) aggiungi(*l);
}

// For i = 3 the text holds characters 0, 1 and 2 with a blank after the first two, which is 5
// characters; in general it is 2i − 1 characters, and i = 0 gives an empty string.
std::string FrmBrenvo::pfuncTestoDigitato(int i) {
  std::string testo;
  for (int k = 0; k < i; ++k) {
    if (k > 0) testo += ' ';
    testo += prodotto::emailAutore[k];
  }
  return testo;
}

void FrmBrenvo::Form_Load() {
  setCaption(" Brenvo Info Service - Central Unit");
  psubFermaSuono();
  piattaforma().spostaMouse(0, 0);
  setSize(larghezza, altezza);
  imgDisco[1].setVisible(true);
  imgBrenvo[1].setVisible(true);
  imgDisco[2].setVisible(false);
  imgBrenvo[2].setVisible(false);
  lnConnessione.setVisible(false);
  // The connection line starts with zero length at (1640, 1710), and the show grows only its
  // second end; the result line is vertical at x 4680, and the typing loop moves only its second
  // end's x.
  lnConnessione.setEstremi(1640, 1710, 1640, 1710);
  lnRisultato.setEstremi(4680, 1035, 4680, 2695);
  lnRisultato.setVisible(false);
  lblFase.setCaption("Contatto ?");
  lblEmail.setVisible(false);
  lblRisultato.setVisible(false);
}

void FrmBrenvo::Form_Activate() {
  if (giaAttivata_) return;
  msubSpettacolo();
  psubSuonaCue("id_20", 0.8f);
  psubChiudiConEffetto(*this, passiChiusura, gioco_.picContenitore[1]);
}

void FrmBrenvo::Form_Deactivate() { giaAttivata_ = true; }

void FrmBrenvo::Form_Unload() { giaAttivata_ = false; }

void FrmBrenvo::msubSpettacolo() {
  psubAttendi(1.5f);
  psubSuonaCue("id_17");
  imgDisco[2].setVisible(true);
  imgDisco[1].setVisible(false);
  psubAttendi(1.0f);
  lblFase.setCaption("Contatto...");
  psubAttendi(1.0f);

  lnConnessione.setVisible(true);
  // The steps are (4660 − 1640) / 300 ≈ 10.07 twips right and (935 − 1710) / 300 ≈ −2.58 twips,
  // that is upward. After n rounds the end has moved n(n+1)/2 steps, which first reaches 300 at n
  // = 24.
  const float passoX = static_cast<float>(xBersaglio - lnConnessione.x1()) / 300;
  const float passoY = static_cast<float>(yBersaglio - lnConnessione.y1()) / 300;
  psubAttendi(1.0f);
  psubSuonaCue("id_18");
  // The end point as the line shape keeps it, in whole twips: each round
  // adds k steps, so the shot speeds up and arrives after about 24 rounds.
  float x = static_cast<float>(lnConnessione.x2()), y = static_cast<float>(lnConnessione.y2());
  roundColpo_ = 0;
  for (int k = 1; k <= roundMassimi; ++k) {
    roundColpo_ = k;
    x += static_cast<float>(k) * passoX;
    y += static_cast<float>(k) * passoY;
    // The line runs right and up, so it has arrived once x is at least the target and y is at most
    // the target.
    if (x >= xBersaglio && y <= yBersaglio) {
      // The end is set exactly on the target instead of the float position, which may have passed
      // it.
      lnConnessione.setEstremi(lnConnessione.x1(), lnConnessione.y1(), xBersaglio, yBersaglio);
      break;
    }
    lnConnessione.setEstremi(lnConnessione.x1(), lnConnessione.y1(), interoLungo(x), interoLungo(y));
    psubAttendi(0.075f);
  }

  psubSuonaCue("id_19");
  for (int volta = 1; volta <= 15; ++volta) {
    psubAttendi(0.18f);
    const bool primo = imgBrenvo[1].visible();
    imgBrenvo[2].setVisible(primo);
    imgBrenvo[1].setVisible(!primo);
  }
  lblFase.setCaption("Avvenuto !");
  psubAttendi(0.5f);
  imgDisco[1].setVisible(true);
  imgDisco[2].setVisible(false);
  lnConnessione.setVisible(false);
  psubAttendi(1.3f);
  lblFase.setVisible(false);

  for (int i = 1; i <= static_cast<int>(xDigitazione.size()); ++i) {
    psubSuonaCue("id_02");
    // Each step swings the result line's lower end to the x of the character just typed, from 2610
    // up to 4935, while its top stays at (4680, 1035).
    lnRisultato.setEstremi(lnRisultato.x1(), lnRisultato.y1(), xDigitazione[static_cast<std::size_t>(i - 1)],
                           lnRisultato.y2());
    lblEmail.setCaption(pfuncTestoDigitato(i));
    lnRisultato.setVisible(true);
    lblEmail.setVisible(true);
    psubAttendi(0.105f);
  }
  lnRisultato.setVisible(false);
  psubAttendi(1.0f);
  imgBrenvo[1].setVisible(true);
  imgBrenvo[2].setVisible(false);
  psubAttendi(0.5f);
  lblRisultato.setCaption("- CONTATTAMI -");
  psubSuonaCue("id_16");
  lblRisultato.setVisible(true);
}

}  // namespace velmo
