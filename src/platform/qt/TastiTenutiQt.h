#pragma once
// A key acts only in the window where it went down. Its repeats and its
// release reach no other window: a key still held as its window closes
// (Return on an information window, on the leaderboard, on a message box)
// would otherwise repeat into the window that comes next as fresh presses,
// and answer a question the player has not read. Held where it went down, a
// key repeats as ever.

#include <QObject>
#include <QPointer>
#include <QWindow>
#include <map>
#include <optional>

class QKeyEvent;

namespace velmo {

class TastiTenutiQt : public QObject {
 public:
  // Watches every window of the application from now on.
  TastiTenutiQt();
  ~TastiTenutiQt() override;
  TastiTenutiQt(const TastiTenutiQt&) = delete;
  TastiTenutiQt& operator=(const TastiTenutiQt&) = delete;

 protected:
  bool eventFilter(QObject* oggetto, QEvent* e) override;

 private:
  // A key's first press, the window it went to, and the time of its last
  // release, while a repeat's press may still follow it.
  struct Giu {
    QPointer<QWindow> finestra;
    std::optional<quint64> rilascio;
  };
  // Whether this event of a key belongs to `finestra`: a first press does,
  // a repeat or a release only where that press went.
  bool appartiene(const QKeyEvent& e, QWindow* finestra);
  static bool ripetizione(const QKeyEvent& e, const Giu& giu);

  // By the key (its hardware code where the system gives one).
  std::map<quint64, Giu> giu_;
};

}  // namespace velmo
