# A minimal Debian 12 root made afresh with debootstrap from the mirror this
# machine's apt uses, with its apt settings, /proc, /sys and /dev mounted;
# everything is unmounted and the root removed when the calling script ends.
# Sourced by scripts/test-clean-root and scripts/test-package:
#
#   clean_root_name=my-script       names the messages
#   . scripts/lib/clean-root.sh
#   clean_root_make                 root in $root (CLEAN_ROOT, default below)
#   clean_root_bind FROM TO [mount options]
#
#   CLEAN_ROOT=/var/tmp/aerosend-clean-root   where the root is made
#   CLEAN_ROOT_KEEP=1                         keep the root afterwards
root=${CLEAN_ROOT:-/var/tmp/aerosend-clean-root}
suite=bookworm
mounts=()

clean_root_cleanup() {
  local m i
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    m=${mounts[i]}
    umount "$m" 2>/dev/null || umount -l "$m" 2>/dev/null || true
  done
  if [ "${CLEAN_ROOT_KEEP:-0}" != 1 ] && [ -d "$root" ]; then
    # Never delete through a mount that is still there (the checkout is one).
    if findmnt -rn -o TARGET | grep -q "^$root/"; then
      echo "$clean_root_name: $root still has mounts; left in place" >&2
    else
      rm -rf --one-file-system "$root"
    fi
  fi
}

clean_root_bind() {
  mkdir -p "$root$2"
  mount "${@:3}" --bind "$1" "$root$2"
  mounts+=("$root$2")
}

clean_root_make() {
  if [ "$(id -u)" -ne 0 ]; then
    echo "$clean_root_name: must run as root (debootstrap, mount and chroot)" >&2
    exit 2
  fi
  if ! command -v debootstrap >/dev/null; then
    apt-get update -qq >/dev/null
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap >/dev/null
  fi

  # The mirror this machine's apt uses for the main suite (deb822 or one-line).
  local mirror="" f start
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    mirror=$(awk '/^URIs:/ {uri=$2} /^Suites:/ && $0 ~ " '"$suite"'( |$)" {print uri; exit}' "$f")
    [ -n "$mirror" ] && break
  done
  if [ -z "$mirror" ] && [ -f /etc/apt/sources.list ]; then
    mirror=$(awk '$1 == "deb" && $3 == "'"$suite"'" {print $2; exit}' /etc/apt/sources.list)
  fi
  mirror=${mirror:-http://deb.debian.org/debian}

  trap clean_root_cleanup EXIT
  if findmnt -rn -o TARGET | grep -q "^$root/"; then
    echo "$clean_root_name: $root has mounts from an earlier run; unmount them first" >&2
    exit 2
  fi
  rm -rf --one-file-system "$root"
  start=$SECONDS
  echo "$clean_root_name: debootstrap $suite from $mirror into $root"
  debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$root.debootstrap.log" 2>&1 || {
    tail -n 20 "$root.debootstrap.log" >&2
    exit 1
  }
  echo "$clean_root_name: root made in $((SECONDS - start)) s"

  # The same sources and apt settings as this machine.
  rm -f "$root/etc/apt/sources.list"
  cp /etc/apt/sources.list.d/*.sources "$root/etc/apt/sources.list.d/" 2>/dev/null || true
  [ -f /etc/apt/sources.list ] && cp /etc/apt/sources.list "$root/etc/apt/"
  for f in /etc/apt/apt.conf.d/*; do
    case $(basename "$f") in docker-*) ;; *) cp "$f" "$root/etc/apt/apt.conf.d/" ;; esac
  done
  cp /etc/resolv.conf "$root/etc/resolv.conf"

  mount -t proc proc "$root/proc" && mounts+=("$root/proc")
  clean_root_bind /sys /sys -o ro
  clean_root_bind /dev /dev
  mount -t devpts devpts "$root/dev/pts" -o newinstance,ptmxmode=0666 2>/dev/null &&
    mounts+=("$root/dev/pts") || true
  mount -t tmpfs tmpfs "$root/dev/shm" && mounts+=("$root/dev/shm")
}
