// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Gives the pages their charts: the photovoltaics page gets the monthly
// yield chart of the results layer.
void BindeGrafikenAn();
