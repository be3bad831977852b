// SPDX-License-Identifier: MIT
// The entity records of the AC1015 (R2000) writer.
#include "lum/core/DxfOVisitor2000.h"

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

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace lum::core {

namespace {

using fnd::geom::PNT_3D;
using fnd::geom::VECTOR_3D;

// Writes entities in the AC1015 layout, in which each record carries a handle, an owner (330) and
// subclass markers (100) around the groups the base visitor writes. Head writes the fixed start of
// a record from a Record's preformatted head and subclass strings, and Tail adds thickness and
// extrusion. Planar polylines that are not curve-fit become LWPOLYLINE through Lw. Other polylines
// go through Heavy as a POLYLINE with VERTEX and SEQEND records, each owned by the polyline's
// handle. Ellipses and hatches are written as their own record kinds.
constexpr double kRadToDeg = 57.29577951308233;
constexpr double kHalfPi = 1.5707963267948966;
// Pattern-table lengths are inches; drawings are in millimetres.
constexpr double kPatternUnit = 25.4;
// Decimals of the values a small error would turn (ratios, parameters, bulges, pattern lines).
constexpr int kFine = 12;

// The records' kinds.
constexpr CFileDXFOVisitorAC1015::Record kPoint{"  0\nPOINT\n  5\n", "100\nAcDbPoint\n"};
// Each head stops right after code 5, so WriteFormatted places the hex handle next. subclass is
// the record's first 100 marker after AcDbEntity.
constexpr CFileDXFOVisitorAC1015::Record kLine{"  0\nLINE\n  5\n", "100\nAcDbLine\n"};
constexpr CFileDXFOVisitorAC1015::Record kCircle{"  0\nCIRCLE\n  5\n", "100\nAcDbCircle\n"};
// An arc's record starts as a circle; visit(CEntArc) adds the AcDbArc marker later.
constexpr CFileDXFOVisitorAC1015::Record kArc{"  0\nARC\n  5\n", "100\nAcDbCircle\n"};
constexpr CFileDXFOVisitorAC1015::Record kFace{"  0\n3DFACE\n  5\n", "100\nAcDbFace\n"};
constexpr CFileDXFOVisitorAC1015::Record kText{"  0\nTEXT\n  5\n", "100\nAcDbText\n"};
constexpr CFileDXFOVisitorAC1015::Record kAttdef{"  0\nATTDEF\n  5\n", "100\nAcDbText\n"};
constexpr CFileDXFOVisitorAC1015::Record kInsert{"  0\nINSERT\n  5\n", "100\nAcDbBlockReference\n"};
constexpr CFileDXFOVisitorAC1015::Record kAttrib{"  0\nATTRIB\n  5\n", "100\nAcDbText\n"};
constexpr CFileDXFOVisitorAC1015::Record kLwPolyline{"  0\nLWPOLYLINE\n  5\n", "100\nAcDbPolyline\n"};
constexpr CFileDXFOVisitorAC1015::Record kEllipse{"  0\nELLIPSE\n  5\n", "100\nAcDbEllipse\n"};
constexpr CFileDXFOVisitorAC1015::Record kHatch{"  0\nHATCH\n  5\n", "100\nAcDbHatch\n"};
constexpr CFileDXFOVisitorAC1015::Record kPolyline2D{"  0\nPOLYLINE\n  5\n", "100\nAcDb2dPolyline\n"};
constexpr CFileDXFOVisitorAC1015::Record kPolyline3D{"  0\nPOLYLINE\n  5\n", "100\nAcDb3dPolyline\n"};

// A group of the given code line and text value as the writer formats it (line ends inside the
// value as ^M and ^J).
std::string Formatted(const char* code, std::string_view value)
{
    // Example: code "  8" with value "A\nB" gives "  8\nA^JB\n".
    std::string out(code);
    out.push_back('\n');
    for (const char c : value) {
        if (c == '\r')
            out += "^M";
        else if (c == '\n')
            out += "^J";
        else
            out.push_back(c);
    }
    out.push_back('\n');
    return out;
}

}  // namespace

// With keepHandles set, an entity's nonzero handle is reused. m_next refers to the caller's
// counter, not a copy.
CFileDXFOVisitorAC1015::CFileDXFOVisitorAC1015(const CData* data, CFileDXFOWriter& writer, bool flatten,
                                               bool keepHandles, unsigned long& next)
    : CFileDXFOVisitor(data, writer, flatten), m_keepHandles(keepHandles), m_next(next)
{
}

// Precomputes the owner group and the AcDbEntity marker as one string, so Head can write them in
// one piece for every record of this owner. The hex is made upper case: owner 0x1f gives
// "330\n1F\n100\nAcDbEntity\n".
void CFileDXFOVisitorAC1015::SetOwner(unsigned long owner)
{
    m_owner = owner;
    char hex[24];
    const auto r = std::to_chars(hex, hex + sizeof hex, owner, 16);
    m_ownerGroups = "330\n";
    for (const char* p = hex; p != r.ptr; ++p)
        m_ownerGroups.push_back(*p >= 'a' && *p <= 'f' ? static_cast<char>(*p - 'a' + 'A') : *p);
    m_ownerGroups += "\n100\nAcDbEntity\n";
}

// Caches the formatted layer (8) and line-type (6) groups for each layer and line-type pair.
// m_slots is an open-addressing table of pointer pairs with a 1-based index into m_groups, where 0
// marks an empty slot. Head writes the returned reference at once, before any later call can grow
// m_groups.
const std::string& CFileDXFOVisitorAC1015::LayerGroups(const CEnt& e)
{
    const CLayer* layer = e.GetLayer();
    const CLtype* ltype = e.GetLtype();
    // Mixes both pointers and keeps the high product bits under mask, which is size-1. The table
    // size therefore stays a power of two: 16, 32, 64 and so on.
    auto slotOf = [](const CLayer* l, const CLtype* t, std::size_t mask) {
        const auto key = reinterpret_cast<std::uintptr_t>(l) ^ (reinterpret_cast<std::uintptr_t>(t) << 1);
        return static_cast<std::size_t>((static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ULL) >> 32) & mask;
    };
    if (!m_slots.empty()) {
        const std::size_t mask = m_slots.size() - 1;
        // Linear probing wraps through the mask and stops at the first empty slot. An empty slot
        // always exists because the table is kept at most half full.
        for (std::size_t i = slotOf(layer, ltype, mask);; i = (i + 1) & mask) {
            const GroupSlot& s = m_slots[i];
            if (s.groups == 0)
                break;
            if (s.layer == layer && s.ltype == ltype)
                return m_groups[s.groups - 1];
        }
    }
    std::string groups = Formatted("  8", LayerName(e).view());
    if (ltype && !ltype->IsByLayer() && m_conv)
        groups += Formatted("  6", m_conv->GetName(ltype).view());
    m_groups.push_back(std::move(groups));
    auto place = [&](const GroupSlot& s) {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t i = slotOf(s.layer, s.ltype, mask);
        while (m_slots[i].groups != 0)
            i = (i + 1) & mask;
        m_slots[i] = s;
    };
    // Grows before it passes half full. The first group grows the table from 0 to 16 slots, and
    // the ninth grows it to 32, since 18 > 16.
    if (2 * m_groups.size() > m_slots.size()) {
        // Twice the slots, every pair placed again.
        std::vector<GroupSlot> old(std::max<std::size_t>(16, 2 * m_slots.size()));
        old.swap(m_slots);
        for (const GroupSlot& s : old)
            if (s.groups != 0)
                place(s);
    }
    // The stored index is the new size, because 0 is reserved for an empty slot.
    place({layer, ltype, static_cast<std::uint32_t>(m_groups.size())});
    return m_groups.back();
}

// If owner equals the one given to SetOwner, the cached owner groups follow the handle; otherwise
// 330 and AcDbEntity are written one by one. Returns the handle so that attributes, vertices and
// SEQEND can name it as their owner.
unsigned long CFileDXFOVisitorAC1015::Head(CEnt& e, const Record& record, unsigned long owner)
{
    const unsigned long h = m_keepHandles && e.GetHandle() != 0 ? e.GetHandle() : NextHandle();
    if (owner == m_owner && !m_ownerGroups.empty()) {
        m_writer.WriteFormatted(record.head, h, m_ownerGroups);
    } else {
        m_writer.WriteFormatted(record.head, h, {});
        WriteHex(330, owner);
        Write(100, "AcDbEntity");
    }
    m_writer.WriteFormatted(LayerGroups(e));
    if (e.GetColor() != 256)
        Write(62, static_cast<long>(e.GetColor()));
    m_writer.WriteFormatted(record.subclass);
    return h;
}

// Same rule as the base visitor: only an extrusion with z below 1 is written.
void CFileDXFOVisitorAC1015::Extrusion(const CEnt& e)
{
    const VECTOR_3D& ext = e.GetExtrusion();
    if (ext.z < 1.0) {
        Write(210, ext.x);
        Write(220, ext.y);
        Write(230, ext.z);
    }
}

void CFileDXFOVisitorAC1015::Tail(CEnt& e)
{
    if (e.GetThickness() != 0.0)
        Write(39, e.GetThickness());
    Extrusion(e);
}

// SEQEND takes a fresh handle and names the sequence's parent as its owner.
void CFileDXFOVisitorAC1015::Seqend(CEnt& e, unsigned long owner)
{
    Write(0, "SEQEND");
    WriteHex(5, NextHandle());
    WriteHex(330, owner);
    Write(100, "AcDbEntity");
    Write(8, LayerName(e).c_str());
}

void CFileDXFOVisitorAC1015::visit(CEntPnt& e)
{
    Head(e, kPoint);
    WritePoint(10, e.GetPnt());
    Tail(e);
}

void CFileDXFOVisitorAC1015::visit(CEntLine& e)
{
    Head(e, kLine);
    WritePoint(10, e.GetLine().start);
    WritePoint(11, e.GetLine().end);
    Tail(e);
}

void CFileDXFOVisitorAC1015::visit(CEntCircle& e)
{
    Head(e, kCircle);
    WritePoint(10, e.GetCircle().center);
    Write(40, e.GetCircle().radius);
    Tail(e);
}

// Thickness and extrusion belong to AcDbCircle, so Tail comes before the AcDbArc marker and the
// angles.
void CFileDXFOVisitorAC1015::visit(CEntArc& e)
{
    Head(e, kArc);
    const auto& a = e.GetArc();
    WritePoint(10, a.center);
    Write(40, a.radius);
    Tail(e);
    Write(100, "AcDbArc");
    Write(50, a.start * kRadToDeg);
    Write(51, a.end * kRadToDeg);
}

void CFileDXFOVisitorAC1015::visit(CEnt3DFace& e)
{
    Head(e, kFace);
    for (unsigned i = 0; i < 4; ++i)
        WritePoint(10 + static_cast<long>(i), e.GetVertexPos(i));
    if (const long f = static_cast<long>(e.GetFlags() & 15u))
        Write(70, f);
}

// The AcDbText part: first point, height, string, rotation, width, obliquing, style,
// horizontal alignment and second point (the vertical alignment goes in the next subclass).
void CFileDXFOVisitorAC1015::Text(const TEXT_3D& text, const char* value)
{
    const CTextContext& c = text.GetContext();
    const long h = static_cast<long>(text.GetHorizAlign());
    const long v = static_cast<long>(text.GetVertAlign());
    PNT_3D base = text.GetPoint();
    // The base point is worked out only for aligned text; otherwise group 10 is the stored point.
    if (h != 0 || v != 0)
        text.GetBasePoint(base);  // without a font, the alignment point
    WritePoint(10, base);
    Write(40, c.GetHeight());
    // A given value replaces the text's string at group 1, which is how ATTDEF writes its default
    // value.
    if (value)
        Write(1, value);
    else
        m_writer.Write(1, c.GetString().view());
    if (c.GetRotate() != 0.0)
        Write(50, c.GetRotate() * kRadToDeg);
    if (c.GetWidthScale() != 1.0)
        Write(41, c.GetWidthScale());
    if (c.GetOblique() != 0.0)
        Write(51, c.GetOblique() * kRadToDeg);
    if (text.GetStyle() && !text.GetStyle()->IsStandard() && m_conv)
        Write(7, m_conv->GetName(text.GetStyle()).c_str());
    if (h != 0)
        Write(72, h);
    if (h != 0 || v != 0)
        WritePoint(11, text.GetPoint());
}

// Writes the vertical alignment only when nonzero, at code 73 for TEXT or 74 for attributes.
void CFileDXFOVisitorAC1015::TextAlign(const TEXT_3D& text, long vertCode)
{
    if (const long v = static_cast<long>(text.GetVertAlign()))
        Write(vertCode, v);
}

void CFileDXFOVisitorAC1015::visit(CEntText& e)
{
    Head(e, kText);
    Text(e.GetText(), nullptr);
    Tail(e);
    // The second AcDbText marker opens the part that holds the vertical alignment.
    Write(100, "AcDbText");
    TextAlign(e.GetText(), 73);
}

void CFileDXFOVisitorAC1015::visit(CEntAttdef& e)
{
    Head(e, kAttdef);
    const fnd::String value = e.GetValue();
    Text(e.GetText(), value.c_str());
    Tail(e);
    // Prompt (3), tag (2), flags (70) and vertical alignment (74) belong to the
    // AcDbAttributeDefinition part.
    Write(100, "AcDbAttributeDefinition");
    m_writer.Write(3, e.GetPrompt().view());
    m_writer.Write(2, e.GetTag().view());
    Write(70, static_cast<long>(e.GetFlags() & 15u));
    TextAlign(e.GetText(), 74);
}

void CFileDXFOVisitorAC1015::visit(CEntInsert& e)
{
    const IBlock* block = e.GetBlock();
    if (block && block->IsXRef())
        return NotCarried("xref_insert");
    // h becomes the owner of every ATTRIB and of the SEQEND.
    const unsigned long h = Head(e, kInsert);
    const bool attribs = e.GetNoAttribs() != 0;
    // In this layout group 66 comes before the block name.
    if (attribs)
        Write(66, 1L);
    insert_groups(e);
    Extrusion(e);
    if (!attribs)
        return;
    for (unsigned i = 0; i < e.GetNoAttribs(); ++i) {
        CEntAttrib* a = e.GetAttrib(i);
        if (!a)
            continue;
        VECTOR_3D ext{0.0, 0.0, 1.0};
        TEXT_3D text = a->GetText();
        TransformTextFromInsert(&e, a->GetExtrusion(), a->GetText(), ext, text);
        // Each attribute is owned by the insert h. Its transformed extrusion follows the AcDbText
        // part and is left out when it is +Z.
        Head(*a, kAttrib, h);
        Text(text, nullptr);
        if (ext.x != 0.0 || ext.y != 0.0 || ext.z != 1.0) {
            Write(210, ext.x);
            Write(220, ext.y);
            Write(230, ext.z);
        }
        Write(100, "AcDbAttribute");
        m_writer.Write(2, a->GetTag().view());
        Write(70, static_cast<long>(a->GetFlags() & 15u));
        TextAlign(text, 74);
    }
    Seqend(e, h);
}

// Writes an LWPOLYLINE: count (90), flags (70), constant width (43), elevation (38) and thickness
// (39), then x,y for each vertex. Widths are added per vertex when they are not constant, and each
// bulge comes from the parallel bulges vector.
void CFileDXFOVisitorAC1015::Lw(CEnt& e, const Poly& poly, const std::vector<double>& bulges)
{
    Head(e, kLwPolyline);
    Write(90, static_cast<long>(poly.ctrl.size()));
    long flags = 0;
    if (poly.modelFlags & 0x10)
        flags |= 1;
    if (poly.modelFlags & 0x20)
        flags |= 128;
    Write(70, flags);
    const Vertex& first = poly.ctrl.front();
    // Widths count as constant only if every vertex's start and end equal the first start width.
    // Widths of 2/2 on all vertices give 43=2; a 2/3 on any vertex writes 40/41 on every vertex.
    bool constant = first.ws == first.we;
    for (const Vertex& v : poly.ctrl)
        constant = constant && v.ws == first.ws && v.we == first.ws;
    if (constant && first.ws != 0.0)
        Write(43, first.ws);
    if (!m_flatten && poly.elevation != 0.0)
        Write(38, poly.elevation);
    if (e.GetThickness() != 0.0)
        Write(39, e.GetThickness());
    for (std::size_t i = 0; i < poly.ctrl.size(); ++i) {
        const Vertex& v = poly.ctrl[i];
        Write(10, v.p.x);
        Write(20, v.p.y);
        if (!constant) {
            Write(40, v.ws);
            Write(41, v.we);
        }
        // bulges may be shorter than ctrl, even empty; missing entries count as 0.
        if (i < bulges.size() && bulges[i] != 0.0)
            Write(42, bulges[i], kFine);
    }
    Extrusion(e);
}

void CFileDXFOVisitorAC1015::Heavy(CEnt& e, const Poly& poly)
{
    long dxfFlags = 0, ctrlFlags = 0, fitFlags = 0;
    SetPolylineFlags(poly.modelFlags, dxfFlags, ctrlFlags, fitFlags);
    double elevation = m_flatten ? 0.0 : poly.elevation;
    const bool is3D = poly.is3D && !m_flatten;
    if (is3D) {
        dxfFlags |= 8;
        ctrlFlags |= 32;
        fitFlags |= 32;
        elevation = 0.0;
    }
    // The subclass marker follows the outcome: AcDb3dPolyline only when the polyline is 3D and not
    // flattened.
    const unsigned long h = Head(e, is3D ? kPolyline3D : kPolyline2D);
    Write(66, 1L);
    Write(10, 0.0);
    Write(20, 0.0);
    Write(30, elevation);
    if (dxfFlags != 0)
        Write(70, dxfFlags);
    if (dxfFlags & 4)
        Write(75, poly.degree == 2 ? 5L : 6L);
    // Thickness and extrusion are written only while the points are in the entity's own system.
    if (poly.extrusion)
        Tail(e);
    const fnd::String layer = LayerName(e);
    // Every vertex gets its own fresh handle and h as its owner. 3D vertices carry no widths, and
    // group 70 is always written.
    auto vertex = [&](const Vertex& v, long flags) {
        Write(0, "VERTEX");
        WriteHex(5, NextHandle());
        WriteHex(330, h);
        Write(100, "AcDbEntity");
        Write(8, layer.c_str());
        Write(100, "AcDbVertex");
        Write(100, is3D ? "AcDb3dPolylineVertex" : "AcDb2dVertex");
        Write(10, v.p.x);
        Write(20, v.p.y);
        Write(30, is3D ? v.p.z : 0.0);
        if (!is3D) {
            if (v.ws != 0.0)
                Write(40, v.ws);
            if (v.we != 0.0)
                Write(41, v.we);
        }
        Write(70, flags);
    };
    const bool curve = (poly.modelFlags & 0x0F) != 0;
    // Vertices go out in this order: the first control point, then the fit points of a curve, then
    // the remaining control points.
    vertex(poly.ctrl.front(), ctrlFlags);
    if (curve)
        for (const Vertex& v : poly.fit)
            vertex(v, fitFlags);
    for (std::size_t i = 1; i < poly.ctrl.size(); ++i)
        vertex(poly.ctrl[i], ctrlFlags);
    Seqend(e, h);
}

void CFileDXFOVisitorAC1015::visit(CEntPolyline3D& e)
{
    if (e.GetNoCtrlPnts() == 0)
        return NotCarried("empty_polyline");
    const bool ecs = e.HasECS();
    const fnd::geom::CEcs sys(e.GetExtrusion());
    auto local = [&](const PNT_3D& p) { return ecs ? sys.FromWorld(p) : p; };
    Poly poly;
    poly.modelFlags = e.GetFlags();
    poly.degree = e.GetDegree();
    // Bulges are kept in the world's XY plane: with a system of its own the arcs go as points.
    const bool bulges = e.HasBulges() && !ecs;
    // Path vertices are used only when bulges exist but cannot be kept. Without bulges, the
    // control points are used.
    const unsigned n = bulges || !e.HasBulges() ? e.GetNoCtrlPnts() : e.GetNoPathVertex();
    auto at = [&](unsigned i) { return bulges || !e.HasBulges() ? e.GetCtrlPnt(i) : e.GetPathVertex(i); };
    poly.ctrl.reserve(n);
    std::vector<double> bulge;
    for (unsigned i = 0; i < n; ++i) {
        const CVertex3D* v = at(i);
        poly.ctrl.push_back({local(v->GetPnt()), v->GetWidthStart(), v->GetWidthEnd()});
        if (bulges)
            bulge.push_back(v->GetBulge());
    }
    // ctrl is non-empty here because of the check above, so front() is always valid.
    poly.elevation = poly.ctrl.front().p.z;
    for (const Vertex& v : poly.ctrl)
        poly.is3D = poly.is3D || v.p.z != poly.elevation;
    // A planar polyline that is not curve-fit becomes an LWPOLYLINE; bulge stays empty unless
    // bulges were kept.
    if (!e.IsCurve() && !poly.is3D)
        return Lw(e, poly, bulge);
    if (e.IsCurve())
        for (unsigned i = 0; i < e.GetNoVisibleVertex(); ++i) {
            const CVertex3D* v = e.GetVertex(i);
            poly.fit.push_back({local(v->GetPnt()), v->GetWidthStart(), v->GetWidthEnd()});
        }
    // Existing comment aside: the vertex list is rebuilt from the world path vertices with zero
    // widths, which drops both the ECS points and the bulges.
    if (poly.is3D) {
        // Not planar in its own system: a 3D polyline in world coordinates, arcs as points.
        poly.extrusion = false;
        poly.ctrl.clear();
        for (unsigned i = 0; i < e.GetNoPathVertex(); ++i)
            poly.ctrl.push_back({e.GetPathVertex(i)->GetPnt(), 0.0, 0.0});
        for (unsigned i = 0; i < poly.fit.size(); ++i)
            poly.fit[i].p = e.GetVertexPos(i);
    }
    Heavy(e, poly);
}

void CFileDXFOVisitorAC1015::visit(CEntPolyline2D& e)
{
    const unsigned n = e.GetNoCtrlPnts();
    if (n == 0)
        return NotCarried("empty_polyline");
    Poly poly;
    poly.modelFlags = e.GetFlags();
    poly.degree = e.GetDegree();
    poly.elevation = e.GetHeight();
    std::vector<double> bulge;
    for (unsigned i = 0; i < n; ++i) {
        const CVertex2D* v = e.GetCtrlPnt(i);
        poly.ctrl.push_back({{v->GetPnt().x, v->GetPnt().y, 0.0}, v->GetWidthStart(), v->GetWidthEnd()});
        // A curve-fit polyline gets zero bulges; others keep each control point's bulge.
        bulge.push_back(e.IsCurve() ? 0.0 : v->GetBulge());
    }
    // A 2D polyline that is not curve-fit always becomes an LWPOLYLINE.
    if (!e.IsCurve())
        return Lw(e, poly, bulge);
    for (unsigned i = 0; i < e.GetNoVisibleVertex(); ++i) {
        const CVertex2D* v = e.GetVertex(i);
        poly.fit.push_back({{v->GetPnt().x, v->GetPnt().y, 0.0}, v->GetWidthStart(), v->GetWidthEnd()});
    }
    Heavy(e, poly);
}

void CFileDXFOVisitorAC1015::visit(CEntEllipse& e)
{
    auto g = e.GetEllipse();
    const VECTOR_3D ext = e.GetExtrusion().Normalized();
    // The record's ratio must not exceed 1. For example, major (2,0,0), ratio 1.5 and normal +Z
    // give major (0,3,0), ratio 0.667 and both parameters lowered by pi/2.
    if (g.ratio > 1.0) {
        // The minor axis is the longer: it becomes the major one, the parameters a quarter
        // turn back.
        g.major = ext.Cross(g.major) * g.ratio;
        g.ratio = 1.0 / g.ratio;
        g.start -= kHalfPi;
        g.end -= kHalfPi;
    }
    Head(e, kEllipse);
    WritePoint(10, g.center);
    Write(11, g.major.x);
    Write(21, g.major.y);
    Write(31, m_flatten ? 0.0 : g.major.z);
    Extrusion(e);
    Write(40, g.ratio, kFine);
    Write(41, g.start, kFine);
    Write(42, g.end, kFine);
}

void CFileDXFOVisitorAC1015::visit(CEntHatch& e)
{
    const HATCH_TYPE* pattern = e.GetHatchType();
    const unsigned n = e.GetNoPnts();
    // A hatch needs a pattern and at least three boundary points; otherwise it is not written.
    if (!pattern || n < 3)
        return NotCarried("hatch_boundary");
    // The solid fill is recognised by pointer identity with GetSolidHatch.
    const bool solid = pattern == &GetSolidHatch();
    Head(e, kHatch);
    // The elevation point is (0,0,z) taken from the first boundary point, and the extrusion is
    // always written as +Z.
    Write(10, 0.0);
    Write(20, 0.0);
    Write(30, m_flatten ? 0.0 : e.GetPnt(0).z);
    Write(210, 0.0);
    Write(220, 0.0);
    Write(230, 1.0);
    Write(2, pattern->name ? pattern->name : "");
    // Group 70 marks a solid fill with 1, and group 71 (associativity) is always 0.
    Write(70, solid ? 1L : 0L);
    Write(71, 0L);
    // The rings: each ends where it comes back to its first point; the first is the outer
    // one, the others islands.
    std::vector<std::pair<unsigned, unsigned>> rings;
    // Example: points A B C A D E F D give rings (0,3) and (4,7), each without its repeated
    // closing point. A run with fewer than three points is dropped, and a ring that never closes
    // runs to n.
    for (unsigned start = 0; start < n;) {
        const PNT_3D& a = e.GetPnt(start);
        unsigned end = start + 1;
        while (end < n && (e.GetPnt(end).x != a.x || e.GetPnt(end).y != a.y))
            ++end;
        if (end - start >= 3)
            rings.emplace_back(start, end);
        start = end + 1;
    }
    Write(91, static_cast<long>(rings.size()));
    for (std::size_t r = 0; r < rings.size(); ++r) {
        // The first ring is an external polyline path (1|2 = 3); the others are plain polyline
        // paths (2).
        Write(92, r == 0 ? 3L : 2L);
        // Group 72 of 0 means no bulges and 73 of 1 means closed; 97 of 0 means no source objects.
        Write(72, 0L);
        Write(73, 1L);
        Write(93, static_cast<long>(rings[r].second - rings[r].first));
        for (unsigned i = rings[r].first; i < rings[r].second; ++i) {
            Write(10, e.GetPnt(i).x);
            Write(20, e.GetPnt(i).y);
        }
        Write(97, 0L);
    }
    Write(75, 0L);
    // The solid fill and any pattern for which GetHatch gives 0 or more are written as predefined
    // (1); all others are written as custom (2).
    Write(76, GetHatch(*pattern) >= 0 || solid ? 1L : 2L);
    if (solid) {
        // A solid fill draws no lines, but keeps the scale and angle it was given.
        Write(52, e.GetHatchRotate() * kRadToDeg);
        Write(41, e.GetHatchScale());
    } else {
        // s turns pattern inches into drawing millimetres and applies the hatch scale at the same
        // time.
        const double rot = e.GetHatchRotate(), s = e.GetHatchScale() * kPatternUnit;
        const double cr = std::cos(rot), sr = std::sin(rot);
        Write(52, rot * kRadToDeg);
        Write(41, e.GetHatchScale());
        Write(77, 0L);
        Write(78, static_cast<long>(pattern->lineCount));
        for (std::uint32_t i = 0; i < pattern->lineCount; ++i) {
            // The line as the drawing holds it: turned by the rotation, lengths times the scale.
            const HATCH_LINE& l = pattern->lines[i];
            // Example: line angle 0, rotation pi/2, base (1,0) and scale 1 give 53=90, 43=0 and
            // 44=25.4.
            const double a = l.angle + rot, ca = std::cos(a), sa = std::sin(a);
            const double bx = l.baseX * s, by = l.baseY * s;
            const double along = l.offsetAlong * s, across = l.offsetAcross * s;
            Write(53, a * kRadToDeg);
            Write(43, cr * bx - sr * by, kFine);
            Write(44, sr * bx + cr * by, kFine);
            // The offset is split along the line's total angle a: offsetAlong runs along the line
            // and offsetAcross runs perpendicular to it.
            Write(45, along * ca - across * sa, kFine);
            Write(46, along * sa + across * ca, kFine);
            const std::uint32_t dashes = l.dashCount < 6 ? l.dashCount : 6;
            Write(79, static_cast<long>(dashes));
            for (std::uint32_t k = 0; k < dashes; ++k)
                Write(49, l.dashes[k] * s, kFine);
        }
    }
    // Group 98 of 0 means no seed points follow.
    Write(98, 0L);
}

}  // namespace lum::core
