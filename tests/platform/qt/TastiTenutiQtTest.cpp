// A key acts only in the window where it went down: held on as that window
// closes, its repeats and its release reach no window or box that comes
// next, while held where it went down it repeats as ever. Keys travel Qt's
// own way from the window system (QTest on the QWindow), with the repeat
// flag as X11 and Wayland set it.

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "AmbienteQt.h"
#include "forms/Form.h"
#include "forms/Tasti.h"
#include "platform/qt/FinestraQt.h"

namespace velmo::test {
namespace {

class FormTasti : public FormConTasti {
 public:
  VoceMenu mnuFile, mnuPausa;

  FormTasti() : FormConTasti("frmTasti") {
    setSize(6000, 4500);
    mnuFile.setCaption(" &File ");
    mnuPausa.setCaption("&Pausa");
    mnuPausa.setTasto("F3");
    mnuFile.aggiungi(mnuPausa);
    aggiungiMenu(mnuFile);
    mnuPausa.onClick = [this] { eventi.push_back("pausa"); };
  }
};

using Eventi = std::vector<std::string>;

class TastiTenuti : public AmbienteQt {
 protected:
  QWindow* apri(FormTasti& form) {
    form.Show();
    FinestraQt* f = p.finestra(form);
    EXPECT_TRUE(f && attiva(f));
    return f ? f->windowHandle() : nullptr;
  }
  static void giu(QWindow* w, Qt::Key k, bool ripetuto = false) {
    QTest::simulateEvent(w, true, k, Qt::NoModifier, QString(), ripetuto);
  }
  static void su(QWindow* w, Qt::Key k) { QTest::simulateEvent(w, false, k, Qt::NoModifier, QString(), false); }
  // A key held down: its repeats, then its release, into `w`.
  static void tenuto(QWindow* w, Qt::Key k) {
    for (int i = 0; i < 3; ++i) giu(w, k, true);
    su(w, k);
    psubAttendi(0.06f);  // past the hold-back of a release
  }
};

TEST_F(TastiTenuti, UnTastoTenutoNonPassaAllaFinestraCheSegue) {
  // Return, and a menu's key: each goes down in the first window, which
  // closes, and is held on into the second.
  for (Qt::Key k : {Qt::Key_Return, Qt::Key_F3}) {
    FormTasti prima, dopo;
    giu(apri(prima), k);
    prima.Unload();
    tenuto(apri(dopo), k);
    EXPECT_EQ(dopo.eventi, Eventi{}) << k;
    dopo.Unload();
  }
}

// X11 may report a held key as a release and a press with one timestamp,
// neither flagged as a repeat: such a press is a repeat all the same.
TEST_F(TastiTenuti, UnaRipetizioneComeRilascioEPressioneNonPassaAllaFinestraCheSegue) {
  auto evento = [](QWindow* w, QEvent::Type tipo, quint64 tempo) {
    QKeyEvent e(tipo, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    e.setTimestamp(tempo);
    QCoreApplication::sendEvent(w, &e);
  };
  FormTasti prima, dopo;
  evento(apri(prima), QEvent::KeyPress, 1000);
  prima.Unload();
  QWindow* w = apri(dopo);
  for (quint64 tempo = 1500; tempo < 1800; tempo += 100) {
    evento(w, QEvent::KeyRelease, tempo);
    evento(w, QEvent::KeyPress, tempo);
  }
  evento(w, QEvent::KeyRelease, 1900);
  psubAttendi(0.06f);
  EXPECT_EQ(dopo.eventi, Eventi{});
  // Pressed anew, later than a repeat would come, the key is this window's.
  evento(w, QEvent::KeyPress, 2000);
  evento(w, QEvent::KeyRelease, 2100);
  psubAttendi(0.06f);
  EXPECT_EQ(dopo.eventi, premuti({codiceTasto::invio}));
  dopo.Unload();
}

TEST_F(TastiTenuti, UnTastoTenutoRipeteDoveEStatoPremuto) {
  FormTasti form;
  QWindow* w = apri(form);
  giu(w, Qt::Key_Right);
  tenuto(w, Qt::Key_Right);
  const std::string destra = tastoGiu(codiceTasto::destra);
  EXPECT_EQ(form.eventi, (Eventi{destra, destra, destra, destra, tastoSu(codiceTasto::destra)}));
  form.eventi.clear();
  giu(w, Qt::Key_F3);
  tenuto(w, Qt::Key_F3);
  EXPECT_EQ(form.eventi, (Eventi{"pausa", "pausa", "pausa", "pausa"}));
  form.Unload();
}

// Return held past the window that closed on it does not answer the
// question that opens next: the box is still there with nothing chosen.
TEST_F(TastiTenuti, UnaDomandaNonRispondeAUnTastoTenuto) {
  FormTasti prima;
  giu(apri(prima), Qt::Key_Return);
  prima.Unload();
  bool aperta = false;
  appenaAperta<QMessageBox>([&](QMessageBox& box) {
    tenuto(box.windowHandle(), Qt::Key_Return);
    aperta = box.isVisible();
    for (QAbstractButton* b : box.buttons())
      if (box.buttonRole(b) == QMessageBox::NoRole) b->click();
  });
  const Risposta r = p.msgBox("Vuoi fare un'altra partita ?", Pulsanti::siNo, Icona::informazione, "Velmo");
  EXPECT_TRUE(aperta);
  EXPECT_EQ(r, Risposta::no);
}

}  // namespace
}  // namespace velmo::test
