// SPDX-License-Identifier: MIT
// Slope hachures: ticks at k·step along the first line (never by summing),
// each towards the nearest point of the second line.
#include "zor5uccd.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// The vertices of a line or polyline (a closed polyline repeats its first vertex).
bool Vertici(CLumaEng& eng, int ent, std::vector<TPnt3>& v)
{
    // A plain line is tried first, and its two ends are taken as the vertices.
    TPnt3 a, b;
    if (eng.GetValLine(ent, a, b)) {
        v = {a, b};
        return true;
    }
    bool chiusa = false;
    // A polyline with fewer than two vertices is refused.
    if (!eng.GetValPolyline(ent, v, chiusa) || v.size() < 2)
        return false;
    // Repeating the first vertex makes the closing side part of the walk.
    if (chiusa)
        v.push_back(v.front());
    for (const TPnt3& p : v)
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
    return true;
}

// Plan length only: z is ignored.
double Lunghezza(const std::vector<TPnt3>& v)
{
    double l = 0;
    for (size_t i = 1; i < v.size(); ++i)
        l += std::hypot(v[i].x - v[i - 1].x, v[i].y - v[i - 1].y);
    return l;
}

// The point at distance s along the vertices.
TPnt3 Lungo(const std::vector<TPnt3>& v, double s)
{
    // Each side's length is subtracted from s until s falls within a side; zero-length sides are
    // skipped, and an s past the end gives the last vertex. Sides of 3 and 4 with s = 5 give s = 2
    // on the second side, so t = 0.5.
    for (size_t i = 1; i < v.size(); ++i) {
        const double l = std::hypot(v[i].x - v[i - 1].x, v[i].y - v[i - 1].y);
        if (s <= l && l > 0) {
            const double t = s / l;
            return {v[i - 1].x + t * (v[i].x - v[i - 1].x), v[i - 1].y + t * (v[i].y - v[i - 1].y),
                    v[i - 1].z + t * (v[i].z - v[i - 1].z)};
        }
        s -= l;
    }
    return v.back();
}

// Projects p onto each side, with t clamped to [0,1] so the foot stays on the side, and keeps the
// foot nearest in plan; z is interpolated along that side.
TPnt3 PiuVicino(const std::vector<TPnt3>& v, const TPnt3& p)
{
    TPnt3 migliore = v.front();
    double d = std::numeric_limits<double>::infinity();
    for (size_t i = 1; i < v.size(); ++i) {
        const double dx = v[i].x - v[i - 1].x, dy = v[i].y - v[i - 1].y;
        const double l2 = dx * dx + dy * dy;
        const double t = l2 > 0 ? std::clamp(((p.x - v[i - 1].x) * dx + (p.y - v[i - 1].y) * dy) / l2, 0.0, 1.0) : 0;
        const TPnt3 q{v[i - 1].x + t * dx, v[i - 1].y + t * dy, v[i - 1].z + t * (v[i].z - v[i - 1].z)};
        const double dq = std::hypot(q.x - p.x, q.y - p.y);
        if (dq < d) {
            d = dq;
            migliore = q;
        }
    }
    return migliore;
}

int Disegna(CLumaEng& eng, int linea1, int linea2, const TOpzBarbette& opz, bool triangoli)
{
    std::vector<TPnt3> a, b;
    // A step that is not positive, or any non-finite option, draws nothing.
    if (!Vertici(eng, linea1, a) || !Vertici(eng, linea2, b) || !std::isfinite(opz.passo) || !(opz.passo > 0) ||
        !std::isfinite(opz.lunga) || !std::isfinite(opz.corta))
        return 0;
    // Only the first line is reversed, so ticks start from its other end.
    if (opz.inverti)
        std::reverse(a.begin(), a.end());
    // Each pair is the line the ticks start on and the line they point towards.
    std::vector<std::pair<std::vector<TPnt3>*, std::vector<TPnt3>*>> lati = {{&a, &b}};
    if (opz.entrambe)
        lati.push_back({&b, &a});
    std::vector<double> lunghezze;
    // The total is counted before anything is drawn; a 10 m line with a 3 m step gets
    // floor(10/3)+1 = 4 ticks, at 0, 3, 6 and 9. The negated comparison also rejects a NaN count.
    double conteggio = 0;
    for (auto& l : lati) {
        lunghezze.push_back(Lunghezza(*l.first));
        conteggio += std::floor(lunghezze.back() / opz.passo) + 1;
    }
    if (!(conteggio <= double(kTrattiBarbetteMax)))
        return 0;
    // Every tick goes on the current layer, with by-layer line type and colour.
    const int layer = eng.GetCurrentLayer();
    std::vector<int> fatte;
    int tratti = 0;
    for (size_t s = 0; s < lati.size(); ++s) {
        const std::vector<TPnt3>& da = *lati[s].first;
        const std::vector<TPnt3>& verso = *lati[s].second;
        const long n = static_cast<long>(std::floor(lunghezze[s] / opz.passo));
        for (long k = 0; k <= n; ++k) {
            // A 3 m step puts tick 2 at exactly 6 m, whatever rounding the earlier ticks had.
            const double t = double(k) * opz.passo;
            const TPnt3 p = Lungo(da, t);
            const TPnt3 q = PiuVicino(verso, p);
            // When alternating, odd ticks (k = 1, 3, …) take the short fraction.
            const double f = (opz.alterna && k % 2) ? opz.corta : opz.lunga;
            // f is the fraction of the way from p to its nearest point q: 1 reaches q, 0.5 stops
            // halfway.
            const TPnt3 fine{p.x + f * (q.x - p.x), p.y + f * (q.y - p.y), p.z + f * (q.z - p.z)};
            if (!triangoli) {
                fatte.push_back(eng.CreateLine(layer, eng.GetLineTypeByLayer(), eng.GetColorByLayer(), p, fine));
            } else {
                // A thin triangle: base across the tick at p, a quarter step wide.
                const double dx = fine.x - p.x, dy = fine.y - p.y, l = std::hypot(dx, dy);
                // A tick of zero length draws no triangle and is not counted.
                if (!(l > 0))
                    continue;
                // w is the half-width: b1 and b2 lie w on either side of p, at right angles to the
                // tick, and the tip is at fine.
                const double w = opz.passo / 8;
                const TPnt3 b1{p.x - dy / l * w, p.y + dx / l * w, p.z}, b2{p.x + dy / l * w, p.y - dx / l * w, p.z};
                const int h = eng.CreatePolyline(layer, eng.GetLineTypeByLayer(), eng.GetColorByLayer());
                eng.AddVertex(h, b1);
                eng.AddVertex(h, fine);
                eng.AddVertex(h, b2);
                eng.ClosePolyline(h);
                fatte.push_back(h);
            }
            ++tratti;
        }
    }
    // All new entities are listed and registered as one undo step inside a single event.
    eng.BeginEvent();
    eng.AddEntsToList(fatte);
    eng.AddCreateCmdToUndo(fatte);
    eng.EndEvent();
    // Counts only the ticks actually drawn, so skipped zero-length triangles lower the total.
    return tratti;
}

}  // namespace

int FCreaBarbetteTriangle(CLumaEng& eng, int linea1, int linea2, const TOpzBarbette& opz)
{
    return Disegna(eng, linea1, linea2, opz, true);
}

int FCreaBarbetteDualLine(CLumaEng& eng, int linea1, int linea2, const TOpzBarbette& opz)
{
    return Disegna(eng, linea1, linea2, opz, false);
}
