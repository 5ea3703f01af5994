// SPDX-License-Identifier: GPL-3.0-or-later
// A small plug-in for the loader's tests. Its static initialiser writes a marker
// file named by MULDREX_TEST_PLUGIN_MARKER, so a test can tell whether any of its
// code ran. Without MULDREX_TEST_NO_TABLE it exports an ordinal table with
// ordinals 1 and 3.
#include "platform/os/plugin_library.h"

#include <cstdio>
#include <cstdlib>

namespace {

struct Marker
{
    Marker()
    {
        if (const char* file = std::getenv("MULDREX_TEST_PLUGIN_MARKER")) {
            if (std::FILE* f = std::fopen(file, "w"))
                std::fclose(f);
        }
    }
};
const Marker marker;

} // namespace

extern "C" MULDREXGLOB_API int muldrex_test_add(int a, int b)
{
    return a + b;
}

extern "C" MULDREXGLOB_API int muldrex_test_twice(int a)
{
    return 2 * a;
}

#ifndef MULDREX_TEST_NO_TABLE
namespace {
const MuldrexOrdinalEntry entries[] = {
    {1, reinterpret_cast<MuldrexEntryPoint>(&muldrex_test_add)},
    {3, reinterpret_cast<MuldrexEntryPoint>(&muldrex_test_twice)},
};
} // namespace

extern "C" MULDREXGLOB_API const MuldrexOrdinalTable muldrex_ordinals = {2, entries};
#endif
