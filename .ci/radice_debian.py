#!/usr/bin/env python3
"""Runs the project in a fresh minimal Debian root as a newcomer would: an
ordinary user in the sudo group, with a password sudo asks for, a clean
clone of the checkout, and only what debootstrap's minimal system holds.
Run as root on the host.

    radice_debian.py ci [SUITE] [options]       (SUITE: trixie, the default, or bookworm)
    radice_debian.py misura [SUITE] [options]
    radice_debian.py comando [SUITE] --comando 'SHELL COMMAND' [options]

ci      the README's test command with warnings as errors, the Orca test, the
        installed-game check (through sudo, as a user installs a package),
        then the real desktops; each part timed. Stops at the first failure;
        the times are printed and the root is removed all the same.
misura  the README's play command, timed from its start to its first window and to
        the game's own window, on an X server the host starts (its socket
        folder bound into the root: the root stays as a newcomer's, with no
        X server installed for the measurement); then the packages the
        command installed, apt's download and the disk used. A second start
        is timed too. With --blocca-apt N, another program holds apt's lock
        for N seconds as the command starts: it must wait, then go on.
comando one shell command as the user in the clone (to try a script the way
        a newcomer meets it); exits with its status.

Options:
    --sorgente PATH   the checkout to clone (its committed HEAD); by default
                      the one this file belongs to
    --nuova-radice    run debootstrap again instead of unpacking the kept root
    --senza-archivi   (ci, comando) do not keep apt's downloads between runs
    --blocca-apt N    (misura) hold apt's lock N seconds as the command starts
    --comando CMD     (comando) the shell command
    --tempi FILE      (ci) also write each part's name, seconds and exit
                      status there, a line each
    --tieni           keep the root's files after the run (always unmounted);
                      the user's password is printed to log in with
    --registro FILE   the log; by default under /var/cache/velmo-radici/registri

What is kept on the host, under /var/cache/velmo-radici:
    SUITE-fresca.tar.gz  the root as debootstrap made it, packed before
                         anything was mounted in it: later runs unpack it, so
                         the download is paid once per machine
    SUITE-archivi/       (ci only) apt's downloaded packages, bound at
                         /var/cache/apt/archives inside the root, so that a
                         CI run downloads only what changed since the last;
                         misura never uses it, as it measures the download
    registri/            logs, and what a failed ci run left in build/ (the
                         newest 40 entries)

The root itself lives under /var/tmp/velmo-radici while it runs. Before it is
removed every process inside it is stopped and every mount under it lazily
unmounted; it is removed (rm --one-file-system) only when no mount point is
left under it. A root left by a run that was killed is cleaned the same way
by the next run.

Inside the root: debootstrap's apt sources, with the updates and security
suites added where the host has their equivalents; LANG=C.UTF-8; services
are not started by packages' installs (policy-rc.d), as no init runs there.
"""

import argparse
import datetime
import errno
import fcntl
import glob
import os
import re
import secrets
import select
import shutil
import signal
import struct
import subprocess
import sys
import termios
import threading
import time

CACHE = "/var/cache/velmo-radici"
RADICI = "/var/tmp/velmo-radici"
UTENTE = "giocatore"
CARTELLA_GIOCO = f"/home/{UTENTE}/velmo"
SUITE_NOTE = ("bookworm", "trixie")

# The README's two commands, run as the user from the clone.
COMANDO_GIOCO = "bash scripts/play.sh"
COMANDO_PROVE = "bash scripts/test.sh"

# The parts of a ci run, in order.
PARTI_CI = (
    ("clienti", "bash scripts/pacchetti.sh orca scrivanie"),
    ("prove", "VELMO_CLIENTI_OBBLIGATORI=1 " + COMANDO_PROVE + " -DVELMO_WERROR=ON"),
    # dpkg -i needs root: the user runs it through sudo, as the README's
    # package install does; the root is thrown away after, so the root-owned
    # files this leaves in build/ harm no later run.
    ("installazione", "sudo python3 packaging/verifica_installazione.py build build/installazione"),
)

# sudo asks on the user's terminal; the pty below answers.
DOMANDA_SUDO = re.compile(rb"\[sudo\] password for " + UTENTE.encode() + rb": ?$")
# A line left open at the terminal, ending as prompts end, with nothing
# printed for a while: something waits for an answer nobody will give.
DOMANDA_APERTA = re.compile(rb"[^\n]*[:?\]>] ?$")
SILENZIO_DOMANDA = 90
SILENZIO_MASSIMO = 25 * 60

FILE_BLOCCO_APT = ("var/lib/dpkg/lock-frontend", "var/lib/dpkg/lock", "var/lib/apt/lists/lock",
                   "var/cache/apt/archives/lock")


class Errore(Exception):
    pass


class Interrotto(BaseException):
    """SIGTERM, turned into an exception so that every clean-up runs."""


def _al_sigterm(_segnale, _frame):
    raise Interrotto()


