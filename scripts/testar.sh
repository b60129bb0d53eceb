#!/usr/bin/env bash
# Installs what is needed, builds the test build (AddressSanitizer and
# UndefinedBehaviorSanitizer) into build-testes/ and runs every test, checks
# the Debian package made from the release build (scripts/testar-pacote.sh,
# into build/), then fuzzes the text, date, converter, statement, code-page
# and data-check functions for a short while (scripts/fuzz.sh, into build-fuzz/).
# On Debian 12, as root, it ends by checking the README's main command, the
# package and a mixed Firebird 3 / Firebird 4 run on a fresh Debian 13 root
# (scripts/testar-debian13.sh), when the Debian mirror can be reached;
# DEBIAN13=0 leaves that out.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/instalar-dependencias.sh
cmake -S . -B build-testes -DCMAKE_BUILD_TYPE=Debug -DCONVERSOR_SANITIZERS=ON
cmake --build build-testes -j"$(nproc)"
ctest --test-dir build-testes --output-on-failure -j"$(nproc)"
bash scripts/testar-pacote.sh
bash scripts/fuzz.sh
. /etc/os-release
if [ "${DEBIAN13:-1}" != 0 ] && [ "$(id -u)" -eq 0 ] && [ "${VERSION_CODENAME:-}" = bookworm ]; then
  bash scripts/testar-debian13.sh --se-alcancavel
fi
