// SPDX-License-Identifier: MIT
// TEXT and ATTDEF records, and the text groups they share with ATTRIB.
#include "EntityReader.h"

#include "DxfLimits.h"

#include "lum/core/DxfParser.h"
#include "lum/core/DxfSemantor.h"
#include "lum/core/EntFactory.h"
#include "lum/core/EntText.h"
#include "lum/core/Text3D.h"

#include <cmath>

namespace lum::core {

namespace {
using Parser = CFileDXFIParser;
using dxf::kDegToRad;
using dxf::kTwoPi;
}  // namespace

bool CFileDXFIEntityReader::TextGroup(long code, long vertCode, TEXT_3D& t, TextGroups& g, long& mask) const
{
    if (Coord(code, 0, g.p10, mask, 16))
        return true;
    switch (code) {
    case 7: {
        CStyle* style = m_semantor->GetStyle(Text());
        t.SetStyle(style ? style : m_semantor->GetStyleStandard());
        return true;
    }
    case 11: g.p11.x = Double(); g.has11 = true; return true;
    case 21: g.p11.y = Double(); g.has11 = true; return true;
    case 31: g.p11.z = Double(); return true;
    case 40:
        t.GetContext().SetHeight(Double());
        mask |= 64;
        return true;
    case 41: {
        const double w = Double();
        if (w < 0.01 || w > 100.0)
            throw Parser::BadValueParserError();
        t.GetContext().SetWidthScale(w);
        return true;
    }
    case 50: {
        double r = std::fmod(Angle(), kTwoPi);
        if (r < 0.0)
            r += kTwoPi;
        t.GetContext().SetRotate(r);
        return true;
    }
    case 51: {
        double a = std::fmod(Double(), 360.0);
        if (a < 0.0)
            a += 360.0;
        if (a > 180.0)
            a -= 360.0;
        if (a < -85.0 || a > 85.0)
            throw Parser::BadValueParserError();
        t.GetContext().SetOblique(a * kDegToRad);
        return true;
    }
    case 72: g.h = Int(); return true;
    default:
        if (code == vertCode) {
            g.v = Int();
            return true;
        }
        return false;
    }
}

void CFileDXFIEntityReader::FinishText(TEXT_3D& t, const TextGroups& g)
{
    // Horizontal 3 (aligned), 4 (middle) and 5 (fit) stand alone with vertical 0: aligned
    // and fit texts run from 10 to 11 and are centred on their midpoint; middle is centred
    // both ways on 11.
    fnd::geom::PNT_3D point = g.p10;
    std::uint32_t align;
    if (g.v == 0 && (g.h == 3 || g.h == 5)) {
        align = TEXT_3D::FindAlign(1, 0);
        if (g.has11)
            point = {(g.p10.x + g.p11.x) / 2, (g.p10.y + g.p11.y) / 2, (g.p10.z + g.p11.z) / 2};
    } else if (g.v == 0 && g.h == 4) {
        align = TEXT_3D::FindAlign(1, 2);
        if (g.has11)
            point = g.p11;
    } else {
        const auto h = static_cast<std::uint16_t>(g.h) > 2 ? 1u : static_cast<std::uint32_t>(g.h);
        align = TEXT_3D::FindAlign(h, static_cast<std::uint32_t>(static_cast<std::uint16_t>(g.v)));
        if (align != 0 && g.has11)
            point = g.p11;
    }
    t.SetAlign(align);
    t.SetPoint(point);
}

CEnt* CFileDXFIEntityReader::ReadText(Common& c)
{
    TEXT_3D t(fnd::String(), m_semantor->GetStyleStandard(), 2.5, 0.0, 1.0, 0.0, fnd::geom::PNT_3D{}, 0);
    TextGroups g;
    while (const long code = Next(c)) {
        if (code == 1) {
            t.GetContext().SetString(Text());
        } else {
            TextGroup(code, 73, t, g, c.mask);
        }
    }
    Finish(c, 6, 0x71);
    FinishText(t, g);
    CEnt* e = m_factory->CreateEntText(c.layer, c.ltype, c.color, t, c.handle);
    Apply(c, e);
    return e;
}

CEnt* CFileDXFIEntityReader::ReadAttdef(Common& c)
{
    TEXT_3D t(fnd::String(), m_semantor->GetStyleStandard(), 2.5, 0.0, 1.0, 0.0, fnd::geom::PNT_3D{}, 0);
    TextGroups g;
    fnd::String value, prompt;
    long flags = 0;
    while (const long code = Next(c)) {
        switch (code) {
        case 1: value = Text(); c.mask |= 128; break;
        case 2: t.GetContext().SetString(Text()); c.mask |= 512; break;
        case 3: prompt = Text(); c.mask |= 256; break;
        case 70: flags = Int(); c.mask |= 1024; break;
        default: TextGroup(code, 74, t, g, c.mask); break;
        }
    }
    Finish(c, 7, 0x7F1);
    FinishText(t, g);
    CEnt* e = m_factory->CreateEntAttdef(c.layer, c.ltype, c.color, t, value, prompt,
                                         static_cast<std::uint32_t>(flags & 15), c.handle);
    Apply(c, e);
    return e;
}

}  // namespace lum::core
