"""The package step of the project's commands, for every kind of user sudo
meets, on Debian 12 and 13.

scripts/pacchetti.sh runs with stand-ins for `id`, `sudo`, `dpkg-query`,
`apt-get`, `localedef` and `locale` first on the PATH, and an os-release file
of the test's own. The stand-in sudo keeps sudoers' rules as a Debian
machine has them: a password asked at the terminal (here, standard input)
up to three times and then remembered; `sudo -v` wanting one unless every
rule is NOPASSWD; `sudo -l` without one when any rule is NOPASSWD; a user not
in sudoers, or a command no rule names, asked for a password and then
refused; VAR=VALUE on its command line refused, after the password, where
the rule naming the command is neither ALL nor SETENV. The stand-in apt-get
reads its -c and -o options with the real apt-config and logs what dpkg and
debconf's preconfiguration would be run with. Every call lands in a log,
with the uid a command ran as.

Usage: pacchetti_test.py scripts/pacchetti.sh"""

import os
import stat
import subprocess
import sys
import tempfile
import threading

SCRIPT = os.path.abspath(sys.argv[1])
FINTI = ("id", "sudo", "dpkg-query", "apt-get", "localedef", "locale")
SISTEMA = ""  # the folder of the system's other tools

# FINTO_REGOLE, the user's rules (the password is "segreta"):
#   tutte         NOPASSWD: ALL
#   alcune        the stock "%sudo ALL=(ALL:ALL) ALL" beside "NOPASSWD: /usr/bin/apt-get"
#   password      the stock "%sudo ALL=(ALL:ALL) ALL" alone
#   nessuna       not in sudoers
#   solo_apt      "NOPASSWD: /usr/bin/apt-get" alone
#   apt_password  "/usr/bin/apt-get" alone
#   apt_setenv    "NOPASSWD:SETENV: /usr/bin/apt-get" alone
SUDO = r"""#!/bin/bash
registra() { echo "$*" >> "$FINTO_REGISTRO"; }
registra "sudo $*"
ricordata=$FINTO_CARTELLA/password_data
permesso() {  # permesso COMMAND
  case "$FINTO_REGOLE" in nessuna) return 1 ;; solo_apt|apt_password|apt_setenv) [ "$1" = apt-get ] ;; esac
}
nopasswd() {
  case "$FINTO_REGOLE" in tutte) return 0 ;; alcune|solo_apt|apt_setenv) [ "$1" = apt-get ] ;; *) return 1 ;; esac
}
setenv() {  # implied by a rule of ALL
  case "$FINTO_REGOLE" in tutte|password|apt_setenv) return 0 ;; alcune) [ "$1" != apt-get ] ;; *) return 1 ;; esac
}
chiedi() {
  [ -f "$ricordata" ] && return 0
  if $non_interattivo; then echo "sudo: a password is required" >&2; return 1; fi
  for _ in 1 2 3; do
    registra "password chiesta"
    printf '[sudo] password for utente: ' >&2
    read -r pw || { echo "sudo: a terminal is required to read the password" >&2; return 1; }
    if [ "$pw" = segreta ]; then touch "$ricordata"; return 0; fi
    echo "Sorry, try again." >&2
  done
  echo "sudo: 3 incorrect password attempts" >&2
  return 1
}
non_interattivo=false
elenca=false
while [ $# -gt 0 ]; do
  case "$1" in
    -n) non_interattivo=true ;;
    -l) elenca=true ;;
    -v)
      [ "$FINTO_REGOLE" = tutte ] && exit 0
      chiedi || exit 1
      [ "$FINTO_REGOLE" = nessuna ] && { echo "Sorry, user utente may not run sudo." >&2; exit 1; }
      exit 0 ;;
    -*) echo "sudo: unknown option $1" >&2; exit 1 ;;
    *) break ;;
  esac
  shift
done
variabili=()
while [[ $# -gt 0 && $1 == *=* ]]; do variabili+=("$1"); shift; done
if $elenca; then
  case "$FINTO_REGOLE" in
    tutte|alcune|solo_apt|apt_setenv) ;;
    *) chiedi || exit 1 ;;
  esac
  [ "$FINTO_REGOLE" = nessuna ] && { echo "Sorry, user utente may not run sudo." >&2; exit 1; }
  permesso "$1" || exit 1
  echo "/usr/bin/$1"
  exit 0
fi
if [ "$FINTO_REGOLE" = nessuna ]; then
  chiedi || exit 1
  echo "utente is not in the sudoers file." >&2
  exit 1
fi
if ! permesso "$1"; then
  chiedi || exit 1
  echo "Sorry, user utente is not allowed to execute '/usr/bin/$*' as root." >&2
  exit 1
fi
nopasswd "$1" || chiedi || exit 1
# env_reset: nothing of the caller's environment but what sudo keeps.
unset DEBIAN_FRONTEND
if [ ${#variabili[@]} -gt 0 ] && ! setenv "$1"; then
  echo "sudo: sorry, you are not allowed to set the following environment variables: ${variabili[*]%%=*}" >&2
  exit 1
fi
FINTO_ROOT=1 exec env "${variabili[@]}" "$@"
"""

