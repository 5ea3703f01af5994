// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A correction factor for a plane's tilt and orientation, read from a table
// of 7 tilt rows (0, 15, ..., 90 degrees) by 9 azimuth columns (-80, -60,
// ..., +80 degrees; 0 is south): bilinear between the four nodes around the
// point. An azimuth beyond +-80 degrees counts as +-80 (no extrapolation);
// a tilt outside 0..90 or an azimuth outside -90..90 gives -1.
float OrientierungsFaktor(const float (&tabelle)[7][9], int neigung, int azimut);
