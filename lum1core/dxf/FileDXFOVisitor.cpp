// SPDX-License-Identifier: MIT
// The entity records of the DXF writer.
#include "lum/core/DxfOVisitor.h"

#include "lum/core/Acad14NameConverter.h"
#include "lum/core/Block.h"
#include "lum/core/DxfOWriter.h"
#include "lum/core/Ent3DFace.h"
#include "lum/core/EntCurves.h"
#include "lum/core/EntHatch.h"
#include "lum/core/EntInsert.h"
#include "lum/core/EntPolyline.h"
#include "lum/core/EntText.h"
#include "lum/core/Hatch.h"
#include "lum/core/TextInsertTransform.h"

#include "fnd/geom/Ecs.h"

#include <cmath>
#include <cstdio>

namespace lum::core {

namespace {

using fnd::geom::PNT_3D;
using fnd::geom::VECTOR_3D;

// Writes each drawing entity as one DXF record of group codes, using a visitor. WriteEnt marks the
// writer and lets the entity dispatch to its visit overload. If a non-finite number was written,
// WriteEnt rolls the record back and counts it as skipped. Every visit writes its record type
// (group 0), then the common groups from def_visit, then its own geometry; an INSERT with
// attributes and a POLYLINE each end in a SEQEND. Both polyline kinds and the ellipse are first
// gathered into a Poly of control and fit vertices, which poly_visit writes as a POLYLINE with
// VERTEX records.
constexpr double kRadToDeg = 57.29577951308233;
constexpr double kTwoPi = 6.283185307179586;
// Segments of the polyline an ellipse is written as.
constexpr unsigned kEllipseSegments = 64;
// Pattern-table lengths are inches; drawings are in millimetres.
constexpr double kPatternUnit = 25.4;
// Decimals of a bulge: a small error would turn the arc.
constexpr int kBulgeDecimals = 12;

}  // namespace

// With flatten set, every z written through WritePoint and vertex_visit, and every polyline
// elevation, goes out as 0.
CFileDXFOVisitor::CFileDXFOVisitor(const CData* data, CFileDXFOWriter& writer, bool flatten)
    : m_data(data), m_writer(writer), m_flatten(flatten)
{
}

// These forwarders send all output to m_writer, so every group lands between the Mark and the
// check in WriteEnt.
void CFileDXFOVisitor::Write(long code, bool v) { m_writer.Write(code, v); }
void CFileDXFOVisitor::Write(long code, long v) { m_writer.Write(code, v); }
void CFileDXFOVisitor::Write(long code, double v, int precision) { m_writer.Write(code, v, precision); }
void CFileDXFOVisitor::Write(long code, const char* v) { m_writer.Write(code, v); }
void CFileDXFOVisitor::WriteHex(long code, unsigned long v) { m_writer.WriteHex(code, v); }

// Returns true only when the record held finite numbers and at least one group was written after
// the mark. A visit that writes nothing returns false and is not counted in m_skipped.
bool CFileDXFOVisitor::WriteEnt(CEnt& ent)
{
    m_writer.Mark();
    ent.Accept(*this);
    if (!m_writer.HadNonFinite())
        return m_writer.WroteSinceMark();
    // Drops everything written since the mark, so a record holding a non-finite value never
    // reaches the output half-written.
    m_writer.Rollback();
    ++m_skipped;
    return false;
}

fnd::String CFileDXFOVisitor::LayerName(const CEnt& e) const
{
    // Without a converter the layer name is empty.
    return m_conv ? m_conv->GetName(e.GetLayer()) : fnd::String();
}

// Follows the DXF rule of x at code, y at code+10 and z at code+20: code 10 gives 10/20/30, and
// code 11 gives 11/21/31.
void CFileDXFOVisitor::WritePoint(long code, const PNT_3D& p)
{
    Write(code, p.x);
    Write(code + 10, p.y);
    Write(code + 20, m_flatten ? 0.0 : p.z);
}

// Writes the common groups that follow group 0: handle, layer, line type, colour, extrusion and
// thickness. Callers that write their own extrusion pass false, as attrib_visit does.
void CFileDXFOVisitor::def_visit(CEnt& e, bool extrusion)
{
    // A handle of 0 means the drawing hands out none: readers refuse it as a handle.
    if (e.GetHandle() != 0)
        WriteHex(5, e.GetHandle());
    Write(8, LayerName(e).c_str());
    const CLtype* lt = e.GetLtype();
    // A line type is written only when it is not by layer and a converter can name it.
    if (lt && !lt->IsByLayer() && m_conv)
        Write(6, m_conv->GetName(lt).c_str());
    // Colour 256 (by layer) is the DXF default, so it is left out.
    if (e.GetColor() != 256)
        Write(62, static_cast<long>(e.GetColor()));
    const VECTOR_3D& ext = e.GetExtrusion();
    // An extrusion with z of 1 or more is left out, since +Z is the default. An extrusion of
    // (0,0,-1) is still written.
    if (extrusion && ext.z < 1.0) {
        Write(210, ext.x);
        Write(220, ext.y);
        Write(230, ext.z);
    }
    if (e.GetThickness() != 0.0)
        Write(39, e.GetThickness());
}

// Closes the attribute list of an INSERT or the vertex list of a POLYLINE, and carries the owner's
// layer.
void CFileDXFOVisitor::seq_visit(CEnt& e)
{
    Write(0, "SEQEND");
    Write(8, LayerName(e).c_str());
}

void CFileDXFOVisitor::visit(CEntPnt& e)
{
    Write(0, "POINT");
    def_visit(e, true);
    WritePoint(10, e.GetPnt());
}

void CFileDXFOVisitor::visit(CEntLine& e)
{
    Write(0, "LINE");
    def_visit(e, true);
    WritePoint(10, e.GetLine().start);
    WritePoint(11, e.GetLine().end);
}

void CFileDXFOVisitor::visit(CEntCircle& e)
{
    Write(0, "CIRCLE");
    def_visit(e, true);
    WritePoint(10, e.GetCircle().center);
    Write(40, e.GetCircle().radius);
}

void CFileDXFOVisitor::visit(CEntArc& e)
{
    Write(0, "ARC");
    def_visit(e, true);
    const auto& a = e.GetArc();
    WritePoint(10, a.center);
    Write(40, a.radius);
    // Angles are stored in radians and DXF wants degrees, so a start of pi/2 is written as 90.
    Write(50, a.start * kRadToDeg);
    Write(51, a.end * kRadToDeg);
}

void CFileDXFOVisitor::visit(CEnt3DFace& e)
{
    Write(0, "3DFACE");
    def_visit(e, true);
    // The four corners go to codes 10 to 13, which gives 20 to 23 and 30 to 33 through WritePoint.
    for (unsigned i = 0; i < 4; ++i)
        WritePoint(10 + static_cast<long>(i), e.GetVertexPos(i));
    // Only the low four bits are kept, and group 70 is left out when none of them is set.
    if (const long f = static_cast<long>(e.GetFlags() & 15u))
        Write(70, f);
}

// Writes the text groups shared by TEXT, ATTDEF and ATTRIB. textCode takes the string: 1 for TEXT
// and ATTRIB, 2 for ATTDEF, whose group 1 already holds the value. vertCode is 73 for TEXT and 74
// for attributes.
void CFileDXFOVisitor::txt_visit(const TEXT_3D& text, long textCode, long vertCode)
{
    const CTextContext& c = text.GetContext();
    Write(40, c.GetHeight());
    m_writer.Write(textCode, c.GetString().view());
    if (c.GetRotate() != 0.0)
        Write(50, c.GetRotate() * kRadToDeg);
    if (c.GetWidthScale() != 1.0)
        Write(41, c.GetWidthScale());
    if (c.GetOblique() != 0.0)
        Write(51, c.GetOblique() * kRadToDeg);
    if (text.GetStyle() && !text.GetStyle()->IsStandard() && m_conv)
        Write(7, m_conv->GetName(text.GetStyle()).c_str());
    const long h = static_cast<long>(text.GetHorizAlign());
    const long v = static_cast<long>(text.GetVertAlign());
    // Left and baseline alignment needs only the first point, so no 72, no vertical code and no
    // group 11 are written.
    if (h == 0 && v == 0) {
        WritePoint(10, text.GetPoint());
        return;
    }
    // Without a font to measure with, the base point is taken to be the alignment point.
    PNT_3D base = text.GetPoint();
    text.GetBasePoint(base);
    // For aligned text, group 10 gets the base point and group 11 the alignment point.
    WritePoint(10, base);
    if (h != 0)
        Write(72, h);
    if (v != 0)
        Write(vertCode, v);
    WritePoint(11, text.GetPoint());
}

void CFileDXFOVisitor::visit(CEntText& e)
{
    Write(0, "TEXT");
    def_visit(e, true);
    txt_visit(e.GetText(), 1, 73);
}

void CFileDXFOVisitor::visit(CEntAttdef& e)
{
    Write(0, "ATTDEF");
    def_visit(e, true);
    // ATTDEF writes its flags, its default value (1) and its prompt (3) before the text groups, so
    // the text's own string goes to code 2.
    Write(70, static_cast<long>(e.GetFlags() & 15u));
    m_writer.Write(1, e.GetValue().view());
    m_writer.Write(3, e.GetPrompt().view());
    txt_visit(e.GetText(), 2, 74);
}

// The stored attribute text is mapped through the insert into ext and text, and those values are
// written instead of the stored ones. For this reason def_visit leaves the extrusion out. The
// transformed extrusion is written here unless it is exactly +Z.
void CFileDXFOVisitor::attrib_visit(const CEntInsert& insert, CEntAttrib* attrib)
{
    VECTOR_3D ext{0.0, 0.0, 1.0};
    TEXT_3D text = attrib->GetText();
    TransformTextFromInsert(&insert, attrib->GetExtrusion(), attrib->GetText(), ext, text);
    Write(0, "ATTRIB");
    def_visit(*attrib, false);
    if (ext.x != 0.0 || ext.y != 0.0 || ext.z != 1.0) {
        Write(210, ext.x);
        Write(220, ext.y);
        Write(230, ext.z);
    }
    Write(70, static_cast<long>(attrib->GetFlags() & 15u));
    m_writer.Write(2, attrib->GetTag().view());
    txt_visit(text, 1, 74);
}

// INSERT and HATCH share this, so both go out as INSERT records.
void CFileDXFOVisitor::WriteInsert(CEntInsert& e)
{
    Write(0, "INSERT");
    def_visit(e, true);
    insert_groups(e);
}

// Writes the block name and the insertion point, then only the values that differ from the DXF
// defaults: scales of 1, rotation 0, one column and one row, spacing 0. A missing block or
// converter gives an empty name.
void CFileDXFOVisitor::insert_groups(CEntInsert& e)
{
    const IBlock* block = e.GetBlock();
    Write(2, (m_conv && block ? m_conv->GetName(block->GetBlock()) : fnd::String()).c_str());
    WritePoint(10, e.GetPnt());
    if (e.GetXScale() != 1.0)
        Write(41, e.GetXScale());
    if (e.GetYScale() != 1.0)
        Write(42, e.GetYScale());
    if (e.GetZScale() != 1.0)
        Write(43, e.GetZScale());
    if (e.GetRotate() != 0.0)
        Write(50, e.GetRotate() * kRadToDeg);
    if (e.GetCols() != 1)
        Write(70, static_cast<long>(e.GetCols()));
    if (e.GetRows() != 1)
        Write(71, static_cast<long>(e.GetRows()));
    double colSpacing = 0.0, rowSpacing = 0.0;
    e.GetSpaces(colSpacing, rowSpacing);
    if (colSpacing != 0.0)
        Write(44, colSpacing);
    if (rowSpacing != 0.0)
        Write(45, rowSpacing);
}

void CFileDXFOVisitor::visit(CEntInsert& e)
{
    const IBlock* block = e.GetBlock();
    // External references are not written. NotCarried is given the reason, and WriteEnt then
    // reports that nothing was written.
    if (block && block->IsXRef())
        return NotCarried("xref_insert");
    WriteInsert(e);
    // Without attributes there is no group 66 and no SEQEND.
    if (e.GetNoAttribs() == 0)
        return;
    // Group 66 set to 1 announces the ATTRIB records that follow; each non-null attribute is
    // written, then SEQEND.
    Write(66, 1L);
    for (unsigned i = 0; i < e.GetNoAttribs(); ++i)
        if (CEntAttrib* a = e.GetAttrib(i))
            attrib_visit(e, a);
    seq_visit(e);
}

// A hatch goes out as an INSERT followed by extended data under the ACAD application name. That
// data holds the pattern name, scale, angle, the boundary as line edges and the pattern lines.
// Every group is written even without a pattern, in which case the name is empty and no lines
// follow.
void CFileDXFOVisitor::visit(CEntHatch& e)
{
    WriteInsert(e);
    const HATCH_TYPE* pattern = e.GetHatchType();
    const char* name = pattern && pattern->name ? pattern->name : "";
    const unsigned n = e.GetNoPnts();
    const unsigned lines = pattern ? pattern->lineCount : 0;
    Write(1001, "ACAD");
    Write(1000, "HATCH");
    Write(1002, "{");
    Write(1070, 19L);
    Write(1000, name);
    Write(1040, e.GetHatchScale());
    Write(1040, e.GetHatchRotate());
    Write(1000, "ASC_BOUNDS");
    Write(1070, 1L);
    Write(1070, 2L);
    Write(1070, 0L);
    Write(1000, "ASC_SEEDPOINT");
    for (const long code : {1011L, 1021L, 1031L, 1021L, 1031L})
        Write(code, 0.0);
    Write(1000, "R14_HATCH_DATA");
    {
        char hex[24];
        // The entity handle in upper-case hex, cut to unsigned: a handle of 255 gives "FF".
        std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(e.GetHandle()));
        Write(1000, hex);
    }
    static constexpr long kAxes[][2] = {{1011, 1}, {1021, 0}, {1031, 0}, {1021, 0}, {1031, 0},
                                        {1011, 0}, {1021, 0}, {1031, 0}, {1021, 1}, {1031, 0},
                                        {1011, 0}, {1021, 0}, {1031, 0}, {1021, 0}, {1031, 1},
                                        {1040, 0}, {1010, 0}, {1020, 0}, {1030, 1}};
    // Each pair is written as code and value in table order, through the long overload of Write.
    for (const auto& g : kAxes)
        Write(g[0], g[1]);
    Write(1000, name);
    Write(1070, 0L);
    Write(1070, 0L);
    Write(1071, 1L);
    Write(1071, 1L);
    // n points make n-1 line edges: a closed square stored as 5 points gives 4. For n of 0 the
    // count is 0 and does not wrap.
    Write(1071, static_cast<long>(n ? n - 1 : 0));
    // Each edge is written as 1070=1 followed by its start and end x,y. Testing i+1<n keeps
    // GetPnt(i+1) in range and skips the loop when n is 0 or 1.
    for (unsigned i = 0; i + 1 < n; ++i) {
        Write(1070, 1L);
        Write(1040, e.GetPnt(i).x);
        Write(1040, e.GetPnt(i).y);
        Write(1040, e.GetPnt(i + 1).x);
        Write(1040, e.GetPnt(i + 1).y);
    }
    Write(1071, 0L);
    Write(1070, 0L);
    Write(1070, 1L);
    Write(1040, e.GetHatchRotate());
    Write(1040, e.GetHatchScale());
    Write(1070, 0L);
    Write(1070, static_cast<long>(lines));
    for (unsigned i = 0; i < lines; ++i) {
        // pattern is non-null here, because lines is 0 whenever there is no pattern.
        const HATCH_LINE& l = pattern->lines[i];
        Write(1040, l.angle);
        // Base point, offsets and dashes are converted from inches to millimetres, so 0.125
        // becomes 3.175.
        Write(1040, l.baseX * kPatternUnit);
        Write(1040, l.baseY * kPatternUnit);
        Write(1040, l.offsetAlong * kPatternUnit);
        Write(1040, l.offsetAcross * kPatternUnit);
        // At most six dash lengths per line are written, even when dashCount is larger.
        const std::uint32_t dashes = l.dashCount < 6 ? l.dashCount : 6;
        Write(1070, static_cast<long>(dashes));
        for (std::uint32_t k = 0; k < dashes; ++k)
            Write(1040, l.dashes[k] * kPatternUnit);
    }
    Write(1071, 1L);
    Write(1040, 0L);
    Write(1040, 0L);
    Write(1040, 0L);
    Write(1002, "}");
}

