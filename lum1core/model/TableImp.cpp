// SPDX-License-Identifier: MIT
#include "lum/core/TableImp.h"

#include "lum/core/CoreExceptions.h"
#include "lum/core/Drawing.h"
#include "lum/core/ModifyingTablesEvent.h"
#include "lum/core/TableItem.h"

#include <algorithm>

namespace lum::core {

CTableImp::CTableImp(IDrawing* drawing) : m_drawing(drawing) {}

// Detaches every item before the containers are destroyed.
CTableImp::~CTableImp() { RemoveAll(); }

IHandleGestor* CTableImp::GetHandleGestor() const
{
    // Null when the table has no drawing.
    return m_drawing ? m_drawing->GetHandleGestor() : nullptr;
}

ITableItem* CTableImp::GetItemNo(unsigned i) const
{
    return static_cast<ITableItem*>(m_items.GetObjectNo(i));
}

// Each name maps to a bucket of entries sorted by insertion number. upper_bound places the entry
// after any with an equal or lower number.
void CTableImp::IndexInsert(const fnd::String& name, std::uint64_t seq, ITableItem* item)
{
    Bucket& b = m_byName[name];
    // Keep insertion order; almost always an append.
    const auto pos = std::upper_bound(b.begin(), b.end(), seq,
                                      [](std::uint64_t s, const Entry& e) { return s < e.seq; });
    b.insert(pos, Entry{seq, item});
}

// A missing name is ignored. An emptied bucket is dropped, so Find and GetProgNum never see empty
// keys.
void CTableImp::IndexErase(const fnd::String& name, const ITableItem* item)
{
    const auto it = m_byName.find(name);
    if (it == m_byName.end())
        return;
    Bucket& b = it->second;
    b.erase(std::remove_if(b.begin(), b.end(), [item](const Entry& e) { return e.item == item; }),
            b.end());
    if (b.empty())
        m_byName.erase(it);
}

// Rejects null, items already in a table and existing members, all returning false.
bool CTableImp::Add(ITableItem* item)
{
    if (!item || item->IsInserted() || IsMember(item))
        return false;
    item->OnInsertTable(this);  // a refused handle throws here: nothing changed yet
    // The number is only reserved here; m_nextSeq advances after every step has succeeded.
    const std::uint64_t seq = m_nextSeq;
    try {
        m_seq.emplace(item, seq);
        IndexInsert(item->GetName(), seq, item);
        m_items.Add(item);
    } catch (...) {
        IndexErase(item->GetName(), item);
        m_seq.erase(item);
        item->OnRemoveTable();
        throw;
    }
    ++m_nextSeq;
    // Without a drawing the context is null and the notification is skipped.
    TableItemAdded(m_drawing ? m_drawing->GetContextEvent() : nullptr, item);
    return true;
}

// Throws when any item already has the name. A null item reaches Add and returns false.
bool CTableImp::AddUnique(ITableItem* item)
{
    if (item && Find(item->GetName()))
        throw CNameAlreadyDefinedException();
    return Add(item);
}

bool CTableImp::Remove(ITableItem* item)
{
    if (!item || !IsMember(item) || !CanRemove(item))
        return false;
    // keep holds the item through the steps below, including the notification sent after
    // m_items.Remove.
    const fnd::RefPtr<ITableItem> keep(item);
    item->OnRemoveTable();
    IndexErase(item->GetName(), item);
    m_seq.erase(item);
    // Lets the numbered-name cache reuse the freed name. For example, removing Layer2 lowers a
    // cached next number of 5 to 2.
    ProgNameFreed(item->GetName());
    m_items.Remove(item);
    TableItemRemoved(m_drawing ? m_drawing->GetContextEvent() : nullptr, item);
    return true;
}

// Detaches every item first, then clears all indexes and the name cache. No removal notifications
// are sent.
void CTableImp::RemoveAll()
{
    CHandleObjectIterator it = m_items.GetIterator();
    while (IHandleObject* o = it.GetNext())
        o->OnRemoveTable();
    m_byName.clear();
    m_seq.clear();
    m_progCache.clear();
    m_items.RemoveAll();
}

// With several items of one name, the earliest inserted one wins.
ITableItem* CTableImp::Find(const fnd::String& name) const
{
    const auto it = m_byName.find(name);
    return it == m_byName.end() || it->second.empty() ? nullptr : it->second.front().item;
}

// Items not in m_seq are not members and are ignored. The item keeps its original insertion
// number, so its order among same-named items is unchanged.
void CTableImp::OnItemRenamed(ITableItem* item, const fnd::String& oldName)
{
    const auto s = m_seq.find(item);
    if (s == m_seq.end())
        return;
    IndexErase(oldName, item);
    IndexInsert(item->GetName(), s->second, item);
    ProgNameFreed(oldName);
}

// For each cached base, a name of the form base plus 1 to 9 digits, with no leading 0, lowers the
// base's next number if smaller. Example: base Layer, next 7, freed name layer3 gives next 3. The
// prefix test ignores case.
void CTableImp::ProgNameFreed(const fnd::String& name)
{
    for (auto& [base, next] : m_progCache) {
        const std::size_t b = base.Size();
        if (name.Size() <= b || name.Size() - b > 9 || name[b] == '0' ||
            !fnd::String::EqualsNoCase(name.view().substr(0, b), base.view()))
            continue;
        unsigned n = 0;
        bool digits = true;
        // The loop also folds in the first non-digit before stopping; digits being false then
        // discards n.
        for (std::size_t i = b; i < name.Size() && digits; ++i) {
            digits = name[i] >= '0' && name[i] <= '9';
            n = n * 10 + static_cast<unsigned>(name[i] - '0');
        }
        if (digits && n < next)
            next = n;
    }
}

// Starts from the cached number, or 1, and counts up until base plus number is not in the index.
// Example: Layer1 and Layer2 exist, so 3 is returned and cached.
unsigned CTableImp::GetProgNum(const fnd::String& base) const
{
    const fnd::String& key = base;
    unsigned n = 1;
    if (const auto c = m_progCache.find(key); c != m_progCache.end())
        n = c->second;
    // At most one more step than there are items: the walk always ends.
    while (m_byName.count(base + fnd::String::FromUnsigned(n)) != 0)
        ++n;
    m_progCache[key] = n;
    return n;
}

// Builds the name from the number above; the name is not reserved, so two calls without an Add
// return the same name.
fnd::String CTableImp::GetProgName(const fnd::String& base) const
{
    return base + fnd::String::FromUnsigned(GetProgNum(base));
}

}  // namespace lum::core