class Registro:
    """What the run prints: to the host's stdout and to the log file."""

    def __init__(self, percorso):
        os.makedirs(os.path.dirname(percorso), exist_ok=True)
        self.percorso = percorso
        self.file = open(percorso, "ab", buffering=0)
        self.segreti = []
        self.blocco = threading.Lock()
        self.resto = b""
        self.marcatori = {}  # name -> [pattern, seconds after `origine` its first line came, or None]
        self.origine = 0.0

    def segna(self, origine, **modelli):
        """Notes when the first line matching each pattern comes."""
        with self.blocco:
            self.origine = origine
            self.marcatori = {nome: [re.compile(m.encode()), None] for nome, m in modelli.items()}

    def _emetti(self, dati):
        for s in self.segreti:
            dati = dati.replace(s, b"********")
        sys.stdout.buffer.write(dati)
        sys.stdout.buffer.flush()
        self.file.write(dati)

    @staticmethod
    def _come_a_schermo(riga):
        """A line as the terminal left it: progress redrawn after carriage
        returns (apt's, on a terminal) keeps only its last state."""
        pezzi = [p for p in riga.split(b"\r") if p.strip()]
        return (pezzi[-1] if pezzi else b"") + b"\n"

    def scrivi(self, dati):
        """What the user's terminal shows, line by line."""
        with self.blocco:
            grezze = (self.resto + dati).split(b"\n")
            self.resto = grezze.pop()
            righe = [self._come_a_schermo(r) for r in grezze]
            for m in self.marcatori.values():
                if m[1] is None and any(m[0].match(r) for r in righe):
                    m[1] = time.monotonic() - self.origine
            self._emetti(b"".join(righe))

    def svuota(self):
        with self.blocco:
            if self.resto:
                self._emetti(self._come_a_schermo(self.resto))
                self.resto = b""

    def riga(self, testo):
        self.svuota()
        with self.blocco:
            self._emetti(f"[radice {time.strftime('%H:%M:%S')}] {testo}\n".encode())


def esegui(*comando, **opzioni):
    opzioni.setdefault("check", True)
    return subprocess.run([str(c) for c in comando], **opzioni)


def durata(secondi):
    secondi = round(secondi)
    return f"{secondi // 60} min {secondi % 60:02d} s" if secondi >= 60 else f"{secondi} s"


def megabyte(byte):
    return f"{byte / 1e6:.0f} MB"


# The host ----------------------------------------------------------------

def specchio_host():
    """The Debian mirror the host's apt uses."""
    fonti = "/etc/apt/sources.list.d/debian.sources"
    if os.path.exists(fonti):
        for riga in open(fonti):
            if riga.startswith("URIs:"):
                return riga.split()[1]
    if os.path.exists("/etc/apt/sources.list"):
        for riga in open("/etc/apt/sources.list"):
            parti = riga.split()
            if parti and parti[0] == "deb":
                return next(p for p in parti[1:] if not p.startswith("["))
    raise Errore("no Debian mirror found in the host's apt sources")


def suite_host():
    """The host's apt stanzas as (URIs, suites, components, signed-by),
    from the deb822 file; empty when the host uses another form."""
    fonti = "/etc/apt/sources.list.d/debian.sources"
    if not os.path.exists(fonti):
        return []
    stanze = []
    for blocco in open(fonti).read().split("\n\n"):
        campi = {}
        for riga in blocco.splitlines():
            if ":" in riga and not riga.startswith("#"):
                chiave, valore = riga.split(":", 1)
                campi[chiave.strip()] = valore.strip()
        if campi.get("Types", "").split() and "deb" in campi["Types"].split() and "Suites" in campi:
            stanze.append(campi)
    return stanze


def codename_host():
    for riga in open("/etc/os-release"):
        if riga.startswith("VERSION_CODENAME="):
            return riga.split("=", 1)[1].strip().strip('"')
    return ""


def blocchi_apt(radice="/"):
    """The apt and dpkg lock files held by some process, as seen in
    /proc/locks (fcntl locks are listed by device and inode)."""
    tenuti = set()
    for riga in open("/proc/locks"):
        campi = riga.split()
        # "1: POSIX  ADVISORY  WRITE 1234 fd:00:5678 0 EOF" (after "->" for waiters)
        if "->" in campi:
            continue
        for campo in campi:
            if campo.count(":") == 2:
                tenuti.add(int(campo.split(":")[2]))
    presi = []
    for f in FILE_BLOCCO_APT:
        percorso = os.path.join(radice, f)
        try:
            if os.stat(percorso).st_ino in tenuti:
                presi.append(percorso)
        except FileNotFoundError:
            pass
    return presi