ID = r"""#!/bin/bash
[ "$1" = -u ] || { echo "id: only -u here" >&2; exit 1; }
if [ -n "$FINTO_ROOT" ]; then echo 0; else echo "$FINTO_UID"; fi
"""

# Answers for the packages in FINTO_INSTALLATI; says nothing of the others,
# as dpkg-query does of a package it has never seen.
DPKG_QUERY = r"""#!/bin/bash
echo "dpkg-query $*" >> "$FINTO_REGISTRO"
shift 2
for p in "$@"; do
  case " $FINTO_INSTALLATI " in *" $p "*) echo "$p ii " ;; esac
done
"""

# A command run for real: logged with the uid it ran as, failing with
# FINTO_ESITO_<name> when set.
COMANDO = r"""#!/bin/bash
nome=$(basename "$0")
echo "uid $(id -u): $nome $*" >> "$FINTO_REGISTRO"
var=FINTO_ESITO_${nome//-/_}
exit "${!var:-0}"
"""

# apt-get: its configuration read by the real apt-config with the same -c
# and -o options, then logged as "apt: dpkg=FRONTEND preconfigure=FRONTEND
# conffiles=kept|asked", the frontend debconf would use in dpkg's maintainer
# scripts and in the preconfiguration hook ("absent" where there is none).
# Also logged: whether one of the test's locks was held as it ran.
APT_GET = r"""#!/bin/bash
echo "uid $(id -u): apt-get $*" >> "$FINTO_REGISTRO"
[ "$1" = --version ] && { echo "apt 2.6.1 (amd64)"; exit 0; }
opzioni=()
while [ $# -gt 0 ]; do
  case "$1" in -c|-o) opzioni+=("$1" "$2"); shift ;; esac
  shift
done
configurazione=$(apt-config "${opzioni[@]}" dump) || { echo "apt: configuration unreadable" >> "$FINTO_REGISTRO"; exit 100; }
valori() { sed -n "s/^$1:: \"\(.*\)\";\$/\1/Ip" <<<"$configurazione"; }
mapfile -t dpkg_opzioni < <(valori DPkg::Options)
dpkg=$(sed -n 's/^Dir::Bin::dpkg "\(.*\)";$/\1/p' <<<"$configurazione")
fe_dpkg=${DEBIAN_FRONTEND:-dialog}
if [ "$dpkg" = /usr/bin/env ]; then
  for o in "${dpkg_opzioni[@]}"; do
    [[ $o == *=* ]] || { [ -x "$o" ] || fe_dpkg="no dpkg ($o)"; break; }
    [[ $o == DEBIAN_FRONTEND=* ]] && fe_dpkg=${o#*=}
  done
fi
fe_pre=absent
while IFS= read -r gancio; do
  [[ $gancio == *dpkg-preconfigure* ]] || continue
  fe_pre=${DEBIAN_FRONTEND:-dialog}
  [[ $gancio == DEBIAN_FRONTEND=* ]] && { fe_pre=${gancio%% *}; fe_pre=${fe_pre#*=}; }
done < <(valori DPkg::Pre-Install-Pkgs)
conffiles=asked
[[ " ${dpkg_opzioni[*]} " == *" --force-confold "* ]] && conffiles=kept
echo "apt: dpkg=$fe_dpkg preconfigure=$fe_pre conffiles=$conffiles" >> "$FINTO_REGISTRO"
if [ -n "${VELMO_BLOCCHI_APT:-}" ]; then
  IFS=: read -r -a blocchi <<<"$VELMO_BLOCCHI_APT"
  for b in "${blocchi[@]}"; do
    grep -q ":$(stat -c %i "$b") " /proc/locks && echo "apt-get ran with the lock held" >> "$FINTO_REGISTRO"
  done
fi
exit "${FINTO_ESITO_apt_get:-0}"
"""

