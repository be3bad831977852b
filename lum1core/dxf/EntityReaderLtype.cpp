// SPDX-License-Identifier: MIT
// LTYPE table records: plain dash lists up to AC1012, complex dashes (text and shape
// elements) from AC1014.
#include "EntityReader.h"

#include "lum/core/DxfParser.h"
#include "lum/core/DxfSemantor.h"
#include "lum/core/Functions.h"
#include "lum/core/LtypeComplexDashSeq.h"
#include "lum/core/Text3D.h"

namespace lum::core {

namespace {
using Parser = CFileDXFIParser;

struct LtypeRecord {
    fnd::String name, desc;
    long flags = 0;
    long count = 0;
    CLtypeComplexDashSeq dashes;
};

void CreateLtype(IFileDXFISemantor* semantor, LtypeRecord& r)
{
    if (r.name.EqualsNoCase("continuous") || r.name.EqualsNoCase("byblock") || r.name.EqualsNoCase("bylayer"))
        return;
    if (r.flags & 16) {
        fnd::String prefix, rest;
        if (!ScomposeName(r.name, prefix, rest))
            throw Parser::BadFileFormatParserError();
        semantor->CreateLtypeXRef(prefix, rest, r.desc, r.dashes, 0);
        return;
    }
    if (r.name.IsEmpty())
        throw Parser::BadFileFormatParserError();
    semantor->CreateLtype(r.name, r.desc, r.dashes, 0);
}

// The groups both readers take alike; false for any other.
bool CommonLtypeGroup(const CFileDXFILexer& lx, LtypeRecord& r)
{
    switch (lx.GetGroupValue()) {
    case 2: r.name = fnd::String(lx.GetView()); return true;
    case 3: r.desc = fnd::String(lx.GetView()); return true;
    case 70: r.flags = lx.GetInt(); return true;
    case 72:
        if (lx.GetInt() != 65)
            throw Parser::BadFileFormatParserError();
        return true;
    default: return false;
    }
}
}  // namespace

void CFileDXFIEntityReaderAC1009::ReadLtype()
{
    LtypeRecord r;
    bool dashSeen = false;
    long dashes = 0;
    while (m_lexer->Read() != 0) {
        if (CommonLtypeGroup(*m_lexer, r))
            continue;
        switch (Code()) {
        case 73:
            if (dashSeen)
                throw Parser::BadFileFormatParserError();
            r.count = Int();
            break;
        case 49:
            dashSeen = true;
            if (++dashes > r.count)
                throw Parser::BadFileFormatParserError();
            r.dashes.AddDashDouble(Double());
            break;
        default: break;
        }
    }
    CreateLtype(m_semantor, r);
}

void CFileDXFIEntityReaderAC1014::ReadLtype()
{
    LtypeRecord r;
    long elements = 0;
    auto expect = [&](long code) {
        if (m_lexer->Read() != code)
            throw Parser::BadFileFormatParserError();
    };
    while (m_lexer->Read() != 0) {
        if (CommonLtypeGroup(*m_lexer, r))
            continue;
        switch (Code()) {
        case 73: r.count = Int(); break;
        case 49: r.dashes.AddDashDouble(Double()); break;
        case 74: {
            if (++elements > r.count)
                throw Parser::BadFileFormatParserError();
            // Bit 2 text, bit 4 shape; bit 1 (absolute rotation) and bit 8 change nothing
            // the model keeps.
            const long type = Int() & 6;
            if (type == 0)
                break;
            if (type != 2 && type != 4)
                throw Parser::BadFileFormatParserError();
            expect(75);
            expect(340);
            expect(46);
            const double scale = Double();
            expect(50);
            const double rotation = Double();
            expect(44);
            const double dx = Double();
            expect(45);
            const double dy = Double();
            if (type == 2) {
                expect(9);
                r.dashes.AddDashText(TEXT_3D(Text(), m_semantor->GetStyleStandard(), scale, 0.0, 1.0, rotation,
                                             fnd::geom::PNT_3D{dx, dy, 0.0}, 0));
            }
            break;
        }
        default: break;
        }
    }
    CreateLtype(m_semantor, r);
}

}  // namespace lum::core
