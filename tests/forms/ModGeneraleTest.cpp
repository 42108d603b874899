/*
 * Tests the general module's helpers against the simulated environment each test builds in its own
 * Ambiente: timed waits, cue sounds, the unexpected-error trap and the seeded random numbers.
 * Events scheduled with alle run only while a wait advances the clock.
 */
#include "forms/ModGenerale.h"

#include <gtest/gtest.h>

#include "Ambiente.h"
#include "forms/Controlli.h"

namespace velmo::test {
namespace {

TEST(Attendi, RitornaSubitoPerUnTempoNonPositivo) {
  Ambiente a;
  bool eseguito = false;
  // The event at time 0 must stay unrun: zero and negative waits neither move the clock nor
  // process events.
  a.p.alle(0, [&] { eseguito = true; });
  for (float t : {0.0f, -1.0f}) psubAttendi(t);
  EXPECT_EQ(a.p.adesso(), 0);
  EXPECT_FALSE(eseguito);
}

TEST(Attendi, ElaboraGliEventiEdEsceAllaScadenza) {
  Ambiente a;
  std::vector<double> quando;
  a.p.alle(0.5, [&] { quando.push_back(a.p.adesso()); });
  a.p.alle(1.5, [&] { quando.push_back(a.p.adesso()); });
  // The wait runs the event at 0.5 and stops at 1.0, before the one at 1.5.
  psubAttendi(1.0f);
  EXPECT_DOUBLE_EQ(a.p.adesso(), 1.0);
  EXPECT_EQ(quando, std::vector<double>{0.5});
}

TEST(Attendi, UnaAttesaACavalloDellaMezzanotteFinisceInTempo) {
  Ambiente a;
  // Starting at 86399.7 s, a 1 s wait ends at 86400.7, which the time of day wraps to 0.7.
  a.p.inizioGiorno = 86400 - 0.3;
  psubAttendi(1.0f);
  EXPECT_DOUBLE_EQ(a.p.adesso(), 1.0);
  EXPECT_NEAR(a.p.oraDelGiorno(), 0.7, 1e-9);
}

TEST(Suoni, UnCueSuonaEAttendeSoloConIlSuonoAcceso) {
  Ambiente a;
  VoceMenu audioOff;
  modGenerale.audioOff = &audioOff;
  psubSuonaCue("id_03", 2.0f);
  ASSERT_EQ(a.p.suoni.size(), 1u);
  EXPECT_EQ(a.p.suoni[0].suono, "id_03");
  EXPECT_DOUBLE_EQ(a.p.adesso(), 2.0);

  // With audioOff checked, and then with no menu item but noSoundDevice set, a cue is neither
  // recorded nor waited for.
  audioOff.setChecked(true);
  psubSuonaCue("id_10", 1.9f);
  modGenerale.audioOff = nullptr;
  modGenerale.noSoundDevice = true;
  psubSuonaCue("id_10", 1.9f);
  EXPECT_EQ(a.p.suoni.size(), 1u);
  EXPECT_DOUBLE_EQ(a.p.adesso(), 2.0);
}

TEST(ErroreImprevisto, MostraIlTestoDellaRoutineEPoiTermina) {
  Ambiente a;
  // The trap shows the message and then throws ProgrammaTerminato instead of returning.
  EXPECT_THROW(pTrappaErrori("frmGioco.msubFineRound", [] { throw std::overflow_error("Overflow"); }),
               ProgrammaTerminato);
  ASSERT_EQ(a.p.messaggi.size(), 1u);
  const MessaggioMostrato& m = a.p.messaggi[0];
  EXPECT_EQ(m.testo,
            "Si è verificato un errore imprevisto nella frmGioco.msubFineRound:\r\n\r\n(Overflow)\r\n\r\n"
            "Si consiglia di reinstallare l'applicazione.. :(");
  EXPECT_EQ(m.titolo, " Brenvo Info Service...");
  EXPECT_EQ(m.icona, Icona::esclamazione);
  // rfind at position 0 checks that the text starts with this prefix.
  EXPECT_EQ(pfuncTestoErrore("routine psubAttendi", "x")
                .rfind("Si è verificato un errore imprevisto nella routine psubAttendi:", 0),
            0u);
}

TEST(Casuale, StessoSemeStessaSequenzaEInteriDa1AN) {
  Casuale a(1), b(1);
  for (int i = 0; i < 1000; ++i) {
    const int x = a.da1a(9);
    EXPECT_EQ(x, b.da1a(9));
    EXPECT_GE(x, 1);
    EXPECT_LE(x, 9);
  }
}

}  // namespace
}  // namespace velmo::test
