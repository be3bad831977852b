// SPDX-License-Identifier: MIT
#include "lum/core/ModifyingTablesEvent.h"

#include <new>

namespace lum::core {

// Base state is cleared before the two change counters.
void CModifyingTablesSourceEvent::ClearSourceEventInfo()
{
    fnd::ISourceEvent::ClearSourceEventInfo();
    m_desc = m_draw = 0;
}

// Sends any code inside a modify bracket without touching the counters; only the desc and draw
// changes below are counted.
void CModifyingTablesSourceEvent::Raise(unsigned code, ITableItem* item)
{
    fnd::CModifyBracket bracket(GetContextEvent());
    Notify(code, item);
}

void CModifyingTablesSourceEvent::TableItemDescInfoChanged(ITableItem* item)
{
    fnd::CModifyBracket bracket(GetContextEvent());
    Notify(kDescInfoChanged, item);
    // Counted after listeners have run, so a query made from inside a handler does not yet see
    // this change.
    ++m_desc;
}

void CModifyingTablesSourceEvent::TableItemDrawInfoChanged(ITableItem* item)
{
    fnd::CModifyBracket bracket(GetContextEvent());
    Notify(kDrawInfoChanged, item);
    ++m_draw;
}

fnd::ISourceEvent* CModifyingTablesSourceEventType::CreateSourceEvent(fnd::IContextEvent* context) const
{
    // Returns null instead of throwing when allocation fails.
    return new (std::nothrow) CModifyingTablesSourceEvent(context, this);
}

void IModifyingTablesTargetEvent::Dispatch(unsigned code, void* data, IModifyingTablesTargetEvent* target)
{
    if (!target)
        return;
    // Every code carries a table item, so data is cast once before the switch; it may be null and
    // is passed on as is.
    auto* item = static_cast<ITableItem*>(data);
    switch (code) {
    case CModifyingTablesSourceEvent::kAdded: target->OnTableItemAdded(item); break;
    case CModifyingTablesSourceEvent::kRemoved: target->OnTableItemRemoved(item); break;
    case CModifyingTablesSourceEvent::kChanging: target->OnTableItemChanging(item); break;
    case CModifyingTablesSourceEvent::kDescInfoChanged: target->OnTableItemDescInfoChanged(item); break;
    case CModifyingTablesSourceEvent::kDrawInfoChanged: target->OnTableItemDrawInfoChanged(item); break;
    // Unknown codes are ignored, as is a null target above.
    default: break;
    }
}

CModifyingTablesSourceEventType* GetModifyingTablesSourceEventType()
{
    // Created on first use; every caller gets the same instance and index.
    static CModifyingTablesSourceEventType type;
    return &type;
}

bool IsModifyingTablesSourceEvent(int index)
{
    // A negative index is rejected before the comparison.
    return index >= 0 && index == GetModifyingTablesSourceEventType()->GetIndex();
}

CModifyingTablesSourceEvent* GetModifyingTablesSourceEvent(fnd::IContextEvent* ctx)
{
    const int index = GetModifyingTablesSourceEventType()->GetIndex();
    if (!ctx || index < 0)
        return nullptr;
    // Null when the context's slot at this index is not this source-event class.
    return dynamic_cast<CModifyingTablesSourceEvent*>(ctx->GetSourceEvent(index));
}

// These wrappers resolve the source event from the context and forward; with no context or no
// source event they are no-ops.
void TableItemAdded(fnd::IContextEvent* ctx, ITableItem* item)
{
    if (auto* s = GetModifyingTablesSourceEvent(ctx)) s->TableItemAdded(item);
}
void TableItemRemoved(fnd::IContextEvent* ctx, ITableItem* item)
{
    if (auto* s = GetModifyingTablesSourceEvent(ctx)) s->TableItemRemoved(item);
}
void TableItemChanging(fnd::IContextEvent* ctx, ITableItem* item)
{
    if (auto* s = GetModifyingTablesSourceEvent(ctx)) s->TableItemChanging(item);
}
void TableItemDescInfoChanged(fnd::IContextEvent* ctx, ITableItem* item)
{
    if (auto* s = GetModifyingTablesSourceEvent(ctx)) s->TableItemDescInfoChanged(item);
}
void TableItemDrawInfoChanged(fnd::IContextEvent* ctx, ITableItem* item)
{
    if (auto* s = GetModifyingTablesSourceEvent(ctx)) s->TableItemDrawInfoChanged(item);
}
// False when no source event is reachable from the context.
bool HasTableItemDescInfoChanged(fnd::IContextEvent* ctx)
{
    const auto* s = GetModifyingTablesSourceEvent(ctx);
    return s && s->HasTableItemDescInfoChanged();
}
bool HasTableItemDrawInfoChanged(fnd::IContextEvent* ctx)
{
    const auto* s = GetModifyingTablesSourceEvent(ctx);
    return s && s->HasTableItemDrawInfoChanged();
}

}  // namespace lum::core
