#!/usr/bin/env bash
# Installs what is missing, builds Windows ZENTALO (Release) into build/ and
# starts it. Arguments go to the program: scripts/run.sh settings list
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/install-deps.sh build
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTALO_TESTS=OFF
cmake --build build --parallel "$(nproc)"
exec build/src/app/zentalo "$@"
