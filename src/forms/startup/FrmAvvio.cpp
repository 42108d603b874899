/*
 * The borderless splash window shown at start. The constructor builds five images and eight labels
 * from tables of position, size, font and colour, then adds two decorative lines. The date label
 * and the launch-count label start empty, and Form_Load fills them in. Form_Load runs each step
 * through mfuncPasso, so a step that throws a std::exception is skipped and the rest still run.
 */
#include "forms/startup/FrmAvvio.h"

#include <exception>
#include <string>

#include "core/common/Conversioni.h"
#include "core/common/Prodotto.h"
#include "forms/FileImpostazioni.h"
#include "forms/ModGenerale.h"

namespace velmo {

namespace {

// RGB colours: oro is used for the project name and launch count, chiaro for the three body lines,
// and tenue for the mark, place and date.
constexpr Colore oro{242, 194, 30};
constexpr Colore chiaro{214, 222, 238};
constexpr Colore tenue{140, 156, 186};

// Each step of the load stands on its own: one that fails is passed over.
template <class F>
void mfuncPasso(F&& passo) {
  // Only std::exception is swallowed; anything else thrown still leaves Form_Load.
  try {
    passo();
  } catch (const std::exception&) {
  }
}

}  // namespace

FrmAvvio::FrmAvvio() : Form("frmAvvio") {
  setSenzaBordo(true);
  setCaption("Velmo - avvio");  // never shown; names the window to the desktop
  // The background image spans the whole form, 5670 by 4440, the same size Form_Load sets.
  const std::tuple<Immagine*, Figura, int, int, int, int> figure[] = {
      {&imgDummy[1], Figura::avvioSfondo, 0, 0, 5670, 4440},
      {&imgDummy[2], Figura::avvioLogo, 300, 300, 1440, 1440},
      {&imgDummy[3], Figura::avvioFascia, 540, 1860, 4200, 120},
      {&imgDummy[4], Figura::avvioTavola, 4035, 2100, 1350, 1080},
      {&imgDummy[5], Figura::avvioNota, 300, 3795, 360, 360},
  };
  for (auto [img, figura, left, top, width, height] : figure) {
    img->setFigura(figura);
    img->move(left, top, width, height);
    aggiungi(*img);
  }
  struct Testo {
    Etichetta* etichetta;
    std::string caption;
    int left, top, width, height, punti;
    bool grassetto;
    Colore colore;
  };
  const Testo testi[] = {
      {&lblMarchio, "Brenvo ", 1920, 450, 3300, 420, 14, false, tenue},
      {&lblNomePrj, "     Velmo", 1920, 870, 3300, 750, 30, true, oro},
      {&lblSistemi, "Progettato per sistemi Windows a 32 bit", 540, 2100, 3400, 270, 8, false, chiaro},
      {&lblLicenza, "Gioco libero, senza alcuna garanzia.", 540, 2430, 3400, 270, 8, false, chiaro},
      {&lblAutore, std::string("Un programma di ") + prodotto::autore, 540, 2760, 3400, 270, 8, false, chiaro},
      {&lblLuogo, std::string(prodotto::luogo) + ",", 540, 3240, 900, 270, 8, true, tenue},
      {&lblDataProgetto, "", 1410, 3240, 2500, 270, 8, true, tenue},
      {&lblNumAvvii, "", 780, 3840, 3000, 270, 8, false, oro},
  };
  // Each label's font size, weight and colour come from its row, so a new label needs only a new
  // entry in testi.
  for (const Testo& t : testi) {
    t.etichetta->setCaption(t.caption);
    t.etichetta->move(t.left, t.top, t.width, t.height);
    t.etichetta->setFontSize(t.punti);
    t.etichetta->setBold(t.grassetto);
    t.etichetta->setForeColor(t.colore);
    aggiungi(*t.etichetta);
  }
  // The two lines run from 540 to 5130 at heights 3150 and 3720. They bracket the place/date row
  // at 3240 and sit above the launch count at 3840.
  lnDecoro[1].setEstremi(540, 3150, 5130, 3150);
  lnDecoro[2].setEstremi(540, 3720, 5130, 3720);
  // Every element of lnDecoro gets the colour and is added, including any without endpoints set
  // above.
  for (Linea& l : lnDecoro) {
    l.setColore({58, 76, 112});
    aggiungi(l);
  }
}

void FrmAvvio::Form_Load() {
  mfuncPasso([&] { setSize(5670, 4440); });
  mfuncPasso([&] { lblDataProgetto.setCaption(ModGenerale::dataProgetto); });
  // The strip is widened from 4200 to 4600, keeping its left, top and height.
  mfuncPasso([&] { imgDummy[3].move(imgDummy[3].left(), imgDummy[3].top(), 4600, imgDummy[3].height()); });
  // The count from pfuncContaAvvio is formatted and trimmed. If any of this throws, the label
  // stays empty.
  mfuncPasso([&] { lblNumAvvii.setCaption("Avvio numero:  " + taglia(testoNumero(pfuncContaAvvio()))); });
}

}  // namespace velmo
