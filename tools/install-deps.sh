#!/usr/bin/env bash
# Installs what the builds and tests need on Debian, and nothing when all of
# it is present (a dpkg-query, no network). Run as root, or it prints the
# command to run; as root it also makes the unprivileged user the Windows
# tests run as. --coverage adds what tools/coverage.sh needs (gcovr).
set -euo pipefail

# wine32 comes from the i386 architecture. Recommends are taken: Wine draws
# with the X and font libraries it only recommends (fonts-wine has marlett).
# locales-all: the e2e runs in code pages 932 and 936 need ja_JP.UTF-8 and
# zh_CN.UTF-8 installed, or Wine maps file names through the wrong page.
# python3-pyelftools: the framework-surface test reads the objects with it.
native_packages=(
  cmake ninja-build g++ clang libclang-rt-dev googletest
  g++-mingw-w64-i686-win32 g++-mingw-w64-i686-posix wine wine64
  xvfb xauth imagemagick fonts-liberation fonts-wine xdotool attr python3 python3-pefile
  python3-pyelftools
  osslsigncode openssl zip unzip locales-all clang-format
)
i386_packages=(wine32:i386)
for arg in "$@"; do
  case $arg in
    --coverage) native_packages+=(gcovr) ;;
    *) echo "usage: $0 [--coverage]" >&2; exit 2 ;;
  esac
done

# The Windows tests run under Wine as an ordinary user (tools/as-test-user.sh);
# run as root, this makes that user when it is missing.
if [ "$(id -u)" -eq 0 ]; then
  bash "$(dirname "$0")/test-user.sh" >/dev/null
fi

missing=()
for p in "${native_packages[@]}" "${i386_packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Abbrev}' "$p" 2>/dev/null || true)
  case $status in
    ii*) ;;
    *) missing+=("$p") ;;
  esac
done
i386_enabled=no
if dpkg --print-foreign-architectures 2>/dev/null | grep -qx i386; then i386_enabled=yes; fi

if [ ${#missing[@]} -eq 0 ] && [ $i386_enabled = yes ]; then
  exit 0
fi

commands=()
[ $i386_enabled = yes ] || commands+=("dpkg --add-architecture i386")
commands+=("apt-get update")
commands+=("DEBIAN_FRONTEND=noninteractive apt-get install -y ${missing[*]}")

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing: ${missing[*]:-(the i386 architecture)}" >&2
  echo "Run as root:" >&2
  for c in "${commands[@]}"; do echo "  sudo sh -c '$c'" >&2; done
  exit 1
fi

echo "Installing: ${missing[*]:-(enabling i386)}"
[ $i386_enabled = yes ] || dpkg --add-architecture i386
apt-get update
if [ ${#missing[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
fi
