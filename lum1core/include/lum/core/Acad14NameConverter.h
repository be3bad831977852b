// SPDX-License-Identifier: MIT
// CAcad14NameConverter — the names the DXF writer gives table items: letters, digits, "_",
// "-" and "$" only ("*" also first, for anonymous blocks), at most 31 characters, never
// empty, and unique within their table ignoring case. A name that had to change is written
// cleaned or, when that clashes, cleaned and cut to leave room for the first free number;
// a clean name is kept unless a name already given clashes with it. Clashes are found
// through hash sets, so a table of any size converts in linear time.
//
// With the AC1015 rules a name keeps its spaces and the letters of its code page and may be
// 255 characters long: only the characters those files refuse (< > / \ " : ; ? * | = and the
// back quote; "*" is kept first), control characters and blanks at either end become "_".
#pragma once

#include "lum1core_export.h"

#include "fnd/String.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace lum::core {

class CBlock;
class CData;
class CLayer;
class CLtype;
class CStyle;
class CUcs;
class ITableItem;

class LUM1CORE_API CAcad14NameConverter {
public:
    // Longest name written.
    static constexpr std::size_t kMaxNameLen = 31;

    // Longest name written with the AC1015 rules.
    static constexpr std::size_t kMaxLongNameLen = 255;
    // The readers the names are for: AC1009 and earlier, or AC1015.
    enum class Rules { kR14, kR2000 };

    // Converts the five tables at once: layers, linetypes, styles, blocks, UCSs.
    explicit CAcad14NameConverter(const CData* data, Rules rules = Rules::kR14);

    // The written name. An item the converter does not hold yet is converted on this first
    // request (against the names of its table and the names already given) and kept.
    fnd::String GetName(const CLayer* item);
    fnd::String GetName(const CLtype* item);
    fnd::String GetName(const CStyle* item);
    fnd::String GetName(const CBlock* item);
    fnd::String GetName(const CUcs* item);

    // The name check: out is in with every invalid character replaced by "_", cut to 31
    // characters, "_" for an empty name; true when nothing had to change.
    static bool IsValidName(const fnd::String& in, fnd::String& out);
    // base (cut to leave room) followed by the counter in decimal; the counter is
    // incremented.
    static fnd::String GenerateValidName(const fnd::String& base, int& counter);
    static bool IsValidChar(char c);
    // The name check with the AC1015 rules (at most kMaxLongNameLen characters).
    static bool IsValidLongName(const fnd::String& in, fnd::String& out);

protected:
    using NameSet = std::unordered_set<fnd::String, fnd::StringHashNoCase, fnd::StringEqualNoCase>;
    struct Table {
        std::unordered_map<const ITableItem*, fnd::String> names;
        NameSet own;    // the items' own names
        NameSet given;  // the names written so far
    };

    void Convert();
    void ConvertLayers();
    void ConvertLtypes();
    void ConvertStyles();
    void ConvertBlocks();
    void ConvertUcs();
    // Records the items' own names (pseudo: the items are linetypes, BYLAYER and BYBLOCK
    // left out), then converts them in order.
    void ConvertAll(Table& table, const std::vector<const ITableItem*>& items, bool pseudo);
    // Gives the item its written name in the table and records it.
    const fnd::String& ConvertItem(Table& table, const ITableItem* item);
    fnd::String Lookup(Table& table, const ITableItem* item);

private:
    const CData* m_data;
    Rules m_rules;
    Table m_layers, m_ltypes, m_styles, m_blocks, m_ucss;
};

}  // namespace lum::core
