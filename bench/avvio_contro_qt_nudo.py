"""The game's start measured against a bare Qt Widgets program on the same
machine and Qt release (bench/qt_nudo.cpp): the time from exec to the first
window mapped (the X server's MapNotify), the resident memory and the
shared libraries mapped 3 s after start, and how many of those are FFmpeg's
(which the game must not load). The same bare program linked with the
game's libraries (Qt Multimedia, Qt Svg, libsndfile, Xrandr) tells what the
release's libraries bring with them from what the game itself does. The
programs start in turns, 7 times each; medians are printed, and the game's
figures as multiples of the bare program's, the numbers to hold the
releases against each other. A private sound server runs throughout, as a
desktop has one. Run after building:

    python3 bench/avvio_contro_qt_nudo.py build
"""

import os
import platform
import re
import signal
import statistics
import subprocess
import sys
import tempfile
import time

try:
    from Xlib import X, display
except ImportError:  # a Python of its own beside Debian's, whose package holds Xlib
    sys.path.append("/usr/lib/python3/dist-packages")
    from Xlib import X, display

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from avvio_bench import xvfb  # noqa: E402
from finestra_inattiva import memoria_residente_mib  # noqa: E402
from server_audio import VARIABILI, ServerAudio  # noqa: E402
from sessione_x import copia_del_gioco  # noqa: E402

GIRI = 7
FFMPEG = re.compile(r"/lib(avcodec|avformat|avutil|avfilter|avdevice|swscale|swresample|postproc)\.so|ffmpegmediaplugin")


def fino_alla_finestra(schermo, titolo, inizio, secondi=30):
    """Seconds from `inizio` to the MapNotify of the window called `titolo`."""
    while time.monotonic() - inizio < secondi:
        evento = schermo.next_event()
        if evento.type != X.MapNotify:
            continue
        try:
            if evento.window.get_wm_name() == titolo:
                return time.monotonic() - inizio
        except Exception:  # a window gone meanwhile
            continue
    raise RuntimeError(f"no window '{titolo}'")


def librerie(pid):
    """The shared libraries a process has mapped, each once."""
    with open(f"/proc/{pid}/maps") as f:
        return {riga.split()[-1] for riga in f if ".so" in riga.split()[-1]}


def versione_qt():
    risposta = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "libqt6core6t64"], capture_output=True,
                              text=True)
    if risposta.returncode != 0 or not risposta.stdout:
        risposta = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "libqt6core6"], capture_output=True,
                                  text=True)
    return risposta.stdout.strip() or "?"


def una_partenza(schermo, comando, titolo, env):
    inizio = time.monotonic()
    processo = subprocess.Popen([comando], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    tempo = fino_alla_finestra(schermo, titolo, inizio)
    time.sleep(3.0)
    rss = memoria_residente_mib(processo.pid)
    mappate = librerie(processo.pid)
    processo.send_signal(signal.SIGTERM)
    processo.wait(15)
    return tempo, rss, len(mappate), len([m for m in mappate if FFMPEG.search(m)])


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    rilascio = "?"
    if os.path.exists("/etc/os-release"):
        with open("/etc/os-release") as f:
            rilascio = dict(r.rstrip("\n").split("=", 1) for r in f if "=" in r).get("PRETTY_NAME", "?").strip('"')
    print(f"{rilascio}, Qt {versione_qt()}, {platform.machine()}")
    server, nome_display = xvfb()
    try:
        with tempfile.TemporaryDirectory(prefix="velmo-bench-nudo-") as cartella, ServerAudio() as suono:
            gioco = copia_del_gioco(os.path.join(build, "velmo"), cartella)
            programmi = {"game": (gioco, "Velmo - avvio"),
                         "bare Qt": (os.path.join(build, "bench", "qt_nudo"), "Qt nudo"),
                         "bare Qt with the game's libraries": (os.path.join(build, "bench", "qt_nudo_librerie"),
                                                               "Qt nudo")}
            env = dict(os.environ, DISPLAY=nome_display, QT_QPA_PLATFORM="xcb")
            env.pop("QT_MEDIA_BACKEND", None)
            env.update({k: suono.env[k] for k in VARIABILI})
            schermo = display.Display(nome_display)
            schermo.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
            misure = {nome: [] for nome in programmi}
            for _ in range(GIRI):
                for nome, (comando, titolo) in programmi.items():
                    misure[nome].append(una_partenza(schermo, comando, titolo, env))
            mediane = {}
            for nome, righe in misure.items():
                tempi, rss, mappate, ffmpeg = zip(*righe)
                mediane[nome] = (statistics.median(tempi), statistics.median(rss))
                print(f"{nome}: first window ms: {' '.join(f'{t * 1000:.0f}' for t in tempi)}"
                      f"  median {mediane[nome][0] * 1000:.0f} ms; RSS {mediane[nome][1]:.1f} MiB;"
                      f" {max(mappate)} libraries mapped, {max(ffmpeg)} of them FFmpeg's")
            for base in ("bare Qt", "bare Qt with the game's libraries"):
                print(f"game / {base}: first window {mediane['game'][0] / mediane[base][0]:.2f}x,"
                      f" memory {mediane['game'][1] / mediane[base][1]:.2f}x")
    finally:
        server.terminate()
        server.wait(5)


if __name__ == "__main__":
    main()