def installa_sull_host(registro, *pacchetti):
    """Installs on the host what the tool itself needs, waiting while another
    program installs."""
    mancanti = []
    for p in pacchetti:
        stato = esegui("dpkg-query", "-W", "-f=${db:Status-Abbrev}", p, capture_output=True, text=True,
                       check=False).stdout
        if not stato.startswith("ii"):
            mancanti.append(p)
    if not mancanti:
        return
    limite = time.monotonic() + 600
    if blocchi_apt():
        registro.riga("another program is installing packages on the host; waiting for it, at most 10 minutes")
        while blocchi_apt():
            if time.monotonic() > limite:
                raise Errore("apt's lock on the host was held for 10 minutes")
            time.sleep(2)
    registro.riga(f"installing on the host: {' '.join(mancanti)}")
    ambiente = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    apt = ["apt-get", "-o", "DPkg::Lock::Timeout=600"]
    if esegui(*apt, "install", "-y", "--no-install-recommends", *mancanti, env=ambiente, check=False).returncode:
        esegui(*apt, "update", env=ambiente)
        esegui(*apt, "install", "-y", "--no-install-recommends", *mancanti, env=ambiente)


# Mounts and processes ----------------------------------------------------

def punti_di_montaggio_sotto(cartella):
    cartella = os.path.realpath(cartella)
    punti = []
    for riga in open("/proc/self/mountinfo"):
        punto = riga.split()[4].replace("\\040", " ").replace("\\011", "\t").replace("\\134", "\\")
        if punto == cartella or punto.startswith(cartella + "/"):
            punti.append(punto)
    return punti


def processi_dentro(cartella):
    cartella = os.path.realpath(cartella)
    trovati = []
    for voce in os.listdir("/proc"):
        if not voce.isdigit() or int(voce) == os.getpid():
            continue
        try:
            radice = os.readlink(f"/proc/{voce}/root")
        except OSError:
            continue
        if radice == cartella or radice.startswith(cartella + "/"):
            trovati.append(int(voce))
    return trovati


def ferma_processi(cartella, registro=None):
    """Stops every process whose root is inside the folder: what the tests
    left running (servers, daemons), then what ignores SIGTERM."""
    for segnale, attesa in ((signal.SIGTERM, 5.0), (signal.SIGKILL, 5.0)):
        pid = processi_dentro(cartella)
        if not pid:
            return
        if registro and segnale == signal.SIGKILL:
            registro.riga(f"processes still inside after SIGTERM, killed: {pid}")
        for p in pid:
            try:
                os.kill(p, segnale)
            except ProcessLookupError:
                pass
        limite = time.monotonic() + attesa
        while processi_dentro(cartella) and time.monotonic() < limite:
            time.sleep(0.1)


def smonta_e_rimuovi(cartella, registro, tieni=False):
    """Unmounts everything under the folder, checks that nothing is still
    mounted there, and only then removes it. Returns False when something
    stays mounted: the folder is then left as it is."""
    if not os.path.isdir(cartella):
        return True
    ferma_processi(cartella, registro)
    montati = punti_di_montaggio_sotto(cartella)
    for punto in sorted(montati, key=len, reverse=True):
        esegui("umount", "-l", punto, check=False)
    rimasti = punti_di_montaggio_sotto(cartella)
    rimasti += [p for p in montati if p not in rimasti
                and esegui("mountpoint", "-q", p, check=False).returncode == 0]
    if rimasti:
        registro.riga(f"still mounted, {cartella} NOT removed: {' '.join(rimasti)}")
        return False
    if tieni:
        registro.riga(f"unmounted; its files are kept in {cartella}")
        return True
    esegui("rm", "-rf", "--one-file-system", cartella)
    return True


def sfoltisci_registri(cartella, tenuti=40):
    """Only the newest logs (and what their failed runs left) are kept."""
    voci = sorted(glob.glob(os.path.join(cartella, "*")), key=os.path.getmtime, reverse=True)
    for voce in voci[tenuti:]:
        if os.path.isdir(voce) and not os.path.islink(voce):
            shutil.rmtree(voce, ignore_errors=True)
        else:
            os.remove(voce)


def pulisci_radici_abbandonate(registro):
    """Roots left by runs that were killed: their run's process is gone."""
    if not os.path.isdir(RADICI):
        return
    for nome in os.listdir(RADICI):
        trovato = re.fullmatch(r"[a-z]+-(?:ci|misura|comando)-(\d+)", nome)
        if not trovato:
            continue
        pid = int(trovato.group(1))
        if pid != os.getpid() and os.path.exists(f"/proc/{pid}"):
            try:
                if "radice_debian" in open(f"/proc/{pid}/cmdline").read():
                    continue
            except OSError:
                pass
        registro.riga(f"cleaning a root left by a killed run: {nome}")
        smonta_e_rimuovi(os.path.join(RADICI, nome), registro)


# The root ----------------------------------------------------------------