LOCALE = r"""#!/bin/bash
[ "$1" = -a ] && printf 'C\nC.utf8\nPOSIX\n'
"""

RILASCI = {
    "12": 'PRETTY_NAME="Debian GNU/Linux 12 (bookworm)"\nVERSION_ID="12"\nVERSION_CODENAME=bookworm\n',
    "13": 'PRETTY_NAME="Debian GNU/Linux 13 (trixie)"\nVERSION_ID="13"\nVERSION_CODENAME=trixie\n',
    "sid": 'PRETTY_NAME="Debian GNU/Linux forky/sid"\nVERSION_CODENAME=forky\n',
    "solo numero": 'VERSION_ID="13"\n',
    "nessuno": None,
}


def sistema(cartella):
    """Every tool of the system but the stand-ins' and sudo, linked into one
    folder, so that the case without sudo has none even where it is installed."""
    for d in ("/usr/local/bin", "/usr/bin", "/bin", "/usr/sbin", "/sbin"):
        if not os.path.isdir(d):
            continue
        for nome in os.listdir(d):
            dove = os.path.join(cartella, nome)
            if nome in FINTI or os.path.lexists(dove):
                continue
            os.symlink(os.path.join(d, nome), dove)


def prepara(cartella, con_sudo):
    """The stand-ins, first on the PATH."""
    finti = os.path.join(cartella, "finti")
    os.makedirs(finti)
    testi = {"sudo": SUDO, "id": ID, "dpkg-query": DPKG_QUERY, "apt-get": APT_GET, "localedef": COMANDO,
             "locale": LOCALE}
    for nome, testo in testi.items():
        if nome == "sudo" and not con_sudo:
            continue
        percorso = os.path.join(finti, nome)
        with open(percorso, "w") as f:
            f.write(testo)
        os.chmod(percorso, stat.S_IRWXU)
    return finti + os.pathsep + SISTEMA


def esegui(insiemi, uid=1000, regole=None, installati="", risposte="", esiti=None, rilascio="12", ambiente=None,
           alla_riga=None):
    """Runs the script; alla_riga, when given, is called with each line of
    its standard error as it comes."""
    with tempfile.TemporaryDirectory() as cartella:
        registro = os.path.join(cartella, "registro")
        open(registro, "w").close()
        os_release = os.path.join(cartella, "os-release")
        if RILASCI[rilascio] is not None:
            with open(os_release, "w") as f:
                f.write(RILASCI[rilascio])
        env = {
            "PATH": prepara(cartella, regole is not None),
            "HOME": cartella,
            "TMPDIR": cartella,
            "LANG": "C.UTF-8",
            "VELMO_OS_RELEASE": os_release,
            "FINTO_REGISTRO": registro,
            "FINTO_CARTELLA": cartella,
            "FINTO_UID": str(uid),
            "FINTO_REGOLE": regole or "",
            "FINTO_INSTALLATI": installati,
        }
        env.update(ambiente or {})
        for nome, esito in (esiti or {}).items():
            env["FINTO_ESITO_" + nome.replace("-", "_")] = str(esito)
        with tempfile.TemporaryFile("w+") as uscita:
            p = subprocess.Popen(["/bin/bash", SCRIPT, *insiemi.split()], stdin=subprocess.PIPE, stdout=uscita,
                                 stderr=subprocess.PIPE, env=env, text=True)
            # Only a script that never ends is stopped: a hang is a fault.
            guardia = threading.Timer(300, p.kill)
            guardia.start()
            try:
                p.stdin.write(risposte)
                p.stdin.close()
                errori = ""
                for riga in p.stderr:
                    errori += riga
                    if alla_riga:
                        alla_riga(riga)
                esito = p.wait()
            finally:
                guardia.cancel()
            uscita.seek(0)
            testo = uscita.read()
        with open(registro) as f:
            righe = f.read().splitlines()
        assert not [n for n in os.listdir(cartella) if n.startswith("velmo-apt.")], "apt configuration left behind"
        return esito, testo, errori, righe


