// A straight walk through the terrain model's triangles.
#include "TerrenoSezione.h"

#include <zor0util.h>

#include <algorithm>
#include <cmath>

namespace {

// Where the segment A + u·(dx, dy) meets the side P–Q at P + w·(Q − P):
// false when parallel or beside the side.
bool Incrocio(double xa, double ya, double dx, double dy, double px, double py, double qx, double qy, double& u,
              double& w)
{
    const double ex = qx - px, ey = qy - py;
    // The cross product of the segment's direction and the side's. It is zero when the two are
    // parallel or when the side has no length.
    const double den = dx * ey - dy * ex;
    if (den == 0.0)
        return false;
    const double rx = px - xa, ry = py - ya;
    // u runs along the segment, w along the side. With A (0,0), d (10,0) and the side
    // (5,−1)–(5,1): den = 20, u = 10/20 = 0.5 and w = 10/20 = 0.5, the point (5,0).
    u = (rx * ey - ry * ex) / den;
    w = (rx * dy - ry * dx) / den;
    // The 1e-12 slack lets a line through a triangle vertex count as crossing both sides that meet
    // there. u is not limited here; callers check it.
    return w >= -1e-12 && w <= 1.0 + 1e-12;
}

double QuotaSulLato(const TVrtTri& v, int k, double w)
{
    // At either end of the side the vertex's own height is returned, even when the other vertex's
    // height is invalid.
    w = std::clamp(w, 0.0, 1.0);
    if (w <= 1e-12)
        return v.z[k];
    if (w >= 1.0 - 1e-12)
        return v.z[k + 1];
    if (!EstValido(v.z[k]) || !EstValido(v.z[k + 1]))
        return VAL_NON_VALIDO;
    return v.z[k] + w * (v.z[k + 1] - v.z[k]);
}

}  // namespace

CTerrenoSezione::CTerrenoSezione(const CTri& tri) : tri_(tri)
{
    // Sides with no neighbour (adj < 0) are the model's outer sides, where a line can leave or
    // enter again.
    for (int32_t t = 0; t < tri.NumTri(); ++t)
        for (int k = 0; k < 3; ++k)
            if (tri.Tri(t).adj[static_cast<size_t>(k)] < 0)
                bordi_.push_back({t, k});
}

double CTerrenoSezione::Quota(double x, double y)
{
    // The last triangle found is the start of the next search, so nearby queries are quick; it
    // changes only on success.
    const int32_t t = tri_.TrovaTri(x, y, partenza_);
    if (t < 0)
        return VAL_NON_VALIDO;
    partenza_ = t;
    return tri_.ZInPunto(x, y, t);
}

void CTerrenoSezione::Interseca(double xa, double ya, double xb, double yb, std::vector<TPtTerreno>& out)
{
    out.clear();
    const double dx = xb - xa, dy = yb - ya;
    const double len = std::hypot(dx, dy);
    // An empty model, or a segment of zero, NaN or infinite length, gives no crossings.
    if (tri_.NumTri() == 0 || !(len > 0.0) || !std::isfinite(len))
        return;
    // A step of 1e-7 in plan, turned into the parameter: for a 1000 m line that is 1e-10. The
    // 1e-13 floor keeps it from vanishing on very long lines.
    const double avanzo = std::max(1e-7 / len, 1e-13);
    auto aggiunge = [&](double u, double z) {
        // Drops a crossing within 1e-7 of the previous one in plan, so a vertex reached from two
        // sides is recorded once.
        if (!out.empty() && (u - out.back().t) * len < 1e-7)
            return;
        out.push_back({u, xa + u * dx, ya + u * dy, z});
    };
    // Where the line enters the model again beyond `pos`, through its outer sides.
    auto ingresso = [&](double pos, int32_t& t) {
        // 2.0 lies beyond any valid u. It is returned when there is no re-entry, and the walk ends
        // because pos > 1.
        double uMin = 2.0, wMin = 0.0;
        const TBordo* scelto = nullptr;
        TVrtTri v;
        for (const TBordo& b : bordi_) {
            tri_.GetTVrtTri(b.tri, v);
            double u = 0.0, w = 0.0;
            if (Incrocio(xa, ya, dx, dy, v.x[b.lato], v.y[b.lato], v.x[b.lato + 1], v.y[b.lato + 1], u, w) &&
                u > pos + avanzo && u <= 1.0 && u < uMin) {
                uMin = u;
                wMin = w;
                scelto = &b;
            }
        }
        if (!scelto)
            return 2.0;
        tri_.GetTVrtTri(scelto->tri, v);
        aggiunge(uMin, QuotaSulLato(v, scelto->lato, wMin));
        t = scelto->tri;
        return uMin;
    };

    double pos = 0.0;
    // A start outside the model begins at the first entry through an outer side.
    int32_t t = tri_.TrovaTri(xa, ya, partenza_);
    if (t < 0)
        pos = ingresso(pos, t);
    // The step cap stops the walk even if it keeps stepping or circles between triangles.
    const int64_t maxPassi = 4 * static_cast<int64_t>(tri_.NumTri()) + 64;
    TVrtTri v;
    for (int64_t n = 0; n < maxPassi && pos <= 1.0 && t >= 0; ++n) {
        partenza_ = t;
        tri_.GetTVrtTri(t, v);
        double uMax = -1.0, wMax = 0.0;
        int kMax = -1;
        for (int k = 0; k < 3; ++k) {
            double u = 0.0, w = 0.0;
            // The side with the largest u is the exit; the side the line came in through has a
            // smaller u.
            if (Incrocio(xa, ya, dx, dy, v.x[k], v.y[k], v.x[k + 1], v.y[k + 1], u, w) && u > uMax) {
                uMax = u;
                wMax = w;
                kMax = k;
            }
        }
        if (kMax < 0 || uMax <= pos) {
            // On a vertex, or along a side: look again just beyond.
            pos += avanzo;
            t = tri_.TrovaTri(xa + pos * dx, ya + pos * dy, t);
            if (t < 0)
                pos = ingresso(pos, t);
            continue;
        }
        if (uMax >= 1.0)
            break;   // the end lies in this triangle
        aggiunge(uMax, QuotaSulLato(v, kMax, wMax));
        pos = uMax;
        // Crossing into the neighbour across the exit side. With no neighbour the line has left
        // the model, and the search goes on for where it enters again.
        const int32_t oltre = tri_.Tri(t).adj[static_cast<size_t>(kMax)];
        if (oltre >= 0)
            t = oltre;
        else
            pos = ingresso(pos, t);
    }
}
