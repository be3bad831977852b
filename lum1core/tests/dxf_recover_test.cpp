// SPDX-License-Identifier: MIT
// The recovering reading: each kind of damage the strict reading refuses is mended (or the
// record left out), counted by kind with the line of the group code 0 of the first damaged
// record, and the rest of the drawing read as the strict reading reads a sound file.
#include "DxfBinary.h"
#include "DxfSupport.h"

#include "lum/core/Block.h"
#include "lum/core/EntCurves.h"
#include "lum/core/EntPolyline.h"
#include "lum/core/HandleGestor.h"
#include "lum/core/TextContext.h"
#include "lum/core/Text3D.h"
#include "lum/core/EntText.h"
#include "lum/core/Layer.h"

#include <cmath>
#include <map>
#include <set>

namespace lumtest {
namespace {

class ActiveHandles : public CDataFactory {
protected:
    IHandleGestor* DoCreateHandleGestor() const override { return CHandleGestorActive::Create(); }
};

class DxfRecover : public DxfTest {
protected:
    void UseHandles() { data = RefPtr<CData>::Adopt(ActiveHandles().CreateData("handles")); }
    unsigned NoEnts() const { return GetMainEntCollection(data.get()).GetNoEnts(); }
    CEnt* Ent(unsigned i) const { return GetMainEntCollection(data.get()).GetEnt(i); }
    // Reads the text again in a fresh drawing, recovering.
    DxfResult Recover(const std::string& dxf, bool handles = false)
    {
        data = RefPtr<CData>::Adopt(CDataFactory().CreateData("x"));
        if (handles)
            UseHandles();
        stats = CDxfReadStats();
        reading = DxfReading::kRecover;
        return Load(dxf);
    }
};

const std::string kLine = "0 LINE|8 A|10 0|20 0|11 1|21 1";

struct Case {
    const char* what;
    std::string dxf;
    bool handles;
    long strictCode;       // what the strict reading says (0: it loads)
    const char* repair;    // the repair counted
    long line;             // at this line
    unsigned entities;     // model-space entities the recovering reading keeps
};

TEST_F(DxfRecover, EachDamageIsMendedCountedAndLocated)
{
    const Case cases[] = {
        // Each record begins at line 5 and takes two lines a group.
        {"repeated handle", DxfTest::Entities("0 LINE|5 1A|8 A|10 0|20 0|11 1|21 1|0 LINE|5 1A|8 A|10 0|20 0|11 2|21 2"),
         true, 10, "duplicate_handle", 19, 2},
        {"empty handle", DxfTest::Entities(kLine + "|0 LINE|5 |8 A|10 0|20 0|11 1|21 1"), true, 6, "empty_handle",
         17, 2},
        {"handle not hexadecimal", DxfTest::Entities("0 LINE|5 XYZ|8 A|10 0|20 0|11 1|21 1"), true, 5,
         "invalid_handle", 5, 1},
        {"no layer", DxfTest::Entities(kLine + "|0 LINE|10 0|20 0|11 1|21 1"), false, 7, "missing_layer", 17, 2},
        {"ellipse ratio above 1",
         DxfTest::Entities("0 ELLIPSE|8 A|10 0|20 0|30 0|11 10|21 0|31 0|40 2|41 0|42 1.5707963267948966"), false,
         7, "ellipse_ratio", 5, 1},
        {"ellipse without its parameters",
         DxfTest::Entities("0 ELLIPSE|8 A|10 0|20 0|30 0|11 10|21 0|31 0|40 0.5|" + kLine), false, 11,
         "ellipse_params", 5, 2},
        {"circle without radius", DxfTest::Entities("0 CIRCLE|8 A|10 0|20 0|" + kLine), false, 11, "invalid_entity", 5,
         1},
        {"table without its head",
         DxfTest::Groups("0 SECTION|2 TABLES|0 TABLE|2 STYLE|70 0|0 ENDTAB|0 LAYER|2 NUOVO|70 0|62 3|6 CONTINUOUS|"
                         "0 ENDTAB|0 ENDSEC|0 SECTION|2 ENTITIES|0 LINE|8 NUOVO|10 0|20 0|11 1|21 1|0 ENDSEC|0 EOF"),
         false, 7, "table_head", 13, 1},
        {"block without a name",
         DxfTest::Groups("0 SECTION|2 BLOCKS|0 BLOCK|8 0|70 0|10 0|20 0|" + kLine +
                         "|0 ENDBLK|0 ENDSEC|0 SECTION|2 ENTITIES|" + kLine + "|0 ENDSEC|0 EOF"),
         false, 7, "unnamed_block", 5, 1},
        {"version from the future", DxfTest::Groups("0 SECTION|2 HEADER|9 $ACADVER|1 AC1099|0 ENDSEC|0 SECTION|"
                                                    "2 ENTITIES|" + kLine + "|0 ENDSEC|0 EOF"),
         false, 15, "unknown_version", 5, 1},
        {"version unreadable", DxfTest::Groups("0 SECTION|2 HEADER|9 $ACADVER|1 R14|0 ENDSEC|0 SECTION|"
                                               "2 ENTITIES|" + kLine + "|0 ENDSEC|0 EOF"),
         false, 9, "unknown_version", 5, 1},
        // The record the end cuts is left out.
        {"cut short", DxfTest::Groups("0 SECTION|2 ENTITIES|" + kLine + "|" + kLine), false, 4, "missing_eof", 28, 1},
        {"bytes after EOF", DxfTest::Entities(kLine) + "rifiuti\ndopo la fine\n", false, 0, "after_eof", 21, 1},
    };
    for (const Case& c : cases) {
        data = RefPtr<CData>::Adopt(CDataFactory().CreateData("x"));
        if (c.handles)
            UseHandles();
        reading = DxfReading::kStrict;
        stats = CDxfReadStats();
        EXPECT_EQ(Load(c.dxf).code, c.strictCode) << c.what;
        EXPECT_TRUE(stats.repairs.empty()) << c.what;
        const DxfResult r = Recover(c.dxf, c.handles);
        EXPECT_EQ(r.code, 0) << c.what << ": " << r;
        ASSERT_EQ(stats.repairs.size(), 1u) << c.what;
        EXPECT_EQ(stats.repairs.begin()->first, c.repair) << c.what;
        EXPECT_EQ(stats.repairs.begin()->second.count, 1u) << c.what;
        EXPECT_EQ(stats.repairs.begin()->second.line, c.line) << c.what;
        EXPECT_EQ(NoEnts(), c.entities) << c.what;
        // The binary twin, with codes of one byte and of two: the strict reading refuses it
        // as binary, the recovering one mends it as the ASCII text, at the same line.
        for (const bool twoByteCodes : {false, true}) {
            const std::string twin = BinaryTwin(c.dxf, twoByteCodes);
            const std::string what = std::string(c.what) + (twoByteCodes ? ", binary, 2-byte codes" : ", binary");
            data = RefPtr<CData>::Adopt(CDataFactory().CreateData("x"));
            reading = DxfReading::kStrict;
            stats = CDxfReadStats();
            EXPECT_EQ(Load(twin).code, 7) << what;
            const DxfResult rb = Recover(twin, c.handles);
            EXPECT_EQ(rb.code, 0) << what << ": " << rb;
            EXPECT_TRUE(stats.binary) << what;
            ASSERT_EQ(stats.repairs.size(), 1u) << what;
            EXPECT_EQ(stats.repairs.begin()->first, c.repair) << what;
            EXPECT_EQ(stats.repairs.begin()->second.count, 1u) << what;
            EXPECT_EQ(stats.repairs.begin()->second.line, c.line) << what;
            EXPECT_EQ(NoEnts(), c.entities) << what;
        }
    }
}

// Drawings other readers (GDAL, ezdxf) open: the strict reading refuses each naming the table
// record or block and the value at fault; the recovering one mends it, counted at its line.
struct PeerCase {
    const char* what;
    std::string dxf;
    long strictCode;
    const char* detail;  // part of what the strict refusal names
    const char* repair;
    long line;
    unsigned entities;
};

TEST_F(DxfRecover, WhatOtherReadersOpenIsMendedAndTheStrictRefusalNamesIt)
{
    const std::string layers = "0 SECTION|2 TABLES|0 TABLE|2 LTYPE|70 1|0 LTYPE|2 DASHED|70 0|3 tratto|72 65|73 2|"
                               "40 1|49 0.5|49 -0.5|0 ENDTAB|0 TABLE|2 LAYER|70 1|0 LAYER|2 MURI|70 0|";
    const std::string onMuri = "|0 ENDTAB|0 ENDSEC|0 SECTION|2 ENTITIES|0 LINE|8 MURI|10 0|20 0|11 1|21 1|0 ENDSEC|0 EOF";
    const PeerCase cases[] = {
        // The layer record's group 0 is the 19th group.
        {"layer without a linetype, no CONTINUOUS in LTYPE", Groups(layers + "62 3" + onMuri), 12,
         "piano \"MURI\" senza tipo di linea", "layer_linetype", 37, 1},
        {"layer of a linetype LTYPE lacks", Groups(layers + "62 3|6 DASHDOT" + onMuri), 12,
         "piano \"MURI\": tipo di linea \"DASHDOT\" non definito", "layer_linetype", 37, 1},
        {"layer of colour 0", Groups(layers + "62 0|6 DASHED" + onMuri), 9, "piano \"MURI\": colore 0",
         "layer_color", 37, 1},
        {"layer of colour 300", Groups(layers + "62 300|6 DASHED" + onMuri), 9, "piano \"MURI\": colore 300",
         "layer_color", 37, 1},
        // B (its BLOCK at line 41) inserts A, which inserts B.
        {"two blocks that insert each other",
         Groups("0 SECTION|2 BLOCKS|0 BLOCK|8 0|2 A|70 0|10 0|20 0|0 INSERT|8 0|2 B|10 1|20 1|" + kLine +
                "|0 ENDBLK|0 BLOCK|8 0|2 B|70 0|10 0|20 0|0 INSERT|8 0|2 A|10 2|20 2|" + kLine +
                "|0 ENDBLK|0 ENDSEC|0 SECTION|2 ENTITIES|0 INSERT|8 0|2 A|10 5|20 5|0 ENDSEC|0 EOF"),
         7, "il blocco \"B\" inserisce \"A\", che inserisce \"B\"", "block_cycle", 41, 1},
        {"a block that inserts itself",
         Groups("0 SECTION|2 BLOCKS|0 BLOCK|8 0|2 A|70 0|10 0|20 0|0 INSERT|8 0|2 A|10 1|20 1|" + kLine +
                "|0 ENDBLK|0 ENDSEC|0 SECTION|2 ENTITIES|0 INSERT|8 0|2 A|10 5|20 5|0 ENDSEC|0 EOF"),
         7, "il blocco \"A\" inserisce se stesso", "block_cycle", 5, 1},
        {"2 ENTITIES without its 0 SECTION",
         Groups("0 SECTION|2 HEADER|9 $ACADVER|1 AC1009|0 ENDSEC|2 ENTITIES|" + kLine + "|0 ENDSEC|0 EOF"), 7,
         "atteso \"0 SECTION\", trovato \"2 ENTITIES\"", "section_marker", 11, 1},
        {"a nameless 0 SECTION before EOF", Groups("0 SECTION|2 ENTITIES|" + kLine + "|0 ENDSEC|0 SECTION|0 EOF"), 7,
         "sezione senza nome", "section_marker", 19, 1},
        {"a 0 SECTION whose name is not a group 2",
         Groups("0 SECTION|8 ENTITIES|0 SECTION|2 ENTITIES|" + kLine + "|0 ENDSEC|0 EOF"), 7, "sezione senza nome",
         "section_marker", 1, 1},
    };
    for (const PeerCase& c : cases) {
        for (const bool binary : {false, true}) {
            const std::string dxf = binary ? BinaryTwin(c.dxf, true) : c.dxf;
            const std::string what = std::string(c.what) + (binary ? ", binary" : "");
            if (!binary) {
                data = RefPtr<CData>::Adopt(CDataFactory().CreateData("x"));
                reading = DxfReading::kStrict;
                stats = CDxfReadStats();
                const DxfResult r = Load(dxf);
                EXPECT_EQ(r.code, c.strictCode) << what;
                EXPECT_NE(r.detail.find(c.detail), std::string::npos) << what << ": " << r.detail;
            }
            const DxfResult r = Recover(dxf);
            EXPECT_EQ(r.code, 0) << what << ": " << r << " " << r.detail;
            ASSERT_EQ(stats.repairs.size(), 1u) << what;
            EXPECT_EQ(stats.repairs.begin()->first, c.repair) << what;
            EXPECT_EQ(stats.repairs.begin()->second.count, 1u) << what;
            EXPECT_EQ(stats.repairs.begin()->second.line, c.line) << what;
            EXPECT_EQ(NoEnts(), c.entities) << what;
        }
    }
}

TEST_F(DxfRecover, AMendedLayerTakesContinuousAndColourSeven)
{
    const std::string dxf = Groups("0 SECTION|2 TABLES|0 TABLE|2 LAYER|70 2|0 LAYER|2 MURI|70 0|62 0|"
                                   "0 LAYER|2 SPENTO|70 0|62 -300|6 CONTINUOUS|0 ENDTAB|0 ENDSEC|0 EOF");
    ASSERT_EQ(Recover(dxf).code, 0);
    const CLayer* muri = FindLayer(data.get(), "MURI");
    ASSERT_NE(muri, nullptr);
    EXPECT_EQ(muri->GetColor(), 7);
    EXPECT_TRUE(muri->GetLtype()->GetName().EqualsNoCase("CONTINUOUS"));
    // Off (a negative colour) stays off; the colour past 255 becomes 7.
    const CLayer* spento = FindLayer(data.get(), "SPENTO");
    ASSERT_NE(spento, nullptr);
    EXPECT_EQ(spento->GetColor(), 7);
    EXPECT_EQ(stats.repairs["layer_color"].count, 2u);
    EXPECT_EQ(stats.repairs["layer_linetype"].count, 1u);
}

TEST_F(DxfRecover, TheCycleIsBrokenAtTheInsertThatClosesIt)
{
    // A inserts B and draws a line; B inserts A and draws a line: B keeps its line alone,
    // A both (as GDAL draws the insert of A: the second level stops at A).
    ASSERT_EQ(Recover(Groups("0 SECTION|2 BLOCKS|0 BLOCK|8 0|2 A|70 0|10 0|20 0|0 INSERT|8 0|2 B|10 1|20 1|" +
                             kLine + "|0 ENDBLK|0 BLOCK|8 0|2 B|70 0|10 0|20 0|0 INSERT|8 0|2 A|10 2|20 2|" +
                             kLine + "|0 ENDBLK|0 ENDSEC|0 EOF"))
                  .code,
              0);
    const CBlock* a = FindBlock(data.get(), "A");
    const CBlock* b = FindBlock(data.get(), "B");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->GetCollection().GetNoEnts(), 2u);
    ASSERT_EQ(b->GetCollection().GetNoEnts(), 1u);
    EXPECT_EQ(b->GetCollection().GetEnt(0)->GetType(), 2);
}

TEST_F(DxfRecover, AColourWithTrailingBytesReadsItsNumberAndKeepsTheEntity)
{
    // As ezdxf's recovering reading takes "3 xyz": 3. Before, the MTEXT and the LINE were
    // dropped whole as invalid entities.
    ASSERT_EQ(Recover(Entities("0 MTEXT|8 A|62 3 xyz|10 0|20 0|40 1|1 uno|0 LINE|8 A|62 5abc|10 0|20 0|11 1|21 1"))
                  .code,
              0);
    ASSERT_EQ(NoEnts(), 2u);
    EXPECT_EQ(Ent(0)->GetType(), 6);
    EXPECT_EQ(Ent(0)->GetColor(), 3);
    EXPECT_EQ(Ent(1)->GetColor(), 5);
    ASSERT_EQ(stats.repairs.size(), 1u);
    EXPECT_EQ(stats.repairs["number_text"].count, 2u);
    EXPECT_EQ(stats.repairs["number_text"].line, 5);
    // The strict reading refuses the line's colour.
    data = RefPtr<CData>::Adopt(CDataFactory().CreateData("s"));
    reading = DxfReading::kStrict;
    EXPECT_EQ(Load(Entities("0 LINE|8 A|62 5abc|10 0|20 0|11 1|21 1")).code, 5);
}

TEST_F(DxfRecover, ADimensionWithoutItsBlockIsDrawnFromItsDefinitionPoints)
{
    // Worked by hand: the rotated one (type 0, 50 = 0) through 10 = (0, 5) from 13 = (0, 0) and
    // 14 = (10, 0) measures 10; the aligned one (type 1) from (0, 0) to (3, -4) through (3, 4)
    // measures 5, its dimension line from (3.84, 2.88) to (6.84, -1.12); the radius (type 4)
    // from the centre (1, 1) to (4, 5) is 5.
    const struct {
        const char* groups;
        std::vector<fnd::geom::PNT_3D> line;
        const char* text;
    } cases[] = {
        {"70 0|10 0|20 5|13 0|23 0|14 10|24 0|50 0|11 5|21 6",
         {{0, 0, 0}, {0, 5, 0}, {10, 5, 0}, {10, 0, 0}}, "10"},
        {"70 1|1 L=<>|10 3|20 4|13 0|23 0|14 3|24 -4|11 0|21 0",
         {{0, 0, 0}, {3.84, 2.88, 0}, {6.84, -1.12, 0}, {3, -4, 0}}, "L=5"},
        {"70 4|10 1|20 1|15 4|25 5|11 2|21 2", {{1, 1, 0}, {4, 5, 0}}, "5"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(Recover(Entities(std::string("0 DIMENSION|8 Q|2 *D1|") + c.groups)).code, 0) << c.groups;
        // Before: an insert of an empty placeholder block that no file defines.
        ASSERT_EQ(NoEnts(), 2u) << c.groups;
        const auto* p = dynamic_cast<CEntPolyline3D*>(Ent(0));
        ASSERT_NE(p, nullptr) << c.groups;
        ASSERT_EQ(p->GetNoCtrlPnts(), c.line.size()) << c.groups;
        for (unsigned i = 0; i < c.line.size(); ++i) {
            EXPECT_NEAR(p->GetCtrlPnt(i)->GetPnt().x, c.line[i].x, 1e-12) << c.groups << " " << i;
            EXPECT_NEAR(p->GetCtrlPnt(i)->GetPnt().y, c.line[i].y, 1e-12) << c.groups << " " << i;
        }
        const auto* t = dynamic_cast<CEntText*>(Ent(1));
        ASSERT_NE(t, nullptr) << c.groups;
        EXPECT_EQ(t->GetText().GetContext().GetString().str(), c.text) << c.groups;
        EXPECT_EQ(stats.repairs["dimension_block"].count, 1u) << c.groups;
        EXPECT_EQ(stats.repairs["dimension_block"].line, 5) << c.groups;
        EXPECT_EQ(FindBlock(data.get(), "*D1"), nullptr) << c.groups;
    }
    // With its block the dimension is an insert of it, and nothing is mended.
    ASSERT_EQ(Recover(Groups("0 SECTION|2 BLOCKS|0 BLOCK|8 0|2 *D1|70 1|10 0|20 0|" + kLine +
                             "|0 ENDBLK|0 ENDSEC|0 SECTION|2 ENTITIES|0 DIMENSION|8 Q|2 *D1|70 0|10 0|20 5|"
                             "0 ENDSEC|0 EOF"))
                  .code,
              0);
    ASSERT_EQ(NoEnts(), 1u);
    EXPECT_EQ(Ent(0)->GetType(), 8);
    EXPECT_TRUE(stats.repairs.empty());
}

TEST_F(DxfRecover, AnEllipseWithoutItsParametersIsWholeFromWhereItStarts)
{
    // No 41 and 42: the whole ellipse; only 41: from there to the end of the turn.
    ASSERT_EQ(Recover(Entities("0 ELLIPSE|8 A|10 1|20 2|30 0|11 10|21 0|31 0|40 0.5|"
                               "0 ELLIPSE|8 A|10 1|20 2|30 0|11 10|21 0|31 0|40 0.5|41 1.25"))
                  .code,
              0);
    ASSERT_EQ(NoEnts(), 2u);
    const double expected[2][2] = {{0.0, 2.0 * M_PI}, {1.25, 2.0 * M_PI}};
    for (unsigned i = 0; i < 2; ++i) {
        const auto* e = dynamic_cast<CEntEllipse*>(Ent(i));
        ASSERT_NE(e, nullptr);
        EXPECT_DOUBLE_EQ(e->GetEllipse().start, expected[i][0]);
        EXPECT_DOUBLE_EQ(e->GetEllipse().end, expected[i][1]);
        EXPECT_DOUBLE_EQ(e->GetEllipse().ratio, 0.5);
    }
    EXPECT_EQ(stats.repairs.at("ellipse_params").count, 2u);
    EXPECT_EQ(stats.repairs.at("ellipse_params").line, 5);
}

TEST_F(DxfRecover, RepeatedAndEmptyHandlesGetNewOnesAndNothingIsDropped)
{
    // The later records name the handles the first repairs could have taken.
    const std::string dxf = Entities(
        "0 LINE|5 10|8 0|10 0|20 0|11 1|21 1|0 LINE|5 10|8 0|10 0|20 0|11 2|21 2|0 LINE|5 |8 0|10 0|20 0|11 3|21 3|"
        "0 LINE|5 11|8 0|10 0|20 0|11 4|21 4|0 LINE|5 12|8 0|10 0|20 0|11 5|21 5");
    ASSERT_EQ(Recover(dxf, true).code, 0);
    ASSERT_EQ(NoEnts(), 5u);
    std::set<std::uint32_t> handles;
    for (unsigned i = 0; i < 5; ++i) {
        EXPECT_NE(Ent(i)->GetHandle(), 0u);
        handles.insert(Ent(i)->GetHandle());
        // The order of the file is kept.
        EXPECT_EQ(static_cast<CEntLine*>(Ent(i))->GetLine().end.x, i + 1.0);
    }
    EXPECT_EQ(handles.size(), 5u);
    EXPECT_EQ(Ent(0)->GetHandle(), 0x10u);
    EXPECT_EQ(stats.repairs["duplicate_handle"].count + stats.repairs["empty_handle"].count, 2u);
}

TEST_F(DxfRecover, AnLwPolylineVertexWithoutWidthsTakesTheConstantWidth)
{
    // The first vertex has widths of its own, the others none: the strict reading lets them
    // inherit (1, 2); the recovering one, as other readers, gives them the constant width.
    const std::string dxf = Entities("0 LWPOLYLINE|8 A|90 3|70 0|43 0.25|10 0|20 0|40 1|41 2|42 0.5|10 5|20 0|10 5|20 5");
    for (const bool recover : {false, true}) {
        if (recover)
            ASSERT_EQ(Recover(dxf).code, 0);
        else
            ASSERT_EQ(Load(dxf).code, 0);
        ASSERT_EQ(NoEnts(), 1u);
        const auto* p = static_cast<CEntPolyline3D*>(Ent(0));
        ASSERT_EQ(p->GetNoCtrlPnts(), 3u);
        EXPECT_EQ(p->GetCtrlPnt(0)->GetWidthStart(), 1.0);
        EXPECT_EQ(p->GetCtrlPnt(0)->GetWidthEnd(), 2.0);
        EXPECT_EQ(p->GetCtrlPnt(0)->GetBulge(), 0.5);
        for (unsigned i = 1; i < 3; ++i) {
            EXPECT_EQ(p->GetCtrlPnt(i)->GetWidthStart(), recover ? 0.25 : 1.0) << i;
            EXPECT_EQ(p->GetCtrlPnt(i)->GetWidthEnd(), recover ? 0.25 : 2.0) << i;
        }
        data = RefPtr<CData>::Adopt(CDataFactory().CreateData("y"));
    }
}

TEST_F(DxfRecover, AnEllipseWithItsAxesSwappedDrawsTheSamePoints)
{
    // Centre (1, 2), the stored axis (0, 10) with ratio 1.6: the longer axis runs along x.
    ASSERT_EQ(Recover(Entities("0 ELLIPSE|8 A|10 1|20 2|30 0|11 0|21 10|31 0|40 1.6|41 0.3|42 2.5")).code, 0);
    ASSERT_EQ(NoEnts(), 1u);
    const auto& g = static_cast<CEntEllipse*>(Ent(0))->GetEllipse();
    EXPECT_LE(g.ratio, 1.0);
    EXPECT_NEAR(g.major.Length(), 16.0, 1e-12);
    // The point at each parameter of the file's arc, against the stored ellipse.
    auto stored = [](double t) { return std::pair{1.0 - 16.0 * std::sin(t), 2.0 + 10.0 * std::cos(t)}; };
    auto read = [&](double t) {
        const fnd::geom::VECTOR_3D minor = fnd::geom::VECTOR_3D{0, 0, 1}.Cross(g.major) * g.ratio;
        return std::pair{g.center.x + g.major.x * std::cos(t) + minor.x * std::sin(t),
                         g.center.y + g.major.y * std::cos(t) + minor.y * std::sin(t)};
    };
    for (const auto& [a, b] : {std::pair{0.3, g.start}, std::pair{2.5, g.end}}) {
        EXPECT_NEAR(stored(a).first, read(b).first, 1e-9);
        EXPECT_NEAR(stored(a).second, read(b).second, 1e-9);
    }
}

TEST_F(DxfRecover, AnUnknownVersionIsReadAsTheNearestKnownOne)
{
    // The layer name "Tsch\u00FCss" in UTF-8: a release before AC1021 holds CP1252 bytes (the
    // two bytes stay two characters), one from AC1021 on UTF-8 (one character, CP1252 0xFC).
    const struct {
        const char* version;
        const char* layer;
    } cases[] = {
        {"AC1016", "Tsch\xC3\xBCss"},  // AC1015
        {"AC1017", "Tsch\xC3\xBCss"},  // AC1018
        {"AC1020", "Tsch\xFCss"},       // AC1021
        {"AC1029", "Tsch\xFCss"},       // AC1027
        {"AC1099", "Tsch\xFCss"},       // AC1032, the last
        {"R14", "Tsch\xC3\xBCss"},     // does not read: AC1009
    };
    for (const auto& c : cases) {
        ASSERT_EQ(Recover(Groups(std::string("0 SECTION|2 HEADER|9 $ACADVER|1 ") + c.version +
                                 "|0 ENDSEC|0 SECTION|2 ENTITIES|0 LINE|8 Tsch\xC3\xBCss|10 0|20 0|11 1|21 1|"
                                 "0 ENDSEC|0 EOF"))
                      .code,
                  0)
            << c.version;
        ASSERT_EQ(NoEnts(), 1u) << c.version;
        EXPECT_EQ(Ent(0)->GetLayer()->GetName().str(), c.layer) << c.version;
        EXPECT_EQ(stats.repairs["unknown_version"].count, 1u) << c.version;
    }
}

TEST_F(DxfRecover, PaperSpaceIsSkippedNotLowered)
{
    // An MTEXT of two lines, a SOLID and a LINE in paper space, then a LINE in model space.
    ASSERT_EQ(Recover(Entities("0 MTEXT|8 A|67 1|10 0|20 0|40 1|1 uno\\Pdue|"
                               "0 SOLID|8 A|67 1|10 0|20 0|11 1|21 0|12 0|22 1|13 1|23 1|"
                               "0 LINE|8 A|67 1|10 0|20 0|11 1|21 1|" + kLine))
                  .code,
              0);
    EXPECT_EQ(NoEnts(), 1u);
    EXPECT_TRUE(stats.lowered.empty());
    EXPECT_TRUE(stats.repairs.empty());
    EXPECT_EQ(stats.skipped, (std::map<std::string, unsigned long>{{"LINE", 1}, {"MTEXT", 1}, {"SOLID", 1}}));
}

TEST_F(DxfRecover, AnImportIsMendedAsALoad)
{
    // A LINE without a layer, after a sound one: the strict import refuses it and leaves the
    // drawing empty; the recovering one puts it on "0" and counts it at its line.
    const std::string dxf = Entities(kLine + "|0 LINE|10 0|20 0|11 1|21 1");
    EXPECT_EQ(Import(dxf).code, 7);
    EXPECT_EQ(NoEnts(), 0u);
    reading = DxfReading::kRecover;
    stats = CDxfReadStats();
    ASSERT_EQ(Import(dxf).code, 0);
    ASSERT_EQ(NoEnts(), 2u);
    EXPECT_EQ(Ent(1)->GetLayer()->GetName().str(), "0");
    ASSERT_EQ(stats.repairs.size(), 1u);
    EXPECT_EQ(stats.repairs["missing_layer"].count, 1u);
    EXPECT_EQ(stats.repairs["missing_layer"].line, 17);
}

TEST_F(DxfRecover, ABlockWithoutANameIsNamedAndItsInsertsStillFindTheirs)
{
    ASSERT_EQ(Recover(Groups("0 SECTION|2 BLOCKS|0 BLOCK|8 0|70 0|10 0|20 0|" + kLine +
                             "|0 ENDBLK|0 BLOCK|8 0|2 *U1|70 1|10 0|20 0|" + kLine +
                             "|0 ENDBLK|0 ENDSEC|0 SECTION|2 ENTITIES|0 INSERT|8 A|2 *U1|10 0|20 0|0 ENDSEC|0 EOF"))
                  .code,
              0);
    // The nameless block is "*U<n>" and the file's own *U1 stays apart from it.
    unsigned anonymous = 0;
    CData::CBlockIterator it(data.get(), false);
    while (CBlock* b = it.GetNext())
        anonymous += b->GetName().view().starts_with("*U");
    EXPECT_EQ(anonymous, 2u);
    EXPECT_EQ(stats.repairs["unnamed_block"].count, 1u);
}

}  // namespace
}  // namespace lumtest
