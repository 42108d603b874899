"""End to end: the game under KDE's KWin, headless (a virtual output), on
Wayland with XWayland, as a player meets it (see desktop_reale.prova_partita).
Keys and clicks reach the game through KWin's fake-input Wayland protocol
(tasti_kwin), as a player's arrive from the compositor; pictures come from
KWin's ScreenShot2 D-Bus interface. That interface is its screenshot effect,
which needs OpenGL compositing: a KWin that composites with QPainter instead
(KWin 6 without a GPU gets OpenGL only from a DRM render node) shows its
output in a window of a private X server, and the picture of that window is
the desktop as KWin drew it. The fake-input client is built here, from
tasti_kwin.c and the protocol plasma-wayland-protocols ships. Skipped where
KWin or what the client is built from is missing.

Arguments: the game, the program that prints the board's layout, the folder
for the pictures and logs."""

import os
import re
import shutil
import subprocess
import sys
import threading

import dbus

sys.path.insert(0, os.path.dirname(__file__))
from desktop_reale import ALTEZZA, LARGHEZZA, DesktopReale, prova_partita  # noqa: E402
from sessione_x import ErroreX, attendi, avvia_server_x, cliente_mancante, presente  # noqa: E402

# The protocol of KWin's fake input, which the test's keyboard and pointer client speaks.
PROTOCOLLO_FAKE_INPUT = "/usr/share/plasma-wayland-protocols/fake-input.xml"

# QImage's 32-bit formats, as ScreenShot2 names them, and the byte order of
# their pixels in memory (little-endian) for ImageMagick.
FORMATI = {4: "bgra", 5: "bgra", 6: "bgra", 16: "rgba", 17: "rgba", 18: "rgba"}

# Linux input key codes (linux/input-event-codes.h) of the keys the tests press.
CODICI = {"Escape": 1, "Tab": 15, "Return": 28, "alt": 56, "ctrl": 29, "shift": 42, "space": 57,
          **{str(n): 1 + n for n in range(1, 10)}, "0": 11, **{f"F{n}": 58 + n for n in range(1, 11)}}


