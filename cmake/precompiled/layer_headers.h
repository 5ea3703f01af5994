// SPDX-License-Identifier: GPL-3.0-or-later
// Precompiled for the program's layers without windows (core/, model/,
// engine/, document/, pluginhost/): the standard headers they include and the
// headers of the shared library that nearly all of their files include.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/os/format.h"
#include "platform/os/hooks.h"
#include "platform/os/message_service.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "shared/store/ListIDs.h"
#include "shared/values/KVXDatenIDs.h"
#include "shared/values/KVXString.h"
#include "shared/values/KVXVariant.h"
#include "shared/values/KVXwert.h"
