#!/usr/bin/env bash
# Installs the Debian packages that the named sets need and the machine
# lacks, as root (through sudo when not root). Several sets may be given:
#   gioco      building and running the game (the play command);
#   prove      the tests, benchmarks, fuzz targets, the layout and packaging checks,
#              with an Italian locale;
#   tutto      gioco and prove (the test command);
#   orca       the Orca screen reader and its speech server, with an Italian
#              locale (scripts/orca_ci.sh);
#   scrivanie  GNOME Shell and KWin, to run headless (scripts/desktop_reali.sh).
# The lists follow the running release, Debian 12 or 13. With nothing missing
# it costs one dpkg-query and no apt call.
#
#     bash scripts/pacchetti.sh --clang    prints the release's clang++ command
#
# Installs ask no questions. apt's lock held by another program (automatic
# updates hold it for minutes) is waited for, at most VELMO_ATTESA_APT
# seconds (600 unless set).
set -euo pipefail

# The release, from os-release: Debian 12 (bookworm) or 13 (trixie). Any
# other takes the newest known release's names, and says so.
os_release=${VELMO_OS_RELEASE:-/etc/os-release}
campo() { sed -n "s/^$1=//p" "$os_release" 2>/dev/null | tr -d "\"'" | head -n 1 || true; }
case "$(campo VERSION_CODENAME)/$(campo VERSION_ID)" in
  bookworm/* | */12) rilascio=12 ;;
  trixie/* | */13) rilascio=13 ;;
  *)
    rilascio=13
    nome=$(campo PRETTY_NAME)
    echo "Release not known here (${nome:-no $os_release}): using the package names of Debian 13." >&2
    ;;
esac
# The names that differ between the releases: the clang and LLVM of the
# release (14 is gone from 13); pkg-config, a transitional package on 13
# whose tool pkgconf now ships.
case $rilascio in
  12) llvm=14 pkg_config=pkg-config ;;
  13) llvm=19 pkg_config=pkgconf ;;
esac

gioco=(
  g++ cmake ninja-build "$pkg_config"
  qt6-base-dev qt6-svg-dev qt6-multimedia-dev qt6-qpa-plugins libqt6svg6 qt6-translations-l10n
  libsndfile1-dev libxrandr-dev libxkbcommon-dev
  fonts-dejavu-core
)
# dpkg-dev and file: the Debian package's dependencies come from
# dpkg-shlibdeps, on the files cpack finds to be programs.
prove=(
  build-essential dpkg-dev file python3 libgtest-dev libgmock-dev libbenchmark-dev libxrender-dev
  xvfb xauth xdotool openbox imagemagick x11-utils
  xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils python3-xlib weston xwayland
  pulseaudio pulseaudio-utils
  "clang-$llvm" "libclang-rt-$llvm-dev" "llvm-$llvm" "clang-format-$llvm" pyflakes3
  locales
  librsvg2-bin desktop-file-utils appstream dbus-daemon at-spi2-core python3-pyatspi
)
orca=(orca speech-dispatcher dbus-x11 at-spi2-core python3-pyatspi locales)
# kwin-common: KWin's screenshot effect is found through the metadata that
# package holds; Debian 13's kwin-wayland no longer pulls it in. xvfb: the
# screen of a KWin that cannot take its own pictures (no OpenGL). xdotool:
# the tests find the game's windows and the pointer with it.
scrivanie=(
  gnome-shell mutter xwayland pipewire pipewire-pulse wireplumber pulseaudio-utils
  gstreamer1.0-pipewire gstreamer1.0-tools gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  kwin-wayland kwin-common kwin-style-breeze xvfb xdotool plasma-wayland-protocols libwayland-dev "$pkg_config" gcc
  dbus-daemon python3-dbus python3-gi gir1.2-glib-2.0 python3-xlib x11-utils x11-xserver-utils imagemagick
)

uso() {
  echo "usage: $0 SET... (gioco, prove, tutto, orca, scrivanie) | --clang" >&2
  exit 2
}
if [ "${1:-}" = --clang ]; then
  (($# == 1)) || uso
  echo "clang++-$llvm"
  exit 0
fi
(($#)) || uso

pacchetti=()
locale_italiano=false
for insieme in "$@"; do
  case "$insieme" in
    gioco) pacchetti+=("${gioco[@]}") ;;
    prove) pacchetti+=("${prove[@]}") locale_italiano=true ;;
    tutto) pacchetti+=("${gioco[@]}" "${prove[@]}") locale_italiano=true ;;
    orca) pacchetti+=("${orca[@]}") locale_italiano=true ;;
    scrivanie) pacchetti+=("${scrivanie[@]}") ;;
    *) uso ;;
  esac
