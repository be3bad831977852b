// SPDX-License-Identifier: MIT
// Picking entities at a position: a uniform grid over the bounding boxes of the
// placed entities of model space, rebuilt when model space has changed, and
// the distance from the position to each kind of entity.
#include "engine_internal.h"

#include <lum/core/Drawing.h>
#include <lum/core/EntCollection.h>
#include <lum/core/EntCurves.h>
#include <lum/core/EntInsert.h>
#include <lum/core/EntPolyline.h>
#include <lum/core/EntTable.h>
#include <lum/core/EntText.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace lum::core;
using fnd::geom::PNT_3D;

namespace {

// The world points of a polyline's path (the points of its arcs put in): a 3-D polyline's
// own, a 2-D polyline's taken from its coordinate system. False for other kinds.
bool PathOf(const CEnt* e, std::vector<PNT_3D>& out)
{
    // out is cleared first, so it is empty whenever the function returns false.
    out.clear();
    if (e->GetType() == 5) {
        const auto* p = static_cast<const CEntPolyline3D*>(e);
        for (unsigned i = 0; i < p->GetNoPathVertex(); ++i)
            out.push_back(p->GetPathVertex(i)->GetPnt());
        return true;
    }
    if (e->GetType() == 12) {
        const auto* p = static_cast<const CEntPolyline2D*>(e);
        const CEntPolyline2DWorldConverter world(p);
        for (unsigned i = 0; i < p->GetNoPathVertex(); ++i)
            out.push_back(world.GetWorldPos(p->GetPathVertex(i)));
        return true;
    }
    return false;
}

// An entity spanning more cells than this is kept aside and always tested.
constexpr long kCelleMaxPerEnt = 64;
// The largest aperture a pick takes.
constexpr double kAperturaMax = 1e6;

struct TBox {
    double x0, y0, x1, y1;
};

// Projects the point onto the segment and clamps the parameter to 0..1; a zero-length segment
// gives t=0 and the distance to a. Example: for a(0,0), b(10,0) and the point (15,3), t=1.5 clamps
// to 1 and the distance is hypot(5,3)≈5.83.
double DistSegmento(double x, double y, const PNT_3D& a, const PNT_3D& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double l2 = dx * dx + dy * dy;
    double t = l2 > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / l2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
}

// Measures a and end as counterclockwise offsets from start in 0..2π; an end equal to start gives
// a span of 2π, the full circle. Example: with start 3π/2, end π/2 and a=0, s=π/2 and e=π, so a
// lies on the arc.
bool AngoloNellArco(double a, double start, double end)
{
    constexpr double k2Pi = 6.283185307179586;
    double s = std::fmod(a - start, k2Pi);
    if (s < 0)
        s += k2Pi;
    double e = std::fmod(end - start, k2Pi);
    if (e <= 0)
        e += k2Pi;
    return s <= e;
}

// The box and the distance of an entity of a pickable kind; false for others.
bool Box(const CEnt* e, TBox& b)
{
    auto da = [&b](const PNT_3D& p) { b = {p.x, p.y, p.x, p.y}; };
    auto piu = [&b](const PNT_3D& p) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    };
    // Texts, inserts and attributes get a box of one point at their insertion point, matching the
    // point distance Distanza gives them; an arc takes the box of its whole circle, which contains
    // the arc.
    switch (e->GetType()) {
    case 1:
        da(static_cast<const CEntPnt*>(e)->GetPnt());
        return true;
    case 2:
        da(static_cast<const CEntLine*>(e)->GetLine().start);
        piu(static_cast<const CEntLine*>(e)->GetLine().end);
        return true;
    case 3: {
        const auto& c = static_cast<const CEntCircle*>(e)->GetCircle();
        b = {c.center.x - c.radius, c.center.y - c.radius, c.center.x + c.radius, c.center.y + c.radius};
        return true;
    }
    case 4: {
        const auto& c = static_cast<const CEntArc*>(e)->GetArc();
        b = {c.center.x - c.radius, c.center.y - c.radius, c.center.x + c.radius, c.center.y + c.radius};
        return true;
    }
    case 5:
    case 12: {
        std::vector<PNT_3D> path;
        PathOf(e, path);
        // A polyline without path vertices gets no box, so it never enters the grid.
        if (path.empty())
            return false;
        da(path[0]);
        for (std::size_t i = 1; i < path.size(); ++i)
            piu(path[i]);
        return true;
    }
    case 6:
        da(static_cast<const CEntText*>(e)->GetText().GetPoint());
        return true;
    case 8:
        da(e->GetEntInsert()->GetPnt());
        return true;
    case 9:
        da(static_cast<const CEntAttrib*>(e)->GetText().GetPoint());
        return true;
    default:
        return false;
    }
}