// Maps model flags to the DXF flag groups. Bit 0x10 gives closed (1) and 0x20 gives 128. A low
// nibble of 1 gives polyline flag 4, control vertices 16 and fit vertices 8. A low nibble of 2
// gives flag 2, control vertices 16 and fit vertices 1. For example, 0x11 gives 5, 16 and 8.
void CFileDXFOVisitor::SetPolylineFlags(std::uint32_t modelFlags, long& dxfFlags, long& ctrlFlags, long& fitFlags)
{
    dxfFlags = 0;
    ctrlFlags = 0;
    fitFlags = 0;
    if (modelFlags & 0x10)
        dxfFlags |= 1;
    if (modelFlags & 0x20)
        dxfFlags |= 128;
    switch (modelFlags & 0x0F) {
    case 1:
        dxfFlags |= 4;
        ctrlFlags = 16;
        fitFlags = 8;
        break;
    case 2:
        dxfFlags |= 2;
        ctrlFlags = 16;
        fitFlags = 1;
        break;
    default: break;
    }
}

// z is written only for vertices flagged is3D. Widths appear on a vertex only when they are not
// uniform, because uniform widths were already written once on the POLYLINE.
void CFileDXFOVisitor::vertex_visit(const Vertex& v, const fnd::String& layer, long flags, bool uniform, bool is3D)
{
    Write(0, "VERTEX");
    Write(8, layer.c_str());
    Write(10, v.p.x);
    Write(20, v.p.y);
    if (is3D)
        Write(30, m_flatten ? 0.0 : v.p.z);
    if (flags != 0)
        Write(70, flags);
    if (!uniform) {
        if (v.ws != 0.0)
            Write(40, v.ws);
        if (v.we != 0.0)
            Write(41, v.we);
    }
    if (v.bulge != 0.0)
        Write(42, v.bulge, kBulgeDecimals);
}

