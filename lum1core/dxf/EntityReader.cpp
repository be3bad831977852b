// SPDX-License-Identifier: MIT
#include "EntityReader.h"

#include "DxfLimits.h"

#include "lum/core/Block.h"
#include "lum/core/BlockTable.h"
#include "lum/core/DxfParser.h"
#include "lum/core/DxfSemantor.h"
#include "lum/core/Ent.h"
#include "lum/core/Ent3DFace.h"
#include "lum/core/EntCurves.h"
#include "lum/core/EntFactory.h"
#include "lum/core/Functions.h"

#include <cmath>

namespace lum::core {

namespace {
using Parser = CFileDXFIParser;
using dxf::kDegToRad;
using dxf::kTwoPi;
}  // namespace

std::unique_ptr<CFileDXFIEntityReader> CFileDXFIEntityReader::Create(short version, CFileDXFILexer* lexer,
                                                                     IFileDXFISemantor* semantor,
                                                                     CEntFactory* factory)
{
    if (version <= CFileDXFIParser::kAC1012)
        return std::make_unique<CFileDXFIEntityReaderAC1009>(version, lexer, semantor, factory);
    return std::make_unique<CFileDXFIEntityReaderAC1014>(version, lexer, semantor, factory);
}

CFileDXFIEntityReader::CFileDXFIEntityReader(short version, CFileDXFILexer* lexer, IFileDXFISemantor* semantor,
                                             CEntFactory* factory, bool xdata)
    : m_version(version), m_lexer(lexer), m_semantor(semantor), m_factory(factory), m_xdata(xdata)
{
}

CFileDXFIEntityReader::~CFileDXFIEntityReader() = default;

bool CFileDXFIEntityReader::Is0(const char* value) const
{
    return Code() == 0 && m_lexer->GetString().Equal_ci(value);
}

double CFileDXFIEntityReader::Angle() const
{
    return Double() * kDegToRad;
}

void CFileDXFIEntityReader::SkipRecord()
{
    while (m_lexer->Read() != 0) {
    }
}

void CFileDXFIEntityReader::SkipPast(const char* value)
{
    while (!Is0(value))
        m_lexer->Read();
    SkipRecord();
}

void CFileDXFIEntityReader::CountSkipped(const SmartString& name)
{
    if (m_stats && ++m_stats->skipped[name.c_str()] == 1)
        m_stats->skippedLine[name.c_str()] = m_recordLine;
}

void CFileDXFIEntityReader::Repair(const char* kind) const
{
    if (m_stats)
        m_stats->NoteRepair(kind, m_recordLine);
}

std::uint32_t CFileDXFIEntityReader::ReadHandle()
{
    if (!m_recover) {
        const auto h = static_cast<std::uint32_t>(m_lexer->GetHex());
        m_semantor->NoteFileHandle(h);
        return h;
    }
    std::uint32_t h = 0;
    try {
        h = static_cast<std::uint32_t>(m_lexer->GetHex());
    } catch (const CFileDXFILexer::LexerErrorEmptyValue&) {
        Repair("empty_handle");
        return 0;
    } catch (const CFileDXFILexer::LexerErrorBadFormat&) {
        Repair("invalid_handle");
        return 0;
    }
    if (!m_semantor->IsFileHandleFree(h)) {
        Repair("duplicate_handle");
        return 0;
    }
    m_semantor->NoteFileHandle(h);
    return h;
}

fnd::String CFileDXFIEntityReader::NewAnonymousName()
{
    CBlockTable* table = m_semantor->GetBlockTable();
    for (;;) {
        fnd::String candidate = fnd::String("*U") + fnd::String::FromUnsigned(m_nextU++);
        if (!table || !table->Find(candidate))
            return candidate;
    }
}

CFileDXFIEntityReader::Common CFileDXFIEntityReader::BeginCommon() const
{
    Common c;
    c.ltype = m_semantor->GetLtypeByLayer();
    return c;
}

long CFileDXFIEntityReader::Next(Common& c)
{
    for (;;) {
        const long code = m_lexer->Read();
        if (code == 0)
            return 0;
        if (c.embedded)
            continue;
        switch (code) {
        case 5:
            if (m_semantor->ShouldRespectHandles())
                c.handle = ReadHandle();
            break;
        case 6: {
            const std::string_view v = m_lexer->GetView();
            if (v.empty())
                throw CFileDXFILexer::LexerErrorEmptyValue();
            if (!m_lastLtype || v != m_lastLtypeName) {
                CLtype* t = m_semantor->GetLtype(fnd::String(v));
                m_lastLtype = t ? t : m_semantor->GetLtypeByLayer();
                m_lastLtypeName.assign(v);
            }
            c.ltype = m_lastLtype;
            break;
        }
        case 8: {
            const std::string_view v = m_lexer->GetView();
            if (v.empty())
                throw CFileDXFILexer::LexerErrorEmptyValue();
            c.mask |= 1;
            if (const auto known = m_layerNames.find(v); known != m_layerNames.end()) {
                c.layer = known->second;
                break;
            }
            const fnd::String name(v);
            CLayer* layer = m_semantor->GetLayer(name);
            if (!layer) {
                CLtype* cont = m_semantor->GetLtype("continuous");
                fnd::String prefix, rest;
                if (ScomposeName(name, prefix, rest))
                    m_semantor->CreateLayerXRef(prefix, rest, cont, 7, 16);
                else
                    m_semantor->CreateLayer(name, cont, 7, 0);
                layer = m_semantor->GetLayer(name);
            }
            c.layer = layer;
            if (layer && m_layerNames.size() < kLayerNamesKept)
                m_layerNames.emplace(v, layer);
            break;
        }
        case 62: {
            long v = 0;
            if (!m_recover) {
                v = Int();
            } else {
                try {
                    v = Int();
                } catch (const CFileDXFILexer::LexerErrorBadFormat&) {
                    // "3 xyz" reads 3, as other readers take it; the entity is kept.
                    v = DxfSearchInt(m_lexer->GetView());
                    Repair("number_text");
                }
            }
            if (static_cast<std::uint16_t>(v) > 256 || v < 0)
                throw Parser::BadValueParserError();
            c.color = static_cast<std::uint16_t>(v);
            break;
        }
        case 39: c.thickness = Double(); break;
        case 210: c.extrusion.x = Double(); c.extrusionGiven = true; break;
        case 220: c.extrusion.y = Double(); c.extrusionGiven = true; break;
        case 230: c.extrusion.z = Double(); c.extrusionGiven = true; break;
        case 67: c.paperSpace = Int() == 1; break;
        case 101: c.embedded = true; break;
        default: return code;
        }
    }
}

void CFileDXFIEntityReader::Finish(Common& c, long kind, long required) const
{
    if (c.extrusionGiven) {
        const double len = c.extrusion.Length();
        if (std::isfinite(len) && len > 0.0)
            c.extrusion = c.extrusion * (1.0 / len);
        else
            c.extrusionGiven = false;
    }
    if (!c.layer) {
        if (!m_recover || !(c.layer = m_semantor->GetLayer("0")))
            throw Parser::BadFileFormatParserError();
        Repair("missing_layer");
        c.mask |= 1;
    }
    if ((c.mask & required) != required)
        throw Parser::ReqAttrNotSpecifiedParserError(kind, c.mask);
}

CEnt* CFileDXFIEntityReader::Apply(const Common& c, CEnt* ent) const
{
    if (c.extrusionGiven)
        ent->SetExtrusion(c.extrusion);
    if (c.thickness != 0.0)
        ent->SetThickness(c.thickness);
    return ent;
}

CEnt* CFileDXFIEntityReader::ReadAnEntity()
{
    const SmartString& kind = m_lexer->GetString();
    struct Entry {
        std::string_view name;
        CEnt* (CFileDXFIEntityReader::*read)(Common&);
        bool lowered = false;  // a kind the model lacks, drawn by the recovering reading
    };
    static constexpr Entry kKinds[] = {
        {"LINE", &CFileDXFIEntityReader::ReadLine},
        {"VERTEX", nullptr},
        {"POLYLINE", &CFileDXFIEntityReader::ReadPolyline},
        {"TEXT", &CFileDXFIEntityReader::ReadText},
        {"INSERT", &CFileDXFIEntityReader::ReadInsert},
        {"POINT", &CFileDXFIEntityReader::ReadPoint},
        {"CIRCLE", &CFileDXFIEntityReader::ReadCircle},
        {"ARC", &CFileDXFIEntityReader::ReadArc},
        {"3DFACE", &CFileDXFIEntityReader::Read3DFace},
        {"ATTDEF", &CFileDXFIEntityReader::ReadAttdef},
        {"LWPOLYLINE", &CFileDXFIEntityReader::ReadLwPolyline},
        {"ELLIPSE", &CFileDXFIEntityReader::ReadEllipse},
        {"HATCH", &CFileDXFIEntityReader::ReadHatch},
        {"MTEXT", &CFileDXFIEntityReader::ReadMText, true},
        {"SOLID", &CFileDXFIEntityReader::ReadSolid, true},
        {"TRACE", &CFileDXFIEntityReader::ReadSolid, true},
        {"SPLINE", &CFileDXFIEntityReader::ReadSpline, true},
        {"DIMENSION", &CFileDXFIEntityReader::ReadDimension, true},
        {"LEADER", &CFileDXFIEntityReader::ReadLeader, true},
    };
    const Entry* found = nullptr;
    // The kind as Equal_ci reads it (up to a zero byte), its length taken once.
    const std::string_view kindText = kind.c_str();
    for (const Entry& e : kKinds) {
        if (kindText.size() == e.name.size() && fnd::String::EqualsNoCase(kindText, e.name)) {
            found = &e;
            break;
        }
    }
    if (!found || !found->read || (found->lowered && !m_recover)) {
        m_recordLine = m_lexer->GetLine() - 1;
        CountSkipped(kind);
        SkipRecord();
        return nullptr;
    }
    const std::string name(found->name);
    m_recordLine = m_lexer->GetLine() - 1;
    CEnt* ent = nullptr;
    Common c = BeginCommon();
    if (!m_recover) {
        ent = (this->*found->read)(c);
    } else {
        // A record whose values make no entity is left out; reading goes on at the next
        // record.
        try {
            ent = (this->*found->read)(c);
        } catch (const Parser::ParserError&) {
            Repair("invalid_entity");
            if (Code() != 0)
                SkipRecord();
            return nullptr;
        } catch (const CFileDXFILexer::LexerErrorEmptyValue&) {
            Repair("invalid_entity");
            if (Code() != 0)
                SkipRecord();
            return nullptr;
        } catch (const CFileDXFILexer::LexerErrorBadLine&) {
            throw;
        } catch (const CFileDXFILexer::LexerErrorBadFormat&) {
            // A value that is not wholly a number.
            Repair("invalid_entity");
            if (Code() != 0)
                SkipRecord();
            return nullptr;
        }
    }
    if (!ent) {
        CountSkipped(SmartString(name.c_str()));
        return nullptr;
    }
    if (c.paperSpace) {
        ent->SubReference();
        m_pending.clear();
        CountSkipped(SmartString(name.c_str()));
        return nullptr;
    }
    if (found->lowered && m_stats)
        ++m_stats->lowered[name];
    return ent;
}

bool CFileDXFIEntityReader::Coord(long code, long k, fnd::geom::PNT_3D& p, long& mask, long xbit) const
{
    if (code == 10 + k) {
        p.x = Double();
        mask |= xbit;
    } else if (code == 20 + k) {
        p.y = Double();
        mask |= xbit << 1;
    } else if (code == 30 + k) {
        p.z = Double();
    } else {
        return false;
    }
    return true;
}

CEnt* CFileDXFIEntityReader::ReadPoint(Common& c)
{
    fnd::geom::PNT_3D p;
    while (const long code = Next(c))
        Coord(code, 0, p, c.mask, 16);
    Finish(c, 1, 0x31);
    return Apply(c, m_factory->CreateEntPnt(c.layer, c.ltype, c.color, p, c.handle));
}

CEnt* CFileDXFIEntityReader::ReadLine(Common& c)
{
    fnd::geom::LINE_3D g;
    while (const long code = Next(c))
        Coord(code, 0, g.start, c.mask, 16) || Coord(code, 1, g.end, c.mask, 64);
    Finish(c, 2, 0xF1);
    return Apply(c, m_factory->CreateEntLine(c.layer, c.ltype, c.color, g, c.handle));
}

CEnt* CFileDXFIEntityReader::ReadCircle(Common& c)
{
    fnd::geom::CIRCLE_3D g;
    while (const long code = Next(c)) {
        if (!Coord(code, 0, g.center, c.mask, 16) && code == 40) {
            g.radius = Double();
            c.mask |= 64;
        }
    }
    Finish(c, 3, 0x71);
    return Apply(c, m_factory->CreateEntCircle(c.layer, c.ltype, c.color, g, c.handle));
}

CEnt* CFileDXFIEntityReader::ReadArc(Common& c)
{
    fnd::geom::ARC_3D g;
    while (const long code = Next(c)) {
        if (Coord(code, 0, g.center, c.mask, 16))
            continue;
        switch (code) {
        case 40: g.radius = Double(); c.mask |= 64; break;
        case 50: g.start = Angle(); c.mask |= 128; break;
        case 51: g.end = Angle(); c.mask |= 256; break;
        default: break;
        }
    }
    Finish(c, 4, 0x1F1);
    return Apply(c, m_factory->CreateEntArc(c.layer, c.ltype, c.color, g, c.handle));
}

CEnt* CFileDXFIEntityReader::Read3DFace(Common& c)
{
    fnd::geom::PNT_3D p[4];
    long flags = 0;
    while (const long code = Next(c)) {
        bool corner = false;
        for (long k = 0; k < 4 && !corner; ++k)
            corner = Coord(code, k, p[k], c.mask, 16L << (2 * k));
        if (!corner && code == 70)
            flags = Int();
    }
    Finish(c, 11, 0xFF1);
    return Apply(c, m_factory->CreateEnt3DFace(c.layer, c.ltype, c.color, p, static_cast<std::uint32_t>(flags & 15),
                                               c.handle));
}

CEnt* CFileDXFIEntityReader::ReadEllipse(Common& c)
{
    fnd::geom::ARCELLIPSE_3D g;
    fnd::geom::PNT_3D major;
    while (const long code = Next(c)) {
        if (Coord(code, 0, g.center, c.mask, 16) || Coord(code, 1, major, c.mask, 64))
            continue;
        switch (code) {
        case 40:
            g.ratio = Double();
            c.mask |= 256;
            if (g.ratio == 0.0 || ((g.ratio > 1.0 || g.ratio < -1.0) && !m_recover))
                throw Parser::BadFileFormatParserError();
            break;
        case 41: g.start = Double(); c.mask |= 512; break;
        case 42: g.end = Double(); c.mask |= 1024; break;
        default: break;
        }
    }
    if (m_recover && (c.mask & 1536) != 1536) {
        // Without its parameters an ellipse is whole, as other readers take it.
        Repair("ellipse_params");
        if (!(c.mask & 512))
            g.start = 0.0;
        if (!(c.mask & 1024))
            g.end = kTwoPi;
        c.mask |= 1536;
    }
    Finish(c, 13, 0x7F1);
    g.major = major.AsVector();
    if (g.ratio > 1.0 || g.ratio < -1.0) {
        // The minor axis is the longer one: it becomes the major axis, and the parameters
        // turn back a quarter so that every parameter gives the same point.
        Repair("ellipse_ratio");
        g.major = c.extrusion.Cross(g.major) * g.ratio;
        g.ratio = 1.0 / g.ratio;
        auto turn = [](double t) {
            const double r = std::fmod(t - kTwoPi / 4.0, kTwoPi);
            return r < 0.0 ? r + kTwoPi : r;
        };
        if (std::fabs(g.end - g.start) >= kTwoPi - 1e-12) {
            g.start = 0.0;
            g.end = kTwoPi;
        } else {
            g.start = turn(g.start);
            g.end = turn(g.end);
        }
    }
    if (g.ratio < 0.0) {
        g.ratio = -g.ratio;
        const double s = g.start;
        g.start = kTwoPi - g.end;
        g.end = kTwoPi - s;
    }
    // Centre and major axis are world coordinates and the parameters are kept as they are.
    return Apply(c, m_factory->CreateEntEllipse(c.layer, c.ltype, c.color, g, c.handle));
}

fnd::String CFileDXFIEntityReader::MapBlockName(const fnd::String& name)
{
    if (name.IsEmpty() || name[0] != '*')
        return name;
    const auto it = m_anonymous.find(name);
    if (it != m_anonymous.end())
        return it->second;
    fnd::String result = name;
    CBlockTable* table = m_semantor->GetBlockTable();
    if (table && table->Find(name)) {
        for (;;) {
            fnd::String candidate = fnd::String("*U") + fnd::String::FromUnsigned(m_nextU++);
            if (!table->Find(candidate)) {
                result = candidate;
                break;
            }
        }
    }
    m_anonymous.emplace(name, result);
    return result;
}

fnd::String CFileDXFIEntityReader::NextPatternName()
{
    CBlockTable* table = m_semantor->GetBlockTable();
    for (;;) {
        fnd::String candidate = fnd::String("*PAT") + fnd::String::FromUnsigned(m_nextPat++);
        if ((!table || !table->Find(candidate)) && m_patternNames.insert(candidate.FoldCase().str()).second)
            return candidate;
    }
}

}  // namespace lum::core
