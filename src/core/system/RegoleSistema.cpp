/*
 * Rules about the system and screen: naming a Windows version, counting colours, choosing a
 * supported resolution, matching display modes on a turned screen, and building the Italian
 * warnings for resolution and colours.
 */
#include "core/system/RegoleSistema.h"

#include <cmath>
#include <cstdio>

#include "core/common/Conversioni.h"
#include "core/common/Prodotto.h"

namespace velmo {

std::string pfuncNomeSistema(const VersioneSistema& v) {
  if (v.famiglia == famigliaConsumer) return "Win95/98/ME";
  if (v.famiglia != famigliaNT) return "";
  // The NT family is first named "Si NT" and then refined; 5.2 matches no
  // refinement and keeps that word.
  if (v.maggiore < 5) return "WinNT";
  if (v.maggiore > 5) return "Sconosciuto";
  switch (v.minore) {
    case 0: return "Win2000";
    case 1: return "WinXP";
    case 2: return "Si NT";
    default: return "Sconosciuto";
  }
}

// Two to the bits per pixel, times the planes: 16 bits on 1 plane give 65536, the minimum the
// colour warning asks for.
double pfuncNumeroColori(int bitPerPixel, int piani) { return std::pow(2.0, bitPerPixel) * piani; }

std::optional<Dimensioni> pfuncRisoluzioneRichiesta(int larghezza) {
  // A width outside 800 to 1280 asks for the nearest supported mode: 640 asks 800x600, 1600 asks
  // 1280x1024. A width in range needs no change and gives nullopt.
  if (larghezza < 800) return Dimensioni{800, 600};
  if (larghezza > 1280) return Dimensioni{1280, 1024};
  return std::nullopt;
}

Dimensioni pfuncDimensioniVisibili(Dimensioni modo, bool girato) {
  // A turned screen swaps the sides, so a 768x1024 mode shows 1024x768.
  return girato ? Dimensioni{modo.altezza, modo.larghezza} : modo;
}

std::optional<std::size_t> pfuncModoCheMostra(const std::vector<Dimensioni>& modi, Dimensioni visibile, bool girato) {
  // The first matching mode wins; nullopt when none shows that size.
  for (std::size_t i = 0; i < modi.size(); ++i)
    if (pfuncDimensioniVisibili(modi[i], girato) == visibile) return i;
  return std::nullopt;
}

std::string pfuncTestoRisoluzione(Dimensioni avvio) {
  return "La risoluzione attuale dello schermo è: " + taglia(testoNumero(avvio.larghezza)) + "x" +
         taglia(testoNumero(avvio.altezza)) + ".\r\nPer l'esecuzione di " + prodotto::nome + " è necessaria\r" +
         "una risoluzione compresa tra 800x600 e 1280x1024...";
}

std::string pfuncTestoColori(double colori) {
  char numero[32];
  // "%.0f" prints the whole count without decimals or an exponent.
  std::snprintf(numero, sizeof numero, "%.0f", colori);
  return std::string("L'impostazione corrente dei colori dello schermo è: ") + numero + ".\r\r\n" + prodotto::nome +
         " " + prodotto::versione + " necessita di almeno 65536 colori...";
}

}  // namespace velmo
