// SPDX-License-Identifier: MIT
// INSERT records, the ATTRIBs that follow them and the hatch an INSERT's extended data
// describes.
#include "EntityReader.h"

#include "lum/core/Block.h"
#include "lum/core/DxfParser.h"
#include "lum/core/DxfSemantor.h"
#include "lum/core/EntFactory.h"
#include "lum/core/EntHatch.h"
#include "lum/core/EntInsert.h"
#include "lum/core/EntText.h"
#include "lum/core/Text3D.h"
#include "lum/core/TextInsertTransform.h"

namespace lum::core {

namespace {
using Parser = CFileDXFIParser;

std::uint16_t Count16(long v)
{
    if (v < 0 || v > 0xFFFF)
        throw Parser::BadValueParserError();
    return static_cast<std::uint16_t>(v == 0 ? 1 : v);
}
}  // namespace

CEnt* CFileDXFIEntityReader::ReadInsert(Common& c)
{
    fnd::String name;
    fnd::geom::PNT_3D p;
    double sx = 1.0, sy = 1.0, sz = 1.0, colSpacing = 0.0, rowSpacing = 0.0, rotate = 0.0;
    long cols = 1, rows = 1;
    bool attribsFollow = false;
    HatchDesc hatch;
    for (long code = Next(c); code != 0; code = Next(c)) {
        if (Coord(code, 0, p, c.mask, 16))
            continue;
        switch (code) {
        case 2: name = Text(); c.mask |= 64; break;
        case 41: sx = Double(); break;
        case 42: sy = Double(); break;
        case 43: sz = Double(); break;
        case 44: colSpacing = Double(); break;
        case 45: rowSpacing = Double(); break;
        case 50: rotate = Angle(); break;
        case 66: attribsFollow = Int() != 0; break;
        case 70: cols = Int(); break;
        case 71: rows = Int(); break;
        case 1001:
            // ACAD is followed by the name of what it describes; the record may end there.
            if (m_xdata && m_lexer->GetString().Equal_ci("ACAD") && m_lexer->Read() != 0 &&
                m_lexer->GetString().Equal_ci("HATCH"))
                ReadHatchXData(hatch, c.handle);
            break;
        default: break;
        }
        if (Code() == 0)
            break;
    }
    Finish(c, 8, 0x71);
    const fnd::String mapped = MapBlockName(name);
    CBlock* block = m_semantor->GetBlock(mapped);
    if (!block)
        block = m_semantor->CreateBlockHurried(mapped, hatch.isHatch ? 1 : 0);
    CEnt* ent = nullptr;
    if (hatch.isHatch) {
        if (!block || !(block->GetFlags() & 1) || block->IsXRef())
            throw Parser::BadFileFormatParserError();
        m_semantor->RemoveBlockForHatchDescription(block);
        ent = m_factory->CreateEntHatch(c.layer, c.ltype, c.color, block, hatch.pattern, hatch.scale, hatch.angle,
                                        hatch.points, c.handle);
    } else {
        ent = m_factory->CreateEntInsert(c.layer, c.ltype, c.color, block, p, sx, sy, sz, rotate, Count16(rows),
                                         Count16(cols), colSpacing, rowSpacing, c.handle);
    }
    fnd::RefPtr<CEnt> held = fnd::RefPtr<CEnt>::Adopt(ent);
    Apply(c, ent);
    // Some writers leave out group 66 before the attributes: an ATTRIB that follows belongs
    // to the insert all the same.
    if (attribsFollow || Is0("ATTRIB")) {
        if (hatch.isHatch)
            throw Parser::BadFileFormatParserError();
        ReadAttribs(static_cast<CEntInsert*>(ent));
    }
    return held.release();
}

void CFileDXFIEntityReader::ReadAttribs(CEntInsert* insert)
{
    while (Is0("ATTRIB")) {
        Common c = BeginCommon();
        TEXT_3D t(fnd::String(), m_semantor->GetStyleStandard(), 2.5, 0.0, 1.0, 0.0, fnd::geom::PNT_3D{}, 0);
        TextGroups g;
        fnd::String tag;
        long flags = 0;
        while (const long code = Next(c)) {
            switch (code) {
            case 1: t.GetContext().SetString(Text()); c.mask |= 128; break;
            case 2: tag = Text(); c.mask |= 256; break;
            case 70: flags = Int(); c.mask |= 512; break;
            default: TextGroup(code, 74, t, g, c.mask); break;
            }
        }
        Finish(c, 9, 0x3F1);
        FinishText(t, g);
        fnd::geom::VECTOR_3D outExt;
        TEXT_3D outText;
        TransformTextToInsert(insert, c.extrusion, t, outExt, outText);
        auto attrib = fnd::RefPtr<CEntAttrib>::Adopt(m_factory->CreateEntAttrib(
            c.layer, c.ltype, c.color, outText, tag, static_cast<std::uint32_t>(flags & 15), c.handle));
        if (!(outExt == fnd::geom::VECTOR_3D{0.0, 0.0, 1.0}))
            attrib->SetExtrusion(outExt);
        if (c.thickness != 0.0)
            attrib->SetThickness(c.thickness);
        if (!c.paperSpace)
            insert->Add(attrib.get());
    }
    if (!Is0("SEQEND"))
        throw Parser::BadFileFormatParserError();
    SkipRecord();
}

}  // namespace lum::core