class Radice:
    def __init__(self, suite, modo, registro, nuova, archivi, tieni):
        self.suite = suite
        self.registro = registro
        self.nuova = nuova
        self.archivi = archivi
        self.tieni = tieni
        self.percorso = os.path.join(RADICI, f"{suite}-{modo}-{os.getpid()}")
        self.password = secrets.token_urlsafe(18)
        registro.segreti.append(self.password.encode())
        self.uid = self.gid = None
        self.blocco_archivi = None

    # -- made once, unpacked after

    def _fresca(self):
        """Unpacks the kept fresh root, or makes and keeps it first."""
        os.makedirs(CACHE, exist_ok=True)
        pacco = os.path.join(CACHE, f"{self.suite}-fresca.tar.gz")
        tar = ["tar", "--numeric-owner", "--xattrs", "--xattrs-include=*"]
        with open(os.path.join(CACHE, f"{self.suite}.lock"), "w") as blocco:
            fcntl.flock(blocco, fcntl.LOCK_EX)  # two runs never debootstrap at once
            if os.path.exists(pacco) and not self.nuova:
                self.registro.riga(f"unpacking the fresh {self.suite} root kept in {pacco}")
                os.makedirs(self.percorso)
                esegui(*tar, "-xzpf", pacco, "-C", self.percorso)
                return
            installa_sull_host(self.registro, "debootstrap")
            specchio = specchio_host()
            self.registro.riga(f"debootstrap {self.suite} from {specchio} (once per machine)")
            esegui("debootstrap", "--variant=minbase", "--include=sudo,git,ca-certificates,locales",
                   self.suite, self.percorso, specchio, stdout=self.registro.file, stderr=subprocess.STDOUT)
            if punti_di_montaggio_sotto(self.percorso):
                raise Errore("debootstrap left mounts in the root; not packing it")
            self.registro.riga(f"packing the fresh root into {pacco}")
            esegui(*tar, "-czf", pacco + ".nuovo", "-C", self.percorso, ".")
            os.replace(pacco + ".nuovo", pacco)

    def _fonti_apt(self):
        """The updates and security suites where the host has their
        equivalents (a Debian install has them; debootstrap writes only the
        release itself)."""
        host = codename_host()
        stanze = suite_host()
        if not host or not stanze:
            self.registro.riga("apt sources: as debootstrap wrote them (the host's are not in deb822 form)")
            return
        testo = []
        for s in stanze:
            suite = [x.replace(host, self.suite) for x in s["Suites"].split() if x.startswith(host)]
            if not suite:
                continue
            righe = ["Types: deb", f"URIs: {s['URIs']}", f"Suites: {' '.join(suite)}",
                     f"Components: {s.get('Components', 'main')}"]
            if "Signed-By" in s:
                righe.append(f"Signed-By: {s['Signed-By']}")
            testo.append("\n".join(righe))
        os.remove(os.path.join(self.percorso, "etc/apt/sources.list"))
        with open(os.path.join(self.percorso, "etc/apt/sources.list.d/debian.sources"), "w") as f:
            f.write("\n\n".join(testo) + "\n")
        elenco = " ".join(" ".join(t.split("\n")[2].split()[1:]) for t in testo)
        self.registro.riga(f"apt sources: {elenco}")

    def __enter__(self):
        try:
            self._prepara()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def _prepara(self):
        os.makedirs(RADICI, exist_ok=True)
        inizio = time.monotonic()
        self._fresca()
        r = self.percorso
        self._fonti_apt()
        for f in ("/etc/resolv.conf", "/etc/hosts", "/etc/hostname"):
            destinazione = r + f
            if os.path.lexists(destinazione):
                os.remove(destinazione)
            shutil.copyfile(f, destinazione)
        with open(r + "/etc/default/locale", "w") as f:
            f.write("LANG=C.UTF-8\n")
        with open(r + "/usr/sbin/policy-rc.d", "w") as f:
            f.write("#!/bin/sh\n# No init runs in this root: packages start no services.\nexit 101\n")
        os.chmod(r + "/usr/sbin/policy-rc.d", 0o755)

        esegui("mount", "-t", "proc", "proc", r + "/proc")
        for m in ("sys", "dev", "dev/pts"):
            esegui("mount", "--bind", "/" + m, f"{r}/{m}")
        # Shared memory of its own, not the host's.
        esegui("mount", "-t", "tmpfs", "-o", "mode=1777,nosuid,nodev", "tmpfs", r + "/dev/shm")
        if self.archivi:
            cartella = os.path.join(CACHE, f"{self.suite}-archivi")
            os.makedirs(cartella, exist_ok=True)
            # One run at a time uses it: apt would refuse its lock to a second.
            self.blocco_archivi = open(cartella + ".lock", "w")
            if not self._prova_blocco(self.blocco_archivi):
                self.registro.riga(f"another run uses {cartella}; waiting for it")
                fcntl.flock(self.blocco_archivi, fcntl.LOCK_EX)
            esegui("mount", "--bind", cartella, r + "/var/cache/apt/archives")

        self._utente()
        self.registro.riga(f"root ready in {durata(time.monotonic() - inizio)}: {r}")

    @staticmethod
    def _prova_blocco(f):
        try:
            fcntl.flock(f, fcntl.LOCK_EX | fcntl.LOCK_NB)
            return True
        except OSError as e:
            if e.errno in (errno.EAGAIN, errno.EACCES):
                return False
            raise

    def _utente(self):
        r = self.percorso
        sudoers = open(r + "/etc/sudoers").read()
        if not re.search(r"^%sudo\s+ALL=\(ALL(:ALL)?\)\s+ALL\s*$", sudoers, re.M):
            raise Errore("the root's /etc/sudoers lacks the stock rule for the sudo group")
        esegui("chroot", r, "useradd", "-m", "-s", "/bin/bash", "-G", "sudo", UTENTE)
        esegui("chroot", r, "chpasswd", input=f"{UTENTE}:{self.password}\n", text=True)
        for riga in open(r + "/etc/passwd"):
            campi = riga.split(":")
            if campi[0] == UTENTE:
                self.uid, self.gid = int(campi[2]), int(campi[3])
        if self.tieni:
            self.registro.riga(f"user {UTENTE}, password {self.password}")

    def clona(self, sorgente):
        """A clean clone of the checkout's committed HEAD, the user's own."""
        revisione = esegui("git", "-C", sorgente, "rev-parse", "HEAD", capture_output=True, text=True).stdout.strip()
        modifiche = esegui("git", "-C", sorgente, "status", "--porcelain", "--untracked-files=no",
                           capture_output=True, text=True).stdout
        destinazione = self.percorso + CARTELLA_GIOCO
        # No hard links: the clone is given to the user, the host's files stay as they are.
        esegui("git", "-c", "safe.directory=*", "clone", "-q", "--no-hardlinks", sorgente, destinazione)
        esegui("git", "-C", destinazione, "checkout", "-q", revisione)
        riassunto = esegui("git", "-C", destinazione, "log", "-1", "--format=%h %s", capture_output=True,
                           text=True).stdout.strip()
        esegui("chown", "-R", f"{self.uid}:{self.gid}", destinazione)
        self.registro.riga(f"clone of {sorgente} at {riassunto}")
        if modifiche:
            self.registro.riga("(changes not committed in the checkout are not in the clone)")

    def __exit__(self, *_):
        precedenti = [signal.signal(s, signal.SIG_IGN) for s in (signal.SIGINT, signal.SIGTERM)]
        try:
            if self.blocco_archivi and os.path.exists(self.percorso + "/var/lib/apt/lists/lock"):
                # The kept downloads lose what the archive no longer offers.
                self.root("apt-get", "autoclean", "-qq", check=False, stdout=self.registro.file,
                          stderr=subprocess.STDOUT)
            pulita = smonta_e_rimuovi(self.percorso, self.registro, self.tieni)
            if not pulita:
                raise Errore(f"{self.percorso} is still mounted; unmount it, then remove it")
        finally:
            if self.blocco_archivi:
                self.blocco_archivi.close()
            for s, p in zip((signal.SIGINT, signal.SIGTERM), precedenti):
                signal.signal(s, p)

    # -- running in it

    def root(self, *comando, **opzioni):
        """A command as root inside the root."""
        return esegui("chroot", self.percorso, *comando, **opzioni)

    def utente(self, comando, ambiente=""):
        """Runs a shell command as the user, in the clone, through a login
        shell on a terminal of its own: sudo asks there, and is answered.
        Streams the output; returns the exit status."""
        riga = f"{ambiente}cd {CARTELLA_GIOCO} && {comando}"
        padrone, servo = os.openpty()
        fcntl.ioctl(servo, termios.TIOCSWINSZ, struct.pack("HHHH", 50, 160, 0, 0))

        def terminale():
            os.setsid()
            fcntl.ioctl(0, termios.TIOCSCTTY, 0)

        # A plain terminal: progress bars and colours would only clutter the log.
        processo = subprocess.Popen(
            ["chroot", self.percorso, "su", "-", UTENTE, "--pty", "-c", riga],
            stdin=servo, stdout=servo, stderr=servo, preexec_fn=terminale, close_fds=True,
            env={"PATH": "/usr/sbin:/usr/bin:/sbin:/bin", "TERM": "dumb", "LANG": "C.UTF-8"})
        os.close(servo)
        self.registro.riga(f"$ {comando}")
        coda = b""
        ultimo = time.monotonic()
        risposte = 0
        fallita = None
        chiuso = 0.0  # since when reads fail while su runs; -1 once said
        try:
            while True:
                pronti, _, _ = select.select([padrone], [], [], 1.0)
                dati = None
                if pronti:
                    try:
                        dati = os.read(padrone, 65536)
                    except OSError as e:
                        if e.errno != errno.EIO:
                            raise
                        # No one holds the terminal now (su may let it go
                        # before it ends): read on while su runs.
                        if processo.poll() is not None:
                            break
                        chiuso = chiuso or time.monotonic()
                        if chiuso > 0 and time.monotonic() - chiuso > 3:
                            self.registro.riga("the user's terminal was hung up while su still runs; waiting for su")
                            chiuso = -1
                        time.sleep(0.2)
                elif processo.poll() is not None:
                    break  # something it started keeps the terminal open
                if dati:
                    self.registro.scrivi(dati)
                    coda = (coda + dati)[-400:]
                    ultimo = time.monotonic()
                    if DOMANDA_SUDO.search(coda):
                        if b"Sorry, try again" in coda or risposte > 50:
                            fallita = "sudo refused the user's password"
                            break
                        os.write(padrone, self.password.encode() + b"\n")
                        risposte += 1
                        coda = b""
                    continue
                if dati == b"":
                    break
                silenzio = time.monotonic() - ultimo
                ultima_riga = coda.replace(b"\r\n", b"\n").rsplit(b"\n", 1)[-1]
                if silenzio > SILENZIO_DOMANDA and ultima_riga.strip() and DOMANDA_APERTA.fullmatch(ultima_riga):
                    fallita = f"a question waits for an answer at the terminal: {ultima_riga.decode(errors='replace')!r}"
                    break
                if silenzio > SILENZIO_MASSIMO:
                    fallita = f"nothing printed for {SILENZIO_MASSIMO // 60} minutes"
                    break
        finally:
            if processo.poll() is None:
                processo.terminate()
                try:
                    processo.wait(15)
                except subprocess.TimeoutExpired:
                    processo.kill()
            os.close(padrone)
            self.registro.svuota()
        esito = processo.wait()
        if fallita:
            self.registro.riga(f"stopped: {fallita}")
            return esito or 1
        return esito

    def pacchetti_installati(self):
        uscita = self.root("dpkg-query", "-W", "-f=${db:Status-Abbrev}\n", capture_output=True, text=True).stdout
        return sum(1 for r in uscita.splitlines() if r.startswith("ii"))

    def peso_archivi(self):
        """What apt's downloaded packages take."""
        return sum(os.path.getsize(p) for p in glob.glob(self.percorso + "/var/cache/apt/archives/*.deb"))

    def disco(self, sotto=""):
        percorso = self.percorso + sotto
        if not os.path.exists(percorso):
            return 0
        uscita = esegui("du", "-sx", "--block-size=1", percorso, capture_output=True, text=True).stdout
        return int(uscita.split()[0])