def pacchetti_chiesti(righe):
    """The packages the script asked dpkg-query about (its one call)."""
    chiamate = [r for r in righe if r.startswith("dpkg-query ")]
    assert len(chiamate) == 1, f"one dpkg-query for the whole list, not {chiamate}"
    return chiamate[0].split()[4:]


def comandi_root(righe):
    """The commands run as root, without apt-get's -c and -o options and its
    --version probes."""
    comandi = []
    for r in righe:
        if not r.startswith("uid 0: "):
            continue
        parole, resto = [], r.split(": ", 1)[1].split()
        while resto:
            p = resto.pop(0)
            if p in ("-c", "-o"):
                resto.pop(0)
            else:
                parole.append(p)
        if parole != ["apt-get", "--version"]:
            comandi.append(" ".join(parole))
    return comandi


def controlla(nome, insiemi, atteso, **opzioni):
    esito, _, errori, righe = esegui(insiemi, **opzioni)
    racconto = f"{nome}:\nexit {esito}\nstderr:\n{errori}\nlog:\n" + "\n".join(righe)
    pacchetti = pacchetti_chiesti(righe)
    installa = "apt-get install -y --no-install-recommends " + " ".join(pacchetti)
    assert not any(r.startswith("sudo") and " -v" in r for r in righe), "sudo -v: " + racconto
    assert esito == atteso["esito"], racconto
    assert righe.count("password chiesta") == atteso.get("password", 0), racconto
    assert not [r for r in righe if r.startswith("uid ") and not r.startswith("uid 0: ")], \
        "a command ran as the user: " + racconto
    # Neither debconf nor dpkg may ask anything, however sudo let apt-get run.
    apt = [r for r in righe if r.startswith("apt")]
    assert apt == [r for r in apt if r == "apt: dpkg=noninteractive preconfigure=noninteractive conffiles=kept"
                   or r == "apt: dpkg=noninteractive preconfigure=absent conffiles=kept"], racconto
    chiamate_apt = [r for r in righe if r.startswith("uid 0: apt-get") and "--version" not in r]
    assert all(" -o DPkg::Lock::Timeout=600 " in r for r in chiamate_apt), racconto
    previsti = ["apt-get update", installa] if atteso.get("installato", atteso["esito"] == 0) else []
    if atteso["esito"] == 0 and {"tutto", "prove", "orca"} & set(insiemi.split()):
        previsti.append("localedef -i it_IT -f UTF-8 it_IT.UTF-8")
    previsti = atteso.get("comandi", previsti)
    assert comandi_root(righe) == previsti, racconto
    if atteso.get("riga_root"):
        riga = f"    apt-get update && DEBIAN_FRONTEND=noninteractive {installa}"
        assert [r for r in errori.splitlines() if r == riga or r.startswith(riga + " && ")], racconto
    else:
        assert "Cannot use sudo" not in errori, racconto
    for frammento in atteso.get("pacchetti", ()):
        assert frammento in pacchetti, f"{frammento} not asked for: " + racconto
    for frammento in atteso.get("non_pacchetti", ()):
        assert frammento not in pacchetti, f"{frammento} asked for: " + racconto
    return righe


