// The closing effect of the leaderboard window on the real platform: how
// long 450 ms of drawing rectangles over the window takes, and how much CPU
// it uses (its pace must come from waiting, not from spinning: well under
// half of the time).

#include <sys/resource.h>

#include <QApplication>
#include <chrono>
#include <cstdio>

#include "forms/ChiusuraConEffetto.h"
#include "forms/Form.h"
#include "forms/ModGenerale.h"
#include "platform/qt/PiattaformaQt.h"

namespace {

double cpuSecondi() {
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  auto secondi = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return secondi(uso.ru_utime) + secondi(uso.ru_stime);
}

class FormChiusa : public velmo::Form {
 public:
  velmo::Contenitore tavola;
  FormChiusa() : Form("frmBench") {
    setSize(6000, 4500);
    setBackColor({250, 244, 222});
    tavola.move(3000, 0, 1500, 1500);
    aggiungi(tavola);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  velmo::PiattaformaQt piattaforma;
  velmo::modGenerale.piattaforma = &piattaforma;
  for (int i = 1; i <= 3; ++i) {
    FormChiusa form;
    form.Show();
    const double cpuPrima = cpuSecondi();
    const auto inizio = std::chrono::steady_clock::now();
    velmo::psubChiudiConEffetto(form, 450, form.tavola);
    const double durata = std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
    std::printf("closing effect %d: %.3f s (450 ms asked), %.3f s of CPU\n", i, durata, cpuSecondi() - cpuPrima);
  }
  velmo::modGenerale.piattaforma = nullptr;
  return 0;
}
