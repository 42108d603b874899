"""The game window's board as the end-to-end tests see it on the screen:
where the cells lie (from the helper that prints the game's own layout),
which pieces the screenshot shows, and whether a match runs."""

import json
import subprocess

from sessione_x import ErroreX, attendi


def e_rossa(p):
    r, g, b = p
    return r > 150 and g < 100 and b < 100


def e_gialla(p):
    r, g, b = p
    return r > 170 and g > 140 and b < 110


def e_chiaro(p):
    return min(p) > 190  # the menu bar and the menus


class Tavola:
    """The board of the game window on the screen: the layout printed by the
    helper, placed at the client area below the menu bar."""

    def __init__(self, sessione, programma_geometria):
        self.x = sessione
        self.disposizione = json.loads(subprocess.run([programma_geometria], capture_output=True, text=True,
                                                      check=True, timeout=30).stdout)
        # The window may still be placed by the window manager after it shows.
        prima = []

        def ferma():
            ora = sessione.geometria(sessione.finestra)
            fermo = ora == (prima[0] if prima else None)
            prima[:] = [ora]
            return fermo

        attendi(ferma, 10, "the game window to settle", 0.3)
        foto = self.fotografa("01_avvio.png")
        # The menu bar is the light band at the top of the client area; the
        # side panel at the right edge is dark right below it.
        altezza_barra = next((dy for dy in range(1, 80)
                              if not e_chiaro(foto.pixel(self.cx + self.larghezza - 4, self.cy + dy))), None)
        assert altezza_barra, "menu bar not found at the top of the window"
        self.altezza_barra = altezza_barra

    @property
    def ox(self):
        return self.cx

    @property
    def oy(self):
        return self.cy + self.altezza_barra

    def centro(self, rettangolo):
        x, y, w, h = rettangolo
        return self.ox + x + w // 2, self.oy + y + h // 2

    def cella(self, colonna, riga):
        return self.foto.pixel(*self.centro(self.disposizione["celle"][f"{colonna},{riga}"]))

    def pezzi(self):
        """The pieces on the last screenshot: (column, row) of red and yellow."""
        rosse, gialle = [], []
        for colonna in range(1, 10):
            for riga in range(1, 8):
                colore = self.cella(colonna, riga)
                if e_rossa(colore):
                    rosse.append((colonna, riga))
                elif e_gialla(colore):
                    gialle.append((colonna, riga))
        return rosse, gialle

    def fotografa(self, nome="attesa.png"):
        """A screenshot, and where the window's client area is on it."""
        self.cx, self.cy, self.larghezza, _ = self.x.geometria(self.x.finestra)
        self.foto = self.x.schermata(nome)
        return self.foto

    def in_partita(self):
        """The board's match picture is blue between the cells; without a
        match it is grey."""
        x, y, w, h = self.disposizione["celle"]["1,1"]
        r, _, b = self.fotografa().pixel(self.ox + x + w + 2, self.oy + y + h // 2)
        return b > r + 80

    def attendi_pezzi(self, rosse, gialle, cosa):
        """Waits until the screen shows that many red and yellow pieces, all
        landed: a falling piece shows in the cells it passes."""
        visti = []

        def contati():
            self.fotografa()
            r, g = self.pezzi()
            visti[:] = [r, g]
            tutti = set(r + g)
            atterrati = all(riga == 1 or (colonna, riga - 1) in tutti for colonna, riga in tutti)
            return (r, g) if len(r) == rosse and len(g) == gialle and atterrati else None

        try:
            return attendi(contati, 20, cosa, 0.2)
        except ErroreX as e:
            raise ErroreX(f"{e}; last seen red {visti[0]}, yellow {visti[1]} (attesa.png)") from None

    def prima_mossa(self, premi, foto):
        """F2 starts a match and 5 drops the player's piece, pressed by
        `premi`; once the computer has answered the board is photographed as
        `foto`. Gives where the computer's piece lies."""
        premi("F2")
        attendi(self.in_partita, 20, "the match to start", 0.2)
        premi("5")
        # The player's fall, the computer's pause and its fall.
        rosse, gialle = self.attendi_pezzi(1, 1, "the player's piece and the computer's answer")
        self.fotografa(foto)
        assert rosse == [(5, 1)], f"player's red piece not at (5,1): {rosse}"
        return gialle[0]

    def titolo_menu_file(self):
        """The title " File " at the left of the menu bar."""
        return self.cx + 22, self.cy + self.altezza_barra // 2

    def apri_menu_file(self):
        """Alt+F, and the File menu on the screen, ready for its letters."""
        self.x.tasto("alt+f")
        attendi(self.menu_file_aperto, 10, "the File menu to open", 0.2)

    def menu_file_aperto(self):
        """Whether the File menu covers the board's top left corner, which
        is dark: mostly bright pixels there, the menu's light face or the
        blue of the item the keyboard highlights (its text is dark)."""
        foto = self.fotografa()
        punti = [foto.pixel(self.ox + dx, self.oy + dy) for dx in range(10, 50, 4) for dy in range(10, 50, 4)]
        return sum(max(p) > 120 for p in punti) > len(punti) // 2