# The modes ---------------------------------------------------------------

def controlla_readme(sorgente, registro):
    """The tool runs the README's commands: say so when they changed."""
    testo = open(os.path.join(sorgente, "README.md")).read()
    for comando in (COMANDO_GIOCO, COMANDO_PROVE):
        if f"\n    {comando}\n" not in testo:
            registro.riga(f"warning: the README no longer shows the command {comando!r}")


def salva_artefatti(radice, registro):
    """What a failed run left in the build, kept beside the log."""
    build = radice.percorso + CARTELLA_GIOCO + "/build"
    meta = os.path.splitext(registro.percorso)[0] + "-artefatti"
    scelte = ["Testing/Temporary", "installazione"]
    scelte += [os.path.relpath(p, build) for p in glob.glob(build + "/tests/e2e-*")]
    for s in scelte:
        if os.path.exists(os.path.join(build, s)):
            shutil.copytree(os.path.join(build, s), os.path.join(meta, s), symlinks=True, dirs_exist_ok=True,
                            ignore_dangling_symlinks=True)
    if os.path.isdir(meta):
        registro.riga(f"what the failed run left in build/: {meta}")


def modo_ci(argomenti, registro):
    tempi = []
    esito = 0
    inizio = time.monotonic()
    try:
        with Radice(argomenti.suite, "ci", registro, argomenti.nuova_radice, not argomenti.senza_archivi,
                    argomenti.tieni) as radice:
            radice.clona(argomenti.sorgente)
            tempi.append(("radice", time.monotonic() - inizio, 0))
            for nome, comando in PARTI_CI:
                partenza = time.monotonic()
                esito = radice.utente(comando)
                tempi.append((nome, time.monotonic() - partenza, esito))
                registro.riga(f"== {nome}: {round(time.monotonic() - partenza)} s (exit status {esito})")
                if esito:
                    salva_artefatti(radice, registro)
                    break
    except (Errore, subprocess.CalledProcessError) as e:
        registro.riga(f"failed: {e}")
        esito = esito or 1
    finally:
        registro.riga(f"times in the fresh {argomenti.suite} root:")
        for nome, secondi, stato in tempi:
            registro.riga(f"    {nome:<14} {durata(secondi):>14}   {'ok' if stato == 0 else f'FAILED ({stato})'}")
        registro.riga(f"    {'total':<14} {durata(time.monotonic() - inizio):>14}")
        if argomenti.tempi:
            with open(argomenti.tempi, "w") as f:
                for nome, secondi, stato in tempi:
                    f.write(f"{nome} {round(secondi)} {stato}\n")
    return esito


