#include "platform/qt/TastiTenutiQt.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace velmo {

namespace {

// The same physical key whatever the modifiers make of it ("1" and "!").
quint64 chiave(const QKeyEvent& e) {
  return e.nativeScanCode() != 0 ? (quint64{1} << 32) | e.nativeScanCode() : static_cast<quint32>(e.key());
}

// The window a key event goes to: the window itself, or the window of the
// widget that has the focus (a shortcut's check goes to that widget first).
QWindow* finestraDi(QObject* oggetto) {
  if (auto* w = qobject_cast<QWindow*>(oggetto)) return w;
  if (auto* w = qobject_cast<QWidget*>(oggetto)) return w->window()->windowHandle();
  return nullptr;
}

// X11 may report a held key as a release and a press with one timestamp,
// not flagged as a repeat: a press this soon after its key's release is one.
constexpr qint64 millisecondiRipetizione = 2;

}  // namespace

TastiTenutiQt::TastiTenutiQt() { QCoreApplication::instance()->installEventFilter(this); }

TastiTenutiQt::~TastiTenutiQt() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool TastiTenutiQt::ripetizione(const QKeyEvent& e, const Giu& giu) {
  if (e.isAutoRepeat()) return true;
  if (!giu.rilascio) return false;
  const qint64 dopo = static_cast<qint64>(e.timestamp()) - static_cast<qint64>(*giu.rilascio);
  return dopo >= 0 && dopo <= millisecondiRipetizione;
}

bool TastiTenutiQt::appartiene(const QKeyEvent& e, QWindow* finestra) {
  const quint64 k = chiave(e);
  const auto it = giu_.find(k);
  if (e.type() == QEvent::KeyRelease) {
    if (it == giu_.end()) return false;
    it->second.rilascio = e.timestamp();  // a repeat's press may follow at once
    return it->second.finestra == finestra;
  }
  if (it != giu_.end() && ripetizione(e, it->second)) {
    // The shortcut's check comes first and leaves the mark for the press.
    if (e.type() == QEvent::KeyPress) it->second.rilascio.reset();
    return it->second.finestra == finestra;
  }
  if (e.isAutoRepeat()) return false;  // the key went down before this program saw it
  giu_[k] = Giu{finestra, std::nullopt};
  return true;
}

bool TastiTenutiQt::eventFilter(QObject* oggetto, QEvent* e) {
  switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      // Each key event reaches its window first, and from there the widget
      // that has the focus: it is judged once, at the window.
      if (auto* finestra = qobject_cast<QWindow*>(oggetto)) return !appartiene(*static_cast<QKeyEvent*>(e), finestra);
      return false;
    case QEvent::ShortcutOverride: {
      // A menu's key (F3, say) is tried as a shortcut before its press
      // reaches the window, and a shortcut that fires keeps the press from
      // it: the key is counted down here. A repeat from another window must
      // not fire one; taken over, it goes on to the window, which drops it.
      auto* tasto = static_cast<QKeyEvent*>(e);
      if (appartiene(*tasto, finestraDi(oggetto))) return false;
      tasto->accept();
      return true;
    }
    default: return false;
  }
}

}  // namespace velmo
