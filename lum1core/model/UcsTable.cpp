// SPDX-License-Identifier: MIT
#include "lum/core/UcsTable.h"

#include "NewObject.h"

namespace lum::core {

CUcsTable* CUcsTable::Create(IDrawing* drawing)
{
    return detail::NewOrThrow([&] { return new CUcsTable(drawing); });
}

CUcs* CUcsTable::Find(const fnd::String& name) const
{
    // A null lookup result stays null through static_cast.
    return static_cast<CUcs*>(CTableImp::Find(name));
}

}  // namespace lum::core
