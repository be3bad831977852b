// SPDX-License-Identifier: MIT
// CFixedPitchFont — the simplest font a host can register as the default: every character
// is the same width. For hosts with no font files of their own (the command line, tools,
// tests), so that text styles always find a font.
#pragma once

#include "lum/core/Font.h"
#include "lum/core/FontTable.h"

#include <cstring>

namespace lum::core {

class CFixedPitchFont : public ICADFont {
public:
    explicit CFixedPitchFont(const fnd::String& name = "txt", int charWidth = 6) : ICADFont(name), m_width(charWidth) {}
    int GetCellHeight() const override { return 10; }
    int GetReserved() const override { return 0; }
    int GetDescent() const override { return 2; }
    int MeasureText(const char* text, bool, bool, bool, int& width, int& top, int& bottom) const override
    {
        width = m_width * static_cast<int>(std::strlen(text));
        top = 8;
        bottom = -2;
        return 0;
    }

    // Registers one (the table owns it) as the font table's default when there is none.
    static void RegisterDefault()
    {
        CFontTable& table = CFontTable::GetInstance();
        if (table.GetDefault())
            return;
        auto* font = new CFixedPitchFont();
        table.Add(font);
        table.SetDefault(font);
    }

private:
    int m_width;
};

}  // namespace lum::core
