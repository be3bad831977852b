// SPDX-License-Identifier: MIT
// The names table items are written under in a DXF file.
#include "lum/core/Acad14NameConverter.h"

#include "lum/core/Block.h"
#include "lum/core/Data.h"
#include "lum/core/Layer.h"
#include "lum/core/Ltype.h"
#include "lum/core/Style.h"
#include "lum/core/Ucs.h"

#include <string>
#include <string_view>
#include <vector>

namespace lum::core {

// Every table is converted in the constructor, so later GetName calls mostly just look names up.
CAcad14NameConverter::CAcad14NameConverter(const CData* data, Rules rules) : m_data(data), m_rules(rules)
{
    Convert();
}

// Only ASCII letters, digits, '_', '-' and '$' are kept in short names.
bool CAcad14NameConverter::IsValidChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '$';
}

namespace {

// out = in with every character kept(s, i) refuses replaced by "_", cut to maxLen
// characters, "_" for an empty name; true when nothing had to change.
template <class Kept>
bool CleanName(const fnd::String& in, fnd::String& out, std::size_t maxLen, Kept kept)
{
    // An empty name becomes "_" and counts as changed.
    if (in.IsEmpty()) {
        out = "_";
        return false;
    }
    std::string s = in.str();
    bool valid = true;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (kept(s, i))
            continue;
        // Refused characters are replaced in place, so the length stays the same until the cut
        // below.
        s[i] = '_';
        valid = false;
    }
    // The cut comes after the replacement, so the limit applies to the cleaned name.
    if (s.size() > maxLen) {
        s.resize(maxLen);
        valid = false;
    }
    out = fnd::String(std::move(s));
    return valid;
}

}  // namespace

bool CAcad14NameConverter::IsValidName(const fnd::String& in, fnd::String& out)
{
    // A '*' is kept only as the first character.
    return CleanName(in, out, kMaxNameLen,
                     [](const std::string& s, std::size_t i) { return IsValidChar(s[i]) || (i == 0 && s[i] == '*'); });
}

bool CAcad14NameConverter::IsValidLongName(const fnd::String& in, fnd::String& out)
{
    // Long names refuse control bytes, DEL, a leading or trailing space and the listed characters;
    // bytes of 0x80 and above are kept.
    static constexpr std::string_view kRefused = "<>/\\\":;?*|=`";
    return CleanName(in, out, kMaxLongNameLen, [](const std::string& s, std::size_t i) {
        const auto byte = static_cast<unsigned char>(s[i]);
        if (byte < 0x20 || byte == 0x7F || (byte == ' ' && (i == 0 || i + 1 == s.size())))
            return false;
        return kRefused.find(s[i]) == std::string_view::npos || (i == 0 && s[i] == '*');
    });
}

namespace {

// base, cut to leave room within maxLen, followed by the counter in decimal; the counter is
// incremented.
fnd::String NumberedName(const fnd::String& base, int& counter, std::size_t maxLen)
{
    // The counter is used before it is incremented; base "ABCDEFGHIJ" with a limit of 10 and
    // counter 3 gives "ABCDEFGHI3".
    const std::string n = std::to_string(counter++);
    std::string s = base.str();
    if (s.size() + n.size() > maxLen)
        s.resize(maxLen - n.size());
    return fnd::String(s + n);
}

}  // namespace

fnd::String CAcad14NameConverter::GenerateValidName(const fnd::String& base, int& counter)
{
    return NumberedName(base, counter, kMaxNameLen);
}

