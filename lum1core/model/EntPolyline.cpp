// SPDX-License-Identifier: MIT
#include "lum/core/EntPolyline.h"

#include "EntKindMacros.h"
#include "lum/core/EntCurves.h"

#include <cmath>

namespace lum::core {

namespace {
double Dist(const fnd::geom::PNT_2D& a, const fnd::geom::PNT_2D& b) { return std::hypot(b.x - a.x, b.y - a.y); }
double Dist(const fnd::geom::PNT_3D& a, const fnd::geom::PNT_3D& b) { return (b - a).Length(); }
}  // namespace

// What both kinds share.

template <class Poly, class V>
void TEntPolyline<Poly, V>::GetPoints(unsigned i, Point& a, Point& b) const
{
    a = GetVertexPos(i);
    b = GetVertexPos(i + 1);
}

template <class Poly, class V>
bool TEntPolyline<Poly, V>::IsWide() const
{
    for (unsigned i = 0; i < GetNoCtrlPnts(); ++i)
        if (GetCtrlPnt(i)->IsWide())
            return true;
    return false;
}

template <class Poly, class V>
bool TEntPolyline<Poly, V>::IsWidthConstant(double& width) const
{
    width = 0.0;
    if (GetNoCtrlPnts() == 0)
        return false;
    const double w = GetCtrlPnt(0)->GetWidthStart();
    for (unsigned i = 0; i < GetNoCtrlPnts(); ++i)
        if (GetCtrlPnt(i)->GetWidthStart() != w || GetCtrlPnt(i)->GetWidthEnd() != w)
            return false;
    width = w;
    return true;
}

template <class Poly, class V>
double TEntPolyline<Poly, V>::GetPolyLength() const
{
    double len = 0.0;
    for (unsigned i = 1; i < GetNoVisibleVertex(); ++i)
        len += Dist(GetVertexPos(i - 1), GetVertexPos(i));
    return len;
}

#define LUM_POLY_EDIT(Name, Params, Args)                                                         \
    template <class Poly, class V>                                                                \
    void TEntPolyline<Poly, V>::Name Params                                                       \
    {                                                                                             \
        typename Poly::Modifier(static_cast<Poly*>(this)).Name Args;                              \
    }
LUM_POLY_EDIT(AddCtrlPnt, (const Point& p, double ws, double we, double b), (p, ws, we, b))
LUM_POLY_EDIT(InsertCtrlPnt, (unsigned i, const Point& p, double ws, double we, double b), (i, p, ws, we, b))
LUM_POLY_EDIT(SetCtrlBulge, (unsigned i, double b), (i, b))
LUM_POLY_EDIT(RemoveCtrlPnt, (unsigned i), (i))
LUM_POLY_EDIT(RemoveCtrlPnts, (unsigned f, unsigned n), (f, n))
LUM_POLY_EDIT(MoveCtrlPnt, (unsigned i, const Point& p), (i, p))
LUM_POLY_EDIT(SetCtrlPnt, (unsigned i, const Point& p, double ws, double we), (i, p, ws, we))
LUM_POLY_EDIT(ClearCntrPnts, (), ())
LUM_POLY_EDIT(Close, (bool on), (on))
LUM_POLY_EDIT(SetCurve, (std::uint8_t t, std::uint16_t d), (t, d))
LUM_POLY_EDIT(SetWidth, (double w), (w))
LUM_POLY_EDIT(SetLtGen, (bool on), (on))
LUM_POLY_EDIT(Rectify, (), ())
#undef LUM_POLY_EDIT

template <class Poly, class V>
void TEntPolyline<Poly, V>::FillPolyMemento(TEntPolylineMemento<V>& m) const
{
    FillMemento(m);
    m.flags = m_d.Flags();
    m.degree = m_d.Degree();
    m.vertices = m_d.CtrlMementos();
}

template <class Poly, class V>
bool TEntPolyline<Poly, V>::PolyChanged(const TEntPolylineMemento<V>& m) const
{
    return BaseChanged(m) || m.flags != m_d.Flags() || m.degree != m_d.Degree() || !m_d.SameCtrl(m.vertices);
}

template <class Poly, class V>
void TEntPolyline<Poly, V>::RestorePoly(const TEntPolylineMemento<V>& m)
{
    RestoreBase(m);
    m_d.Restore(m.flags, m.degree, m.vertices);
}

namespace {
// A new snapshot of the kind, filled by `fill`; null when memory runs out.
template <class M, class F>
fnd::IMemento* NewMemento(F&& fill)
{
    auto* m = new (std::nothrow) M;
    if (!m)
        return nullptr;
    try {
        fill(*m);
    } catch (const std::bad_alloc&) {
        m->SubReference();
        return nullptr;
    }
    return m;
}
}  // namespace

// 2-D polyline.

CEntPolyline2D* CEntPolyline2D::Create(CLayer* l, CLtype* t, std::uint16_t c, double elevation,
                                       std::uint32_t flags, std::uint16_t degree, std::uint32_t h)
{
    return detail::NewOrThrow([&] { return new CEntPolyline2D(l, t, c, elevation, flags, degree, h); });
}
LUM_ENT_COPY(CEntPolyline2D)
LUM_ENT_ACCEPT(CEntPolyline2D)

fnd::geom::PNT_3D CEntPolyline2D::GetCtrlPnt3DPos(unsigned i) const
{
    const auto& p = GetCtrlPntPos(i);
    return {p.x, p.y, m_elevation};
}

fnd::geom::PNT_3D CEntPolyline2D::GetVertex3DPos(unsigned i) const
{
    const auto& p = GetVertexPos(i);
    return {p.x, p.y, m_elevation};
}

void CEntPolyline2D::GetLine(unsigned i, fnd::geom::LINE_3D& line) const
{
    line.start = GetVertex3DPos(i);
    line.end = GetVertex3DPos(i + 1);
}

void CEntPolyline2D::SetHeight(double e) { CEntPolyline2DModifier(this).SetHeight(e); }

fnd::IMemento* CEntPolyline2D::CreateMemento() const
{
    return NewMemento<CEntPolyline2DMemento>([this](CEntPolyline2DMemento& m) {
        FillPolyMemento(m);
        m.elevation = m_elevation;
    });
}

bool CEntPolyline2D::HasChanged(const fnd::IMemento* mm) const
{
    const auto* m = OwnMemento<CEntPolyline2DMemento>(mm);
    return !m || PolyChanged(*m) || m->elevation != m_elevation;
}

void CEntPolyline2D::OnSetMemento(fnd::IMemento* mm)
{
    const auto* m = OwnMemento<CEntPolyline2DMemento>(mm);
    if (!m)
        return;
    CModifyingEnt guard(this);
    m_elevation = m->elevation;
    RestorePoly(*m);
}

// 3-D polyline.

CEntPolyline3D* CEntPolyline3D::Create(CLayer* l, CLtype* t, std::uint16_t c, std::uint32_t flags,
                                       std::uint16_t degree, std::uint32_t h)
{
    return detail::NewOrThrow([&] { return new CEntPolyline3D(l, t, c, flags, degree, h); });
}
LUM_ENT_COPY(CEntPolyline3D)
LUM_ENT_ACCEPT(CEntPolyline3D)

CEntPolyline3D* CEntPolyline3D::Create(const CEntLine* line)
{
    if (!line)
        return nullptr;
    auto* p = Create(line->GetLayer(), line->GetLtype(), line->GetColor(), 0, 0, 0);
    p->m_d.Insert(0, line->GetLine().start, 0.0, 0.0);
    p->m_d.Insert(1, line->GetLine().end, 0.0, 0.0);
    return p;
}

fnd::IMemento* CEntPolyline3D::CreateMemento() const
{
    return NewMemento<CEntPolyline3DMemento>([this](CEntPolyline3DMemento& m) { FillPolyMemento(m); });
}

bool CEntPolyline3D::HasChanged(const fnd::IMemento* mm) const
{
    const auto* m = OwnMemento<CEntPolyline3DMemento>(mm);
    return !m || PolyChanged(*m);
}

void CEntPolyline3D::OnSetMemento(fnd::IMemento* mm)
{
    const auto* m = OwnMemento<CEntPolyline3DMemento>(mm);
    if (!m)
        return;
    CModifyingEnt guard(this);
    RestorePoly(*m);
}

// Modifiers.

template <class Poly>
TEntPolylineModifier<Poly>::TEntPolylineModifier(Poly* poly) : m_poly(poly)
{
}

template <class Poly>
TEntPolylineModifier<Poly>::~TEntPolylineModifier()
{
    if (m_started && m_recalc && (m_poly->m_d.Curve() != 0 || m_poly->m_d.Bulged()))
        m_poly->m_d.Recalc();
    m_guard.reset();
}

template <class Poly>
void TEntPolylineModifier<Poly>::Start()
{
    if (m_started)
        return;
    m_started = true;
    m_guard = std::make_unique<CModifyingEnt>(m_poly);
}

template <class Poly>
void TEntPolylineModifier<Poly>::Recalc()
{
    Start();
    m_poly->m_d.Recalc();
    m_recalc = false;
}

template <class Poly>
void TEntPolylineModifier<Poly>::AddCtrlPnt(const Point& p, double ws, double we, double bulge)
{
    Start();
    m_recalc |= m_poly->m_d.Insert(m_poly->m_d.NoCtrl(), p, ws, we, bulge);
}

template <class Poly>
void TEntPolylineModifier<Poly>::InsertCtrlPnt(unsigned i, const Point& p, double ws, double we, double bulge)
{
    Start();
    m_recalc |= m_poly->m_d.Insert(i, p, ws, we, bulge);
}

template <class Poly>
void TEntPolylineModifier<Poly>::SetCtrlBulge(unsigned i, double bulge)
{
    Start();
    m_recalc |= m_poly->m_d.SetBulge(i, bulge);
}

template <class Poly>
void TEntPolylineModifier<Poly>::RemoveCtrlPnts(unsigned first, unsigned count)
{
    Start();
    m_recalc |= m_poly->m_d.Remove(first, count);
}

template <class Poly>
void TEntPolylineModifier<Poly>::MoveCtrlPnt(unsigned i, const Point& p)
{
    Start();
    if (const auto* v = m_poly->m_d.Ctrl(i))
        m_recalc |= m_poly->m_d.Set(i, p, v->GetWidthStart(), v->GetWidthEnd());
}

template <class Poly>
void TEntPolylineModifier<Poly>::SetCtrlPnt(unsigned i, const Point& p, double ws, double we)
{
    Start();
    m_recalc |= m_poly->m_d.Set(i, p, ws, we);
}

template <class Poly>
void TEntPolylineModifier<Poly>::ClearCntrPnts()
{
    Start();
    m_recalc |= m_poly->m_d.Clear();
}

template <class Poly>
void TEntPolylineModifier<Poly>::Close(bool on)
{
    Start();
    m_poly->m_d.Close(on);
}

template <class Poly>
void TEntPolylineModifier<Poly>::Rectify()
{
    Start();
    m_poly->m_d.Rectify();
    m_recalc = false;
}

template <class Poly>
void TEntPolylineModifier<Poly>::SetCurve(std::uint8_t type, std::uint16_t degree)
{
    Start();
    m_poly->m_d.SetCurve(type, degree);
}

template <class Poly>
void TEntPolylineModifier<Poly>::SetLtGen(bool on)
{
    Start();
    m_poly->m_d.SetLtGen(on);
}

template <class Poly>
void TEntPolylineModifier<Poly>::SetWidth(double w)
{
    Start();
    m_poly->m_d.SetWidth(w);
}

void CEntPolyline2DModifier::SetHeight(double elevation)
{
    Start();
    m_poly->m_elevation = elevation;
}

void CEntPolyline2DModifier::Move(double dx, double dy, double dz)
{
    Start();
    m_recalc |= m_poly->m_d.ForEachCtrl([&](CVertex2D& v) {
        fnd::geom::PNT_2D p = v.GetPnt();
        p.move(dx, dy);
        v.SetPnt(p);
    });
    m_poly->m_elevation += dz;
}

void CEntPolyline3DModifier::Move(const fnd::geom::VECTOR_3D& d)
{
    Start();
    m_recalc |= m_poly->m_d.ForEachCtrl([&](CVertex3D& v) {
        fnd::geom::PNT_3D p = v.GetPnt();
        p.move(d);
        v.SetPnt(p);
    });
}

template class TEntPolyline<CEntPolyline2D, CVertex2D>;
template class TEntPolyline<CEntPolyline3D, CVertex3D>;
template class TEntPolylineModifier<CEntPolyline2D>;
template class TEntPolylineModifier<CEntPolyline3D>;

// World conversion.

fnd::geom::PNT_3D CEntPolyline2DWorldConverter::GetWorldPos(const fnd::geom::PNT_2D& p) const
{
    return m_ecs.ToWorld({p.x, p.y, m_poly->GetHeight()});
}

void CEntPolyline2DWorldConverter::GetWorldLine(unsigned i, fnd::geom::LINE_3D& line) const
{
    line.start = GetVisVertexWorldPos(i);
    line.end = GetVisVertexWorldPos(i + 1);
}

fnd::geom::PNT_2D CEntPolyline2DWorldConverter::GetModelPos(const fnd::geom::PNT_3D& w) const
{
    const fnd::geom::PNT_3D m = m_ecs.FromWorld(w);
    return {m.x, m.y};
}

bool CEntPolyline2DWorldConverter::IsWorldPntValid(const fnd::geom::PNT_3D& w) const
{
    return std::fabs(m_ecs.FromWorld(w).z - m_poly->GetHeight()) <= 1e-12;
}

}  // namespace lum::core
