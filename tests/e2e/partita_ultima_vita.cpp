// Writes a saved match on its last life for the keys' end-to-end test: the
// computer has three in column 9 with the fourth cell free and no other
// three is on the board, so the player's next piece anywhere but column 9
// lets the computer end the match. The score enters the leaderboard.
//
// Usage: partita_ultima_vita FILE

#include <cstdio>
#include <fstream>

#include "core/files/PartitaSalvata.h"
#include "forms/ModGenerale.h"

int main(int argc, char** argv) {
  using namespace velmo;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  PartitaSalvata p;
  p.colonneAperte.fill(true);
  const auto metti = [&p](int colonna, int riga, Side lato) {
    p.griglia[tavola::cella(colonna, riga)] = lato;
    p.griglia.contaLibere(-1);
  };
  metti(1, 1, Side::giocatore);
  metti(2, 1, Side::giocatore);
  for (int riga = 1; riga <= 3; ++riga) metti(9, riga, Side::computer);
  p.ultimeMosse = {2, 9};
  p.annullaAbilitato = true;
  p.partita.lives = 1;
  p.partita.score = 5000;
  p.partita.victories = {2, 2};
  p.partita.clockMinutes = 1;
  p.partita.clockSeconds = 5;

  std::ofstream file(argv[1], std::ios::binary);
  file << '[' << ModGenerale::nomeProdotto << ' ' << ModGenerale::versione << suffissoSezionePartita << "]\r\n";
  for (const auto& [chiave, valore] : valoriPartita(p)) file << chiave << '=' << valore << "\r\n";
  return file ? 0 : 1;
}
