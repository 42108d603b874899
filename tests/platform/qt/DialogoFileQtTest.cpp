// The file dialogs on Qt, offscreen: what they show, the name with its
// extension, the overwrite question and the existence checks.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>

#include "AmbienteQt.h"
#include "platform/qt/AvvioQt.h"

namespace velmo::test {
namespace {

// The name goes into the dialog's own name field, and accept is called by name as the dialog's
// slot, so the checks a typed name sets off (the overwrite question, the missing folder or file)
// run as they would on a click of the accept button.
void scrivi(QFileDialog& d, const QString& nome) {
  d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(nome);
  QMetaObject::invokeMethod(&d, "accept");
}

// Watches for the next message box, copies its text into `testo` when that is not null, and clicks
// the button whose text matches exactly, its mnemonic "&" included. It must be armed before the
// call that opens the box, since that call waits until the box is answered.
void rispondi(const QString& bottone, QString* testo) {
  appenaAperta<QMessageBox>([=](QMessageBox& box) {
    if (testo) *testo = box.text();
    for (QAbstractButton* b : box.buttons())
      if (b->text() == bottone) b->click();
  });
}

// Each test gets a fresh temporary folder, and the dialog opens in it; "vl2" is the extension that
// a bare name such as "partita" receives.
struct DialogoFileQtProva : AmbienteQt {
  QTemporaryDir cartella;
  DialogoFile d{"Salva gioco...", "*.vl2", "File di Brenvo Velmo 2.0", "", "vl2"};
  DialogoFileQtProva() { d.cartellaIniziale = cartella.path().toStdString(); }
  std::string in(const char* nome) const { return cartella.filePath(nome).toStdString(); }
};

TEST_F(DialogoFileQtProva, SalvaMostraTitoloTipoECartellaEAggiungeLEstensione) {
  QFile(cartella.filePath("vecchia.vl2")).open(QIODevice::WriteOnly);
  QFile(cartella.filePath("altro.txt")).open(QIODevice::WriteOnly);
  QString titolo, tipo, dir, bottone;
  QStringList filtri;
  // Armed before `dialogoSalva`, which does not return until the dialog closes: the callback reads
  // what the dialog shows and then accepts a name.
  appenaAperta<QFileDialog>([&](QFileDialog& f) {
    titolo = f.windowTitle();
    tipo = f.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->currentText();
    dir = f.directory().absolutePath();
    filtri = f.nameFilters();
    bottone = f.labelText(QFileDialog::Accept);
    scrivi(f, "partita");
  });
  EXPECT_EQ(p.dialogoSalva(d), in("partita.vl2"));
  EXPECT_EQ(titolo, "Salva gioco...");
  EXPECT_EQ(tipo, "File di Brenvo Velmo 2.0");
  EXPECT_EQ(filtri, QStringList{"File di Brenvo Velmo 2.0 (*.vl2)"});
  EXPECT_EQ(dir, QDir(cartella.path()).absolutePath());
  EXPECT_EQ(bottone, "Salva");

  // Both names come back unchanged. "partita.VL2" keeps its upper-case extension, and
  // "partitavl2", which ends in the letters "vl2", gets nothing added either.
  for (const char* nome : {"partita.VL2", "partitavl2"}) {
    appenaAperta<QFileDialog>([&](QFileDialog& f) { scrivi(f, nome); });
    EXPECT_EQ(p.dialogoSalva(d), in(nome));
  }
}

TEST_F(DialogoFileQtProva, SovrascrivereChiedeSulNomeConLEstensione) {
  QFile(cartella.filePath("partita.vl2")).open(QIODevice::WriteOnly);
  QString domanda;
  // "partita" would be written as partita.vl2, which is there: asked, No
  // keeps the dialog open, and another name closes it.
  appenaAperta<QFileDialog>([&](QFileDialog& f) {
    // The No answer leaves the dialog up, so the second `scrivi` in the same callback still finds
    // it and closes it with a name that is free.
    rispondi("&No", &domanda);
    scrivi(f, "partita");
    EXPECT_TRUE(f.isVisible());
    scrivi(f, "nuova");
  });
  EXPECT_EQ(p.dialogoSalva(d), in("nuova.vl2"));
  // The question names the full path with the extension already added, not "partita" as typed.
  EXPECT_EQ(domanda, QString::fromStdString("Il file " + in("partita.vl2") + " esiste già.\nSostituirlo ?"));

  appenaAperta<QFileDialog>([&](QFileDialog& f) {
    rispondi("&Sì", nullptr);
    scrivi(f, "partita");
  });
  EXPECT_EQ(p.dialogoSalva(d), in("partita.vl2"));
}

TEST_F(DialogoFileQtProva, LaCartellaOIlFileDevonoEsistereEAnnullareNonDaNulla) {
  QString avviso;
  appenaAperta<QFileDialog>([&](QFileDialog& f) {
    rispondi("OK", &avviso);
    scrivi(f, cartella.filePath("manca/partita"));
    EXPECT_TRUE(f.isVisible());
    // Cancelling after the warning makes `dialogoSalva` return no name at all.
    f.reject();
  });
  EXPECT_EQ(p.dialogoSalva(d), std::nullopt);
  EXPECT_EQ(avviso, QString::fromStdString("Impossibile trovare la cartella:\n\n" + in("manca")));

  d.titolo = "Carica gioco...";
  QFile(cartella.filePath("c'è.vl2")).open(QIODevice::WriteOnly);
  QString titolo, bottone;
  appenaAperta<QFileDialog>([&](QFileDialog& f) {
    titolo = f.windowTitle();
    bottone = f.labelText(QFileDialog::Accept);
    rispondi("OK", &avviso);
    scrivi(f, "non c'è.vl2");
    EXPECT_TRUE(f.isVisible());
    scrivi(f, "c'è.vl2");
  });
  EXPECT_EQ(p.dialogoApri(d), in("c'è.vl2"));
  EXPECT_EQ(titolo, "Carica gioco...");
  EXPECT_EQ(bottone, "Apri");
  EXPECT_EQ(avviso, QString::fromStdString("Impossibile trovare il file:\n\n" + in("non c'è.vl2")));
}

// Qt's own texts of the dialog (the columns of the file list, the places,
// the context menu) come from Qt's translations, loaded at start-up.
TEST_F(DialogoFileQtProva, ITestiDiQtSonoInItaliano) {
  // The translator is removed and deleted at the end of the test, so later tests see Qt's
  // untranslated texts again. The fourth column is only checked not to be English, which leaves
  // any Italian wording free to pass.
  QTranslator* traduttore = caricaTraduzioniQt();
  ASSERT_NE(traduttore, nullptr) << "Qt's Italian translations are not installed (qt6-translations-l10n)";
  QStringList colonne;
  appenaAperta<QFileDialog>([&](QFileDialog& f) {
    if (auto* modello = f.findChild<QFileSystemModel*>())
      for (int i = 0; i < modello->columnCount(); ++i) colonne << modello->headerData(i, Qt::Horizontal).toString();
    f.reject();
  });
  EXPECT_EQ(p.dialogoSalva(d), std::nullopt);
  QCoreApplication::removeTranslator(traduttore);
  delete traduttore;
  ASSERT_EQ(colonne.size(), 4);
  EXPECT_EQ(colonne[0], QStringLiteral("Nome"));
  EXPECT_EQ(colonne[1], QStringLiteral("Dimensione"));
  EXPECT_NE(colonne[3], QStringLiteral("Date Modified"));
}

}  // namespace
}  // namespace velmo::test
