// SPDX-License-Identifier: MIT
#include "lum/core/Vertex.h"

#include "NewObject.h"

#include "fnd/Exceptions.h"

namespace lum::core {

CVertex2D* CVertex2D::Create(const fnd::geom::PNT_2D& p, double ws, double we)
{
    return detail::NewOrThrow([&] { return new CVertex2D(p, ws, we); });
}

// src is dereferenced without a check, so it must not be null. The bulge is copied separately
// because Create takes only the point and widths.
CVertex2D* CVertex2D::Create(const CVertex2D* src)
{
    CVertex2D* v = Create(src->m_pnt, src->m_ws, src->m_we);
    v->m_bulge = src->m_bulge;
    return v;
}

// Throws, naming the class, if fnd::TestValue rejects a coordinate, either width or the bulge.
void CVertex2D::AssertValid() const
{
    if (!fnd::TestValue(m_pnt.x) || !fnd::TestValue(m_pnt.y) || !fnd::TestValue(m_ws) || !fnd::TestValue(m_we) ||
        !fnd::TestValue(m_bulge))
        throw fnd::CVariableNotInitializedException("CVertex2D");
}

CVertex3D* CVertex3D::Create(const fnd::geom::PNT_3D& p, double ws, double we)
{
    return detail::NewOrThrow([&] { return new CVertex3D(p, ws, we); });
}

CVertex3D* CVertex3D::Create(const CVertex3D* src)
{
    CVertex3D* v = Create(src->m_pnt, src->m_ws, src->m_we);
    v->m_bulge = src->m_bulge;
    return v;
}

// Same check as the 2D vertex, with z included.
void CVertex3D::AssertValid() const
{
    if (!fnd::TestValue(m_pnt.x) || !fnd::TestValue(m_pnt.y) || !fnd::TestValue(m_pnt.z) ||
        !fnd::TestValue(m_ws) || !fnd::TestValue(m_we) || !fnd::TestValue(m_bulge))
        throw fnd::CVariableNotInitializedException("CVertex3D");
}

}  // namespace lum::core
