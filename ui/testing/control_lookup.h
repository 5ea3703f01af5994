// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

namespace testing_support {

// Every UI test fails when a window looked up a control its template lacks,
// even when the code caught the exception. A test that provokes such look-ups
// on purpose says here how many it provokes.
void expectControlLookupErrors(std::size_t count);

} // namespace testing_support
