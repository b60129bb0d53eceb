#!/usr/bin/env bash
# Builds a fresh Debian 13 (trixie) root with debootstrap and runs inside it,
# on a copy of the repository's files: the README's main command
# (scripts/demo.sh), the Debian package's check and its installation, and a
# mixed run of the installed programs (a Firebird 3 source, ODS 12, into a
# Firebird 4 destination, ODS 13.0, and the other way round). With
# COMPLETO=1 it also runs scripts/testar.sh there. Needs root and the Debian
# mirror; the root is unmounted and removed at the end, whatever happens.
# DEBIAN13_RAIZ names the folder to use (it must not exist yet);
# DEBIAN13_ESPELHO the mirror (default: the one this machine's apt uses).
# With --se-alcancavel, a mirror that cannot be reached (no network) skips
# the check, with a word, instead of failing it.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "$(id -u)" -ne 0 ]; then
  echo "testar-debian13: must run as root (debootstrap, chroot, mount)" >&2
  exit 1
fi
if ! command -v debootstrap >/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap >/dev/null
fi

SE_ALCANCAVEL=0
[ "${1:-}" = --se-alcancavel ] && SE_ALCANCAVEL=1

# The Debian archive this machine's apt reads, so that a machine behind a
# mirror of its own builds the root from it too.
espelho_do_apt() {
  local uri
  uri="$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null |
    awk '/^URIs:/ {for (i = 2; i <= NF; i++) if ($i !~ /security/) {print $i; exit}}')"
  if [ -z "$uri" ]; then
    uri="$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
      awk '$1 == "deb" && $2 !~ /security/ {print $2; exit}')"
  fi
  echo "${uri:-http://deb.debian.org/debian}"
}
ESPELHO="${DEBIAN13_ESPELHO:-$(espelho_do_apt)}"
BASE="$(mktemp -d /var/tmp/conversor-debian13.XXXXXX)"
RAIZ="${DEBIAN13_RAIZ:-$BASE/raiz}"
inicio=$(date +%s)

desmonta() {
  # Deepest first; only what is mounted inside this root.
  local pontos
  pontos="$(awk -v r="$RAIZ/" 'index($2, r) == 1 {print $2}' /proc/self/mounts | sort -r)"
  for p in $pontos; do
    umount "$p" 2>/dev/null || umount -l "$p"
  done
}
limpa() {
  local status=$?
  desmonta
  if awk -v r="$RAIZ/" 'index($2, r) == 1' /proc/self/mounts | grep -q .; then
    echo "testar-debian13: something is still mounted under $RAIZ; it is left in place" >&2
  else
    rm -rf "$RAIZ" "$BASE"
  fi
  echo "testar-debian13: $(($(date +%s) - inicio)) s" >&2
  exit "$status"
}
trap limpa EXIT

echo "== debootstrap trixie em $RAIZ ($ESPELHO)"
if ! debootstrap --variant=minbase trixie "$RAIZ" "$ESPELHO" >"$BASE/debootstrap.log" 2>&1; then
  if [ "$SE_ALCANCAVEL" = 1 ] && grep -q 'Failed getting release file\|Failure trying to run\|Couldn.t download\|resolve' "$BASE/debootstrap.log" &&
    ! grep -q 'Base system installed' "$BASE/debootstrap.log"; then
    tail -3 "$BASE/debootstrap.log" >&2
    echo "testar-debian13: the mirror $ESPELHO could not be reached or read; the Debian 13 check is skipped"
    exit 0
  fi
  tail -20 "$BASE/debootstrap.log" >&2
  exit 1
fi

# The kernel's file systems the programs need, each the root's own: never the
# host's /dev.
mount -t proc proc "$RAIZ/proc"
mount -t devpts -o newinstance,ptmxmode=0666,mode=620 devpts "$RAIZ/dev/pts"
mkdir -p "$RAIZ/dev/shm"
mount -t tmpfs -o mode=1777 tmpfs "$RAIZ/dev/shm"
mount -t tmpfs -o mode=1777 tmpfs "$RAIZ/tmp"
cp /etc/resolv.conf "$RAIZ/etc/resolv.conf"

# The repository's files as they are in the working tree, copied.
FONTE=/root/conversor
mkdir -p "$RAIZ$FONTE"
git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf - | tar -xf - -C "$RAIZ$FONTE"

dentro() {
  chroot "$RAIZ" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 TERM=dumb bash -c "cd $FONTE && $1"
}

echo "== bash scripts/demo.sh (Debian 13)"
dentro 'bash scripts/demo.sh'

echo "== pacote (Debian 13)"
dentro 'bash scripts/testar-pacote.sh && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq ./build/pacote/*.deb >/dev/null &&
  dpkg-query -W conversor-zorvan-grafica'

echo "== rodada mista Firebird 3 / Firebird 4 com o pacote instalado"
dentro 'bash scripts/rodada-mista.sh /usr/bin'

if [ "${COMPLETO:-0}" = 1 ]; then
  echo "== bash scripts/testar.sh (Debian 13)"
  dentro 'bash scripts/testar.sh'
fi
echo "testar-debian13: ok"
