// SPDX-License-Identifier: MIT
#include "lum/core/HandleObject.h"

#include "lum/core/HandleGestor.h"

namespace lum::core {

IHandleGestor* IHandleObject::GetHandleGestor() const
{
    const IHandleTable* t = GetHandleTable();
    return t ? t->GetHandleGestor() : nullptr;
}

void IHandleObject::MoveHandle(std::uint32_t handle)
{
    IHandleGestor* g = GetHandleGestor();
    if (!g) {
        m_handle = handle;
        return;
    }
    const std::uint32_t old = m_handle;
    m_handle = g->GetHandle(handle);
    g->FreeHandle(old);
}

void IHandleObject::AcquireHandle(IHandleTable* table)
{
    if (IHandleGestor* g = table ? table->GetHandleGestor() : nullptr)
        m_handle = g->GetHandle(m_handle);
}

void IHandleObject::ReleaseHandle(IHandleTable* table)
{
    if (IHandleGestor* g = table ? table->GetHandleGestor() : nullptr)
        g->FreeHandle(m_handle);
}

}  // namespace lum::core
