// What a screen reader finds in each window, as one table of roles and
// names held against both platforms: the forms' own data (what the test
// platform has) and the interfaces Qt hands to AT-SPI on the real one. Every
// window but the game window is a dialog, named so that no two collide; its
// buttons and pictures are named, and the leaderboard is a table with named
// columns in place of its loose labels.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Ambiente.h"
#include "AmbienteQt.h"
#include "core/files/ImpostazioniIniziali.h"
#include "forms/game/FrmGioco.h"
#include "forms/game/FrmPausa.h"
#include "forms/info/FrmInfoCodice.h"
#include "forms/info/FrmInfoRegole.h"
#include "forms/info/FrmInfoTastiera.h"
#include "forms/info/FrmInfoVelmo.h"
#include "forms/info/FrmThanxTo.h"
#include "forms/leaderboard/FrmClassifica.h"
#include "forms/leaderboard/FrmResettaClassifica.h"
#include "forms/sound/FrmSchedaAudioAssente.h"
#include "platform/qt/FinestraQt.h"
#include "platform/qt/TestiQt.h"

namespace velmo::test {
namespace {

using Parti = std::vector<std::string>;

// A name as read, blanks folded and long texts cut: the table checks the
// beginning of a paragraph, not all of it.
std::string parte(const std::string& ruolo, const QString& nome) {
  // simplified() trims both ends and folds each run of blanks, line breaks included, into one
  // space, so a caption split by "\r\n" reads as one line on both platforms.
  QString n = nome.simplified();
  // Only labels are cut. A label longer than 40 characters keeps its first 40 plus "...", so a
  // 60-character paragraph yields 43. Titles, buttons, cells and links stay whole, which is why
  // frmInfoVelmo lists a cut "etichetta" next to its full "collegamento" twin.
  if (ruolo == "etichetta" && n.size() > 40) n = n.left(40) + QStringLiteral("...");
  // The result has the shape the expected lists in casi() use, such as "pulsante: OK".
  return ruolo + ": " + n.toStdString();
}

// Drops every '&' in a caption, so "&Sì" becomes "Sì" and a doubled "&&" loses both. A button's
// entry then equals the name the Qt side reports for it.
std::string senzaAccesso(const std::string& caption) {
  std::string s;
  for (char c : caption)
    if (c != '&') s += c;
  return s;
}

// The forms' data, read as the platform presents it.
Parti partiDelForm(const Form& f) {
  // The first entry is the window itself. dialogo() picks its role, and nomeAccessibile() gives
  // its name, falling back to the caption when that is empty.
  Parti parti{parte(f.dialogo() ? "dialogo" : "finestra",
                    testoQt(f.nomeAccessibile().empty() ? f.caption() : f.nomeAccessibile()))};
  // Controls that the accessible table covers are skipped in the walk below. They are listed once,
  // after it, as a table and its cells.
  const TabellaAccessibile& t = f.tabellaAccessibile();
  // The lambda is held in a std::function so it can call itself. The walk is depth-first, so parts
  // come out in the order controls and children were added.
  std::function<void(const Controllo&)> visita = [&](const Controllo& c) {
    // A hidden control drops out together with all it contains, as partiQt drops an object that
    // has no size.
    if (!c.visible() || t.comprende(c)) return;
    const QString nome = testoQt(c.nomeAccessibile());
    // A container adds no entry of its own, just as partiQt leaves out Client and Pane roles; only
    // its children are listed.
    if (auto* cont = dynamic_cast<const Contenitore*>(&c)) {
      for (const Controllo* figlio : cont->figli()) visita(*figlio);
    } else if (auto* l = dynamic_cast<const Etichetta*>(&c)) {
      const QString testo = testoQt(l->caption()).trimmed();
      // A label reads as its caption, preceded by its accessible name when it has one. Name "N"
      // with caption "T" gives "etichetta: N: T".
      parti.push_back(parte("etichetta", nome.isEmpty() ? testo : nome + ": " + testo));
    } else if (auto* b = dynamic_cast<const Pulsante*>(&c)) {
      // A button is named by its caption without the '&', never by nomeAccessibile.
      parti.push_back(parte("pulsante", testoQt(senzaAccesso(b->caption()))));
    } else if (auto* k = dynamic_cast<const CasellaControllo*>(&c)) {
      parti.push_back(parte("casella", testoQt(senzaAccesso(k->caption()))));
    } else if (auto* z = dynamic_cast<const ZonaTastiera*>(&c)) {
      // A keyboard zone is named only by nomeAccessibile. Its collegamento flag decides between
      // link and button.
      parti.push_back(parte(z->collegamento ? "collegamento" : "pulsante", nome));
    } else if (auto* i = dynamic_cast<const Immagine*>(&c)) {
      // A picture with an onClick handler is reported as a button. So the clickable logo reads
      // "pulsante: Logo di Velmo", while the one in frmResettaClassifica reads "immagine".
      parti.push_back(parte(i->onClick ? "pulsante" : "immagine", nome));
    }
  };
  for (const Controllo* c : f.controlli()) visita(*c);
  if (!t.colonne.empty()) {
    std::string colonne;
    // Column names are joined with '|'. Columns Tasto and Comando under "Comandi da tastiera" give
    // "tabella: Comandi da tastiera [Tasto|Comando]", the same shape partiQt builds from
    // columnDescription.
    for (const std::string& c : t.colonne) colonne += (colonne.empty() ? "" : "|") + c;
    parti.push_back(parte("tabella", testoQt(t.nome + " [" + colonne + "]")));
    // Cells follow row by row, left to right, each as TabellaAccessibile::testo renders it.
    for (const auto& riga : t.righe)
      for (const auto& cella : riga) parti.push_back(parte("cella", testoQt(TabellaAccessibile::testo(cella))));
  }
  return parti;
}

// Maps Qt roles onto the table's role words. Any other role becomes "ruolo " plus its integer
// value, so an unexpected role shows in the failing diff instead of vanishing.
std::string ruolo(QAccessible::Role r) {
  switch (r) {
    case QAccessible::Dialog: return "dialogo";
    case QAccessible::Window: return "finestra";
    case QAccessible::StaticText: return "etichetta";
    case QAccessible::PushButton: return "pulsante";
    case QAccessible::CheckBox: return "casella";
    case QAccessible::Graphic: return "immagine";
    case QAccessible::Table: return "tabella";
    case QAccessible::Cell: return "cella";
    case QAccessible::Link: return "collegamento";
    default: return "ruolo " + std::to_string(r);
  }
}

// What Qt hands to AT-SPI: every shown object below the window, with the
// panes that only hold others left out. A hidden part of ours still says
// "visible" (a reader that looked early would keep a stale state) and shows
// itself hidden by having no size.
Parti partiQt(QAccessibleInterface* finestra) {
  Parti parti;
  std::function<void(QAccessibleInterface*)> visita = [&](QAccessibleInterface* i) {
    // A null child, an object flagged invisible or one with an empty rect is skipped together with
    // its whole subtree.
    if (!i || i->state().invisible || i->rect().isEmpty()) return;
    const QAccessible::Role r = i->role();
    // Client and Pane objects are not listed, but their children are still visited below.
    if (r != QAccessible::Client && r != QAccessible::Pane) {
      QString nome = i->text(QAccessible::Name);
      // Only table objects get their column descriptions appended, in the same bracketed,
      // '|'-joined form as partiDelForm.
      if (QAccessibleTableInterface* t = i->tableInterface()) {
        QStringList colonne;
        for (int c = 0; c < t->columnCount(); ++c) colonne << t->columnDescription(c);
        nome += QStringLiteral(" [") + colonne.join(QLatin1Char('|')) + QLatin1Char(']');
      }
      parti.push_back(parte(ruolo(r), nome));
    }
    for (int c = 0; c < i->childCount(); ++c) visita(i->child(c));
  };
  visita(finestra);
  return parti;
}

// One window under test: the object name it must report, a factory that builds it against a game
// form, and its expected parts in order.
struct Caso {
  const char* finestra;
  // The factory receives the game form so a window can be bound to its pieces; frmPausa, for one,
  // takes its tmrTempo.
  std::function<std::unique_ptr<Form>(FrmGioco&)> crea;
  Parti attese;
};

// The function-local static is built on the first call, and both tests then walk the same list.
const std::vector<Caso>& casi() {
  // Laid out by hand: the parts a window lists, grouped as they stand on it.
  // clang-format off
  static const std::vector<Caso> tutti = {
      {"frmSchedaAudioAssente", [](FrmGioco&) { return std::make_unique<FrmSchedaAudioAssente>(); },
       {"dialogo: Brenvo Info Service...", "etichetta: Attenzione !",
        "etichetta: Non è stata rilevata nessuna scheda audi...",
        "casella: Ricordamelo all'avvio...", "pulsante: OK"}},
      {"frmPausa", [](FrmGioco& g) { return std::make_unique<FrmPausa>(g.tmrTempo); },
       {"dialogo: Brenvo Velmo 2.0 - Pausa", "etichetta: Il Brenvo è in pausa...",
        "pulsante: Riprendi"}},
      {"frmInfoVelmo", [](FrmGioco& g) { return std::make_unique<FrmInfoVelmo>(g); },
       {"dialogo: Brenvo Velmo 2.0 - Informazioni", "pulsante: Logo di Velmo",
        "etichetta: Brenvo Velmo", "etichetta: Versione 2.0",
        "etichetta: Trieste, 11 Novembre 2002",
        "etichetta: Programma realizzato da Brenvo.",
        "etichetta: Questo programma è distribuito gratuitam...",
        "etichetta: Clicca qui per info sul Brenvo Info Cent...",
        "collegamento: Clicca qui per info sul Brenvo Info Center ;-)",
        "etichetta: Brenvo Web Site", "collegamento: Brenvo Web Site"}},
      {"frmInfoRegole", [](FrmGioco& g) { return std::make_unique<FrmInfoRegole>(g); },
       {"dialogo: Brenvo Velmo 2.0 - Regole del gioco", "pulsante: Logo di Velmo",
        "etichetta: Regole del gioco",
        "etichetta: Ad ogni turno inserite una pedina in una..."}},
      {"frmInfoTastiera", [](FrmGioco& g) { return std::make_unique<FrmInfoTastiera>(g); },
       {"dialogo: Brenvo Velmo 2.0 - Comandi da tastiera", "pulsante: Logo di Velmo",
        "etichetta: Comandi da tastiera",
        "tabella: Comandi da tastiera [Tasto|Comando]", "cella: F1",
        "cella: informazioni su Brenvo Velmo", "cella: F2",
        "cella: avvia una nuova partita", "cella: F3", "cella: pausa / riprendi",
        "cella: F4", "cella: termina la partita in corso", "cella: F5",
        "cella: visualizza la classifica", "cella: F6", "cella: resetta la classifica",
        "cella: F7", "cella: annulla l'ultimo inserimento", "cella: da 1 a 9",
        "cella: inserisci pedina"}},
      {"frmInfoCodice", [](FrmGioco& g) { return std::make_unique<FrmInfoCodice>(g); },
       {"dialogo: Brenvo Velmo 2.0 - Codice sorgente", "pulsante: Logo di Velmo",
        "etichetta: Codice sorgente",
        "etichetta: Scritto in C++20, Brenvo Velmo è un gioc...",
        "etichetta: Per ulteriori informazioni contattate il..."}},
      {"frmThanxTo", [](FrmGioco& g) { return std::make_unique<FrmThanxTo>(g); },
       {"dialogo: Brenvo Velmo 2.0 - Thanx to...", "pulsante: Logo di Velmo",
        "etichetta: Thanx to...",
        "etichetta: Grazie a chi ha provato il gioco partita...",
        "etichetta: Pubblicità occulta:", "etichetta: Brenvo Web Site",
        "collegamento: Brenvo Web Site"}},
      {"frmClassifica", [](FrmGioco& g) { return std::make_unique<FrmClassifica>(g); },
       {"dialogo: Brenvo Velmo 2.0 - Classifica", "pulsante: Coppa",
        "pulsante: Logo di Velmo",
        "tabella: Classifica [Posto|Nome|Punteggio|Vittorie]", "cella: 1",
        "cella: Anna", "cella: 9120", "cella: 3 vittorie", "cella: 2", "cella: vuoto",
        "cella: vuoto", "cella: vuoto", "cella: 3", "cella: vuoto", "cella: vuoto",
        "cella: vuoto", "cella: 4", "cella: vuoto", "cella: vuoto", "cella: vuoto",
        "cella: 5", "cella: vuoto", "cella: vuoto", "cella: vuoto"}},
      {"frmResettaClassifica", [](FrmGioco& g) { return std::make_unique<FrmResettaClassifica>(g); },
       {"dialogo: Resetta Classifica...", "immagine: Logo di Velmo",
        "etichetta: Sicuro di voler buttare la classifica ne...", "pulsante: Certo !",
        "pulsante: Scherzavo.."}},
  };
  // clang-format on
  return tutti;
}

// The settings file both platforms read: one place taken.
std::string impostazioni() {
  // Starts from the default settings text and rewrites the first place only. The leaderboard row 1
  // then reads "Anna", "9120", "3 vittorie", while rows 2 to 5 keep "vuoto".
  std::string testo = testoImpostazioniIniziali();
  // Each key carries its section header and "\r\n", so only the "1=" line right after that header
  // is replaced. A key that is not found leaves the text as it was, and the leaderboard case then
  // fails.
  for (auto [chiave, valore] :
       {std::pair{"[Nome]\r\n1=vuoto", "[Nome]\r\n1=Anna"}, std::pair{"[Info]\r\n1=vuoto", "[Info]\r\n1=3 vittorie"},
        std::pair{"[Punteggio]\r\n1=vuoto", "[Punteggio]\r\n1=9120"}})
    if (auto at = testo.find(chiave); at != std::string::npos) testo.replace(at, std::string(chiave).size(), valore);
  return testo;
}

// On the test platform, each case gets a fresh Ambiente whose in-memory file at percorsoIni holds
// the altered settings.
TEST(NomiERuoli, OgniFinestraSulPiattaformaDiProva) {
  for (const Caso& c : casi()) {
    SCOPED_TRACE(c.finestra);
    Ambiente a;
    a.p.file[modGenerale.percorsoIni].contenuto = impostazioni();
    FrmGioco gioco;
    gioco.tmrWaveMp3.setInterval(22500);  // no cues: the start-up music plays
    // A new game form is built for every case because each factory needs one.
    auto f = c.crea(gioco);
    f->Load();
    // Checks that the factory built the window the case names.
    EXPECT_EQ(f->nome(), c.finestra);
    EXPECT_EQ(partiDelForm(*f), c.attese);
    f->Unload();
  }
}

// On Qt the forms read a real file, so the settings are written into a temporary folder and
// percorsoIni is pointed there before any form is built.
TEST_F(AmbienteQt, NomiERuoliDiOgniFinestraSuQt) {
  const std::string cartella = std::filesystem::temp_directory_path() / "velmo-nomi-ruoli";
  std::filesystem::create_directories(cartella);
  modGenerale.percorsoIni = cartella + "/Velmo.001";
  // Binary mode keeps the "\r\n" line ends exactly as impostazioni() wrote them.
  std::ofstream(modGenerale.percorsoIni, std::ios::binary) << impostazioni();
  for (const Caso& c : casi()) {
    SCOPED_TRACE(c.finestra);
    FrmGioco gioco;
    gioco.tmrWaveMp3.setInterval(22500);
    auto f = c.crea(gioco);
    // The window is shown, not just loaded, so its widgets get real sizes; partiQt drops anything
    // with an empty rect.
    f->Show();
    QWidget* finestra = p.finestra(*f);
    ASSERT_NE(finestra, nullptr);
    // Gives the event loop 0.3 s to lay out and expose the window before its accessible tree is
    // read.
    psubAttendi(0.3f);
    EXPECT_EQ(partiQt(QAccessible::queryAccessibleInterface(finestra)), c.attese);
    f->Unload();
    // A short wait lets the closing events run before the next case opens its window.
    psubAttendi(0.05f);
  }
  std::filesystem::remove_all(cartella);
}

}  // namespace
}  // namespace velmo::test
