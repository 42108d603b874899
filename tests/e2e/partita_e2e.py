"""End to end: the real game in a real X server, driven by real keys.

F2 starts a match, "5" drops the player's piece into the bottom cell of
column 5, the computer answers, and the screen shows both pieces in the right
cells. A menu opened with a click and closed with Escape leaves the digit
keys working. Alt+F4 then asks whether to save: Escape leaves the question
open, and the game ends on "N" (No). The title bar offers minimize and close, never maximize.

Arguments: the game, the helper that prints the board's layout, the folder
for the screenshots."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
from sessione_x import SessioneX, attendi  # noqa: E402
from tavola_schermo import Tavola  # noqa: E402


def controlla_barra_del_titolo(x):
    """The game asks for minimize and no maximize (Motif hints), and the
    window manager, seeing a fixed size, offers no maximize or resize.
    (Openbox's default layout still draws the maximize button, disabled,
    where it lies between minimize and the title.)"""
    campi = [int(v, 16) for v in x.proprieta(x.finestra, "_MOTIF_WM_HINTS").split(",")]
    funzioni, decorazioni = campi[1], campi[2]
    assert funzioni & 0x08 and decorazioni & 0x20, f"the game asks for no minimize: {campi}"
    assert not funzioni & 0x10 and not decorazioni & 0x40, f"the game asks for maximize: {campi}"
    azioni = x.proprieta(x.finestra, "_NET_WM_ALLOWED_ACTIONS")
    print(f"window manager offers: {azioni}")
    for vietata in ("_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"):
        assert vietata not in azioni, f"the title bar offers {vietata}"
    for voluta in ("_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_CLOSE"):
        assert voluta in azioni, f"the title bar lacks {voluta}"


def main():
    eseguibile, programma_geometria, artefatti = sys.argv[1:4]
    with SessioneX(eseguibile, artefatti) as x:
        gioco = x.avvia_gioco()
        tavola = Tavola(x, programma_geometria)
        controlla_barra_del_titolo(x)

        computer = tavola.prima_mossa(x.tasto, "02_mosse.png")
        print(f"pieces: player at (5,1), computer at {computer}")

        # A menu opened with a click and closed with Escape leaves the digits
        # working (the menu bar held on to the keyboard once).
        x.clic(*tavola.titolo_menu_file())
        attendi(tavola.menu_file_aperto, 10, "the File menu to open", 0.2)
        tavola.fotografa("03_menu_aperto.png")
        x.tasto("Escape")
        attendi(lambda: not tavola.menu_file_aperto(), 10, "the File menu to close", 0.2)
        colonna = next(c for c in range(1, 10) if (c, 1) not in ((5, 1), computer))
        x.tasto(str(colonna))
        rosse, gialle = tavola.attendi_pezzi(2, 2, f"a piece in column {colonna} after the menu closed")
        tavola.fotografa("04_dopo_il_menu.png")
        assert (colonna, 1) in rosse, f"the digit {colonna} after Escape dropped no piece there: {rosse}"
        print(f"after a menu closed with Escape, key {colonna} dropped a piece at ({colonna},1)")

        # Alt+F4 skips "Sicuro di voler uscire ?" but asks to save the match.
        x.tasto("alt+F4")
        domanda = x.cerca_finestra("Brenvo Info Service", 10)
        x.schermata("05_salvare.png")
        x.attiva(domanda)
        # The question has no implicit answer: Escape leaves it open.
        x.tasto("Escape")
        time.sleep(1.0)
        assert gioco.poll() is None, "Escape answered the question"
        x.cerca_finestra("Brenvo Info Service", 1)
        print("Escape left the question open")
        x.tasto("n")  # "&No"
        inizio = time.monotonic()
        codice = gioco.wait(15)
        print(f"game ended with code {codice} {time.monotonic() - inizio:.1f} s after the answer")
        assert codice == 0, f"exit code {codice}"


if __name__ == "__main__":
    main()