const fnd::String& CAcad14NameConverter::ConvertItem(Table& table, const ITableItem* item)
{
    fnd::String out;
    const bool r2000 = m_rules == Rules::kR2000;
    // The rules choose both the cleaning and the length limit used for numbering.
    const bool clean = r2000 ? IsValidLongName(item->GetFullName(), out) : IsValidName(item->GetFullName(), out);
    const std::size_t maxLen = r2000 ? kMaxLongNameLen : kMaxNameLen;
    // A changed name must also keep clear of the other items' own names; a clean name is
    // the item's own name and only has to keep clear of names already given.
    auto clashes = [&](const fnd::String& name) {
        return table.given.count(name) != 0 || (!clean && table.own.count(name) != 0);
    };
    fnd::String name = out;
    int counter = 0;
    // Candidates out+"0", out+"1", … are tried until one clashes with neither given nor own names.
    // Under short rules, "A B" listed before "A_B" becomes "A_B0", and "A_B", being clean, then
    // keeps its own name.
    if (clashes(out)) {
        do
            name = NumberedName(out, counter, maxLen);
        while (table.given.count(name) != 0 || table.own.count(name) != 0);
    }
    // The final name is reserved for the items that follow and stored for lookups.
    table.given.insert(name);
    return table.names[item] = std::move(name);
}

fnd::String CAcad14NameConverter::Lookup(Table& table, const ITableItem* item)
{
    // A null item has an empty name.
    if (!item)
        return fnd::String();
    const auto it = table.names.find(item);
    if (it != table.names.end())
        return it->second;
    // An item not seen during conversion is named on demand and reserves its name like the others.
    return ConvertItem(table, item);
}

void CAcad14NameConverter::Convert()
{
    // Each table has its own sets, so the same name may appear in different tables.
    ConvertLayers();
    ConvertLtypes();
    ConvertStyles();
    ConvertBlocks();
    ConvertUcs();
}

namespace {

// Every item of the iterator, in table order.
template <class Iterator>
std::vector<const ITableItem*> Items(Iterator it)
{
    std::vector<const ITableItem*> items;
    // Collects items until the iterator returns null.
    while (const ITableItem* item = it.GetNext())
        items.push_back(item);
    return items;
}

}  // namespace

void CAcad14NameConverter::ConvertAll(Table& table, const std::vector<const ITableItem*>& items, bool pseudo)
{
    // All own names are recorded before any item is converted, so items changed early also avoid
    // the names of items that come later.
    for (const ITableItem* item : items) {
        // No other name keeps clear of the pseudo-linetypes' names.
        const auto* lt = pseudo ? static_cast<const CLtype*>(item) : nullptr;
        // ByLayer and ByBlock linetypes are left out of the own names.
        if (!lt || (!lt->IsByLayer() && !lt->IsByBlock()))
            table.own.insert(item->GetFullName());
    }
    for (const ITableItem* item : items)
        ConvertItem(table, item);
}

void CAcad14NameConverter::ConvertLayers()
{
    // With no data every table stays empty, and each lookup then converts its item on demand.
    if (m_data)
        ConvertAll(m_layers, Items(CData::CLayerIterator(m_data, true)), false);
}

void CAcad14NameConverter::ConvertLtypes()
{
    if (m_data)
        ConvertAll(m_ltypes, Items(CData::CLtypeIterator(m_data, true, true)), true);
}

void CAcad14NameConverter::ConvertStyles()
{
    if (m_data)
        ConvertAll(m_styles, Items(CData::CStyleIterator(m_data, true)), false);
}

void CAcad14NameConverter::ConvertBlocks()
{
    if (m_data)
        ConvertAll(m_blocks, Items(CData::CBlockIterator(m_data, true)), false);
}

void CAcad14NameConverter::ConvertUcs()
{
    if (m_data)
        ConvertAll(m_ucss, Items(CData::CUcsIterator(m_data)), false);
}

// Each overload looks up its item in the table of its kind.
fnd::String CAcad14NameConverter::GetName(const CLayer* item) { return Lookup(m_layers, item); }
fnd::String CAcad14NameConverter::GetName(const CLtype* item) { return Lookup(m_ltypes, item); }
fnd::String CAcad14NameConverter::GetName(const CStyle* item) { return Lookup(m_styles, item); }
fnd::String CAcad14NameConverter::GetName(const CBlock* item) { return Lookup(m_blocks, item); }
fnd::String CAcad14NameConverter::GetName(const CUcs* item) { return Lookup(m_ucss, item); }

}  // namespace lum::core
