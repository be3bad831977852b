// SPDX-License-Identifier: MIT
// The polyline kinds: CEntPolyline2D (2-D vertices in the entity's own coordinate system at
// an elevation) and CEntPolyline3D (world vertices); their modifiers, which group edits into
// one notification pair and one recomputation; and their world converters.
#pragma once

#include "lum1core_export.h"

#include "fnd/geom/Curve.h"
#include "fnd/geom/Ecs.h"
#include "lum/core/Ent.h"
#include "lum/core/PolylineData.h"
#include "lum/core/Vertex.h"

#include <memory>
#include <vector>

namespace lum::core {

class CEntLine;
class CModifyingEnt;
class CEntPolyline2DModifier;
class CEntPolyline3DModifier;

// The snapshot of a polyline: base fields, flags, degree and control vertices.
template <class V>
class LUM1CORE_API TEntPolylineMemento : public IEntMemento {
public:
    std::uint8_t flags = 0;
    std::uint16_t degree = 0;
    std::vector<typename V::Memento> vertices;
};

class LUM1CORE_API CEntPolyline2DMemento : public TEntPolylineMemento<CVertex2D> {
public:
    double elevation = 0.0;
};

class LUM1CORE_API CEntPolyline3DMemento : public TEntPolylineMemento<CVertex3D> {};

template <class Poly>
class TEntPolylineModifier;

// What the two polyline kinds share, over their own type (for the modifier it names) and
// their vertex type: the control and visible vertices and their queries, the edits, each
// one change under the entity change protocol through the kind's modifier, and the
// snapshot of the vertices.
template <class Poly, class V>
class LUM1CORE_API TEntPolyline : public CEnt {
    template <class>
    friend class TEntPolylineModifier;

public:
    using Point = typename V::Point;

    unsigned GetNoCtrlPnts() const { return m_d.NoCtrl(); }
    V* GetCtrlPnt(unsigned i) const { return m_d.Ctrl(i); }
    const Point& GetCtrlPntPos(unsigned i) const { return m_d.Ctrl(i)->GetPnt(); }
    unsigned GetNoVisibleVertex() const { return m_d.NoVisible(); }
    V* GetVertex(unsigned i) const { return m_d.Visible(i); }
    const Point& GetVertexPos(unsigned i) const { return m_d.Visible(i)->GetPnt(); }
    unsigned GetNoVisibleLines() const { return m_d.NoVisible() ? m_d.NoVisible() - 1 : 0; }
    // The control points with the points of the arcs of their bulges put in (the visible
    // vertices of a bulged polyline without the closing repeat of the first): the path of a
    // plain polyline, closed by the closed flag; the control points themselves without bulges.
    unsigned GetNoPathVertex() const
    {
        if (!m_d.Bulged())
            return m_d.NoCtrl();
        const unsigned n = m_d.NoVisible();
        return n > 1 && m_d.Closed() ? n - 1 : n;
    }
    V* GetPathVertex(unsigned i) const { return m_d.Bulged() ? m_d.Visible(i) : m_d.Ctrl(i); }
    // Some control point of a plain polyline bulges into an arc.
    bool HasBulges() const { return m_d.Bulged(); }
    void GetPoints(unsigned i, Point& a, Point& b) const;
    std::uint8_t GetFlags() const { return m_d.Flags(); }
    std::uint8_t GetCurve() const { return m_d.Curve(); }
    bool IsCurve() const { return m_d.Curve() != 0; }
    bool IsClosed() const { return m_d.Closed(); }
    bool IsLtGen() const { return (m_d.Flags() & 0x20) != 0; }
    std::uint16_t GetDegree() const { return m_d.Degree(); }
    bool IsWide() const;
    bool IsWidthConstant(double& width) const;
    double GetPolyLength() const;
    void Recalc() {}

