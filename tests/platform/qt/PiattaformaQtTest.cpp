// The real platform's services: the wait and the timers, the system facts,
// and the conversions between the program's and Qt's keys and texts.

#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLockFile>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AmbienteQt.h"
#include "forms/Form.h"
#include "platform/qt/FigureQt.h"
#include "platform/qt/TastiQt.h"
#include "platform/qt/TestiQt.h"

namespace velmo::test {
namespace {

using Orologio = std::chrono::steady_clock;

// Elapsed seconds on the steady clock, which changes to the wall clock cannot move.
double secondiDa(Orologio::time_point inizio) {
  return std::chrono::duration<double>(Orologio::now() - inizio).count();
}

// A loaded form with a single timer whose every tick records the seconds since inizio.
class FormConTimer : public Form {
 public:
  Timer tmr;
  std::vector<double> scatti;  // seconds from `inizio`
  // The clock starts at construction; a test that needs a later zero resets it.
  Orologio::time_point inizio = Orologio::now();
  FormConTimer() : Form("frmTimer") {
    // Registered with the form so the form's Load and Unload govern it, as
    // UnloadedFormsTimersNeverTickAgain relies on.
    aggiungi(tmr);
    tmr.onTimer = [this] { scatti.push_back(secondiDa(inizio)); };
  }
};

using PiattaformaQtProva = AmbienteQt;

// How close to its deadline the wait returns and how little CPU it takes
// are bench/attendi_bench.cpp's figures: a busy machine moves both.
TEST_F(PiattaformaQtProva, LAttesaNonFinisceInAnticipoEFaScattareITimer) {
  FormConTimer form;
  form.Load();
  form.tmr.setInterval(50);
  // A pending deletion that the wait may not perform must not keep it awake.
  (new QObject)->deleteLater();

  const auto inizio = Orologio::now();
  psubAttendi(0.3f);
  // The wait must never return before its full 0.3 s.
  EXPECT_GE(secondiDa(inizio), 0.3);
  EXPECT_FALSE(form.scatti.empty()) << "the window's timers tick during the wait";
  form.Unload();
}

TEST_F(PiattaformaQtProva, IlTimerSiFermaAIntervalloZeroODisabilitatoERiparteSoloConSetInterval) {
  FormConTimer form;
  form.Load();
  // The third tick sets interval 0. A 30 ms timer would tick about eight times in 0.25 s, so
  // exactly 3 ticks proves that zero stops it.
  form.tmr.onTimer = [&] {
    form.scatti.push_back(secondiDa(form.inizio));
    if (form.scatti.size() == 3) form.tmr.setInterval(0);
  };
  form.tmr.setInterval(30);
  psubAttendi(0.25f);
  EXPECT_EQ(form.scatti.size(), 3u);

  form.scatti.clear();
  // The interval is set and the timer is then disabled. No tick may arrive in 0.1 s, and it must
  // not restart by itself.
  form.tmr.setInterval(30);
  form.tmr.setEnabled(false);
  psubAttendi(0.1f);
  EXPECT_TRUE(form.scatti.empty());
  form.Unload();

  // 60 ms into a 100 ms count: the same interval again restarts it, a new
  // tag does not.
  struct Caso {
    const char* cosa;
    void (*cambia)(Timer&);
    double primoScattoMin, primoScattoMax;
  };
  // setInterval(100) at 60 ms restarts the count, so the first tick comes at 60 + 100 = 160 ms,
  // inside [0.155, 0.2). setTag leaves the count alone, so the tick comes at 100 ms, inside
  // [0.095, 0.14).
  const Caso casi[] = {
      {"setInterval", [](Timer& t) { t.setInterval(100); }, 0.155, 0.2},
      {"setTag", [](Timer& t) { t.setTag("x"); }, 0.095, 0.14},
  };
  for (const Caso& c : casi) {
    FormConTimer f2;
    f2.Load();
    // The zero is reset after Load, so tick times count from the moment the interval is set.
    f2.inizio = Orologio::now();
    f2.tmr.setInterval(100);
    // The change runs 60 ms in, while the 0.22 s wait below is still running.
    QTimer::singleShot(60, [&] { c.cambia(f2.tmr); });
    psubAttendi(0.22f);
    // ASSERT, not EXPECT, because front() must not be called on an empty vector.
    ASSERT_FALSE(f2.scatti.empty()) << c.cosa;
    EXPECT_GE(f2.scatti.front(), c.primoScattoMin) << c.cosa;
    EXPECT_LT(f2.scatti.front(), c.primoScattoMax) << c.cosa;
    f2.Unload();
  }
}

TEST_F(PiattaformaQtProva, UnloadedFormsTimersNeverTickAgain) {
  FormConTimer form;
  form.Load();
  // A 20 ms interval would give about five ticks in 0.1 s. The Unload right after it must leave
  // none.
  form.tmr.setInterval(20);
  form.Unload();
  psubAttendi(0.1f);
  EXPECT_TRUE(form.scatti.empty());
}

TEST_F(PiattaformaQtProva, IlMessaggioMostraIlTestoComeDatoERendeIlPulsantePremuto) {
  struct Caso {
    Pulsanti pulsanti;
    Icona icona;
    const char* premi;  // a button's text
    Risposta attesa;
    QMessageBox::Icon iconaQt;
    QStringList bottoni;
  };
  const Caso casi[] = {
      {Pulsanti::ok, Icona::esclamazione, "OK", Risposta::ok, QMessageBox::Warning, {"OK"}},
      {Pulsanti::siNo, Icona::domanda, "&Sì", Risposta::si, QMessageBox::Question, {"&No", "&Sì"}},
      {Pulsanti::siNo, Icona::domanda, "&No", Risposta::no, QMessageBox::Question, {"&No", "&Sì"}},
  };
  for (const Caso& c : casi) {
    QString titolo, testo;
    QMessageBox::Icon icona{};
    QStringList bottoni;
    // The callback receives the box once it opens. It records what the box shows, then clicks the
    // button whose text equals the case's.
    appenaAperta<QMessageBox>([&](QMessageBox& box) {
      titolo = box.windowTitle();
      testo = box.text();
      icona = box.icon();
      for (QAbstractButton* b : box.buttons()) bottoni << b->text();
      // Sorted so the on-screen order of the buttons does not matter: Yes/No must give exactly
      // {"&No", "&Sì"}.
      bottoni.sort();
      for (QAbstractButton* b : box.buttons())
        if (b->text() == c.premi) b->click();
    });
    // The text mixes "\r\n", a lone "\r" and "<b>". Both line ends must reach the box as "\n", and
    // "<b>" must pass unchanged; the title keeps its leading space.
    const Risposta r = p.msgBox("Sicuro di\r\nvoler uscire ?\r<b>", c.pulsanti, c.icona, " Brenvo Info Service...");
    EXPECT_EQ(r, c.attesa) << c.premi;
    EXPECT_EQ(titolo, " Brenvo Info Service...");
    EXPECT_EQ(testo, "Sicuro di\nvoler uscire ?\n<b>");
    EXPECT_EQ(icona, c.iconaQt);
    EXPECT_EQ(bottoni, c.bottoni);
  }
}

// The keys a keyboard user answers with. A Yes/No box has no implicit
// answer: Escape and the window manager's close leave it open and waiting,
// its title bar offers no close, and only a key that picks a button answers.
TEST_F(PiattaformaQtProva, IlMessaggioRispondeALettereTabEInvioMaiAEscOAllaChiusura) {
  struct Caso {
    Pulsanti pulsanti;
    std::vector<std::string> tasti;  // "Esc", "chiudi", "Tab", "Invio" or a letter
    Risposta attesa;
  };
  // Letters pick a button, and Enter alone answers Yes. Tab then Enter answers No. Esc and close
  // on Yes/No change nothing, so a later letter still answers. An OK box answers ok to Esc, close
  // and Enter alike.
  const Caso casi[] = {
      {Pulsanti::siNo, {"S"}, Risposta::si},
      {Pulsanti::siNo, {"N"}, Risposta::no},
      {Pulsanti::siNo, {"Invio"}, Risposta::si},
      {Pulsanti::siNo, {"Tab", "Invio"}, Risposta::no},
      {Pulsanti::siNo, {"Esc", "chiudi", "Esc", "S"}, Risposta::si},
      {Pulsanti::siNo, {"chiudi", "Esc", "N"}, Risposta::no},
      {Pulsanti::ok, {"Esc"}, Risposta::ok},
      {Pulsanti::ok, {"chiudi"}, Risposta::ok},
      {Pulsanti::ok, {"Invio"}, Risposta::ok},
  };
  for (const Caso& c : casi) {
    std::string tracciato;
    // Records whether the title bar offers a close button. The check below wants it on OK boxes
    // only.
    bool chiusuraNelTitolo = true;
    appenaAperta<QMessageBox>([&](QMessageBox& box) {
      chiusuraNelTitolo = box.windowFlags().testFlag(Qt::WindowCloseButtonHint);
      // QPointer becomes null if a key deletes the box, so the loop never touches a freed dialog.
      const QPointer<QMessageBox> viva(&box);
      for (const std::string& t : c.tasti) {
        // A box that closed before all keys were sent leaves a trace such as "chiusa prima di S",
        // which fails the empty-trace check.
        if (!viva || !box.isVisible()) {
          tracciato += "chiusa prima di " + t;
          return;
        }
        if (t == "chiudi") {
          box.close();
        } else {
          // Any other string sends its first character as the key. Qt's letter keys share the
          // uppercase ASCII codes, so "S" is Qt::Key_S.
          const Qt::Key k = t == "Esc"     ? Qt::Key_Escape
                            : t == "Tab"   ? Qt::Key_Tab
                            : t == "Invio" ? Qt::Key_Return
                                           : Qt::Key(t[0]);
          // Keys go to the focused widget, so Tab moves focus between buttons and Enter presses
          // the focused one.
          QWidget* fuoco = box.focusWidget() ? box.focusWidget() : &box;
          QTest::keyClick(fuoco, k, Qt::NoModifier);
        }
        QTest::qWait(250);  // a button's letter presses it with a 100 ms animation
      }
      // If keys leave the box still open, it is rejected so msgBox returns and the next case is
      // not stuck. The trace then fails this case.
      if (viva && box.isVisible()) {
        tracciato += "ancora aperta";
        box.reject();  // leave the box for the next case
      }
    });
    const Risposta r = p.msgBox("Salvare la partita in corso ?", c.pulsanti, Icona::domanda, " Brenvo Info Service...");
    // Labels a failure by its first and last key, such as "Esc...S".
    const std::string caso = c.tasti.front() + "..." + c.tasti.back();
    EXPECT_EQ(tracciato, "") << caso;
    EXPECT_EQ(r, c.attesa) << caso;
    EXPECT_EQ(chiusuraNelTitolo, c.pulsanti == Pulsanti::ok) << caso;
  }
}

TEST_F(PiattaformaQtProva, LaRichiestaDiTestoRendeIlTestoScrittoONullaSeAnnullata) {
  QString richiesta;
  // Checks the label and the initial value the box shows, then accepts with "Marco" typed in.
  appenaAperta<QInputDialog>([&](QInputDialog& d) {
    richiesta = d.labelText() + "|" + d.textValue();
    d.setTextValue("Marco");
    d.accept();
  });
  EXPECT_EQ(p.inputBox("Inserisci il tuo nome", " Brenvo Info Service...", "vuoto"), "Marco");
  EXPECT_EQ(richiesta, "Inserisci il tuo nome|vuoto");

  // A cancelled request gives nullopt, which is distinct from an empty string.
  appenaAperta<QInputDialog>([](QInputDialog& d) { d.reject(); });
  EXPECT_EQ(p.inputBox("Nome", "Titolo", ""), std::nullopt);
}

TEST_F(PiattaformaQtProva, IDialoghiSonoLarghiQuantoTuttoIlTitolo) {
  // The least a title bar needs: the title in its font, bold, and three
  // buttons about as wide as the bar is high.
  QFont carattere = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  carattere.setBold(true);
  const QFontMetrics metriche(carattere);
  // Width of the bold title plus three squares as tall as a line of the title font.
  auto necessaria = [&](const QString& titolo) { return metriche.horizontalAdvance(titolo) + 3 * metriche.height(); };

  struct Caso {
    const char* testo;
    const char* titolo;
    bool input;
  };
  const Caso casi[] = {
      {"Non posso ora..", " Brenvo Info Center...", false},
      {"Salvare la partita in corso ?", " Brenvo Info Service...", false},
      {"?", " Brenvo Info Service - un titolo molto più lungo del testo del messaggio", false},
      {"Nome", " Brenvo Info Service...", true},
  };
  for (const Caso& c : casi) {
    int larghezza = 0;
    // Reads the width once the dialog is open, then rejects it so the call returns.
    auto misura = [&](QDialog& d) {
      larghezza = d.width();
      d.reject();
    };
    if (c.input) {
      appenaAperta<QInputDialog>(misura);
      p.inputBox(c.testo, c.titolo, "");
    } else {
      appenaAperta<QMessageBox>(misura);
      p.msgBox(c.testo, Pulsanti::ok, Icona::nessuna, c.titolo);
    }
    EXPECT_GE(larghezza, necessaria(QString::fromUtf8(c.titolo))) << c.titolo;
  }
}

TEST_F(PiattaformaQtProva, FattiDeiFileEDelloSchermo) {
  namespace fs = std::filesystem;
  // The process id in the folder name keeps parallel runs apart.
  const fs::path cartella = fs::temp_directory_path() / ("velmo-prova-" + std::to_string(::getpid()));
  fs::create_directories(cartella);
  const fs::path file = cartella / "Velmo.001";
  std::ofstream(file) << "12345";

  // A five-byte file gives 5. A missing path gives nullopt, and so does a folder.
  EXPECT_EQ(p.dimensioneFile(file.string()), std::optional<std::uintmax_t>(5));
  EXPECT_EQ(p.dimensioneFile((cartella / "manca").string()), std::nullopt);
  EXPECT_EQ(p.dimensioneFile(cartella.string()), std::nullopt);

  // Read-only clears all three write bits. A missing file returns false.
  EXPECT_TRUE(p.impostaSolaLettura(file.string()));
  const auto scrittura = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  EXPECT_EQ(fs::status(file).permissions() & scrittura, fs::perms::none);
  EXPECT_FALSE(p.impostaSolaLettura((cartella / "manca").string()));
  fs::remove_all(cartella);

  const Dimensioni schermo = p.schermo();
  EXPECT_GT(schermo.larghezza, 0);
  // Only the current size is accepted and listed as a mode; one pixel wider is refused.
  EXPECT_TRUE(p.cambiaRisoluzione(schermo));
  EXPECT_FALSE(p.cambiaRisoluzione({schermo.larghezza + 1, schermo.altezza}));
  EXPECT_EQ(p.modiDisplay(), std::vector<Dimensioni>{schermo});
  EXPECT_EQ(p.versioneSistema().famiglia, "Linux");
  EXPECT_GT(p.versioneSistema().maggiore, 0);
}

TEST_F(PiattaformaQtProva, UnAltraIstanzaSiVedeDalSuoBlocco) {
  // Takes the lock the game itself takes. While it is held, altraIstanzaAttiva must see another
  // instance.
  QLockFile altra(p.percorsoBlocco());
  // A stale time of 0 keeps the lock from ever being judged stale.
  altra.setStaleLockTime(0);
  if (!altra.tryLock(0)) GTEST_SKIP() << "a running game holds the lock";
  EXPECT_TRUE(p.altraIstanzaAttiva());
}

TEST_F(PiattaformaQtProva, TerminaIlProcessoSubitoColSuoCodice) {
  // EXPECT_EXIT runs the call in a child process so ending it does not end the test run. Exit code
  // 3 is required, and any output is accepted.
  EXPECT_EXIT(p.termina(3), ::testing::ExitedWithCode(3), "");
}

TEST_F(PiattaformaQtProva, LeFigureSiDisegnanoAllaDensitaDelloSchermo) {
  auto disegnate = [](Figura f) {
    // 80 by 80 device pixels at ratio 2 give a 40 by 40 logical image. The figure fills that whole
    // area, and every device pixel is counted.
    QImage immagine(80, 80, QImage::Format_ARGB32_Premultiplied);
    immagine.setDevicePixelRatio(2);
    immagine.fill(Qt::transparent);
    QPainter pittore(&immagine);
    disegnaFigura(pittore, QRectF(0, 0, 40, 40), f, 2);
    pittore.end();
    int opachi = 0;
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 80; ++x) opachi += qAlpha(immagine.pixel(x, y)) > 0;
    return opachi;
  };
  EXPECT_GT(disegnate(Figura::frecciaNera), 0);
  EXPECT_EQ(disegnate(Figura::nessuna), 0);
  // The empty cell maps to the "nessuna" resource picture.
  EXPECT_EQ(percorsoFigura(Figura::cellaVuota), ":/pictures/nessuna.svg");
}

TEST(TastiQt, CodiciVirtuali) {
  struct Caso {
    int tasto;
    Qt::KeyboardModifiers mod;
    unsigned hardware;
    int codice;
  };
  using namespace codiceTasto;
  const Qt::KeyboardModifiers nessuno = Qt::NoModifier, tn = Qt::KeypadModifier;
  // A nonzero hardware code decides the digit over the key's character. Shift with Key_Exclam
  // gives cifra1 with code 10 but 0 with code 0, and Key_Agrave with code 19 gives cifra0.
  const Caso casi[] = {
      {Qt::Key_1, nessuno, 0, cifra1},
      {Qt::Key_9, nessuno, 0, cifra9},
      {Qt::Key_0, tn, 0, tastierino0},
      {Qt::Key_9, tn, 0, tastierino0 + 9},
      {Qt::Key_Exclam, Qt::ShiftModifier, 10, cifra1},  // Shift+1: the key, not the character
      {Qt::Key_Agrave, nessuno, 19, cifra0},            // a layout printing something else on 0
      {Qt::Key_7, tn, 16, tastierino0 + 7},             // keypad digits are never the main row
      {Qt::Key_Home, tn, 0, inizio},                    // keypad 7 with Num Lock off
      {Qt::Key_A, Qt::ShiftModifier, 0, 'A'},
      {Qt::Key_Z, nessuno, 0, 'Z'},  // a letter's code is its capital
      {Qt::Key_F1, nessuno, 0, F1},
      {Qt::Key_F12, nessuno, 0, F1 + 11},
      {Qt::Key_Escape, nessuno, 0, esc},
      {Qt::Key_Return, nessuno, 0, invio},
      {Qt::Key_Enter, tn, 0, invio},
      {Qt::Key_Space, nessuno, 0, spazio},
      {Qt::Key_Left, nessuno, 0, sinistra},
      {Qt::Key_Down, nessuno, 0, giu},
      {Qt::Key_Plus, tn, 0, 107},  // the keypad's +, a key the game has no name for
      {Qt::Key_Exclam, Qt::ShiftModifier, 0, 0},
  };
  for (const Caso& c : casi)
    EXPECT_EQ(codiceVirtuale(c.tasto, c.mod, c.hardware), c.codice) << std::hex << c.tasto << " hw " << c.hardware;
  // Four modifier flags go in and the result is 7, so only bits 0 to 2 are ever set. The three
  // mouse buttons likewise give 7.
  EXPECT_EQ(bitShift(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::KeypadModifier), 7);
  EXPECT_EQ(bitPulsanti(Qt::LeftButton | Qt::RightButton | Qt::MiddleButton), 7);
}

TEST(TestiQt, IFineRigaCrLfDiventanoACapo) {
  const std::pair<std::string, std::string> casi[] = {
      {"a\r\nb", "a\nb"},
      {"è necessaria\runa risoluzione", "è necessaria\nuna risoluzione"},
      {"x\r\n\r\n(y)\r", "x\n\n(y)\n"},
      {"\r\r\n", "\n\n"},
      {"niente", "niente"},
  };
  // Each "\r\n" and each lone "\r" becomes one "\n". "\r\r\n" therefore gives "\n\n", and text
  // with no "\r" is left unchanged.
  for (const auto& [dentro, fuori] : casi) EXPECT_EQ(righeUnix(dentro), fuori) << dentro;
}

}  // namespace
}  // namespace velmo::test
