#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The layer check on a small tree of its own: includes down the layers pass;
# an include upward, sideways or of another folder's tests fails, and so does
# a folder's library linked with the library of a folder above or beside it.
set -euo pipefail
checker="$(cd "$(dirname "$0")/.." && pwd)/check_layers.py"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
cd "$tree"
git init -q .
mkdir -p scripts platform/os shared/values/tests core/tests model pages results
cat > scripts/layers.txt <<'TABLE'
platform/os
shared/values  platform/os
core           shared/values
model          core
pages          model
results        model
TABLE

expect() { # expected-exit-code description file content
    local want=$1 what=$2 file=$3
    shift 3
    printf '%s\n' "$@" > "$file"
    git add -A
    set +e
    python3 "$checker" "$tree" > out.txt 2>&1
    local got=$?
    set -e
    if [ "$got" -ne "$want" ]; then
        echo "FAIL: $what: exit $got, expected $want"; cat out.txt; exit 1
    fi
    echo "ok: $what"
    git rm -q --cached "$file"; rm "$file"
}

expect 0 "down the layers" model/a.cpp '#include "core/b.h"' '#include "platform/os/c.h"' '#include <vector>'
expect 0 "own folder and outside files" core/a.cpp '#include "core/b.h"' '#include "gtest/gtest.h"'
expect 0 "tests include testing support below" core/tests/a_test.cpp '#include "shared/values/testing/f.h"'
expect 1 "upward from the OS layer" platform/os/a.cpp '#include "core/b.h"'
expect 1 "upward by two layers" shared/values/a.cpp '#include "model/b.h"'
expect 1 "sideways between siblings" pages/a.cpp '#include "results/b.h"'
expect 1 "product code includes test support" core/a.cpp '#include "shared/values/testing/f.h"'
expect 1 "tests include another folder's tests" core/tests/a_test.cpp '#include "shared/values/tests/f.h"'
expect 0 "a library linked with those below" pages/CMakeLists.txt \
    'target_link_libraries(muldrex_pages PUBLIC muldrex_model muldrex_core Qt6::Widgets)'
expect 0 "a layer built on those below" model/CMakeLists.txt 'muldrex_layer(muldrex_model SOURCES ${s} BELOW muldrex_core)'
expect 1 "a library linked sideways" pages/CMakeLists.txt \
    'target_link_libraries(muldrex_pages PUBLIC muldrex_model' '    muldrex_results)'
expect 1 "a layer built on one above" core/CMakeLists.txt 'muldrex_layer(muldrex_core SOURCES ${s} BELOW muldrex_model)'
