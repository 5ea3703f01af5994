// SPDX-License-Identifier: GPL-3.0-or-later
// Precompiled for the test programs below the windows: GoogleTest and the
// standard headers that the tests include.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
