// SPDX-License-Identifier: MIT
// The DXF writer's driver: header, tables, blocks and entities of one file.
#include "lum/core/DxfOSaver.h"

#include "EntLookahead.h"

#include "lum/core/AcadSystemVars.h"
#include "lum/core/Block.h"
#include "lum/core/BlockTable.h"
#include "lum/core/CoreExceptions.h"
#include "lum/core/Data.h"
#include "lum/core/DxfOBlockWriter.h"
#include "lum/core/Ent.h"
#include "lum/core/EntCollection.h"
#include "lum/core/File.h"
#include "lum/core/Font.h"
#include "lum/core/Functions.h"
#include "lum/core/HandleGestor.h"
#include "lum/core/Layer.h"
#include "lum/core/LayerTable.h"
#include "lum/core/Ltype.h"
#include "lum/core/Style.h"
#include "lum/core/Ucs.h"

#include <algorithm>

namespace lum::core {

namespace {

constexpr double kRadToDeg = 57.29577951308233;
// Decimals of the coordinate-system data.
constexpr int kUcsPrecision = 15;
// The font written for a style that has none.
constexpr const char* kDefaultFont = "txt";

}  // namespace

CFileDXFOSaver::CFileDXFOSaver(const CData* data, const CACADSystemVars* vars, const CEntCollection& ents,
                               IFile& file, unsigned flags)
    : m_data(data),
      m_vars(vars),
      m_ents(ents),
      m_file(file),
      m_writer(file),
      m_visitor(data, m_writer, (flags & kDxfSaveFlatten) != 0),
      m_visitor2000(data, m_writer, (flags & kDxfSaveFlatten) != 0,
                    data && GetMainLayerTable(data)->GetHandleGestor() &&
                        GetMainLayerTable(data)->GetHandleGestor()->IsHandleActive(),
                    m_nextHandle),
      m_conv(data, (flags & kDxfSaveR2000) ? CAcad14NameConverter::Rules::kR2000 : CAcad14NameConverter::Rules::kR14),
      m_flags(flags)
{
    m_visitor.SetACADNameConverter(m_conv);
    m_visitor2000.SetACADNameConverter(m_conv);
}

void CFileDXFOSaver::Save()
{
    m_file.Open();
    try {
        WriteAll();
    } catch (...) {
        m_file.Close();
        throw;
    }
    m_file.Close();
}

void CFileDXFOSaver::WriteAll()
{
    if (m_flags & kDxfSaveR2000)
        return WriteAll2000();
    if ((m_flags & kDxfSaveNoTables) == 0) {
        WriteHeaders();
        WriteTables();
    }
    WriteBlocks();
    WriteEntities(m_visitor);
    m_writer.Mark();
    m_writer.Write(0, "EOF");
    m_writer.Flush();
    m_stats.skipped = m_visitor.GetNoSkipped();
    m_stats.notCarried = m_visitor.GetNotCarried();
}

void CFileDXFOSaver::WriteHeaders(unsigned long handseed)
{
    // Without system variables the header carries the defaults of a new drawing.
    const CACADSystemVars defaults;
    const CACADSystemVars& v = m_vars ? *m_vars : defaults;
    CFileDXFOWriter& w = m_writer;
    auto var = [&](const char* name) {
        w.Mark();
        w.Write(9, name);
    };
    auto point3 = [&](const char* name, double x, double y, double z) {
        var(name);
        w.Write(10, x, kUcsPrecision);
        w.Write(20, y, kUcsPrecision);
        w.Write(30, z, kUcsPrecision);
    };
    w.Write(0, "SECTION");
    w.Write(2, "HEADER");
    var("$ACADVER");
    w.Write(1, handseed ? "AC1015" : "AC1009");
    // Text is written as CP1252 bytes.
    var("$DWGCODEPAGE");
    w.Write(3, "ANSI_1252");
    // With real handles: the next handle, above every handle the drawing has given.
    const IHandleGestor* gestor = m_data ? GetMainLayerTable(m_data)->GetHandleGestor() : nullptr;
    if (handseed) {
        // AC1015: every record has a handle, all below the seed given.
        var("$HANDSEED");
        w.WriteHex(5, handseed);
    } else if (gestor && gestor->IsHandleActive()) {
        var("$HANDLING");
        w.Write(70, 1L);
        var("$HANDSEED");
        w.WriteHex(5, std::max<unsigned long>(gestor->GetNextSeed(), 1));
    }
    var("$LIMMIN");
    w.Write(10, v.limMin.x);
    w.Write(20, v.limMin.y);
    var("$LIMMAX");
    w.Write(10, v.limMax.x);
    w.Write(20, v.limMax.y);
    var("$LTSCALE");
    w.Write(40, v.ltScale);
    var("$TEXTSTYLE");
    const fnd::String style = m_conv.GetName(v.style);
    w.Write(7, style.IsEmpty() ? "STANDARD" : style.c_str());
    var("$CLAYER");
    const fnd::String layer = m_conv.GetName(v.layer);
    w.Write(8, layer.IsEmpty() ? "0" : layer.c_str());
    var("$CELTYPE");
    const fnd::String ltype = m_conv.GetName(v.ltype);
    w.Write(6, ltype.IsEmpty() ? "continuous" : ltype.c_str());
    var("$ORTHOMODE");
    w.Write(70, v.orthoMode);
    var("$PLINEGEN");
    w.Write(70, v.plineGen);
    var("$PLINEWID");
    w.Write(40, v.plineWidth);
    var("$LUNITS");
    w.Write(70, v.lUnits);
    var("$LUPREC");
    w.Write(70, v.lPrec);
    var("$AUNITS");
    w.Write(70, static_cast<long>(v.aUnits));
    var("$ANGBASE");
    w.Write(50, v.angBase * kRadToDeg);
    var("$ANGDIR");
    w.Write(70, v.angDir);
    var("$ELEVATION");
    w.Write(40, v.elevation);
    var("$THICKNESS");
    w.Write(40, v.thickness);
    var("$UCSNAME");
    w.Write(2, v.ucsName.view());
    point3("$UCSORG", v.ucsOrg.x, v.ucsOrg.y, v.ucsOrg.z);
    point3("$UCSXDIR", v.ucsXDir.x, v.ucsXDir.y, v.ucsXDir.z);
    point3("$UCSYDIR", v.ucsYDir.x, v.ucsYDir.y, v.ucsYDir.z);
    w.Mark();
    w.Write(0, "ENDSEC");
}

void CFileDXFOSaver::TableHead(const char* name, unsigned long count)
{
    m_writer.Mark();
    m_writer.Write(0, "TABLE");
    m_writer.Write(2, name);
    m_writer.Write(70, static_cast<long>(count));
}

void CFileDXFOSaver::WriteTables()
{
    m_writer.Mark();
    m_writer.Write(0, "SECTION");
    m_writer.Write(2, "TABLES");
    WriteTableLtypes();
    WriteTableLayers();
    WriteTableStyles();
    WriteTableUcs();
    m_writer.Mark();
    m_writer.Write(0, "ENDSEC");
}

void CFileDXFOSaver::WriteTableLtypes()
{
    CData::CLtypeIterator it(m_data, true, false);
    TableHead("LTYPE", it.GetNoLtypes());
    while (const CLtype* lt = it.GetNext()) {
        m_writer.Mark();
        m_writer.Write(0, "LTYPE");
        m_writer.Write(2, m_conv.GetName(lt).c_str());
        m_writer.Write(70, 0L);
        m_writer.Write(3, lt->GetDesc().view());
        m_writer.Write(72, 65L);
        m_writer.Write(73, static_cast<long>(lt->GetNoDashes()));
        m_writer.Write(40, lt->GetPatternLen());
        for (unsigned i = 0; i < lt->GetNoDashes(); ++i) {
            const ILtypeComplexDash* d = lt->GetDash(i);
            // Text dashes are counted but have no AC1009 form.
            if (d && d->IsDoubleDash())
                m_writer.Write(49, d->GetValue());
        }
    }
    m_writer.Write(0, "ENDTAB");
}

void CFileDXFOSaver::WriteTableLayers()
{
    CData::CLayerIterator it(m_data, true);
    TableHead("LAYER", it.GetNoLayers());
    while (const CLayer* l = it.GetNext()) {
        m_writer.Mark();
        m_writer.Write(0, "LAYER");
        m_writer.Write(2, m_conv.GetName(l).c_str());
        m_writer.Write(70, static_cast<long>(l->GetFlags() & 5u));
        const long color = l->GetColor();
        m_writer.Write(62, l->IsOff() ? -color : color);
        const fnd::String lt = m_conv.GetName(l->GetLtype());
        m_writer.Write(6, lt.IsEmpty() ? "CONTINUOUS" : lt.c_str());
    }
    m_writer.Write(0, "ENDTAB");
}

void CFileDXFOSaver::WriteTableStyles()
{
    CData::CStyleIterator it(m_data, true);
    TableHead("STYLE", it.GetNoStyles());
    while (const CStyle* s = it.GetNext()) {
        // Shape files have no place in the file; they stay counted.
        if (s->IsShape())
            continue;
        m_writer.Mark();
        m_writer.Write(0, "STYLE");
        m_writer.Write(2, m_conv.GetName(s).c_str());
        m_writer.Write(70, static_cast<long>(s->GetFlags() & 5u));
        m_writer.Write(40, s->GetFixedHeight());
        m_writer.Write(41, s->GetWidthScale());
        m_writer.Write(50, s->GetOblique() * kRadToDeg);
        m_writer.Write(71, 0L);
        m_writer.Write(42, s->GetLastHeight());
        m_writer.Write(3, s->GetFont() ? s->GetFont()->GetName().c_str() : kDefaultFont);
    }
    m_writer.Write(0, "ENDTAB");
}

void CFileDXFOSaver::WriteTableUcs()
{
    CData::CUcsIterator it(m_data);
    TableHead("UCS", it.GetNoUcss());
    while (const CUcs* u = it.GetNext()) {
        const auto& rs = u->GetRefSys();
        m_writer.Mark();
        m_writer.Write(0, "UCS");
        m_writer.Write(2, m_conv.GetName(u).c_str());
        m_writer.Write(70, 0L);
        const fnd::geom::VECTOR_3D v[3] = {rs.GetOrigin() - fnd::geom::PNT_3D{}, rs.GetXAxis(), rs.GetYAxis()};
        for (long k = 0; k < 3; ++k) {
            m_writer.Write(10 + k, v[k].x, kUcsPrecision);
            m_writer.Write(20 + k, v[k].y, kUcsPrecision);
            m_writer.Write(30 + k, v[k].z, kUcsPrecision);
        }
    }
    m_writer.Write(0, "ENDTAB");
}

namespace {

// Counts the blocks the block writer writes.
class CCountingBlockWriter : public IBlockOperation {
public:
    CCountingBlockWriter(CFileDXFOBlockWriter& inner, unsigned long& count) : m_inner(inner), m_count(count) {}
    void Do(IBlock* block) override
    {
        m_inner.DoOperation(block);
        if (block && block->GetBlock())
            ++m_count;
    }

private:
    CFileDXFOBlockWriter& m_inner;
    unsigned long& m_count;
};

}  // namespace

void CFileDXFOSaver::WriteBlocks()
{
    m_writer.Mark();
    m_writer.Write(0, "SECTION");
    m_writer.Write(2, "BLOCKS");
    const CBlockTable* table = m_data && m_data->GetMainDrawing() ? m_data->GetMainDrawing()->GetBlockTable() : nullptr;
    if (table && table->GetBlockGraph().GetNoItems() != 0) {
        CFileDXFOBlockWriter writer(m_writer, m_visitor, m_conv);
        CCountingBlockWriter counting(writer, m_stats.blocks);
        try {
            table->GetBlockGraph().VisitUndep(counting);
        } catch (const CCyclicGraphException&) {
            // The section ends after the blocks written so far.
        }
    }
    m_writer.Mark();
    m_writer.Write(0, "ENDSEC");
}

void CFileDXFOSaver::WriteEntities(CFileDXFOVisitor& visitor)
{
    m_writer.Mark();
    m_writer.Write(0, "SECTION");
    m_writer.Write(2, "ENTITIES");
    const bool thawedOnly = (m_flags & kDxfSaveThawedOnly) != 0;
    dxf::ForEachEnt<dxf::kEntWrittenLines>(m_ents, [&](CEnt& e) {
        if (thawedOnly && e.GetLayer() && (e.GetLayer()->GetFlags() & 0x81u) != 0)
            return;
        if (visitor.WriteEnt(e))
            ++m_stats.entities;
    });
    m_writer.Mark();
    m_writer.Write(0, "ENDSEC");
}

void SaveDXF(const CData* data, const CACADSystemVars* vars, const CEntCollection& ents, IFile& file,
             unsigned int flags, CDxfWriteStats* stats)
{
    CFileDXFOSaver saver(data, vars, ents, file, flags);
    try {
        saver.Save();
    } catch (...) {
        if (stats)
            *stats = saver.GetStats();
        throw;
    }
    if (stats)
        *stats = saver.GetStats();
}

}  // namespace lum::core
