// SPDX-License-Identifier: MIT
// Reading a drawn sheet back through the CAD engine, for the sheet tests.
#pragma once

#include <zor2cden.h>

#include <lum/core/Ent.h>
#include <lum/core/EntText.h>
#include <lum/core/EntVisitor.h>
#include <lum/core/Text3D.h>

#include <cmath>
#include <string>
#include <vector>

// One entity read back from the engine, with its line ends, polyline vertices and text data side
// by side, so tests can filter on any field.
struct Letto {
    int handle = 0, kind = 0, utente = 0;
    std::string layer, testo;
    TPnt3 a, b;                 // line ends, text point, insert point
    std::vector<TPnt3> vertici; // polyline
    bool chiusa = false;
    double altezza = 0, rotazione = 0;
    unsigned giust = 0;
};

inline std::vector<Letto> LeggiDisegno(CLumaEng& eng)
{
    std::vector<Letto> out;
    // Each entity in the iterator's order gets a line read and a polyline read, whatever its kind.
    for (CLumaEntIterator it(eng); *it; ++it) {
        Letto l;
        l.handle = *it;
        l.kind = eng.GetEntKind(*it);
        l.utente = eng.GetUserTypeOfEnt(*it);
        l.layer = eng.GetLayerNameOfEnt(*it);
        eng.GetValLine(*it, l.a, l.b);
        eng.GetValPolyline(*it, l.vertici, l.chiusa);
        // Only for texts: `a` is overwritten with the text's point, so it holds a line's start for
        // lines and the insertion point for texts.
        if (auto* t = lum::core::CastText(eng.EntOf(*it))) {
            l.testo = t->GetText().GetContext().GetString().str();
            l.a = t->GetText().GetPoint();
            l.altezza = t->GetText().GetContext().GetHeight();
            l.rotazione = t->GetText().GetContext().GetRotate();
            l.giust = t->GetText().GetAlign();
        }
        out.push_back(std::move(l));
    }
    return out;
}

// An absolute, inclusive tolerance: with the default, 1 and 1 + 1e-9 count as equal.
inline bool Vicino(double a, double b, double tol = 1e-9)
{
    return std::fabs(a - b) <= tol;
}
