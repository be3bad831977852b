// SPDX-License-Identifier: MIT
#include "lum/core/StyleTable.h"

#include "NewObject.h"
#include "lum/core/FontTable.h"

namespace lum::core {

CStyleTable::CStyleTable(IDrawing* drawing) : CTableImp(drawing)
{
    // Default font, no fixed height, width scale 1, oblique 0, last height 2.5, flags 0 and handle
    // 0. Adopt keeps the creation's reference in m_standard.
    m_standard = fnd::RefPtr<CStyleStandard>::Adopt(
        CStyleStandard::Create(CFontTable::GetInstance().GetDefault(), 0.0, 1.0, 0.0, 2.5, 0, 0));
    // The table adds the standard style as its first item.
    Add(m_standard.get());
}

CStyleTable* CStyleTable::Create(IDrawing* drawing)
{
    return detail::NewOrThrow([&] { return new CStyleTable(drawing); });
}

// The cast assumes this table holds only styles; a missing name gives null.
CStyle* CStyleTable::Find(const fnd::String& name) const
{
    return static_cast<CStyle*>(CTableImp::Find(name));
}

}  // namespace lum::core