def casi_sudo():
    # name, sets, expected, options
    return [
        ("root", "gioco", {"esito": 0}, {"uid": 0}),
        ("root, everything", "tutto", {"esito": 0}, {"uid": 0}),
        # Three commands as root, one password.
        ("password", "tutto", {"esito": 0, "password": 1}, {"regole": "password", "risposte": "segreta\n"}),
        ("password, typed wrong once", "gioco", {"esito": 0, "password": 2},
         {"regole": "password", "risposte": "sbagliata\nsegreta\n"}),
        ("NOPASSWD for all", "tutto", {"esito": 0}, {"regole": "tutte"}),
        # The play command needs apt-get alone: no password at all, though
        # that rule lets no variable through.
        ("NOPASSWD for apt-get only", "gioco", {"esito": 0}, {"regole": "alcune"}),
        ("NOPASSWD for apt-get only, everything", "tutto", {"esito": 0, "password": 1},
         {"regole": "alcune", "risposte": "segreta\n"}),
        # Rules that name apt-get and nothing else.
        ("apt-get alone, NOPASSWD", "gioco", {"esito": 0}, {"regole": "solo_apt"}),
        ("apt-get alone, with a password", "gioco", {"esito": 0, "password": 1},
         {"regole": "apt_password", "risposte": "segreta\n"}),
        ("apt-get alone, SETENV", "gioco", {"esito": 0}, {"regole": "apt_setenv"}),
        # The packages go in; the locale cannot, and the line for root says so.
        ("apt-get alone, everything", "tutto",
         {"esito": 1, "password": 1, "riga_root": True, "installato": True},
         {"regole": "solo_apt", "risposte": "segreta\n"}),
        ("no sudo", "gioco", {"esito": 1, "riga_root": True}, {}),
        ("not in sudoers", "gioco", {"esito": 1, "password": 1, "riga_root": True},
         {"regole": "nessuna", "risposte": "segreta\n"}),
        ("password wrong three times", "gioco", {"esito": 1, "password": 3, "riga_root": True},
         {"regole": "password", "risposte": "a\nb\nc\n"}),
        ("no terminal to ask on", "gioco", {"esito": 1, "password": 1, "riga_root": True}, {"regole": "password"}),
        # apt-get's own failure is reported as its own, not as sudo's.
        ("apt-get fails under sudo", "gioco", {"esito": 100, "password": 1, "comandi": ["apt-get update"]},
         {"regole": "password", "risposte": "segreta\n", "esiti": {"apt-get": 100}}),
    ]


def casi_insiemi():
    clang12 = ("clang-14", "libclang-rt-14-dev", "llvm-14", "pkg-config")
    clang13 = ("clang-19", "libclang-rt-19-dev", "llvm-19", "pkgconf")
    return [
        ("Debian 12, everything", "tutto", {"esito": 0, "pacchetti": clang12 + ("dpkg-dev",),
                                            "non_pacchetti": clang13}, {"uid": 0}),
        ("Debian 13, everything", "tutto", {"esito": 0, "pacchetti": clang13 + ("dpkg-dev",),
                                            "non_pacchetti": clang12}, {"uid": 0, "rilascio": "13"}),
        ("tests alone", "prove", {"esito": 0, "pacchetti": ("libgtest-dev",), "non_pacchetti": ("qt6-base-dev",)},
         {"uid": 0, "rilascio": "13"}),
        ("Orca", "orca", {"esito": 0, "pacchetti": ("orca", "speech-dispatcher"), "non_pacchetti": ("g++",)},
         {"uid": 0}),
        ("desktops", "scrivanie", {"esito": 0, "pacchetti": ("gnome-shell", "kwin-wayland")}, {"uid": 0}),
        ("two sets", "gioco orca", {"esito": 0, "pacchetti": ("g++", "orca")}, {"uid": 0}),
    ]