    // Each is one change under the entity change protocol.
    void AddCtrlPnt(const Point& p, double ws = 0.0, double we = 0.0, double bulge = 0.0);
    void InsertCtrlPnt(unsigned i, const Point& p, double ws = 0.0, double we = 0.0, double bulge = 0.0);
    // The bulge of the segment from control point i to the next.
    void SetCtrlBulge(unsigned i, double bulge);
    void RemoveCtrlPnt(unsigned i);
    void RemoveCtrlPnts(unsigned first, unsigned count);
    void MoveCtrlPnt(unsigned i, const Point& p);
    void SetCtrlPnt(unsigned i, const Point& p, double ws, double we);
    void ClearCntrPnts();
    void Close(bool on);
    void Open() { Close(false); }
    void SetCurve(std::uint8_t type, std::uint16_t degree);
    void SetWidth(double w);
    void SetLtGen(bool on);
    void Rectify();

protected:
    TEntPolyline(CLayer* l, CLtype* t, std::uint16_t c, std::uint32_t flags, std::uint16_t degree,
                 std::uint32_t h)
        : CEnt(l, t, c, h), m_d(static_cast<std::uint8_t>(flags), degree) {}
    TEntPolyline(const TEntPolyline& src) = default;
    // The snapshot operations of the shared part.
    void FillPolyMemento(TEntPolylineMemento<V>& m) const;
    bool PolyChanged(const TEntPolylineMemento<V>& m) const;
    void RestorePoly(const TEntPolylineMemento<V>& m);

    TPolylineData<V> m_d;
};

class LUM1CORE_API CEntPolyline2D : public TEntPolyline<CEntPolyline2D, CVertex2D> {
    friend class CEntPolyline2DModifier;

public:
    using Modifier = CEntPolyline2DModifier;
    static CEntPolyline2D* Create(CLayer* layer, CLtype* ltype, std::uint16_t color, double elevation,
                                  std::uint32_t flags, std::uint16_t degree, std::uint32_t handle);
    static CEntPolyline2D* Create(const CEntPolyline2D* src);
    fnd::String ToString() const override { return "CEntPolyline2D"; }
    std::uint16_t GetType() const override { return 12; }
    CEnt* Clone(CData*) const override { return Create(this); }
    void Accept(IConstEntVisitor& v) const override;
    void Accept(IEntVisitor& v) override;
    fnd::IMemento* CreateMemento() const override;
    bool HasChanged(const fnd::IMemento* m) const override;

    fnd::geom::PNT_3D GetCtrlPnt3DPos(unsigned i) const;
    fnd::geom::PNT_3D GetVertex3DPos(unsigned i) const;
    // Visible segment i in the entity's coordinate system (z = elevation).
    void GetLine(unsigned i, fnd::geom::LINE_3D& line) const;
    double GetHeight() const { return m_elevation; }
    void SetHeight(double elevation);

protected:
    void OnSetMemento(fnd::IMemento* m) override;

private:
    CEntPolyline2D(CLayer* l, CLtype* t, std::uint16_t c, double elevation, std::uint32_t flags,
                   std::uint16_t degree, std::uint32_t h)
        : TEntPolyline(l, t, c, flags, degree, h), m_elevation(elevation) {}
    CEntPolyline2D(const CEntPolyline2D& src) = default;

    double m_elevation;
};

class LUM1CORE_API CEntPolyline3D : public TEntPolyline<CEntPolyline3D, CVertex3D> {
    friend class CEntPolyline3DModifier;

public:
    using Modifier = CEntPolyline3DModifier;
    static CEntPolyline3D* Create(CLayer* layer, CLtype* ltype, std::uint16_t color,
                                  std::uint32_t flags, std::uint16_t degree, std::uint32_t handle);
    static CEntPolyline3D* Create(const CEntPolyline3D* src);
    // An open plain polyline from the line's start to its end, on its layer, linetype, colour.
    static CEntPolyline3D* Create(const CEntLine* line);
    fnd::String ToString() const override { return "CEntPolyline3D"; }
    std::uint16_t GetType() const override { return 5; }
    CEnt* Clone(CData*) const override { return Create(this); }
    void Accept(IConstEntVisitor& v) const override;
    void Accept(IEntVisitor& v) override;
    fnd::IMemento* CreateMemento() const override;
    bool HasChanged(const fnd::IMemento* m) const override;

    void GetLine(unsigned i, fnd::geom::LINE_3D& line) const { GetPoints(i, line.start, line.end); }

protected:
    void OnSetMemento(fnd::IMemento* m) override;

private:
    CEntPolyline3D(CLayer* l, CLtype* t, std::uint16_t c, std::uint32_t flags, std::uint16_t degree,
                   std::uint32_t h)
        : TEntPolyline(l, t, c, flags, degree, h) {}
    CEntPolyline3D(const CEntPolyline3D& src) = default;
};

extern template class TEntPolyline<CEntPolyline2D, CVertex2D>;
extern template class TEntPolyline<CEntPolyline3D, CVertex3D>;

// Scoped editors. The first edit raises ModifyingEnt (when the polyline notifies at all);
// destruction recomputes a curve or a bulged polyline that needs it and raises ModifiedEnt.
template <class Poly>
class LUM1CORE_API TEntPolylineModifier {
public:
    using Point = typename Poly::Point;

