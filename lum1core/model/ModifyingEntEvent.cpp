// SPDX-License-Identifier: MIT
#include "lum/core/ModifyingEntEvent.h"

#include "fnd/RefPtr.h"
#include "lum/core/Ent.h"

#include <new>

namespace lum::core {

// Copies every entity of the given collection into the message's own collection, so the message
// does not depend on the caller's collection.
CEntVectorMessageEvent::CEntVectorMessageEvent(const CEntCollection& ents) { m_ents.AddEnts(ents); }

// Resets the base event state first, then all three counters, so the HaveBeen queries start from
// zero.
void CModifyingEntSourceEvent::ClearSourceEventInfo()
{
    fnd::ISourceEvent::ClearSourceEventInfo();
    m_created = m_erased = m_modified = 0;
}

// The modify bracket is opened before notifying and closed on return, so listeners run inside one
// bracketed modification of the context.
void CModifyingEntSourceEvent::CreatedEnts(const CEntCollection& ents)
{
    fnd::CModifyBracket bracket(GetContextEvent());
    // Adopt takes the fresh message without adding a reference, and msg releases it when this
    // method returns. Targets therefore see it only during Notify.
    auto msg = fnd::RefPtr<CEntVectorMessageEvent>::Adopt(new CEntVectorMessageEvent(ents));
    Notify(kCreated, msg.get());
    // The counter grows by the collection size, not by one; an empty collection notifies but
    // leaves the count unchanged.
    m_created += ents.GetNoEnts();
}

void CModifyingEntSourceEvent::ErasedEnts(const CEntCollection& ents)
{
    fnd::CModifyBracket bracket(GetContextEvent());
    auto msg = fnd::RefPtr<CEntVectorMessageEvent>::Adopt(new CEntVectorMessageEvent(ents));
    Notify(kErased, msg.get());
    m_erased += ents.GetNoEnts();
}

// Sent before an entity changes; unlike ModifiedEnt it updates no counter.
void CModifyingEntSourceEvent::ModifyingEnt(CEnt* ent)
{
    fnd::CModifyBracket bracket(GetContextEvent());
    Notify(kModifying, ent);
}

void CModifyingEntSourceEvent::ModifiedEnt(CEnt* ent)
{
    fnd::CModifyBracket bracket(GetContextEvent());
    Notify(kModified, ent);
    // Counts calls, not distinct entities: modifying the same entity twice adds two.
    ++m_modified;
}

fnd::ISourceEvent* CModifyingEntSourceEventType::CreateSourceEvent(fnd::IContextEvent* context) const
{
    // A failed allocation yields a null pointer rather than an exception.
    return new (std::nothrow) CModifyingEntSourceEvent(context, this);
}

// Routes a notification code to the matching target handler. A null target, or an unknown code,
// does nothing.
void IModifyingEntTargetEvent::Dispatch(unsigned code, void* data, IModifyingEntTargetEvent* target)
{
    if (!target)
        return;
    switch (code) {
    case CModifyingEntSourceEvent::kCreated:
        // Collection codes carry a CEntVectorMessageEvent; null data skips the handler entirely.
        if (data) target->OnCreatedEnts(static_cast<CEntVectorMessageEvent*>(data)->GetCollection());
        break;
    case CModifyingEntSourceEvent::kErased:
        if (data) target->OnErasedEnts(static_cast<CEntVectorMessageEvent*>(data)->GetCollection());
        break;
    case CModifyingEntSourceEvent::kModifying:
        // Entity codes pass data straight through, so the handler may receive a null entity.
        target->OnModifyingEnt(static_cast<CEnt*>(data));
        break;
    case CModifyingEntSourceEvent::kModified:
        target->OnModifiedEnt(static_cast<CEnt*>(data));
        break;
    default:
        break;
    }
}

CModifyingEntSourceEventType* GetModifyingEntSourceEventType()
{
    // A function-local static: built on first call and shared by every later call.
    static CModifyingEntSourceEventType type;
    return &type;
}

bool IsModifyingEntSourceEvent(int index)
{
    // A negative index never matches, even when the type's own index is negative.
    return index >= 0 && index == GetModifyingEntSourceEventType()->GetIndex();
}

CModifyingEntSourceEvent* GetModifyingEntSourceEvent(fnd::IContextEvent* ctx)
{
    // The type's index selects which source-event slot of the context to read.
    const int index = GetModifyingEntSourceEventType()->GetIndex();
    if (!ctx || index < 0)
        return nullptr;
    // dynamic_cast yields null when the slot holds a source event of another class.
    return dynamic_cast<CModifyingEntSourceEvent*>(ctx->GetSourceEvent(index));
}

// Each free function below does nothing, or returns false, when the context is null or holds no
// such source event.
void CreatedEnts(fnd::IContextEvent* ctx, const CEntCollection& ents)
{
    if (auto* s = GetModifyingEntSourceEvent(ctx)) s->CreatedEnts(ents);
}

void ErasedEnts(fnd::IContextEvent* ctx, const CEntCollection& ents)
{
    if (auto* s = GetModifyingEntSourceEvent(ctx)) s->ErasedEnts(ents);
}

void ModifyingEnt(fnd::IContextEvent* ctx, CEnt* ent)
{
    if (auto* s = GetModifyingEntSourceEvent(ctx)) s->ModifyingEnt(ent);
}

void ModifiedEnt(fnd::IContextEvent* ctx, CEnt* ent)
{
    if (auto* s = GetModifyingEntSourceEvent(ctx)) s->ModifiedEnt(ent);
}

bool HaveBeenEntsCreated(fnd::IContextEvent* ctx)
{
    const auto* s = GetModifyingEntSourceEvent(ctx);
    return s && s->HaveBeenEntsCreated();
}

bool HaveBeenEntsErased(fnd::IContextEvent* ctx)
{
    const auto* s = GetModifyingEntSourceEvent(ctx);
    return s && s->HaveBeenEntsErased();
}

bool HaveBeenEntsModified(fnd::IContextEvent* ctx)
{
    const auto* s = GetModifyingEntSourceEvent(ctx);
    return s && s->HaveBeenEntsModified();
}

}  // namespace lum::core
