// SPDX-License-Identifier: MIT
#include "lum/core/Ucs.h"

#include "NewObject.h"
#include "lum/core/TableItemMementos.h"

namespace lum::core {

// Only the bits in kFlagMask are kept from flags.
CUcs::CUcs(const fnd::String& name, const fnd::geom::CRightRefSys& refSys, std::uint32_t flags,
           std::uint32_t handle)
    : ITableItem(name, flags & kFlagMask, handle), m_refSys(refSys)
{
}

// Builds the reference system from the origin and axes, with flags 0.
CUcs* CUcs::Create(const fnd::String& name, const fnd::geom::PNT_3D& origin,
                   const fnd::geom::VECTOR_3D& xAxis, const fnd::geom::VECTOR_3D& yAxis,
                   std::uint32_t handle)
{
    return detail::NewOrThrow([&] {
        return new CUcs(name, fnd::geom::CRightRefSys(origin, xAxis, yAxis), 0, handle);
    });
}

// A null source gives null. The copy takes the source's reference system and flags, but handle 0
// rather than the source's handle.
CUcs* CUcs::Create(const fnd::String& name, const CUcs* src)
{
    if (!src)
        return nullptr;
    return detail::NewOrThrow([&] { return new CUcs(name, src->m_refSys, src->GetFlags(), 0); });
}

bool CUcs::Equals(const CUcs* o) const { return ITableItem::Equals(o) && m_refSys == o->m_refSys; }

void CUcs::SetUcs(const fnd::String& name, const fnd::geom::CRightRefSys& refSys)
{
    // The name and the reference system both change while the guard is alive.
    CModifyingTableItem guard(this);
    DoSetName(name);
    m_refSys = refSys;
}

fnd::IMemento* CUcs::CreateMemento() const { return CUcsMemento::Create(this); }

bool CUcs::HasChanged(const fnd::IMemento* memento) const
{
    // A memento of any other kind counts as a change.
    const auto* m = dynamic_cast<const CUcsMemento*>(memento);
    if (!m)
        return true;
    return m->BaseChanged(this) || !(m->GetRefSys() == m_refSys);
}

void CUcs::OnSetMemento(fnd::IMemento* memento)
{
    // A memento of any other kind is ignored; otherwise the name, flags and reference system are
    // all restored.
    const auto* m = dynamic_cast<const CUcsMemento*>(memento);
    if (!m)
        return;
    DoSetName(m->GetName());
    DoSetFlags(m->GetFlags());
    m_refSys = m->GetRefSys();
}

}  // namespace lum::core
