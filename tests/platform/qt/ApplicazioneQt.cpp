// The one QApplication of the platform tests and its orderly end.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "AmbienteQt.h"

namespace velmo::test {
namespace {

std::unique_ptr<QApplication>& applicazione() {
  static std::unique_ptr<QApplication> app;
  return app;
}

class FineApplicazione : public ::testing::Environment {
 public:
  void TearDown() override {
    auto& app = applicazione();
    if (!app) return;
    // A window deleted here may take others with it: each is looked at
    // through a guard.
    QList<QPointer<QWidget>> finestre;
    for (QWidget* w : QApplication::topLevelWidgets()) finestre << w;
    for (const QPointer<QWidget>& w : finestre) delete w.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app.reset();
  }
};

[[maybe_unused]] const auto* const fine = ::testing::AddGlobalTestEnvironment(new FineApplicazione);

}  // namespace

QApplication& applicazioneQt() {
  auto& app = applicazione();
  if (!app) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char nome[] = "test_platform";
    static char* argv[] = {nome, nullptr};
    app = std::make_unique<QApplication>(argc, argv);
  }
  return *app;
}

}  // namespace velmo::test