def main():
    global SISTEMA
    cartella_sistema = tempfile.TemporaryDirectory()
    SISTEMA = cartella_sistema.name
    sistema(SISTEMA)
    esiti = []

    def prova(nome, funzione):
        try:
            funzione()
            esiti.append(True)
            print(f"ok: {nome}")
        except AssertionError as e:
            esiti.append(False)
            print(f"FAILED: {nome}: {e}")

    for nome, insiemi, atteso, opzioni in casi_sudo() + casi_insiemi():
        prova(nome, lambda: controlla(nome, insiemi, atteso, **opzioni))

    def senza_mancanti():
        # One dpkg-query, no sudo, no apt.
        tutti = " ".join(pacchetti_chiesti(esegui("gioco", uid=0)[3]))
        esito, _, errori, righe = esegui("gioco", regole="password", installati=tutti)
        assert esito == 0 and len(righe) == 1 and righe[0].startswith("dpkg-query "), f"{errori}\n{righe}"
    prova("nothing missing", senza_mancanti)

    def rilasci():
        # Each release's names; another release takes the newest known and says so on one line.
        for rilascio, clang, nota in (("12", "clang++-14", False), ("13", "clang++-19", False),
                                      ("sid", "clang++-19", True), ("solo numero", "clang++-19", False),
                                      ("nessuno", "clang++-19", True)):
            esito, uscita, errori, _ = esegui("--clang", rilascio=rilascio)
            assert (esito, uscita) == (0, clang + "\n"), f"{rilascio}: {esito} {uscita!r} {errori}"
            assert len(errori.splitlines()) == (1 if nota else 0), f"{rilascio}: {errori}"
            if rilascio == "sid":
                assert "forky/sid" in errori and "Debian 13" in errori, errori
    prova("releases", rilasci)

    def sbagliati():
        for argomenti in ("", "giochi", "gioco --clang", "--clang gioco"):
            esito, _, errori, righe = esegui(argomenti)
            assert esito == 2 and "usage" in errori and not righe, f"{argomenti!r}: {esito} {errori} {righe}"
        esito, _, errori, _ = esegui("gioco", uid=0, ambiente={"VELMO_ATTESA_APT": "dieci"})
        assert esito == 2 and "VELMO_ATTESA_APT" in errori, errori
    prova("wrong arguments", sbagliati)

    def blocco(attesa, lascia):
        """Runs the play command's install as root while another process
        holds a lock of apt's: released once the script says it waits, when
        lascia, else held to the end."""
        with tempfile.TemporaryDirectory() as cartella:
            percorsi = [os.path.join(cartella, n) for n in ("lock-frontend", "lock")]
            for p in percorsi:
                open(p, "w").close()
            tiene = subprocess.Popen(
                [sys.executable, "-c", "import fcntl, sys, time\n"
                 "f = open(sys.argv[1], 'w'); fcntl.lockf(f, fcntl.LOCK_EX); print(flush=True)\n"
                 "time.sleep(600)", percorsi[1]],
                stdout=subprocess.PIPE, text=True)

            def alla_riga(riga):
                if lascia and riga.startswith("Another program is installing packages"):
                    tiene.kill()
                    tiene.wait()
            try:
                tiene.stdout.readline()
                with open(f"/proc/{tiene.pid}/comm") as f:
                    nome_processo = f.read().strip()
                esito, _, errori, righe = esegui("gioco", uid=0, alla_riga=alla_riga, ambiente={
                    "VELMO_BLOCCHI_APT": ":".join(percorsi), "VELMO_ATTESA_APT": str(attesa)})
            finally:
                tiene.kill()
                tiene.wait()
            return esito, errori, righe, f"{nome_processo}, process {tiene.pid}"

    def attende():
        esito, errori, righe, chi = blocco(600, lascia=True)
        racconto = f"exit {esito}\n{errori}\n" + "\n".join(righe)
        attese = [r for r in errori.splitlines() if r.startswith("Another program")]
        assert attese == [f"Another program is installing packages ({chi}); "
                          "waiting for it, at most 10 minutes."], racconto
        assert esito == 0 and "apt-get ran with the lock held" not in righe, racconto
        assert comandi_root(righe)[-1].startswith("apt-get install "), racconto
    prova("apt's lock held a while", attende)

    def rinuncia():
        esito, errori, righe, chi = blocco(1, lascia=False)
        racconto = f"exit {esito}\n{errori}\n" + "\n".join(righe)
        assert esito == 1 and not comandi_root(righe), racconto
        assert errori.splitlines()[-2:] == [
            f"Another program is installing packages ({chi}); waiting for it, at most 1 second.",
            f"Another program ({chi}) still holds apt's lock after 1 second: run this again "
            "when it has finished (VELMO_ATTESA_APT=SECONDS waits longer)."], racconto
    prova("apt's lock held past the limit", rinuncia)

    falliti = esiti.count(False)
    print(f"{len(esiti) - falliti} passed, {falliti} failed")
    return 1 if falliti else 0


if __name__ == "__main__":
    sys.exit(main())