// Returns infinity for kinds it does not measure and for a polyline without vertices, so the d <=
// r test in PickAt never accepts them.
double Distanza(const CEnt* e, double x, double y)
{
    switch (e->GetType()) {
    case 1: {
        const PNT_3D& p = static_cast<const CEntPnt*>(e)->GetPnt();
        return std::hypot(x - p.x, y - p.y);
    }
    case 2:
        return DistSegmento(x, y, static_cast<const CEntLine*>(e)->GetLine().start,
                            static_cast<const CEntLine*>(e)->GetLine().end);
    case 3: {
        const auto& c = static_cast<const CEntCircle*>(e)->GetCircle();
        return std::fabs(std::hypot(x - c.center.x, y - c.center.y) - c.radius);
    }
    case 4: {
        const auto& c = static_cast<const CEntArc*>(e)->GetArc();
        // Within the arc's sweep the distance is to the circle; outside it, the nearest point is
        // one of the arc's two endpoints.
        if (AngoloNellArco(std::atan2(y - c.center.y, x - c.center.x), c.start, c.end))
            return std::fabs(std::hypot(x - c.center.x, y - c.center.y) - c.radius);
        const double d1 = std::hypot(x - (c.center.x + c.radius * std::cos(c.start)),
                                     y - (c.center.y + c.radius * std::sin(c.start)));
        const double d2 = std::hypot(x - (c.center.x + c.radius * std::cos(c.end)),
                                     y - (c.center.y + c.radius * std::sin(c.end)));
        return std::min(d1, d2);
    }
    case 5:
    case 12: {
        std::vector<PNT_3D> path;
        PathOf(e, path);
        const auto n = static_cast<unsigned>(path.size());
        const bool closed = e->GetType() == 5 ? static_cast<const CEntPolyline3D*>(e)->IsClosed()
                                              : static_cast<const CEntPolyline2D*>(e)->IsClosed();
        auto at = [&path](unsigned i) -> const PNT_3D& { return path[i]; };
        double d = std::numeric_limits<double>::infinity();
        for (unsigned i = 0; i + 1 < n; ++i)
            d = std::min(d, DistSegmento(x, y, at(i), at(i + 1)));
        // The closing segment from the last vertex back to the first counts only for closed
        // polylines.
        if (n > 1 && closed)
            d = std::min(d, DistSegmento(x, y, at(n - 1), at(0)));
        // A single vertex has no segment, so the distance is taken to that point.
        if (n == 1)
            d = std::hypot(x - at(0).x, y - at(0).y);
        return d;
    }
    case 6: {
        const PNT_3D& p = static_cast<const CEntText*>(e)->GetText().GetPoint();
        return std::hypot(x - p.x, y - p.y);
    }
    case 8: {
        const PNT_3D& p = e->GetEntInsert()->GetPnt();
        return std::hypot(x - p.x, y - p.y);
    }
    case 9: {
        const PNT_3D& p = static_cast<const CEntAttrib*>(e)->GetText().GetPoint();
        return std::hypot(x - p.x, y - p.y);
    }
    default:
        return std::numeric_limits<double>::infinity();
    }
}

bool Finito(const TBox& b)
{
    return std::isfinite(b.x0) && std::isfinite(b.y0) && std::isfinite(b.x1) && std::isfinite(b.y1);
}

}  // namespace

// A negative, NaN or infinite value is ignored and the previous aperture is kept.
void CLumaEng::SetAperture(double r)
{
    if (std::isfinite(r) && r >= 0)
        apertura_ = std::min(r, kAperturaMax);
}

