// SPDX-License-Identifier: MIT
// CRigaGsi: one line of a GSI file (Leica GSI-8 and GSI-16) split into its
// words once.
//
// A word is a run of characters without blanks: a two-digit word index, four
// information characters (the sixth character of the word is the unit of its
// value), a sign and the value. The line's first word (point number "11" or
// code block "41") opens the line; the other words are found by their index.
// A leading "*" (GSI-16) is not part of the line.
#pragma once

#include "zor5uflc_export.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class ZOR5UFLC_API CRigaGsi {
public:
    // The kind of value of a word, which says how its unit digit reads.
    enum class TGenere { Angolo, Lunghezza };
    // The divisors of values whose words carry no unit digit: angles in
    // units of 0.00001 gon, lengths in millimetres.
    static constexpr double DIV_ANGOLO = 100000.0;
    static constexpr double DIV_LUNGHEZZA = 1000.0;

    // Splits the line (its text must outlive the object's use of it).
    void Divide(std::string_view riga);

    std::string_view GetRiga() const { return riga_; }
    // True when the line holds a word with index wi (0 to 99) after its start.
    bool HaParola(int wi) const { return wi >= 0 && wi < 100 && parole_[wi].data() != nullptr; }
    std::string_view GetParola(int wi) const { return HaParola(wi) ? parole_[wi] : std::string_view(); }

    // The value of word wi in gon (angles) or metres (lengths): scaled by the
    // unit digit of the word, or divided by `divisore` when the word carries
    // no unit digit known for its kind. Invalid when the word is missing, has
    // no sign or no value.
    double Numero(int wi, TGenere genere, double divisore) const;
    // The text of word wi: after its "+", without leading zeros and without
    // any "-"; empty when the word is missing or has no "+".
    std::string Testo(int wi) const;

    // The value of a word: the text after its sign (the first "+" or "-" from
    // its second character on); `meno` tells a minus sign. False without a sign.
    static bool Valore(std::string_view parola, std::string_view& valore, bool& meno);
    // The same scaling as Numero, on a word given as text.
    static double NumeroDiParola(std::string_view parola, TGenere genere, double divisore);
    // A value (the text after its sign) in the unit of the digit `unita`:
    // angles 2 gon, 3 degrees, 4 DDD.MMSSs, 5 mil (five decimals, mil four);
    // lengths 0 mm, 1 ft/1000, 6 0.1 mm, 7 ft/10000, 8 0.01 mm. Any other
    // character divides by `divisore` (gon or metres).
    static double Scala(std::string_view valore, bool meno, char unita, TGenere genere, double divisore);

private:
    std::string_view riga_;
    std::array<std::string_view, 100> parole_{};
    std::array<uint8_t, 100> usate_{};   // the indices set by the last line, to clear them
    int nuUsate_ = 0;
};