done
# Each package once, in the order first named.
declare -A visto=()
unici=()
for p in "${pacchetti[@]}"; do
  [ -n "${visto[$p]:-}" ] || unici+=("$p")
  visto[$p]=1
done
pacchetti=("${unici[@]}")

# One query for the whole list; a package dpkg has never heard of prints no
# line, so it counts as missing too.
declare -A installati=()
while read -r nome stato; do
  [ "$stato" = ii ] && installati[$nome]=1
done < <(dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' "${pacchetti[@]}" 2>/dev/null || true)
mancanti=()
for p in "${pacchetti[@]}"; do
  [ -n "${installati[$p]:-}" ] || mancanti+=("$p")
done

# The tests hold the files' "." against the decimal comma of an Italian
# locale, and Orca speaks Italian under it.
manca_locale=false
if $locale_italiano && ! locale -a 2>/dev/null | grep -qix 'it_IT.utf8'; then
  manca_locale=true
fi

((${#mancanti[@]})) || $manca_locale || exit 0

installa=(apt-get install -y --no-install-recommends "${mancanti[@]}")
genera_locale=(localedef -i it_IT -f UTF-8 it_IT.UTF-8)
# What a user who cannot use sudo runs as root instead, on one line.
da_root=()
((${#mancanti[@]})) && da_root+=("apt-get update && DEBIAN_FRONTEND=noninteractive ${installa[*]}")
$manca_locale && da_root+=("${genera_locale[*]}")
riga_root=$(printf '%s && ' "${da_root[@]}")
riga_root=${riga_root% && }

non_posso() {
  echo "Cannot use sudo here: as root, run" >&2
  echo "    $riga_root" >&2
  echo "then run this again." >&2
  exit 1
}

# Runs a command as root: as it is when root, else through sudo, which asks
# for the password at the terminal when its rules want one (once: it
# remembers it for the calls that follow). Variables to set come first, as
# VAR=VALUE. Whether sudo may run the command is learnt by running it, never
# from `sudo -v`, which asks for a password unless every rule is NOPASSWD.
# When the command fails, `sudo -l` tells a refusal (or a password never
# given) from the command's own failure.
come_root() {
  if [ "$(id -u)" -eq 0 ]; then env "$@"; return; fi
  command -v sudo >/dev/null || non_posso
  local comando esito=0
  for comando in "$@"; do [[ $comando == *=* ]] || break; done
  sudo "$@" || esito=$?
  ((esito == 0)) && return 0
  if sudo -n -l "$comando" >/dev/null 2>&1; then
    echo "\"$*\" failed (exit status $esito)." >&2
    exit "$esito"
  fi
  non_posso
}

# apt's locks. Automatic updates hold them for minutes after a login: the
# install waits for them instead of failing at once. Only root may open the
# lock files, but anyone may read /proc/locks, which lists each held lock
# with its file's inode.
blocchi=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock)
if [ -n "${VELMO_BLOCCHI_APT:-}" ]; then
  IFS=: read -r -a blocchi <<<"$VELMO_BLOCCHI_APT"
fi
attesa=${VELMO_ATTESA_APT:-600}
if ! [[ $attesa =~ ^[0-9]+$ ]]; then
  echo "VELMO_ATTESA_APT is a number of seconds, not \"$attesa\"." >&2
  exit 2
fi

durata() {
  if (($1 % 60 == 0 && $1 > 0)); then
    (($1 == 60)) && echo "1 minute" || echo "$(($1 / 60)) minutes"
  else
    (($1 == 1)) && echo "1 second" || echo "$1 seconds"
  fi
}

# Prints the process id holding one of apt's locks; nothing when none is held.
chi_blocca() {
  local inodi=() tipo pid file inodo
  mapfile -t inodi < <(stat -c %i "${blocchi[@]}" 2>/dev/null)
  ((${#inodi[@]})) || return 0
  # "1: POSIX  ADVISORY  WRITE 2189 fe:00:404740 0 EOF"; a process waiting
  # for a lock has a line of its own, with "->" after the number.
  while read -r _ tipo _ _ pid file _; do
    [ "$tipo" = "->" ] && continue
    for inodo in "${inodi[@]}"; do
      if [ "${file##*:}" = "$inodo" ]; then
        echo "$pid"
        return 0
      fi
    done
  done </proc/locks
}

# Waits, on one line, while another program holds apt's locks; fails past the limit.
attendi_apt() {
  local pid chi fine
  pid=$(chi_blocca)
  [ -n "$pid" ] || return 0
  chi=
  if ((pid > 0)) && { read -r chi <"/proc/$pid/comm"; } 2>/dev/null; then
    chi=" ($chi, process $pid)"
  fi
  echo "Another program is installing packages$chi; waiting for it, at most $(durata "$attesa")." >&2
  fine=$((SECONDS + attesa))
  while [ -n "$(chi_blocca)" ]; do
    if ((SECONDS >= fine)); then
      echo "Another program$chi still holds apt's lock after $(durata "$attesa"): run this again when it has" \
        "finished (VELMO_ATTESA_APT=SECONDS waits longer)." >&2
      exit 1
    fi
    sleep 1
  done
}

# No questions from apt-get: debconf's are kept off by its variable, dpkg's
# about a configuration file the machine changed by keeping that file. apt
# itself waits for a lock taken between the check above and its call.
opzioni_apt=(-o "DPkg::Lock::Timeout=$attesa" -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold)

# Through sudo, which clears the environment, the variable goes on sudo's
# command line: allowed where the rule is ALL (Debian's own rule for the
# sudo group) or carries SETENV. A rule that names apt-get alone refuses it;
# apt-get then reads a configuration file that runs dpkg, and debconf's
# preconfiguration of the packages, with the variable set.
scelto=false
configurazione=
scegli_sudo() {
  $scelto && return 0
  scelto=true
  command -v sudo >/dev/null || non_posso
  # The first call asks for the password where the rules want one.
  sudo apt-get --version >/dev/null || non_posso
  sudo -n DEBIAN_FRONTEND=noninteractive apt-get --version >/dev/null 2>&1 && return 0
  configurazione=$(mktemp "${TMPDIR:-/tmp}/velmo-apt.XXXXXX")
  trap 'rm -f "$configurazione"' EXIT
  configurazione_apt >"$configurazione"
}

# dpkg is run through env, which sets the variable first. The two lists are
# cleared and written again whole, so that the variable and dpkg's path come
# before the options the machine's own configuration gives, and the
# machine's other hooks stay as they are.
configurazione_apt() {
  local dpkg valore
  dpkg=$(apt-config shell D Dir::Bin::dpkg/f | sed -n "s/^D='\(.*\)'\$/\1/p")
  echo '#clear DPkg::Options;'
  echo '#clear DPkg::Pre-Install-Pkgs;'
  echo 'Dir::Bin::dpkg "/usr/bin/env";'
  echo 'DPkg::Options:: "DEBIAN_FRONTEND=noninteractive";'
  echo "DPkg::Options:: \"${dpkg:-/usr/bin/dpkg}\";"
  while IFS= read -r valore; do
    echo "DPkg::Options:: \"$valore\";"
  done < <(valori_apt DPkg::Options)
  while IFS= read -r valore; do
    [[ $valore == *dpkg-preconfigure* ]] && valore="DEBIAN_FRONTEND=noninteractive $valore"
    echo "DPkg::Pre-Install-Pkgs:: \"$valore\";"
  done < <(valori_apt DPkg::Pre-Install-Pkgs)
}

# The items of one of apt's lists, as the machine's configuration sets them.
valori_apt() {
  apt-config dump | sed -n "s/^$1:: \"\(.*\)\";\$/\1/Ip"
}

apt_root() {
  attendi_apt
  if [ "$(id -u)" -ne 0 ]; then
    scegli_sudo
    if [ -n "$configurazione" ]; then
      come_root apt-get -c "$configurazione" "${opzioni_apt[@]}" "$@"
      return
    fi
  fi
  come_root DEBIAN_FRONTEND=noninteractive apt-get "${opzioni_apt[@]}" "$@"
}

if ((${#mancanti[@]})); then
  echo "Missing: ${mancanti[*]}" >&2
  apt_root update
  apt_root install -y --no-install-recommends "${mancanti[@]}"
fi
if $manca_locale; then
  come_root "${genera_locale[@]}"
fi