// Returns the engine handle of the nearest entity that strat accepts within distance r of (x,y),
// or 0 when there is none.
int CLumaEng::PickAt(double x, double y, double r, const CLumaPickPriorStrat& strat)
{
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(r) || r < 0)
        return 0;
    r = std::min(r, kAperturaMax);
    CEntTable* tabella = data_->GetMainDrawing()->GetEntTable();
    if (!indice_)
        indice_ = std::make_unique<Indice>();
    Indice& ix = *indice_;
    // The grid is rebuilt when generazione_ has moved on or the entity count differs from the one
    // it was built with; a fresh Indice holds ~0u in both, so the first pick always builds it.
    if (ix.generazione != generazione_ || ix.noEnts != tabella->GetNoEnts()) {
        // Rebuild: the boxes first, then a grid of about one cell per entity.
        std::vector<std::pair<Indice::Voce, TBox>> voci;
        voci.reserve(tabella->GetNoEnts());
        TBox tutto{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
                   -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
        CEntIterator it = tabella->GetEntCollection().GetIterator();
        // ordine numbers every entity of the table from 1, indexed or not, so the starting
        // ordineMigliore of 0 is below all of them; an insert's attributes share its number.
        unsigned ordine = 0;
        auto aggiungi = [&](CEnt* e) {
            TBox b;
            // Entities with a non-finite box are left out, since no cell could hold them.
            if (!Box(e, b) || !Finito(b))
                return;
            voci.push_back({Indice::Voce{HandleOf(e), e->GetType(), ordine}, b});
            tutto.x0 = std::min(tutto.x0, b.x0);
            tutto.y0 = std::min(tutto.y0, b.y0);
            tutto.x1 = std::max(tutto.x1, b.x1);
            tutto.y1 = std::max(tutto.y1, b.y1);
        };
        while (CEnt* e = it.GetNext()) {
            ++ordine;
            aggiungi(e);
            // The attributes of an insert are picked on their own.
            if (const CEntInsert* ins = e->GetEntInsert(); ins && e->GetType() == 8)
                for (unsigned i = 0; i < ins->GetNoAttribs(); ++i)
                    if (CEnt* a = ins->GetAttrib(i))
                        aggiungi(a);
        }
        ix.celle.clear();
        ix.grandi.clear();
        ix.nx = ix.ny = 0;
        ix.generazione = generazione_;
        ix.noEnts = tabella->GetNoEnts();
        if (!voci.empty()) {
            // Extents are floored at 1e-9, so entities lying all on one line or one point still
            // give a positive area.
            const double w = std::max(tutto.x1 - tutto.x0, 1e-9), h = std::max(tutto.y1 - tutto.y0, 1e-9);
            const double n = static_cast<double>(voci.size());
            // A cell side of about sqrt(area/count) gives roughly one entity per cell, but never
            // less than 1/4096 of the longer extent, so neither axis gets more than 4096 cells.
            // Example: 1000 by 500 with 5000 entities gives a side of 10 and 101 by 51 cells.
            ix.lato = std::max(std::sqrt(w * h / n), std::max(w, h) / 4096.0);
            if (!std::isfinite(ix.lato) || ix.lato <= 0)
                ix.lato = 1;
            ix.x0 = tutto.x0;
            ix.y0 = tutto.y0;
            ix.nx = static_cast<int>(std::min(4096.0, std::floor(w / ix.lato) + 1));
            ix.ny = static_cast<int>(std::min(4096.0, std::floor(h / ix.lato) + 1));
            ix.celle.assign(size_t(ix.nx) * size_t(ix.ny), {});
            // Clamping keeps every box edge inside the grid, including a far edge that floors to
            // exactly nx or ny.
            auto cella = [&ix](double v, double o, int n) {
                const double c = std::floor((v - o) / ix.lato);
                return static_cast<int>(std::clamp(c, 0.0, double(n - 1)));
            };
            for (const auto& [v, b] : voci) {
                const int cx0 = cella(b.x0, ix.x0, ix.nx), cx1 = cella(b.x1, ix.x0, ix.nx);
                const int cy0 = cella(b.y0, ix.y0, ix.ny), cy1 = cella(b.y1, ix.y0, ix.ny);
                // An entity covering more than 64 cells, for example 9 by 8, goes to grandi and is
                // tested on every pick instead of being copied into each of its cells.
                if (long(cx1 - cx0 + 1) * long(cy1 - cy0 + 1) > kCelleMaxPerEnt) {
                    ix.grandi.push_back(v);
                    continue;
                }
                for (int cy = cy0; cy <= cy1; ++cy)
                    for (int cx = cx0; cx <= cx1; ++cx)
                        ix.celle[size_t(cy) * size_t(ix.nx) + size_t(cx)].push_back(v);
            }
        }
    }
    int migliore = 0;
    unsigned ordineMigliore = 0;
    double dMigliore = std::numeric_limits<double>::infinity();
    // Entities are fetched again by handle, so any deleted since the build are skipped; the
    // negated comparison also rejects a NaN distance.
    auto prova = [&](const Indice::Voce& v) {
        if (!strat.Accetta(v.kind))
            return;
        const CEnt* e = EntOf(v.handle);
        if (!e)
            return;
        const double d = Distanza(e, x, y);
        if (!(d <= r))
            return;
        // Ties go to the last drawn.
        if (d < dMigliore || (d == dMigliore && v.ordine > ordineMigliore)) {
            dMigliore = d;
            ordineMigliore = v.ordine;
            migliore = v.handle;
        }
    };
    // An entity listed in several cells may be tested more than once, but an equal distance with
    // an equal order never replaces the best, so the result is the same.
    for (const Indice::Voce& v : ix.grandi)
        prova(v);
    if (ix.nx > 0) {
        // These are the cells overlapped by the square of side 2r around the position; when the
        // square lies wholly outside the grid, only grandi are tested.
        const double cx0 = std::floor((x - r - ix.x0) / ix.lato), cx1 = std::floor((x + r - ix.x0) / ix.lato);
        const double cy0 = std::floor((y - r - ix.y0) / ix.lato), cy1 = std::floor((y + r - ix.y0) / ix.lato);
        if (cx1 >= 0 && cy1 >= 0 && cx0 < ix.nx && cy0 < ix.ny) {
            const int ax = static_cast<int>(std::max(cx0, 0.0)), bx = static_cast<int>(std::min(cx1, double(ix.nx - 1)));
            const int ay = static_cast<int>(std::max(cy0, 0.0)), by = static_cast<int>(std::min(cy1, double(ix.ny - 1)));
            for (int cy = ay; cy <= by; ++cy)
                for (int cx = ax; cx <= bx; ++cx)
                    for (const Indice::Voce& v : ix.celle[size_t(cy) * size_t(ix.nx) + size_t(cx)])
                        prova(v);
        }
    }
    return migliore;
}

