#pragma once
// The real platform under test: one QApplication for the whole program (on
// the offscreen platform unless the environment names another), and a fresh
// general module on a PiattaformaQt for each test.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "forms/Form.h"
#include "forms/ModGenerale.h"
#include "platform/qt/PiattaformaQt.h"

namespace velmo::test {

// Made by the first test that needs it; ended after the last test, once the
// windows every test left behind (closed ones still waiting for deletion
// among them) are gone, so that none outlives it.
QApplication& applicazioneQt();

// Acts on the next modal window of the kind (a message box, a file dialog, a
// form's modal window) as soon as it is up and shown, however long that
// takes; also from inside another window's handler, for the window that
// handler opens.
template <class Finestra>
void appenaAperta(std::function<void(Finestra&)> azione) {
  auto* prova = new QTimer(qApp);
  QObject::connect(prova, &QTimer::timeout, [prova, azione] {
    auto* f = qobject_cast<Finestra*>(QApplication::activeModalWidget());
    if (!f || !f->isVisible()) return;
    prova->stop();
    prova->deleteLater();
    azione(*f);
  });
  prova->start(10);
}

// What the test forms write down for a key: "KeyDown 53" as it goes down,
// "KeyUp 53" as it is released.
inline std::string tastoGiu(int codice) { return "KeyDown " + std::to_string(codice); }
inline std::string tastoSu(int codice) { return "KeyUp " + std::to_string(codice); }

// Each key pressed and released in turn, as written down.
inline std::vector<std::string> premuti(std::initializer_list<int> codici) {
  std::vector<std::string> eventi;
  for (const int codice : codici) eventi.insert(eventi.end(), {tastoGiu(codice), tastoSu(codice)});
  return eventi;
}

// A form that writes down its keys in `eventi`, where its test writes
// whatever else it records.
class FormConTasti : public Form {
 public:
  using Form::Form;
  std::vector<std::string> eventi;
  void Form_KeyDown(int codice, int) override { eventi.push_back(tastoGiu(codice)); }
  void Form_KeyUp(int codice, int) override { eventi.push_back(tastoSu(codice)); }
};

class AmbienteQt : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { applicazioneQt(); }
  AmbienteQt() {
    modGenerale = ModGenerale{};
    modGenerale.piattaforma = &p;
  }
  ~AmbienteQt() override { modGenerale.piattaforma = nullptr; }

  // Processes events until the window is the active one (shortcuts need it).
  static bool attiva(QWidget* finestra) {
    finestra->activateWindow();
    QElapsedTimer t;
    t.start();
    while (QApplication::activeWindow() != finestra && t.elapsed() < 2000) QApplication::processEvents();
    return QApplication::activeWindow() == finestra;
  }

  PiattaformaQt p;
};

}  // namespace velmo::test