void CFileDXFOVisitor::poly_visit(CEnt& e, const Poly& poly)
{
    // A polyline without vertices has no form that readers take: it is not written.
    if (poly.ctrl.empty())
        return NotCarried("empty_polyline");
    Write(0, "POLYLINE");
    def_visit(e, poly.extrusion);
    long dxfFlags = 0, ctrlFlags = 0, fitFlags = 0;
    SetPolylineFlags(poly.modelFlags, dxfFlags, ctrlFlags, fitFlags);
    double elevation = m_flatten ? 0.0 : poly.elevation;
    // A non-planar polyline that is not flattened becomes a 3D polyline: flag 8 on the polyline
    // and 32 on every vertex. The elevation moves into each vertex's z.
    if (poly.is3D && !m_flatten) {
        dxfFlags |= 8;
        ctrlFlags |= 32;
        fitFlags |= 32;
        elevation = 0.0;
    }
    // The POLYLINE's own point is a dummy (0,0), whose z carries the elevation.
    Write(10, 0.0);
    Write(20, 0.0);
    Write(30, elevation);
    if (dxfFlags != 0)
        Write(70, dxfFlags);
    if (dxfFlags & 4)
        Write(75, poly.degree == 2 ? 5L : 6L);
    const Vertex& first = poly.ctrl.front();
    // Widths are uniform when every control vertex matches the first one's start and end width. In
    // that case they are written once here as 40/41 and left off the vertices.
    bool uniform = true;
    for (const Vertex& v : poly.ctrl)
        if (v.ws != first.ws || v.we != first.we) {
            uniform = false;
            break;
        }
    if (uniform) {
        if (first.ws != 0.0)
            Write(40, first.ws);
        if (first.we != 0.0)
            Write(41, first.we);
    }
    Write(66, 1L);
    const fnd::String layer = LayerName(e);
    const bool curve = (poly.modelFlags & 0x0F) != 0;
    // Vertices go out in this order: the first control point, then the fit points (curves only),
    // then the remaining control points.
    vertex_visit(first, layer, ctrlFlags, uniform, poly.vertexZ);
    if (curve)
        for (const Vertex& v : poly.fit)
            vertex_visit(v, layer, fitFlags, uniform, poly.vertexZ);
    for (std::size_t i = 1; i < poly.ctrl.size(); ++i)
        vertex_visit(poly.ctrl[i], layer, ctrlFlags, uniform, poly.vertexZ);
    seq_visit(e);
}