// A separate map from drawing handles to engine handles, with its own generation stamps, so
// rebuilding the pick grid does not refresh it and rebuilding it does not refresh the grid.
int CLumaEng::FindByDxfHandle(std::uint32_t handle)
{
    if (handle == 0)
        return 0;
    CEntTable* tabella = data_->GetMainDrawing()->GetEntTable();
    if (!indice_)
        indice_ = std::make_unique<Indice>();
    Indice& ix = *indice_;
    if (ix.generazioneHandle != generazione_ || ix.noEntsHandle != tabella->GetNoEnts()) {
        ix.perHandle.clear();
        ix.perHandle.reserve(tabella->GetNoEnts());
        CEntIterator it = tabella->GetEntCollection().GetIterator();
        while (CEnt* e = it.GetNext()) {
            // Handle 0 is never stored; when two entities share a handle, emplace keeps the first
            // one met.
            if (e->GetHandle())
                ix.perHandle.emplace(e->GetHandle(), HandleOf(e));
            if (const CEntInsert* ins = e->GetEntInsert(); ins && e->GetType() == 8)
                for (unsigned i = 0; i < ins->GetNoAttribs(); ++i)
                    if (CEnt* a = ins->GetAttrib(i); a && a->GetHandle())
                        ix.perHandle.emplace(a->GetHandle(), HandleOf(a));
        }
        ix.generazioneHandle = generazione_;
        ix.noEntsHandle = tabella->GetNoEnts();
    }
    const auto it = ix.perHandle.find(handle);
    // A stored handle is returned only while EntOf still finds its entity.
    return it != ix.perHandle.end() && EntOf(it->second) ? it->second : 0;
}

std::uint32_t CLumaEng::GetDxfHandle(int ent) const
{
    // Returns 0 when ent names no entity.
    const CEnt* e = EntOf(ent);
    return e ? e->GetHandle() : 0;
}