    explicit TEntPolylineModifier(Poly* poly);
    TEntPolylineModifier(const TEntPolylineModifier&) = delete;
    TEntPolylineModifier& operator=(const TEntPolylineModifier&) = delete;
    ~TEntPolylineModifier();

    void AddCtrlPnt(const Point& p, double ws = 0.0, double we = 0.0, double bulge = 0.0);
    void InsertCtrlPnt(unsigned i, const Point& p, double ws = 0.0, double we = 0.0, double bulge = 0.0);
    void SetCtrlBulge(unsigned i, double bulge);
    void RemoveCtrlPnt(unsigned i) { RemoveCtrlPnts(i, 1); }
    void RemoveCtrlPnts(unsigned first, unsigned count);
    void MoveCtrlPnt(unsigned i, const Point& p);
    void SetCtrlPnt(unsigned i, const Point& p, double ws, double we);
    void ClearCntrPnts();
    void Close(bool on);
    void Open() { Close(false); }
    void Rectify();
    void SetCurve(std::uint8_t type, std::uint16_t degree);
    void SetLtGen(bool on);
    void SetWidth(double w);
    void Changed(bool needed) { Start(); m_recalc = needed; }
    void Recalc();

protected:
    void Start();
    Poly* m_poly;
    std::unique_ptr<CModifyingEnt> m_guard;
    bool m_started = false;
    bool m_recalc = false;
};

extern template class TEntPolylineModifier<CEntPolyline2D>;
extern template class TEntPolylineModifier<CEntPolyline3D>;

class LUM1CORE_API CEntPolyline2DModifier : public TEntPolylineModifier<CEntPolyline2D> {
public:
    using TEntPolylineModifier::TEntPolylineModifier;
    void SetHeight(double elevation);
    // Every control point by (dx, dy), the elevation by dz.
    void Move(double dx, double dy, double dz);
};

class LUM1CORE_API CEntPolyline3DModifier : public TEntPolylineModifier<CEntPolyline3D> {
public:
    using TEntPolylineModifier::TEntPolylineModifier;
    void Move(const fnd::geom::VECTOR_3D& d);
};

class LUM1CORE_API CEntPolyline2DWorldConverter {
public:
    explicit CEntPolyline2DWorldConverter(const CEntPolyline2D* poly)
        : m_ecs(poly->GetExtrusion()), m_poly(poly) {}
    fnd::geom::PNT_3D GetWorldPos(const fnd::geom::PNT_2D& p) const;
    fnd::geom::PNT_3D GetWorldPos(const CVertex2D* v) const { return GetWorldPos(v->GetPnt()); }
    fnd::geom::PNT_3D GetCtrlPntWorldPos(unsigned i) const { return GetWorldPos(m_poly->GetCtrlPntPos(i)); }
    fnd::geom::PNT_3D GetVisVertexWorldPos(unsigned i) const { return GetWorldPos(m_poly->GetVertexPos(i)); }
    void GetWorldLine(unsigned i, fnd::geom::LINE_3D& line) const;
    fnd::geom::PNT_2D GetModelPos(const fnd::geom::PNT_3D& w) const;
    // The point lies within 1e-12 of the polyline's plane.
    bool IsWorldPntValid(const fnd::geom::PNT_3D& w) const;

private:
    fnd::geom::CEcs m_ecs;
    const CEntPolyline2D* m_poly;
};

class LUM1CORE_API CEntPolyline3DWorldConverter {
public:
    explicit CEntPolyline3DWorldConverter(const CEntPolyline3D* poly) : m_poly(poly) {}
    fnd::geom::PNT_3D GetWorldPos(const fnd::geom::PNT_3D& p) const { return p; }
    fnd::geom::PNT_3D GetWorldPos(const CVertex3D* v) const { return v->GetPnt(); }
    fnd::geom::PNT_3D GetCtrlPntWorldPos(unsigned i) const { return m_poly->GetCtrlPntPos(i); }
    fnd::geom::PNT_3D GetVisVertexWorldPos(unsigned i) const { return m_poly->GetVertexPos(i); }
    void GetWorldLine(unsigned i, fnd::geom::LINE_3D& line) const { m_poly->GetLine(i, line); }
    fnd::geom::PNT_3D GetModelPos(const fnd::geom::PNT_3D& w) const { return w; }
    bool IsWorldPntValid(const fnd::geom::PNT_3D&) const { return true; }

private:
    const CEntPolyline3D* m_poly;
};

}  // namespace lum::core
