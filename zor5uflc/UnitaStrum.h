// SPDX-License-Identifier: MIT
// Units of the values written by field instruments, and their conversion to
// the book's gon and metres. Every function passes an invalid value through
// unchanged and gives invalid for a text that holds no such number.
#pragma once

#include "zor5uflc_export.h"

#include <string_view>

// The unit of an angle written by an instrument.
enum class TUniAng { Gon, Gradi, GradiSess, Mil };
// The unit of a length: metres or feet.
enum class TUniLun { Metri, Piedi };

// DDD.MMSSsss (degrees, minutes, seconds and decimals of a second; sign
// allowed) to gon. The digits are taken from the text, so that "10.30" is 10
// degrees 30 minutes exactly. Invalid when the text is not such a number.
ZOR5UFLC_API double GradiSessInGon(std::string_view testo);

// An angle read as a number, in `u`, to gon. A DDD.MMSS angle is read from
// its digits, never from a number: for TUniAng::GradiSess this gives invalid
// (use GradiSessInGon or AngoloDaTesto).
ZOR5UFLC_API double AngoloInGon(double v, TUniAng u);
// DoubleDaString of a piece of text, without building a string for short ones.
ZOR5UFLC_API double NumeroDaTesto(std::string_view testo);

// The number at the start of the text (DoubleDaString), an angle in `u`, in gon.
ZOR5UFLC_API double AngoloDaTesto(std::string_view testo, TUniAng u);
ZOR5UFLC_API double LunghezzaInMetri(double v, TUniLun u);

// How a format turns a sight given by its horizontal distance and height
// difference into a zenith angle and a slope distance. Both rules give 100
// when the difference is 0, else atan(horizontal / difference) in gon, plus
// 200 when negative, and the slope distance as the hypotenuse.
enum class TRegolaZenit {
    Arrotondata,    // 200/π in full; zenith rounded to 4 decimals, slope distance to 3
    PiDieciCifre,   // 200 / PI_DIECI_CIFRE (π to ten digits); nothing rounded
};

// The zenith angle (gon) and slope distance of the sight, by `regola`. False,
// with both invalid, when either value is invalid.
ZOR5UFLC_API bool InclinataDaOrizDisl(double orizz, double disl, double& zenit, double& incl,
                                      TRegolaZenit regola = TRegolaZenit::Arrotondata);
