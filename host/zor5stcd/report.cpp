// SPDX-License-Identifier: MIT
// The area and polar coordinates reports.
#include "zor5stcd.h"

#include <hostui.h>
#include <zor2calc.h>
#include <zor4stam.h>

#include <cmath>

namespace {

// Invalid figures print as "-" in the reports, unlike the coordinate file, which leaves them
// empty.
std::string Num(double v, int dec)
{
    return EstValido(v) ? StringDaDouble(v, 0, dec) : std::string("-");
}

// The scratch text is closed before it is handed over, then the template named modello is filled
// into nomeFile; a failure shows the output object's error and returns false.
bool Stampa(CFileOutTmp& out, const char* modello, const std::string& nomeFile)
{
    out.ChiudeFile();
    out.SetFileReport(nomeFile);
    if (!out.StampaReport(modello, nomeFile)) {
        hostui::MessageBox(hostui::Level::Error, "La stampa non e' stata scritta: " + out.GetErrore());
        return false;
    }
    return true;
}

}

// Zero-length sides are merged here, so every later count, perimeter and listed vertex refers to
// the merged polygon.
CPrtArea::CPrtArea(const CPoint3dVector& vertici, HWND /*owner*/, std::string nomeFile)
    : vertici_(PoligonoSenzaLatiNulli(vertici)), nomeFile_(std::move(nomeFile))
{
}

bool CPrtArea::Esegui()
{
    const int n = vertici_.GetNoPoits();
    area_ = AreaCalcolata(vertici_);
    perimetro_ = 0;
    // j wraps from the last vertex to the first, which adds the closing side; one vertex gives
    // perimeter 0, and two vertices (0,0),(3,4) give 10, since the side is walked both ways.
    for (int i = 0; i < n && n > 1; ++i) {
        const int j = (i + 1) % n;
        perimetro_ += std::hypot(vertici_.GetXcoordAt(j) - vertici_.GetXcoordAt(i),
                                 vertici_.GetYcoordAt(j) - vertici_.GetYcoordAt(i));
    }
    // With no file name only the figures are computed, and the call succeeds.
    if (nomeFile_.empty())
        return true;
    CFileOutTmp out;
    // The template is opened only after area_ and perimetro_ are set, so they stay readable when
    // writing fails.
    if (!out.IsFileAperto("rpt/area.qdt")) {
        hostui::MessageBox(hostui::Level::Error, "La stampa non e' stata scritta: " + out.GetErrore());
        return false;
    }
    // The header widths 10 and 16 match the row widths below, so columns line up.
    out.ScriviStringa("Vertice", 10);
    out.ScriviStringa("X", 16);
    out.ScriviStringaLn("Y");
    for (int i = 0; i < n; ++i) {
        out.ScriviStringa(std::to_string(i + 1), 10);
        out.ScriviStringa(Num(vertici_.GetXcoordAt(i), 3), 16);
        out.ScriviStringaLn(Num(vertici_.GetYcoordAt(i), 3));
    }
    out.ScriviStringaLn();
    out.ScriviStringaLn("Numero dei vertici: " + std::to_string(n));
    out.ScriviStringaLn("Perimetro (m):      " + Num(perimetro_, 3));
    out.ScriviStringaLn("Area (mq):          " + Num(area_, 4));
    return Stampa(out, "area", nomeFile_);
}

CPrtCoPol::CPrtCoPol(const CPoint3dVector& punti, HWND /*owner*/, std::string nomeFile)
    : punti_(punti), nomeFile_(std::move(nomeFile))
{
}

bool CPrtCoPol::Esegui()
{
    // Rows are cleared so that a second Esegui does not append to the first.
    righe_.clear();
    const int n = punti_.GetNoPoits();
    // With fewer than two points there is no station plus a point, so this returns false, shows no
    // message and leaves no rows.
    if (n < 2)
        return false;
    // The station is the last point; it gets no row of its own.
    const double sx = punti_.GetXcoordAt(n - 1), sy = punti_.GetYcoordAt(n - 1), sz = punti_.GetZcoordAt(n - 1);
    for (int i = 0; i + 1 < n; ++i) {
        TRigaPolare r;
        r.nome = punti_.GetNameAt(i);
        r.x = punti_.GetXcoordAt(i);
        r.y = punti_.GetYcoordAt(i);
        r.z = punti_.GetZcoordAt(i);
        // The distance is horizontal only, and heights do not enter it.
        r.distanza = std::hypot(r.x - sx, r.y - sy);
        // A point 100 m due east of the station gives dx 100, dy 0, so distanza is 100 and
        // direzione is 100 gon.
        r.direzione = AngoloDaAsseRifer(r.x - sx, r.y - sy);
        // If either height is invalid, the difference is invalid too and prints as "-".
        r.dislivello = EstValido(r.z) && EstValido(sz) ? r.z - sz : VAL_NON_VALIDO;
        righe_.push_back(r);
    }
    if (nomeFile_.empty())
        return true;
    CFileOutTmp out;
    if (!out.IsFileAperto("rpt/copol.qdt")) {
        hostui::MessageBox(hostui::Level::Error, "La stampa non e' stata scritta: " + out.GetErrore());
        return false;
    }
    // The station line comes first, followed by the column header and one row per point in list
    // order.
    out.ScriviStringaLn("Stazione: " + punti_.GetNameAt(n - 1) + "  X " + Num(sx, 3) + "  Y " + Num(sy, 3) +
                        "  Z " + Num(sz, 3));
    out.ScriviStringaLn();
    out.ScriviStringa("Punto", 14);
    out.ScriviStringa("Distanza", 14);
    out.ScriviStringa("Direzione", 14);
    out.ScriviStringa("Dislivello", 14);
    out.ScriviStringa("X", 16);
    out.ScriviStringa("Y", 16);
    out.ScriviStringaLn("Z");
    for (const TRigaPolare& r : righe_) {
        out.ScriviStringa(r.nome, 14);
        out.ScriviStringa(Num(r.distanza, 3), 14);
        out.ScriviStringa(Num(r.direzione, 4), 14);
        out.ScriviStringa(Num(r.dislivello, 3), 14);
        out.ScriviStringa(Num(r.x, 3), 16);
        out.ScriviStringa(Num(r.y, 3), 16);
        out.ScriviStringaLn(Num(r.z, 3));
    }
    return Stampa(out, "copol", nomeFile_);
}