void CFileDXFOVisitor::visit(CEntPolyline3D& e)
{
    Poly poly;
    poly.modelFlags = e.GetFlags();
    poly.degree = e.GetDegree();
    poly.vertexZ = true;
    // Stored in world coordinates: with an extrusion of its own the polyline is written in
    // that extrusion's coordinate system, as readers take it.
    const bool ecs = e.HasECS();
    const fnd::geom::CEcs sys(e.GetExtrusion());
    // Bulges lie in the world's XY plane: a planar polyline without a system of its own keeps
    // them (group 42); otherwise their arcs are written as the points they draw.
    bool bulges = e.HasBulges() && !ecs;
    // Bulges are kept only if every control point shares the first one's z, so that all arcs lie
    // in one XY plane.
    if (bulges)
        for (unsigned i = 1; i < e.GetNoCtrlPnts(); ++i)
            if (e.GetCtrlPntPos(i).z != e.GetCtrlPntPos(0).z) {
                bulges = false;
                break;
            }
    // When bulges are kept, the control points go out with them. Otherwise the path vertices are
    // used, and their bulge is set to 0.
    const unsigned n = bulges ? e.GetNoCtrlPnts() : e.GetNoPathVertex();
    poly.ctrl.reserve(n);
    for (unsigned i = 0; i < n; ++i) {
        const CVertex3D* v = bulges ? e.GetCtrlPnt(i) : e.GetPathVertex(i);
        poly.ctrl.push_back({ecs ? sys.FromWorld(v->GetPnt()) : v->GetPnt(), v->GetWidthStart(), v->GetWidthEnd(),
                             bulges ? v->GetBulge() : 0.0});
    }
    if (e.IsCurve())
        for (unsigned i = 0; i < e.GetNoVisibleVertex(); ++i) {
            const CVertex3D* v = e.GetVertex(i);
            poly.fit.push_back({ecs ? sys.FromWorld(v->GetPnt()) : v->GetPnt(), v->GetWidthStart(), v->GetWidthEnd()});
        }
    // The elevation comes from the first vertex, and any other z marks the polyline as 3D. For
    // example, z values of 5,5,5 give elevation 5 and stay planar, while 5,5,6 give is3D.
    if (!poly.ctrl.empty()) {
        poly.elevation = poly.ctrl.front().p.z;
        for (const Vertex& v : poly.ctrl)
            if (v.p.z != poly.elevation)
                poly.is3D = true;
    }
    // The local points are replaced by world points from the same vertex lists, and def_visit is
    // told to leave the extrusion off.
    if (poly.is3D && ecs) {
        // Not planar in its own system: written as a 3D polyline in world coordinates.
        poly.extrusion = false;
        for (unsigned i = 0; i < n; ++i)
            poly.ctrl[i].p = e.GetPathVertex(i)->GetPnt();
        for (unsigned i = 0; i < poly.fit.size(); ++i)
            poly.fit[i].p = e.GetVertexPos(i);
    }
    poly_visit(e, poly);
}

