#pragma once
// Two saved games compared state by state: what a reader gave back against
// what was saved. Header-only, for the core's tests as for the windows'.

#include <gtest/gtest.h>

#include "core/files/PartitaSalvata.h"

namespace velmo::test {

// Every state a saved game holds, the percentage to the precision the file
// keeps and as the label shows it.
inline void partiteUguali(const PartitaSalvata& letta, const PartitaSalvata& attesa) {
  EXPECT_EQ(letta.colonneAperte, attesa.colonneAperte);
  EXPECT_EQ(letta.griglia.cells, attesa.griglia.cells);
  EXPECT_EQ(letta.griglia.freeCells, attesa.griglia.freeCells);
  EXPECT_NEAR(letta.griglia.freePercent, attesa.griglia.freePercent, 1e-4);
  EXPECT_EQ(testoCaselleLibere(letta.griglia), testoCaselleLibere(attesa.griglia));
  EXPECT_EQ(letta.ultimeMosse.lastPlayerColumn, attesa.ultimeMosse.lastPlayerColumn);
  EXPECT_EQ(letta.ultimeMosse.lastComputerColumn, attesa.ultimeMosse.lastComputerColumn);
  EXPECT_EQ(letta.annullaAbilitato, attesa.annullaAbilitato);
  EXPECT_EQ(letta.gialle, attesa.gialle);
  EXPECT_EQ(letta.partita.lives, attesa.partita.lives);
  EXPECT_EQ(letta.partita.victories, attesa.partita.victories);
  EXPECT_EQ(letta.partita.score, attesa.partita.score);
  EXPECT_EQ(letta.partita.clockMinutes, attesa.partita.clockMinutes);
  EXPECT_EQ(letta.partita.clockSeconds, attesa.partita.clockSeconds);
}

}  // namespace velmo::test
