#!/usr/bin/env bash
# Builds the lobby fuzz driver with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer into ${1:-/tmp/lobby_fuzz}.
set -euo pipefail
root="$(cd "$(dirname "$0")/../../.." && pwd)"
out=${1:-/tmp/lobby_fuzz}
sources=(
  "$root"/src/lobby/{LobbyText,SeenMessageTable,LobbyDispatch,LobbyConnection,GameServerLink,LobbyRequests,WireText}.cpp
  "$root"/src/platform/udp/PosixUdpSocket.cpp
  "$root"/server/{ServerConfig,ServerLog,PasswordHasher,PasswordWork,Store,TextRules,ClientRecord,LobbyServer,AccountService,ChatService,GameService}.cpp
  "$root"/tests/lobby/fuzz/lobby_fuzz.cpp
)
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root/src" -I"$root" -I"$root/tests" "${sources[@]}" \
  $(pkg-config --cflags --libs libsodium sqlite3) -o "$out"
echo "$out"