void CFileDXFOVisitor::visit(CEntPolyline2D& e)
{
    Poly poly;
    poly.modelFlags = e.GetFlags();
    poly.degree = e.GetDegree();
    poly.elevation = e.GetHeight();
    // The control points with their bulges: a 2D polyline stays one, arcs and all.
    const unsigned n = e.GetNoCtrlPnts();
    const bool curve = e.IsCurve();
    poly.ctrl.reserve(n);
    for (unsigned i = 0; i < n; ++i) {
        const CVertex2D* v = e.GetCtrlPnt(i);
        // z is set to 0 because the polyline height becomes the elevation. Bulges are written only
        // when the polyline is not curve-fit.
        poly.ctrl.push_back({{v->GetPnt().x, v->GetPnt().y, 0.0}, v->GetWidthStart(), v->GetWidthEnd(),
                             curve ? 0.0 : v->GetBulge()});
    }
    if (curve)
        for (unsigned i = 0; i < e.GetNoVisibleVertex(); ++i) {
            const CVertex2D* v = e.GetVertex(i);
            poly.fit.push_back({{v->GetPnt().x, v->GetPnt().y, 0.0}, v->GetWidthStart(), v->GetWidthEnd()});
        }
    poly_visit(e, poly);
}

// The ellipse is written as a polyline from the start to the end parameter. When end is below
// start, 2pi is added: start 5 and end 1 give end 7.283, so each step is 2.283/64.
void CFileDXFOVisitor::visit(CEntEllipse& e)
{
    const auto& g = e.GetEllipse();
    double s = g.start, end = g.end;
    if (end < s)
        end += kTwoPi;
    const double delta = (end - s) * (1.0 / kEllipseSegments);
    // Only a whole ellipse is closed; an arc of one stays open.
    const bool whole = std::fabs(end - s - kTwoPi) < 1e-9 || end - s > kTwoPi;
    // Centre and major axis are world coordinates; the polyline lies in the extrusion's system.
    const VECTOR_3D& ext = e.GetExtrusion();
    const fnd::geom::CEcs sys(ext);
    const bool ecs = e.HasECS();
    const VECTOR_3D major = g.major;
    // The minor axis is perpendicular to both the normal and the major axis, scaled by ratio.
    const VECTOR_3D minor = ext.Normalized().Cross(major) * g.ratio;
    const PNT_3D centre = ecs ? sys.FromWorld(g.center) : g.center;
    Poly poly;
    poly.modelFlags = whole ? 0x10 : 0;
    poly.elevation = centre.z;
    poly.ctrl.reserve(kEllipseSegments + 1);
    // Each step turns (c, sn) by delta using the angle-addition formulas, instead of calling cos
    // and sin for each of the 65 points.
    double c = std::cos(s), sn = std::sin(s);
    const double cd = std::cos(delta), sd = std::sin(delta);
    for (unsigned i = 0; i <= kEllipseSegments; ++i) {
        PNT_3D w{g.center.x + major.x * c + minor.x * sn, g.center.y + major.y * c + minor.y * sn,
                 g.center.z + major.z * c + minor.z * sn};
        if (ecs)
            w = sys.FromWorld(w);
        // Each point's z is dropped, and poly.elevation carries centre.z instead.
        poly.ctrl.push_back({{w.x, w.y, 0.0}, 0.0, 0.0});
        const double nc = c * cd - sn * sd;
        sn = sn * cd + c * sd;
        c = nc;
    }
    poly_visit(e, poly);
}

}  // namespace lum::core