class DesktopKde(DesktopReale):
    nome = "kde"
    variabili_desktop = {"XDG_CURRENT_DESKTOP": "KDE", "XDG_SESSION_DESKTOP": "KDE", "XDG_SESSION_TYPE": "wayland",
                         "KDE_FULL_SESSION": "true", "DESKTOP_SESSION": "plasmawayland"}

    def __init__(self, eseguibile, artefatti, tasti_kwin):
        super().__init__(eseguibile, artefatti)
        self.tasti_kwin = tasti_kwin
        self.monitor = None  # the X server that shows KWin's output, when KWin takes no pictures itself

    def _avvia_compositore(self):
        # The installed binary carries a file capability this sandbox refuses;
        # a copy has none. It keeps its name: KWin loads its own Qt platform
        # plugin only into a program called kwin_wayland.
        kwin = shutil.copy(shutil.which("kwin_wayland"), os.path.join(self.cartella, "kwin_wayland"))
        versione = re.search(r"(\d+)\.", subprocess.run([kwin, "--version"], env=self.base, capture_output=True,
                                                         text=True, timeout=30).stdout)
        # Plasma's session names its major version, the one of its KWin.
        self.variabili_desktop = dict(self.variabili_desktop, KDE_SESSION_VERSION=versione.group(1) if versione else "")
        display, ambiente = self._avvia_kwin(kwin, ["--virtual"])
        if not self._schermate_proprie():
            if not presente("Xvfb"):
                raise ErroreX("KWin offers no pictures of its own, and Xvfb, which would show its output, "
                              "is not installed")
            print("kde: KWin composites without OpenGL and offers no pictures of its own: "
                  "its output goes to a window of a private X server")
            self._ferma_kwin()
            self.monitor = self._avvia_monitor()
            display, ambiente = self._avvia_kwin(kwin, ["--x11-display", self.monitor])
        return display, ambiente

    def _avvia_kwin(self, kwin, uscita):
        """KWin with its output `uscita` (--virtual, or --x11-display and the
        X server's display), XWayland and the test's socket; gives XWayland's
        display and the environment of a program started in the session."""
        # KWin starts the program it is given once XWayland is up, with the
        # session's variables: it writes them down for the test.
        variabili = os.path.join(self.cartella, "variabili")
        annota = os.path.join(self.cartella, "annota.sh")
        with open(annota, "w") as f:
            f.write("#!/bin/sh\n"
                    f'printf "%s\\n%s\\n" "$DISPLAY" "$XAUTHORITY" > {variabili}.tmp\n'
                    f"mv {variabili}.tmp {variabili}\n")
        os.chmod(annota, 0o700)
        self.kwin = self.avvia([kwin, *uscita, "--xwayland", "--no-lockscreen", "--socket", "wayland-velmo",
                                "--width", str(LARGHEZZA), "--height", str(ALTEZZA), annota],
                               self.registro, KWIN_WAYLAND_NO_PERMISSION_CHECKS="1",
                               KWIN_SCREENSHOT_NO_PERMISSION_CHECKS="1")

        def xwayland():
            if self.kwin.poll() is not None:
                raise ErroreX(f"kwin_wayland ended with code {self.kwin.returncode}: see {self.registro}")
            if not os.path.exists(variabili):
                return None
            with open(variabili) as f:
                return f.read().split("\n")[:2]

        display, autorizzazione = attendi(xwayland, 90, "KWin's XWayland")
        os.remove(variabili)  # a later KWin writes its own
        self.bus = dbus.bus.BusConnection(self.base["DBUS_SESSION_BUS_ADDRESS"])
        attendi(lambda: self.bus.name_has_owner("org.kde.KWin"), 30, "KWin on the session bus")
        ambiente = dict(self.base, DISPLAY=display, WAYLAND_DISPLAY="wayland-velmo")
        if autorizzazione:
            ambiente["XAUTHORITY"] = autorizzazione
        return display, ambiente

    def _schermate_proprie(self):
        """Whether KWin takes pictures itself: its screenshot effect, which
        KWin's effect loader says it can run once compositing is on (the
        effect needs OpenGL compositing, and KWin 6 also its metadata)."""
        compositore = self.bus.get_object("org.kde.KWin", "/Compositor", introspect=False)

        def attivo():
            return bool(compositore.Get("org.kde.kwin.Compositing", "active", dbus_interface=dbus.PROPERTIES_IFACE))

        attendi(attivo, 30, "KWin's compositing", 0.2)
        effetti = self.bus.get_object("org.kde.KWin", "/Effects", introspect=False)
        return bool(effetti.isEffectSupported("screenshot", dbus_interface="org.kde.kwin.Effects"))

    def _ferma_kwin(self):
        """Ends KWin; it ends its XWayland itself."""
        self.kwin.terminate()
        try:
            self.kwin.wait(30)
        except subprocess.TimeoutExpired:
            self.kwin.kill()
            self.kwin.wait()
        attendi(lambda: not self.bus.name_has_owner("org.kde.KWin"), 10, "KWin to leave the session bus")

    def _avvia_monitor(self):
        """A private X server the size of the desktop, for KWin's output
        window; gives its display."""
        server, display = avvia_server_x(lambda descrittore: [
            "Xvfb", "-displayfd", descrittore, "-noreset", "-nolisten", "tcp", "-screen", "0",
            f"{LARGHEZZA}x{ALTEZZA}x24"], env=self.base)
        self.processi.append(server)
        return display

    def pid_compositore(self):
        return self.kwin.pid

    def premi(self, *tasti):
        eventi = []
        for combinazione in tasti:
            codici = [CODICI[t] for t in combinazione.split("+")]
            eventi += [f"+{c}" for c in codici] + [f"-{c}" for c in reversed(codici)]
        self._esegui([self.tasti_kwin, *eventi])

    def clic(self, x, y, pulsante=1):
        """A click at a point of the desktop (BTN_LEFT is 272)."""
        bottone = 0x110 + pulsante - 1
        self._esegui([self.tasti_kwin, f"@{x},{y}", f"+{bottone}", f"-{bottone}"])

    def _cattura(self, percorso):
        if self.monitor:
            # KWin's output window fills the X server's screen.
            self._esegui(["import", "-display", self.monitor, "-window", "root", percorso], secondi=60)
            return
        schermata = dbus.Interface(self.bus.get_object("org.kde.KWin", "/org/kde/KWin/ScreenShot2"),
                                   "org.kde.KWin.ScreenShot2")
        lettura, scrittura = os.pipe()
        dati = []
        # A daemon: should KWin never close its end, the test still ends.
        lettore = threading.Thread(target=lambda: dati.append(os.fdopen(lettura, "rb").read()), daemon=True)
        lettore.start()
        # The D-Bus value holds a copy of the pipe's end: it is closed here
        # too, or the reader would wait for it.
        passato = dbus.types.UnixFd(scrittura)
        os.close(scrittura)
        try:
            esito = schermata.CaptureScreen("Virtual-0", {"include-cursor": False, "native-resolution": True},
                                            passato)
        finally:
            os.close(passato.take())
        lettore.join(30)
        if not dati:
            raise ErroreX("KWin sent no picture within 30 s")
        larghezza, altezza, passo = int(esito["width"]), int(esito["height"]), int(esito["stride"])
        formato = FORMATI.get(int(esito.get("format", 5)))
        if formato is None:
            raise ErroreX(f"KWin's picture has a QImage format not read here: {int(esito['format'])}")
        grezzo = b"".join(dati[0][r * passo:r * passo + 4 * larghezza] for r in range(altezza))
        subprocess.run(["convert", "-size", f"{larghezza}x{altezza}", "-depth", "8", f"{formato}:-", "-alpha", "off",
                        percorso], input=grezzo, check=True, timeout=60)


