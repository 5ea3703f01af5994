// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"

#include <array>
#include <cstdint>
#include <vector>

// Free numeric functions shared by the models, the engine and the charts. They
// keep no state; failures are raised through ThrowFehler (Fehler.h): text 0 for
// a caller's programming error, 3105 for missing or wrong data, 3162 for a mode
// outside the handled cases.

// Monthly values are std::array<float, 12>, index 0 to 11 in the caller's order
// of months. Weather days are std::array<float, 63>, days per outdoor-temperature
// class of 1 K: index 0 is -50 °C and below, index 50 is 0 °C, index 62 is +12 °C.

// Cubic spline through the points (x[i], y[i]) with the given first derivatives
// at the two ends (a derivative above 9999.9 means a natural end, second
// derivative 0). Fills outX and outY with m + 1 equally spaced points from the
// first to the last x value. The x values must rise strictly.
// Raises the assertion for m < 1 or x and y of different length, and 3105 for
// fewer than 3 points, x values that do not rise, or a set-up that does not
// give finite coefficients.
void BerechneSplineKoeff(const std::vector<double>& x, const std::vector<double>& y,
                         std::vector<double>& outX, std::vector<double>& outY, int m,
                         double ersteAbleitungAnfang, double ersteAbleitungEnde);

// Rounds to the given number of decimals, halves away from zero, with the scaled
// value, the added half and the result in single precision (so a float a hair
// below a half can round up). A value that no float can scale that far comes
// back unchanged; a value that is not finite raises 3105.
float RundeAufStellen(float wert, std::uint16_t stellen);

// The month before: 0 gives 11, any other index the index minus 1.
int VorMonat(int monat);

// The ticks of a chart axis from minimum to maximum (from 0 when beiNull is
// set) with a step of 1, 2 or 5 times a power of ten. Raises 3105 for ends
// that are not finite or too large to give a range.
void BerechneAchsenTeilung(double minimum, double maximum, bool beiNull, std::vector<double>& ticks);

// True for a chart size below 230 pixels.
bool IstKleineGrafik(int groessePixel);

// Reads up to twelve numbers, each followed by the separator; the others are 0.
// A field that is not a number, or that a float cannot hold, reads as 0.
void StringToFloats(const CKVXString& text, const CKVXString& trenner, std::array<float, 12>& werte);

// Writes the twelve values with 0, 1 or 2 decimals, each followed by the
// separator. Other decimals raise 3162, a value that is not finite 3105.
void FloatsToString(const std::array<float, 12>& werte, const CKVXString& trenner, CKVXString& text,
                    int stellen);

// Monthly ground-near values from air temperatures on a sine: minimum
// air[0] + 4.4 at index 1, maximum air[6] at index 7, mean at indices 4 and 10.
// Raises 3105 for a temperature that is not finite.
void BerechneMonatsWerteSinus(const std::array<float, 12>& luftTempC, std::array<float, 12>& werte);

// Estimates the days per outdoor-temperature class of a climate place from its
// monthly mean temperatures and its norm outdoor temperature. Raises 3105 for
// temperatures that are not finite or below absolute zero, and for climates so
// cold that the warm days have no class to go to. The annual mean is taken from
// the months to ten-thousandths of a kelvin, so a whole-number mean is exact.
void BerechneWetterTage(const std::array<float, 12>& monatsTempC, std::array<float, 63>& tage,
                        float normAussenTempC);

// Inner diameter in mm of a probe or collector pipe of the given outer diameter
// in mm, to half millimetres. Raises 3105 unless 0 < outer diameter < 70 mm and
// the estimated wall leaves a positive inner diameter.
float GetInnenDurchmesser(float aussenDurchmesserMM);

// Collector area per metre of pipe for the pipe and the country of the location
// (vehicle code, compared exactly). Raises 3105 for an outer diameter that is
// not positive when the factor depends on it.
float GetSondenRohrFaktor(float aussenDurchmesserMM, bool quellenMedium, const CKVXString& landKennung);

// True when area / length stays below 1.4 times the pipe factor. The length must
// be at least 1 (assertion); an area or length that is not finite raises 3105.
bool IstRohrVerhaeltnisOK(float flaeche, float laenge, float aussenDurchmesserMM, bool quellenMedium,
                          const CKVXString& landKennung);

// The value divided by the pipe factor (an area gives a pipe length). Raises 3105
// for a value that is not finite or a quotient beyond the float range.
float TeileDurchRohrFaktor(float wert, float aussenDurchmesserMM, bool quellenMedium,
                           const CKVXString& landKennung);

// Number of units for the amount: the amount per 75 (up to 25 mm), 100 (26 to
// 32 mm) or 150 (above 32 mm), where a remainder of at least a tenth of the
// divisor counts as one more.
unsigned int BerechneSondenFaktor(unsigned int durchmesserMM, unsigned int menge);

// Seasonal performance factor (heat - deduction) / electric energy, never below
// 0; 0 when the electric energy is 0.1 or less. Raises 3105 for an input that
// is not finite or a factor beyond the float range.
float BerechneArbeitszahl(float waerme, float strom, float abzug);
