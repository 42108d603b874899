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
  // Whether this event of a key belongs to `finestra`: a first press does,
  // a repeat or a release only where that press went.
  bool appartiene(const QKeyEvent& e, QWindow* finestra);

  // The keys down, by the key (its hardware code where the system gives
  // one), with the window their press went to.
  std::map<quint64, QPointer<QWindow>> giu_;
};

}  // namespace velmo
