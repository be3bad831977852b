// SPDX-License-Identifier: MIT
#include "lum/core/TableItem.h"

#include "lum/core/Drawing.h"
#include "lum/core/ModifyingTablesEvent.h"

namespace lum::core {

ITableItem::ITableItem(const fnd::String& name, std::uint32_t flags, std::uint32_t handle)
    : IHandleObject(handle), m_name(name), m_flags(flags)
{
}

void ITableItem::SetPrivate(bool on)
{
    // Changes only the private bit and sends no change notification.
    m_flags = on ? (m_flags | kPrivate) : (m_flags & ~kPrivate);
}

// Each entity using this item also holds a reference to it.
void ITableItem::AddEntity()
{
    AddReference();
    ++m_entities;
}

void ITableItem::SubEntity()
{
    // A count of 0 returns early, so no unpaired reference release happens.
    if (m_entities == 0)
        return;
    --m_entities;
    SubReference();
}

void ITableItem::OnInsertTable(IHandleTable* table)
{
    // A null table, or an item already in a table, leaves everything unchanged.
    if (!table || m_table)
        return;
    AcquireHandle(table);  // a refusal throws before anything changed
    // m_table is set only after the handle has been acquired.
    m_table = table;
}

void ITableItem::OnRemoveTable()
{
    if (!m_table)
        return;
    // The handle goes back to the table before the link is cut.
    ReleaseHandle(m_table);
    m_table = nullptr;
}

IDrawing* ITableItem::GetDrawing() const { return m_table ? m_table->GetDrawing() : nullptr; }

fnd::IContextEvent* ITableItem::GetContextEvent() const
{
    const IDrawing* d = GetDrawing();
    return d ? d->GetContextEvent() : nullptr;
}

bool ITableItem::IsXRef() const
{
    const IDrawing* d = GetDrawing();
    return d && d->IsXRef();
}

// Recomputed on each call into a cached member. For an external-reference drawing the result is
// drawing name, a bar, then the item name.
const fnd::String& ITableItem::GetFullName() const
{
    if (IsXRef())
        m_fullName = GetDrawing()->GetName() + fnd::String("|") + m_name;
    else
        m_fullName = m_name;
    return m_fullName;
}

void ITableItem::SetName(const fnd::String& name)
{
    // An unchanged name sends no notification.
    if (name == m_name)
        return;
    CModifyingTableItem guard(this);
    DoSetName(name);
}

bool ITableItem::Equals(const ITableItem* other) const
{
    // Names compare without case; flags must match exactly.
    return other && m_name.EqualsNoCase(other->m_name) && m_flags == other->m_flags;
}

void ITableItem::DoSetName(const fnd::String& name)
{
    if (name == m_name)
        return;
    // The old name is kept so the table can drop the entry stored under it.
    fnd::String old = std::move(m_name);
    m_name = name;
    if (m_table)
        m_table->OnItemRenamed(this, old);
}

// Brackets a change of an inserted item that has a context: it opens a modification and announces
// the change. Otherwise the guard does nothing.
CModifyingTableItem::CModifyingTableItem(ITableItem* item) : m_item(item)
{
    if (!m_item || !m_item->IsInserted())
        return;
    m_context = m_item->GetContextEvent();
    if (m_context) {
        m_context->BeginModify();
        TableItemChanging(m_context, m_item);
    }
}

// Draw relevance counts only while entities use the item; otherwise the change is reported as a
// description change.
void CModifyingTableItem::DrawInfoChanged()
{
    if (m_item && m_item->GetEntities() != 0)
        m_draw = true;
}

// Every guard that opened a modification sends exactly one of the two change notices, then closes
// the modification.
CModifyingTableItem::~CModifyingTableItem()
{
    if (!m_context)
        return;
    if (m_draw)
        TableItemDrawInfoChanged(m_context, m_item);
    else
        TableItemDescInfoChanged(m_context, m_item);
    m_context->EndModify();
}

}  // namespace lum::core