def costruisci_tasti_kwin(cartella):
    """The fake-input client, built into `cartella` from the protocol KWin's
    desktop ships; None where a piece is missing."""
    if not (presente("wayland-scanner", "cc", "pkg-config") and os.path.exists(PROTOCOLLO_FAKE_INPUT)):
        return None
    os.makedirs(cartella, exist_ok=True)
    intestazione = os.path.join(cartella, "fake-input-client-protocol.h")
    codice = os.path.join(cartella, "fake-input-protocol.c")
    programma = os.path.join(cartella, "tasti_kwin")
    subprocess.run(["wayland-scanner", "client-header", PROTOCOLLO_FAKE_INPUT, intestazione], check=True)
    subprocess.run(["wayland-scanner", "private-code", PROTOCOLLO_FAKE_INPUT, codice], check=True)
    wayland = subprocess.run(["pkg-config", "--cflags", "--libs", "wayland-client"], check=True,
                             capture_output=True, text=True).stdout.split()
    if not wayland:
        return None
    subprocess.run(["cc", "-std=c11", "-O2", "-Wall", "-Wextra", "-Wpedantic", "-Werror", "-I", cartella,
                    "-o", programma, os.path.join(os.path.dirname(os.path.abspath(__file__)), "tasti_kwin.c"),
                    codice, *wayland], check=True)
    return programma


def main():
    eseguibile, programma_geometria, artefatti = sys.argv[1:4]
    if not presente("kwin_wayland", "Xwayland"):
        return cliente_mancante("KWin or XWayland")
    try:
        tasti_kwin = costruisci_tasti_kwin(os.path.join(artefatti, "tasti_kwin"))
    except subprocess.CalledProcessError as e:
        print(f"the fake-input client did not build: {e}")
        return 1
    if not tasti_kwin:
        return cliente_mancante("the fake-input protocol (plasma-wayland-protocols), wayland-scanner or libwayland-dev")
    with DesktopKde(eseguibile, artefatti, tasti_kwin) as desktop:
        prova_partita(desktop, programma_geometria)
    return 0


if __name__ == "__main__":
    sys.exit(main())
