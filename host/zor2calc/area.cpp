// Areas of outlined polygons, from the first vertex.
#include "zor2calc.h"

#include <cmath>

CPoint3dVector PoligonoSenzaLatiNulli(const CPoint3dVector& vertici)
{
    CPoint3dVector out;
    const int n = vertici.GetNoPoits();
    double fx = 0, fy = 0, px = 0, py = 0;
    int tenuti = 0;
    for (int i = 0; i < n; ++i) {
        const double x = vertici.GetXcoordAt(i), y = vertici.GetYcoordAt(i);
        if (tenuti > 0 && x == px && y == py)
            continue;
        if (tenuti == 0) {
            fx = x;
            fy = y;
        }
        out.AddPoint(x, y, vertici.GetZcoordAt(i), std::string(), std::string());
        px = x;
        py = y;
        ++tenuti;
    }
    if (tenuti > 1 && px == fx && py == fy) {
        // The closing vertex repeats the first: rebuild without it.
        CPoint3dVector senza;
        for (int i = 0; i + 1 < tenuti; ++i)
            senza.AddPoint(out.GetXcoordAt(i), out.GetYcoordAt(i), out.GetZcoordAt(i), std::string(), std::string());
        return senza;
    }
    return out;
}

double AreaCalcolata(const CPoint3dVector& vertici)
{
    const int n = vertici.GetNoPoits();
    if (n < 3)
        return 0.0;
    const double x0 = vertici.GetXcoordAt(0), y0 = vertici.GetYcoordAt(0);
    double somma = 0;
    // Sides from the first vertex: the terms of vertex 0 vanish.
    double px = vertici.GetXcoordAt(1) - x0, py = vertici.GetYcoordAt(1) - y0;
    for (int i = 2; i < n; ++i) {
        const double x = vertici.GetXcoordAt(i) - x0, y = vertici.GetYcoordAt(i) - y0;
        somma += px * y - x * py;
        px = x;
        py = y;
    }
    return std::fabs(somma) / 2.0;
}
