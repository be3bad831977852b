// SPDX-License-Identifier: MIT
// The AC1015 (R2000) file of the DXF writer: header, classes, tables with their block
// records, blocks, entities and the objects R2000 readers require.
#include "lum/core/DxfOSaver.h"

#include "EntLookahead.h"

#include "lum/core/Block.h"
#include "lum/core/BlockTable.h"
#include "lum/core/CoreExceptions.h"
#include "lum/core/Data.h"
#include "lum/core/Ent.h"
#include "lum/core/EntCollection.h"
#include "lum/core/EntHatch.h"
#include "lum/core/EntInsert.h"
#include "lum/core/EntPolyline.h"
#include "lum/core/Font.h"
#include "lum/core/Functions.h"
#include "lum/core/HandleGestor.h"
#include "lum/core/Layer.h"
#include "lum/core/LayerTable.h"
#include "lum/core/Ltype.h"
#include "lum/core/Style.h"
#include "lum/core/Ucs.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

namespace lum::core {

namespace {

constexpr double kRadToDeg = 57.29577951308233;
constexpr int kUcsPrecision = 15;
constexpr const char* kDefaultFont = "txt";
// Records of fixed number besides the table items: nine tables, the application id, the
// dimension style, two layouts with their block records, blocks and block ends, the root,
// group and layout dictionaries; with room to spare.
constexpr unsigned long kFixedRecords = 64;

// Collects the blocks in the order the block graph gives them (each after those it inserts).
class CBlockList : public IBlockOperation {
public:
    void Do(IBlock* block) override
    {
        if (block && block->GetBlock())
            blocks.push_back(block->GetBlock());
    }
    std::vector<CBlock*> blocks;
};

// Handles an entity of the given type may take: its own, vertices, attributes and sequence
// ends.
unsigned long HandlesOf(const CEnt& e, std::uint16_t type)
{
    unsigned long n = 2;
    if (type == 5) {
        const auto& p = static_cast<const CEntPolyline3D&>(e);
        n += p.GetNoCtrlPnts() + p.GetNoVisibleVertex();
    } else if (type == 12) {
        const auto& p = static_cast<const CEntPolyline2D&>(e);
        n += p.GetNoCtrlPnts() + p.GetNoVisibleVertex();
    } else if (const CEntInsert* i = e.GetEntInsert()) {
        n += i->GetNoAttribs();
    }
    return n;
}

}  // namespace

void CFileDXFOSaver::WriteAll2000()
{
    CFileDXFOWriter& w = m_writer;
    const IHandleGestor* gestor = m_data ? GetMainLayerTable(m_data)->GetHandleGestor() : nullptr;
    const bool keep = gestor && gestor->IsHandleActive();
    m_nextHandle = keep ? std::max<unsigned long>(gestor->GetNextSeed(), 1) : 1;

    // The blocks to write: every block but those that hold a hatch's generated lines (the
    // HATCH entity carries its pattern).
    CBlockList list;
    const CBlockTable* table = m_data && m_data->GetMainDrawing() ? m_data->GetMainDrawing()->GetBlockTable() : nullptr;
    if (table && table->GetBlockGraph().GetNoItems() != 0) {
        try {
            table->GetBlockGraph().VisitUndep(list);
        } catch (const CCyclicGraphException&) {
            // The blocks gathered so far.
        }
    }
    std::unordered_set<const CBlock*> hatchBlocks;
    unsigned long entityHandles = 0;
    auto scan = [&](const CEntCollection& c) {
        dxf::ForEachEnt(c, [&](CEnt& e) {
            const std::uint16_t type = e.GetType();
            entityHandles += HandlesOf(e, type);
            if (type == 10)
                if (const CBlock* b = static_cast<CEntHatch&>(e).GetBlock())
                    hatchBlocks.insert(b);
        });
    };
    scan(m_ents);
    for (const CBlock* b : list.blocks)
        scan(b->GetCollection());
    std::vector<CBlock*> blocks;
    for (CBlock* b : list.blocks)
        if (!hatchBlocks.count(b))
            blocks.push_back(b);

    CData::CLtypeIterator ltypes(m_data, true, true);
    CData::CLayerIterator layers(m_data, true);
    CData::CStyleIterator styles(m_data, true);
    CData::CUcsIterator ucss(m_data);
    const unsigned long items = ltypes.GetNoLtypes() + layers.GetNoLayers() + styles.GetNoStyles() +
                                ucss.GetNoUcss() + 3 * blocks.size();
    const unsigned long seed = m_nextHandle + kFixedRecords + items + entityHandles;
    auto next = [&] { return m_nextHandle++; };
    const unsigned long root = next(), groups = next(), layouts = next();
    const unsigned long modelLayout = next(), paperLayout = next();
    const unsigned long modelRecord = next(), paperRecord = next();

    WriteHeaders(seed);
    w.Mark();
    w.Write(0, "SECTION");
    w.Write(2, "CLASSES");
    w.Write(0, "ENDSEC");

    // Tables: each with its handle, its entries owned by it.
    w.Write(0, "SECTION");
    w.Write(2, "TABLES");
    unsigned long owner = 0;
    auto head = [&](const char* name, unsigned long count, const char* more = nullptr) {
        w.Mark();
        owner = next();
        w.Write(0, "TABLE");
        w.Write(2, name);
        w.WriteHex(5, owner);
        w.WriteHex(330, 0);
        w.Write(100, "AcDbSymbolTable");
        w.Write(70, static_cast<long>(count));
        if (more)
            w.Write(100, more);
    };
    auto entry = [&](const char* kind, const char* subclass, const char* name, long flags, long handleCode = 5,
                     unsigned long handle = 0) {
        w.Mark();
        w.Write(0, kind);
        w.WriteHex(handleCode, handle ? handle : next());
        w.WriteHex(330, owner);
        w.Write(100, "AcDbSymbolTableRecord");
        w.Write(100, subclass);
        w.Write(2, name);
        w.Write(70, flags);
    };
    auto end = [&] { w.Write(0, "ENDTAB"); };

    head("VPORT", 0);
    end();
    head("LTYPE", ltypes.GetNoLtypes());
    while (const CLtype* lt = ltypes.GetNext()) {
        entry("LTYPE", "AcDbLinetypeTableRecord", m_conv.GetName(lt).c_str(), 0);
        w.Write(3, lt->GetDesc().view());
        w.Write(72, 65L);
        std::vector<double> dashes;
        for (unsigned i = 0; i < lt->GetNoDashes(); ++i) {
            const ILtypeComplexDash* d = lt->GetDash(i);
            // Text dashes have no form in the table.
            if (d && d->IsDoubleDash())
                dashes.push_back(d->GetValue());
        }
        w.Write(73, static_cast<long>(dashes.size()));
        w.Write(40, lt->GetPatternLen());
        for (const double d : dashes) {
            w.Write(49, d);
            w.Write(74, 0L);
        }
    }
    end();
    head("LAYER", layers.GetNoLayers());
    while (const CLayer* l = layers.GetNext()) {
        entry("LAYER", "AcDbLayerTableRecord", m_conv.GetName(l).c_str(), static_cast<long>(l->GetFlags() & 5u));
        const long color = l->GetColor();
        w.Write(62, l->IsOff() ? -color : color);
        const fnd::String lt = m_conv.GetName(l->GetLtype());
        w.Write(6, lt.IsEmpty() ? "CONTINUOUS" : lt.c_str());
    }
    end();
    std::vector<const CStyle*> texts;
    while (const CStyle* s = styles.GetNext())
        if (!s->IsShape())
            texts.push_back(s);
    head("STYLE", texts.size());
    for (const CStyle* s : texts) {
        entry("STYLE", "AcDbTextStyleTableRecord", m_conv.GetName(s).c_str(), static_cast<long>(s->GetFlags() & 5u));
        w.Write(40, s->GetFixedHeight());
        w.Write(41, s->GetWidthScale());
        w.Write(50, s->GetOblique() * kRadToDeg);
        w.Write(71, 0L);
        w.Write(42, s->GetLastHeight());
        w.Write(3, s->GetFont() ? s->GetFont()->GetName().c_str() : kDefaultFont);
        w.Write(4, "");
    }
    end();
    head("VIEW", 0);
    end();
    head("UCS", ucss.GetNoUcss());
    while (const CUcs* u = ucss.GetNext()) {
        entry("UCS", "AcDbUCSTableRecord", m_conv.GetName(u).c_str(), 0);
        const auto& rs = u->GetRefSys();
        const fnd::geom::VECTOR_3D v[3] = {rs.GetOrigin() - fnd::geom::PNT_3D{}, rs.GetXAxis(), rs.GetYAxis()};
        for (long k = 0; k < 3; ++k) {
            w.Write(10 + k, v[k].x, kUcsPrecision);
            w.Write(20 + k, v[k].y, kUcsPrecision);
            w.Write(30 + k, v[k].z, kUcsPrecision);
        }
    }
    end();
    head("APPID", 1);
    entry("APPID", "AcDbRegAppTableRecord", "ACAD", 0);
    end();
    head("DIMSTYLE", 1, "AcDbDimStyleTable");
    entry("DIMSTYLE", "AcDbDimStyleTableRecord", "Standard", 0, 105);
    end();
    // Block records: the two spaces, then each block with the handles of its record, its
    // BLOCK and its ENDBLK.
    struct Record {
        const CBlock* block;
        fnd::String name;
        unsigned long record, begin, end;
    };
    std::vector<Record> records;
    records.reserve(blocks.size());
    for (const CBlock* b : blocks)
        records.push_back({b, m_conv.GetName(b), next(), next(), next()});
    head("BLOCK_RECORD", records.size() + 2);
    entry("BLOCK_RECORD", "AcDbBlockTableRecord", "*Model_Space", 0, 5, modelRecord);
    w.WriteHex(340, modelLayout);
    entry("BLOCK_RECORD", "AcDbBlockTableRecord", "*Paper_Space", 0, 5, paperRecord);
    w.WriteHex(340, paperLayout);
    for (const Record& r : records)
        entry("BLOCK_RECORD", "AcDbBlockTableRecord", r.name.c_str(), 0, 5, r.record);
    end();
    w.Mark();
    w.Write(0, "ENDSEC");

    // Blocks.
    w.Write(0, "SECTION");
    w.Write(2, "BLOCKS");
    // BLOCK and ENDBLK: handle, owner, AcDbEntity on layer 0 (in paper space for its block).
    auto part = [&](const char* kind, unsigned long handle, unsigned long record, bool paper, const char* subclass) {
        w.Mark();
        w.Write(0, kind);
        w.WriteHex(5, handle);
        w.WriteHex(330, record);
        w.Write(100, "AcDbEntity");
        if (paper)
            w.Write(67, 1L);
        w.Write(8, "0");
        w.Write(100, subclass);
    };
    auto block = [&](const char* name, long flags, unsigned long record, unsigned long begin, unsigned long end,
                     bool paper, const std::function<void()>& body) {
        part("BLOCK", begin, record, paper, "AcDbBlockBegin");
        w.Write(2, name);
        w.Write(70, flags);
        // Entities are kept relative to the base point, so the base point written is the origin.
        w.Write(10, 0.0);
        w.Write(20, 0.0);
        w.Write(30, 0.0);
        w.Write(3, name);
        w.Write(1, "");
        if (body)
            body();
        part("ENDBLK", end, record, paper, "AcDbBlockEnd");
    };
    for (const bool paper : {false, true}) {
        const unsigned long begin = next(), end = next();
        block(paper ? "*Paper_Space" : "*Model_Space", 0, paper ? paperRecord : modelRecord, begin, end, paper,
              nullptr);
    }
    for (const Record& r : records) {
        block(r.name.c_str(), static_cast<long>(r.block->GetFlags() & 3u), r.record, r.begin, r.end, false, [&] {
            m_visitor2000.SetOwner(r.record);
            CEntIterator it = r.block->GetCollection().GetIterator();
            while (CEnt* e = it.GetNext())
                m_visitor2000.WriteEnt(*e);
        });
        ++m_stats.blocks;
    }
    w.Mark();
    w.Write(0, "ENDSEC");

    // Entities, owned by the model space.
    m_visitor2000.SetOwner(modelRecord);
    WriteEntities(m_visitor2000);

    // Objects: the root dictionary, the group and layout dictionaries, the two layouts.
    w.Write(0, "SECTION");
    w.Write(2, "OBJECTS");
    auto dictionary = [&](unsigned long handle, unsigned long parent,
                          std::initializer_list<std::pair<const char*, unsigned long>> entries) {
        w.Write(0, "DICTIONARY");
        w.WriteHex(5, handle);
        w.WriteHex(330, parent);
        w.Write(100, "AcDbDictionary");
        w.Write(281, 1L);
        for (const auto& [name, h] : entries) {
            w.Write(3, name);
            w.WriteHex(350, h);
        }
    };
    dictionary(root, 0, {{"ACAD_GROUP", groups}, {"ACAD_LAYOUT", layouts}});
    dictionary(groups, root, {});
    dictionary(layouts, root, {{"Layout1", paperLayout}, {"Model", modelLayout}});
    auto layout = [&](unsigned long handle, const char* name, long order, unsigned long record) {
        w.Write(0, "LAYOUT");
        w.WriteHex(5, handle);
        w.WriteHex(330, layouts);
        w.Write(100, "AcDbPlotSettings");
        w.Write(1, "");
        w.Write(4, "");
        w.Write(6, "");
        for (const long code : {40L, 41L, 42L, 43L, 44L, 45L, 46L, 47L, 48L, 49L, 140L, 141L})
            w.Write(code, 0.0);
        w.Write(142, 1.0);
        w.Write(143, 1.0);
        w.Write(70, order == 0 ? 1024L : 0L);
        w.Write(72, 1L);
        w.Write(73, 0L);
        w.Write(74, 5L);
        w.Write(7, "");
        w.Write(75, 16L);
        w.Write(147, 1.0);
        w.Write(148, 0.0);
        w.Write(149, 0.0);
        w.Write(100, "AcDbLayout");
        w.Write(1, name);
        w.Write(70, 1L);
        w.Write(71, order);
        static constexpr struct {
            long code;
            double value;
        } kLimits[] = {{10, 0}, {20, 0}, {11, 420}, {21, 297}, {12, 0}, {22, 0}, {32, 0},
                       {14, 0}, {24, 0}, {34, 0}, {15, 0}, {25, 0}, {35, 0}, {146, 0},
                       {13, 0}, {23, 0}, {33, 0}, {16, 1}, {26, 0}, {36, 0}, {17, 0},
                       {27, 1}, {37, 0}};
        for (const auto& g : kLimits)
            w.Write(g.code, g.value);
        w.Write(76, 0L);
        w.WriteHex(330, record);
    };
    layout(modelLayout, "Model", 0, modelRecord);
    layout(paperLayout, "Layout1", 1, paperRecord);
    w.Write(0, "ENDSEC");
    w.Mark();
    w.Write(0, "EOF");
    w.Flush();
    m_stats.skipped = m_visitor2000.GetNoSkipped();
    m_stats.notCarried = m_visitor2000.GetNotCarried();
}

}  // namespace lum::core
