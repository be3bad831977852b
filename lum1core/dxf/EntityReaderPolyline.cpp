// SPDX-License-Identifier: MIT
// POLYLINE (with its VERTEX and SEQEND records) and LWPOLYLINE records. A 2-D polyline keeps
// its bulges on its vertices (the model draws the arcs): in the world's XY plane it is a
// CEntPolyline3D of world points; with an extrusion of its own it is a CEntPolyline2D of the
// points of its own coordinate system at its elevation, as the file gives them, so that it is
// written back 2-D with the same vertices and bulges. A 3-D polyline has no bulges.
#include "EntityReader.h"

#include "DxfLimits.h"
#include "lum/core/DxfParser.h"
#include "lum/core/EntFactory.h"
#include "lum/core/EntPolyline.h"

#include <algorithm>
#include <cmath>

namespace lum::core {

namespace {
using Parser = CFileDXFIParser;
using fnd::geom::PNT_3D;

struct Vertex {
    PNT_3D p;
    double ws = 0.0, we = 0.0, bulge = 0.0;
};

// The world's own Z axis: the entity's coordinate system is the world's, point for point.
bool IsWorldZ(const fnd::geom::VECTOR_3D& e) { return e.x == 0.0 && e.y == 0.0 && e.z == 1.0; }

double NonNegative(double v)
{
    if (v < 0.0)
        throw Parser::BadValueParserError();
    return v;
}

double Bulge(const Vertex& v) { return std::isfinite(v.bulge) ? v.bulge : 0.0; }

// Appends the vertices (world points) with their bulges.
void AddVertices(CEntPolyline3D* poly, const std::vector<Vertex>& vs)
{
    CEntPolyline3DModifier mod(poly);
    for (const Vertex& v : vs)
        mod.AddCtrlPnt(v.p, v.ws, v.we, Bulge(v));
}

// Appends the vertices (points of the polyline's own coordinate system) with their bulges.
void AddVertices(CEntPolyline2D* poly, const std::vector<Vertex>& vs)
{
    CEntPolyline2DModifier mod(poly);
    for (const Vertex& v : vs)
        mod.AddCtrlPnt(fnd::geom::PNT_2D{v.p.x, v.p.y}, v.ws, v.we, Bulge(v));
}
}  // namespace

CEnt* CFileDXFIEntityReader::ReadPolyline(Common& c)
{
    double elevation = 0.0, ws = 0.0, we = 0.0;
    long flags = 0, smooth = 0;
    while (const long code = Next(c)) {
        switch (code) {
        case 30: elevation = Double(); break;
        case 70: flags = Int(); break;
        case 66: c.mask |= 16; break;
        case 40: ws = NonNegative(Double()); break;
        case 41: we = NonNegative(Double()); break;
        case 75: smooth = Int(); break;
        default: break;
        }
    }
    if (flags & (16 | 64)) {
        // Polygon and polyface meshes have no place in the model.
        SkipPast("SEQEND");
        return nullptr;
    }
    // Group 66 is optional from AC1014 on and some writers leave it out at every version.
    Finish(c, 5, 0x1);
    std::uint32_t modelFlags = 0;
    if (flags & 1)
        modelFlags |= 0x10;
    if (flags & 128)
        modelFlags |= 0x20;
    if (flags & 4)
        modelFlags |= 0x1;
    if (flags & 2)
        modelFlags |= 0x2;
    const std::uint16_t spline = (flags & 4) ? (smooth == 5 ? 2 : smooth == 6 ? 3 : 0) : 0;
    const bool is3D = (flags & 8) != 0;
    // A 2-D polyline with a coordinate system of its own stays in it.
    fnd::RefPtr<CEntPolyline2D> poly2D;
    fnd::RefPtr<CEntPolyline3D> poly;
    if (!is3D && !IsWorldZ(c.extrusion)) {
        poly2D = fnd::RefPtr<CEntPolyline2D>::Adopt(
            m_factory->CreateEntPolyline2D(c.layer, c.ltype, c.color, elevation, spline, modelFlags, c.handle));
        Apply(c, poly2D.get());
    } else {
        poly = fnd::RefPtr<CEntPolyline3D>::Adopt(
            m_factory->CreateEntPolyline3D(c.layer, c.ltype, c.color, spline, modelFlags, c.handle));
        Apply(c, poly.get());
    }

    const unsigned fit = modelFlags & 15;
    std::vector<Vertex> vertices;
    while (Is0("VERTEX")) {
        Vertex v;
        v.p.z = elevation;
        v.ws = ws;
        v.we = we;
        long vflags = 0, mask = 0;
        bool embedded = false;
        while (const long code = m_lexer->Read()) {
            if (embedded)
                continue;
            switch (code) {
            case 8: mask |= 1; break;
            case 10: v.p.x = Double(); mask |= 16; break;
            case 20: v.p.y = Double(); mask |= 32; break;
            case 30:
                // A 2D polyline lies at its elevation; a 3D polyline's vertices keep their Z
                // whatever their flag 32 says.
                if (is3D)
                    v.p.z = Double();
                break;
            case 40: v.ws = NonNegative(Double()); break;
            case 41: v.we = NonNegative(Double()); break;
            case 42: v.bulge = Double(); break;
            case 70: vflags = Int(); break;
            case 101: embedded = true; break;
            default: break;
            }
        }
        if (mask != 0x31)
            throw Parser::ReqAttrNotSpecifiedParserError(40, mask);
        vflags &= ~32L;
        bool keep = false;
        switch (fit) {
        case 0: keep = true; break;
        case 1: keep = (vflags & 16) != 0 || vflags == 0; break;
        case 2: keep = (vflags & 1) == 0; break;
        default: break;
        }
        if (keep) {
            if (is3D || fit != 0)
                v.bulge = 0.0;
            vertices.push_back(v);
        }
    }
    if (!Is0("SEQEND"))
        throw Parser::BadFileFormatParserError();
    SkipRecord();
    if (poly2D) {
        AddVertices(poly2D.get(), vertices);
        return poly2D.release();
    }
    AddVertices(poly.get(), vertices);
    return poly.release();
}

CEnt* CFileDXFIEntityReader::ReadLwPolyline(Common& c)
{
    double elevation = 0.0, ws = 0.0, we = 0.0;
    long flags = 0;
    std::vector<Vertex> vertices;
    Vertex pending;
    bool hasPending = false;
    while (const long code = Next(c)) {
        switch (code) {
        case 90: {
            const long n = Int();
            if (n > 0)
                vertices.reserve(std::min<std::size_t>(static_cast<std::size_t>(n), dxf::kMaxReservedItems));
            break;
        }
        case 70: flags = Int(); break;
        case 43: ws = we = NonNegative(Double()); break;
        case 38: elevation = Double(); break;
        case 10:
            if (hasPending) {
                // The strict reading lets a vertex without widths inherit those of the one
                // before; the recovering one gives it the constant width, as drawn elsewhere.
                if (!m_recover) {
                    ws = pending.ws;
                    we = pending.we;
                }
                vertices.push_back(pending);
            }
            pending = Vertex();
            pending.p.x = Double();
            pending.ws = ws;
            pending.we = we;
            hasPending = true;
            break;
        // Groups before the first vertex have nothing to belong to.
        case 20: if (hasPending) pending.p.y = Double(); break;
        case 40: if (hasPending) pending.ws = NonNegative(Double()); break;
        case 41: if (hasPending) pending.we = NonNegative(Double()); break;
        case 42: if (hasPending) pending.bulge = Double(); break;
        default: break;
        }
    }
    if (hasPending)
        vertices.push_back(pending);
    Finish(c, 5, 0x1);
    for (Vertex& v : vertices)
        v.p.z = elevation;
    std::uint32_t modelFlags = 0;
    if (flags & 1)
        modelFlags |= 0x10;
    if (flags & 128)
        modelFlags |= 0x20;
    if (!IsWorldZ(c.extrusion)) {
        auto poly = fnd::RefPtr<CEntPolyline2D>::Adopt(
            m_factory->CreateEntPolyline2D(c.layer, c.ltype, c.color, elevation, 0, modelFlags, c.handle));
        Apply(c, poly.get());
        AddVertices(poly.get(), vertices);
        return poly.release();
    }
    auto poly = fnd::RefPtr<CEntPolyline3D>::Adopt(
        m_factory->CreateEntPolyline3D(c.layer, c.ltype, c.color, 0, modelFlags, c.handle));
    Apply(c, poly.get());
    AddVertices(poly.get(), vertices);
    return poly.release();
}

}  // namespace lum::core
