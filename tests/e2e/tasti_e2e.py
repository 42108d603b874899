"""End to end: keys mean what the player meant, in the real game in a real
X server, driven by xdotool's real presses and the server's own autorepeat.

- In a match just started, with no focus mark on the board, Space and
  Return drop nothing; Right then Space drops into column 2.
- F1, then Return held 1.2 s: the about window closes and no piece falls,
  although the board now marks a column.
- A saved match on its last life is loaded through the open dialog and
  lost; past "G A M E   O V E R !" and the name, Return is held on the
  leaderboard until it closes and the question "Vuoi fare un'altra partita
  ?" has been open a while: the question is still there, unanswered.

Arguments: the game, the helper that prints the board's layout, the helper
that writes the saved match, the folder for the screenshots."""

import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(__file__))
from sessione_x import SessioneX, attendi, copia_del_gioco  # noqa: E402
from tavola_schermo import Tavola  # noqa: E402

DOMANDA = "Brenvo Info Service"
CLASSIFICA = "Brenvo Velmo 2.0 - Classifica"


def tieni(x, tasto, secondi):
    """A key held down: the X server repeats it until it goes up."""
    x.xdotool("keydown", tasto)
    time.sleep(secondi)
    x.xdotool("keyup", tasto)


def nessun_pezzo_nuovo(tavola, attesi, nome_foto, cosa):
    time.sleep(1.5)  # a fall would have started by now
    tavola.fotografa(nome_foto)
    visti = tavola.pezzi()
    assert visti == attesi, f"{cosa}: pieces {visti}, expected {attesi}"


def carica(x, tavola, percorso):
    tavola.apri_menu_file()
    x.tasto("c")  # "&Carica partita"
    x.scrivi_nel_dialogo("Carica gioco...", percorso)
    x.attiva(x.cerca_finestra(DOMANDA, 10))  # "La partita è stata caricata !"
    x.tasto("Return")


def main():
    eseguibile, programma_geometria, scrivi_partita, artefatti = sys.argv[1:5]
    with tempfile.TemporaryDirectory(prefix="velmo-tasti-") as cartella:
        # A copy, so the leaderboard's new entry goes to a settings file of its own.
        copia = copia_del_gioco(eseguibile, cartella)
        partita = os.path.join(cartella, "ultima vita.vl2")
        subprocess.run([scrivi_partita, partita], check=True, timeout=30)
        with SessioneX(copia, artefatti, copia=False) as x:
            gioco = x.avvia_gioco()
            tavola = Tavola(x, programma_geometria)
            x.tasto("F2")
            attendi(tavola.in_partita, 15, "the match to start", 0.2)

            x.tasto("space")
            x.tasto("Return")
            nessun_pezzo_nuovo(tavola, ([], []), "t01_spazio_senza_segno.png", "Space and Return with no mark")
            print("Space and Return with no focus mark dropped nothing")

            x.tasto("Right")
            x.tasto("space")
            rosse, gialle = tavola.attendi_pezzi(1, 1, "the piece of Right then Space, and the answer")
            tavola.fotografa("t02_destra_spazio.png")
            assert rosse == [(2, 1)], f"Right then Space: player's pieces {rosse}"
            print(f"Right then Space dropped into column 2; the computer answered at {gialle[0]}")
            time.sleep(0.5)  # the computer's turn ends as its piece lands

            x.tasto("F1")
            attendi(lambda: x.finestra_attiva() not in ("", str(x.finestra)), 10, "the about window")
            x.schermata("t03_informazioni.png")
            tieni(x, "Return", 1.2)
            attendi(lambda: x.finestra_attiva() == str(x.finestra), 10, "the about window to close")
            nessun_pezzo_nuovo(tavola, (rosse, gialle), "t04_dopo_invio_tenuto.png",
                               "Return held past the about window")
            print("Return held 1.2 s closed the about window and dropped nothing")

            # The match ends ("Termina partita", not saved), and the match on
            # its last life comes in from the file.
            x.tasto("F4")
            x.attiva(x.cerca_finestra(DOMANDA, 10))
            x.tasto("n")
            attendi(lambda: not tavola.in_partita(), 15, "the match to end", 0.2)
            carica(x, tavola, partita)
            x.attiva(x.finestra)
            x.tasto("5")
            # "G A M E   O V E R !", after the blink.
            attendi(lambda: x.finestre("^Velmo$"), 30, "the game-over box")
            x.schermata("t05_game_over.png")
            x.attiva(x.finestre("^Velmo$")[-1])
            x.tasto("Return")
            nome = x.cerca_finestra(DOMANDA, 10)
            x.attiva(nome)
            x.xdotool("type", "--delay", "20", "Tasti")
            x.tasto("Return")
            classifica = x.cerca_finestra(CLASSIFICA, 10)
            x.attiva(classifica)
            x.schermata("t06_classifica.png")

            x.xdotool("keydown", "Return")
            try:
                attendi(lambda: not x.finestre(CLASSIFICA), 15, "the leaderboard to close")
                domanda = x.cerca_finestra(DOMANDA, 10)
                time.sleep(1.0)  # the question open, Return still repeating
            finally:
                x.xdotool("keyup", "Return")
            time.sleep(1.0)
            x.schermata("t07_domanda_dopo_invio_tenuto.png")
            assert gioco.poll() is None, "the game ended"
            assert x.finestre(DOMANDA), "Return held past the leaderboard answered the question"
            print("Return held past the leaderboard left 'Vuoi fare un'altra partita ?' unanswered")
            x.attiva(domanda)
            x.tasto("n")
            attendi(lambda: not x.finestre(DOMANDA), 10, "the question to close")

            x.attiva(x.finestra)
            x.tasto("alt+F4")  # no match: nothing to ask
            assert gioco.wait(15) == 0, "the game did not end cleanly"


if __name__ == "__main__":
    main()
