"""End to end: a match saved through the real save dialog, the game quit and
started again, and the match loaded through the real open dialog, with the
same pieces on the screen's pixels.

The game runs from a copy in a temporary folder (its folder is the
executable's), under an Italian locale whose decimal comma must not reach
the file."""

import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(__file__))
from sessione_x import SessioneX, copia_del_gioco  # noqa: E402
from tavola_schermo import Tavola  # noqa: E402

SEZIONE = "[Brenvo Velmo 2.0 - Partita salvata]"


def messaggio(x, nome_foto):
    """Shows and closes the next message box."""
    box = x.cerca_finestra("Brenvo Info Service", 10)
    x.attiva(box)
    x.schermata(nome_foto)
    x.tasto("Return")
    time.sleep(0.5)


def esci(x, gioco):
    x.tasto("alt+F4")
    domanda = x.cerca_finestra("Brenvo Info Service", 10)
    x.attiva(domanda)
    x.tasto("n")  # "&No" to saving
    assert gioco.wait(15) == 0, "the game did not end cleanly"


def main():
    eseguibile, programma_geometria, artefatti = sys.argv[1:4]
    with tempfile.TemporaryDirectory(prefix="velmo-e2e-") as cartella:
        copia = copia_del_gioco(eseguibile, cartella)
        partite = os.path.join(cartella, "le mie partite")
        os.mkdir(partite)
        salvata = os.path.join(partite, "prima partita")

        with SessioneX(copia, artefatti, copia=False) as x:
            locali = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.lower()
            if "it_it.utf8" in locali:
                x.env["LC_ALL"] = "it_IT.UTF-8"

            gioco = x.avvia_gioco()
            tavola = Tavola(x, programma_geometria)
            tavola.prima_mossa(x.tasto, "s01_mosse.png")
            prima = tavola.pezzi()

            tavola.apri_menu_file()
            x.tasto("s")  # "&Salva"
            x.scrivi_nel_dialogo("Salva gioco...", salvata, "s02_dialogo_salva.png")
            messaggio(x, "s03_salvata.png")
            file = salvata + ".vl2"
            assert os.path.exists(file), f"no saved game at {file}: {os.listdir(partite)}"
            with open(file, encoding="cp1252") as f:
                testo = f.read()
            assert SEZIONE in testo, testo[:200]
            millesimali = [r for r in testo.splitlines() if r.startswith("millesimali=")]
            assert millesimali == ["millesimali=967.8254"], millesimali
            esci(x, gioco)

            gioco = x.avvia_gioco()
            tavola.apri_menu_file()  # the new window has the same layout
            x.tasto("c")  # "&Carica partita"
            x.scrivi_nel_dialogo("Carica gioco...", file, "s04_dialogo_carica.png")
            messaggio(x, "s05_caricata.png")
            x.attiva(x.finestra)
            dopo = tavola.attendi_pezzi(1, 1, "the loaded match's pieces")
            tavola.fotografa("s06_caricata.png")
            print(f"pieces saved {prima}, loaded {dopo}")
            assert dopo == prima, f"loaded pieces {dopo} differ from the saved ones {prima}"
            titolo = x.xdotool("getwindowname", x.finestra)  # without its leading blank
            assert titolo == f"Brenvo Velmo 2.0 - [{file}]", titolo
            esci(x, gioco)


if __name__ == "__main__":
    main()