def tieni_blocco_apt(percorso, secondi, registro):
    """Holds dpkg's front-end lock as another installing program does (the
    same fcntl lock on the same file; taken from the host, since the root
    has no python yet)."""
    def tieni():
        with open(percorso, "a") as f:
            fcntl.lockf(f, fcntl.LOCK_EX)
            registro.riga(f"apt's lock held by another program for {secondi} s")
            pronto.set()
            time.sleep(secondi)
            registro.riga("apt's lock released")

    pronto = threading.Event()
    filo = threading.Thread(target=tieni, daemon=True)
    filo.start()
    pronto.wait()
    return filo


class ServerX:
    """An X server on the host, its socket bound into the root."""

    def __init__(self):
        # -noreset: a server resets as its last client leaves, and meanwhile
        # refuses the next one (the second start). Starts take the tests'
        # lock: -displayfd servers started together can pick one number.
        with open("/tmp/velmo-avvio-x.lock", "w") as blocco:
            fcntl.flock(blocco, fcntl.LOCK_EX)
            lettura, scrittura = os.pipe()
            self.processo = subprocess.Popen(
                ["Xvfb", "-displayfd", str(scrittura), "-noreset", "-screen", "0", "1280x1024x24", "-nolisten",
                 "tcp"], pass_fds=(scrittura,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.close(scrittura)
            with os.fdopen(lettura) as tubo:
                numero = tubo.readline().strip()
        if not numero.isdigit():
            raise Errore(f"Xvfb gave no display (exit code {self.processo.poll()})")
        self.display = ":" + numero

    def _xdotool(self, *argomenti):
        return subprocess.run(["xdotool", *argomenti], env=dict(os.environ, DISPLAY=self.display),
                              capture_output=True, text=True)

    def finestre(self, note):
        """The visible windows with their names; a name already known is not
        asked again, one still empty is."""
        trovate = {}
        for id_finestra in self._xdotool("search", "--onlyvisible", "--name", ".*").stdout.split():
            nome = note.get(id_finestra) or self._xdotool("getwindowname", id_finestra).stdout.strip()
            if nome:
                trovate[id_finestra] = nome
        return trovate

    def chiudi(self):
        self.processo.terminate()
        self.processo.wait(10)


# Where the play command's first run spends its time, by the first line of
# each phase.
FASI_GIOCO = {
    "download": r"Need to get ",
    "unpack": r"Preparing to unpack ",
    "configure": r"-- The CXX compiler identification",
    "build": r"\[1/\d+\] ",
}


def avvia_e_misura(radice, server, registro, limite):
    """Starts the play command and times the windows it shows: the first of
    any kind, and the first that is the game's own or the information window
    (which comes first where no sound device is found). Returns (seconds to
    the first window, its name, seconds to the game's window, the command's
    exit status when it ended before)."""
    esito = []
    filo = threading.Thread(
        target=lambda: esito.append(radice.utente(COMANDO_GIOCO, ambiente=f"export DISPLAY={server.display}; ")),
        daemon=True)
    partenza = time.monotonic()
    registro.segna(partenza, **FASI_GIOCO)
    filo.start()
    viste = {}
    prima = nome_prima = finestra = None
    while time.monotonic() - partenza < limite and finestra is None and not esito:
        adesso = time.monotonic() - partenza
        for id_finestra, nome in server.finestre(viste).items():
            if id_finestra in viste:
                continue
            viste[id_finestra] = nome
            registro.riga(f"window {nome!r} after {adesso:.1f} s")
            if prima is None:
                prima, nome_prima = adesso, nome
            if nome == "Brenvo Velmo" or "Brenvo Info Service" in nome:
                finestra = adesso
        time.sleep(0.1)
    # The game ends on SIGTERM as on its other exits.
    ferma_processi(radice.percorso)
    filo.join(30)
    return prima, nome_prima, finestra, (esito[0] if esito else None)


def modo_misura(argomenti, registro):
    installa_sull_host(registro, "xvfb", "xdotool")
    server = ServerX()
    registro.riga(f"X server on the host at {server.display}")
    esito = 0
    try:
        with Radice(argomenti.suite, "misura", registro, argomenti.nuova_radice, False, argomenti.tieni) as radice:
            os.makedirs(radice.percorso + "/tmp/.X11-unix", exist_ok=True)
            esegui("mount", "--bind", "/tmp/.X11-unix", radice.percorso + "/tmp/.X11-unix")
            radice.clona(argomenti.sorgente)
            prima_pacchetti = radice.pacchetti_installati()
            prima_disco = radice.disco()
            prima_archivi = radice.peso_archivi()  # debootstrap leaves its own there
            inizio_registro = os.path.getsize(registro.percorso)
            blocco = None
            if argomenti.blocca_apt:
                blocco = tieni_blocco_apt(radice.percorso + "/var/lib/dpkg/lock-frontend", argomenti.blocca_apt,
                                          registro)
            prima, nome_prima, finestra, fine = avvia_e_misura(radice, server, registro, 60 * 60)
            if blocco:
                blocco.join()
            if finestra is None:
                registro.riga(f"the game's first window never came (the command ended: {fine})")
                return 1
            uscita = open(registro.percorso, "rb").read()[inizio_registro:].decode(errors="replace")
            dopo_pacchetti = radice.pacchetti_installati()
            archivi = radice.peso_archivi() - prima_archivi
            scaricare = re.findall(r"Need to get ([\d.,]+ [kMG]?B)", uscita)
            contati = re.findall(r"(\d+) upgraded, (\d+) newly installed", uscita)
            disco = radice.disco() - prima_disco
            build = radice.disco(CARTELLA_GIOCO + "/build")
            fasi = {nome: m[1] for nome, m in registro.marcatori.items()}
            seconda, nome_seconda, seconda_finestra, _ = avvia_e_misura(radice, server, registro, 120)

            def quando(secondi, nome=None):
                if secondi is None:
                    return "not seen"
                return (durata(secondi) if secondi >= 10 else f"{secondi:.1f} s") + (f" ({nome!r})" if nome else "")

            registro.riga(f"the play command in a fresh {argomenti.suite} root"
                          + (f", apt's lock held {argomenti.blocca_apt} s at its start" if blocco else "") + ":")
            registro.riga(f"    to its first window      {quando(prima, nome_prima)}")
            registro.riga(f"    to the game's window     {quando(finestra)}")
            inizi = sorted((t, nome) for nome, t in fasi.items() if t is not None) + [(finestra, "")]
            registro.riga("    of which                 " + ", ".join(
                f"{nome} {durata(fine - t)}" for (t, nome), (fine, _) in zip(inizi, inizi[1:]))
                + (f" (after {durata(inizi[0][0])} of checks and apt's update)" if inizi[0][1] else ""))
            registro.riga(f"    packages                 {dopo_pacchetti - prima_pacchetti} more "
                          f"({prima_pacchetti} -> {dopo_pacchetti}); apt said: "
                          + "; ".join(f"{a} upgraded, {n} newly installed" for a, n in contati))
            registro.riga(f"    download                 {' + '.join(scaricare) or 'nothing'} "
                          f"(kept in apt's archives: {megabyte(archivi)})")
            registro.riga(f"    disk                     {megabyte(disco)} more, of which build "
                          f"{megabyte(build)} and kept archives {megabyte(archivi)}")
            registro.riga(f"    second start             first window {quando(seconda, nome_seconda)}, "
                          f"the game's {quando(seconda_finestra)}")
    except (Errore, subprocess.CalledProcessError) as e:
        registro.riga(f"failed: {e}")
        esito = 1
    finally:
        server.chiudi()
    return esito


def modo_comando(argomenti, registro):
    if not argomenti.comando:
        raise Errore("comando needs --comando 'SHELL COMMAND'")
    with Radice(argomenti.suite, "comando", registro, argomenti.nuova_radice, not argomenti.senza_archivi,
                argomenti.tieni) as radice:
        radice.clona(argomenti.sorgente)
        partenza = time.monotonic()
        esito = radice.utente(argomenti.comando)
        registro.riga(f"== comando: {round(time.monotonic() - partenza)} s (exit status {esito})")
        return esito


MODI = {"ci": modo_ci, "misura": modo_misura, "comando": modo_comando}


def main():
    analizzatore = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                           formatter_class=argparse.RawDescriptionHelpFormatter)
    analizzatore.add_argument("modo", choices=MODI)
    analizzatore.add_argument("suite", nargs="?", default="trixie", choices=SUITE_NOTE)
    analizzatore.add_argument("--sorgente", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    analizzatore.add_argument("--nuova-radice", action="store_true")
    analizzatore.add_argument("--senza-archivi", action="store_true")
    analizzatore.add_argument("--blocca-apt", type=int, default=0, metavar="N")
    analizzatore.add_argument("--comando")
    analizzatore.add_argument("--tempi")
    analizzatore.add_argument("--tieni", action="store_true")
    analizzatore.add_argument("--registro")
    argomenti = analizzatore.parse_args()
    if os.geteuid() != 0:
        sys.exit("Run this as root: it makes and mounts a Debian root.")
    argomenti.sorgente = os.path.abspath(argomenti.sorgente)
    data = datetime.datetime.now().strftime("%Y%m%d-%H%M%S")
    if not argomenti.registro:
        os.makedirs(os.path.join(CACHE, "registri"), exist_ok=True)
        sfoltisci_registri(os.path.join(CACHE, "registri"))
    registro = Registro(argomenti.registro or
                        os.path.join(CACHE, "registri", f"{argomenti.suite}-{argomenti.modo}-{data}.log"))
    registro.riga(f"log: {registro.percorso}")
    signal.signal(signal.SIGTERM, _al_sigterm)
    try:
        pulisci_radici_abbandonate(registro)
        controlla_readme(argomenti.sorgente, registro)
        esito = MODI[argomenti.modo](argomenti, registro)
    except (Interrotto, KeyboardInterrupt):
        registro.riga("interrupted")
        esito = 130
    except (Errore, subprocess.CalledProcessError) as e:
        registro.riga(f"failed: {e}")
        esito = 1
    registro.riga(f"log: {registro.percorso}")
    sys.exit(128 - esito if esito < 0 else esito)  # killed by a signal: as the shell reports it


if __name__ == "__main__":
    main()
