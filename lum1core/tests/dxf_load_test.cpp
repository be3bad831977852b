// SPDX-License-Identifier: MIT
// Loading and importing DXF text: header, tables and blocks (load against import), the
// entity readers' rules, and what a failed read leaves behind.
#include "DxfSupport.h"

#include "lum/core/Block.h"
#include "lum/core/BlockTable.h"
#include "lum/core/DxfDataSemantor.h"
#include "lum/core/DxfOSaver.h"
#include "lum/core/Ent3DFace.h"
#include "lum/core/EntCurves.h"
#include "lum/core/EntInsert.h"
#include "lum/core/EntPolyline.h"
#include "lum/core/EntText.h"
#include "lum/core/HandleGestor.h"
#include "lum/core/Layer.h"
#include "lum/core/Style.h"
#include "lum/core/Text3D.h"

#include <cmath>

namespace lumtest {
namespace {

// Degrees to radians. Angles read from degree groups are compared exactly against multiples of
// this value.
constexpr double kDeg = 0.01745329251994;
// Ellipse parameters are compared exactly against this value minus the file's parameters.
constexpr double kTwoPi = 6.283185307179586;

// Groups are written as "code value" with '|' between them. This table defines layer A with colour
// 1.
const char* kLayerA = "0 TABLE|2 LAYER|0 LAYER|2 A|70 0|62 1|6 CONTINUOUS|0 ENDTAB";
// Redefines layer 0 with colour 3, so a test can tell whether the file's version or the drawing's
// own was kept.
const char* kLayer0Green = "0 TABLE|2 LAYER|0 LAYER|2 0|70 0|62 3|6 CONTINUOUS|0 ENDTAB";

// Wraps table groups in a TABLES section.
std::string Tables(const std::string& groups)
{
    return "0 SECTION|2 TABLES|" + groups + "|0 ENDSEC";
}

class DxfLoad : public DxfTest {
protected:
    // Both helpers read the drawing's main entity collection, which is what a load fills.
    CEnt* Ent(unsigned i) const { return GetMainEntCollection(data.get()).GetEnt(i); }
    unsigned NoEnts() const { return GetMainEntCollection(data.get()).GetNoEnts(); }
    template <class T>
    T* Only()
    {
        EXPECT_EQ(NoEnts(), 1u);
        // dynamic_cast gives null when the one entity is of another kind, so a caller's null check
        // covers both a wrong count and a wrong kind.
        return NoEnts() ? dynamic_cast<T*>(Ent(0)) : nullptr;
    }
};

TEST_F(DxfLoad, EmptyFilesAndUnknownSections)
{
    // Code 0 means the load succeeded; a file holding only EOF loads with no entities.
    EXPECT_EQ(Load(Groups("0 EOF")).code, 0);
    EXPECT_EQ(NoEnts(), 0u);
    // The OBJECTS section and its dictionary are passed over, and the point in ENTITIES is still
    // read.
    EXPECT_EQ(Load(Groups("0 SECTION|2 OBJECTS|0 DICTIONARY|5 C|0 ENDSEC|0 SECTION|2 ENTITIES|0 POINT|8 0|10 1|20 2|"
                          "0 ENDSEC|0 EOF"))
                  .code,
              0);
    EXPECT_EQ(NoEnts(), 1u);
    // A section that is not closed: the file is cut short.
    EXPECT_EQ(Load(Groups("0 SECTION|2 ENTITIES|0 POINT|8 0|10 1|20 2")).code, 4);
}

TEST_F(DxfLoad, HeaderVariables)
{
    // The HEADER comes before the TABLES that define layer A, which $CLAYER names.
    const DxfResult r = Load(Groups("0 SECTION|2 HEADER|9 $ACADVER|1 AC1009|9 $LUNITS|70 4|9 $LUPREC|70 9|"
                                    "9 $AUNITS|70 2|9 $ANGBASE|50 90|9 $LIMMAX|10 420|20 297|9 $CECOLOR|62 5|"
                                    "9 $UCSORG|10 1|20 2|30 3|9 $ORTHOMODE|70 1|9 $EXTMIN|10 1|20 2|30 3|"
                                    "9 $CLAYER|8 A|0 ENDSEC|" +
                                    Tables(kLayerA) + "|0 EOF"));
    ASSERT_EQ(r.code, 0) << r;
    EXPECT_EQ(stats.version.str(), "AC1009");
    // The file's 4 and 9 are not kept as they stand: lUnits reads 2 and lPrec 4.
    EXPECT_EQ(vars.lUnits, 2);
    EXPECT_EQ(vars.lPrec, 4);
    EXPECT_EQ(vars.aUnits, 2);
    // $ANGBASE 90 is in degrees and is stored in radians.
    EXPECT_EQ(vars.angBase, 90 * kDeg);
    EXPECT_EQ(vars.limMax.x, 420.0);
    EXPECT_EQ(vars.limMax.y, 297.0);
    EXPECT_EQ(vars.color, 5);
    EXPECT_EQ(vars.ucsOrg.z, 3.0);
    EXPECT_TRUE(vars.orthoMode);
    ASSERT_NE(vars.layer, nullptr);
    // The current layer resolves to the layer A defined in the tables read after the header.
    EXPECT_EQ(vars.layer->GetName().str(), "A");
    // $AUNITS 1 is not taken.
    CACADSystemVars fresh;
    // Resets the variables before the next load, so the next check sees only what that file sets.
    vars = fresh;
    EXPECT_EQ(Load(Groups("0 SECTION|2 HEADER|9 $AUNITS|70 1|0 ENDSEC|0 EOF")).code, 0);
    // With $AUNITS 1, aUnits reads 0 afterwards.
    EXPECT_EQ(vars.aUnits, 0);
}

TEST_F(DxfLoad, VersionsReadAndRefused)
{
    struct Case {
        const char* version;
        long code;
    } cases[] = {{"AC1006", 0}, {"AC1009", 0}, {"AC1012", 0}, {"AC1014", 0}, {"AC1015", 0}, {"AC1018", 0},
                 {"AC1021", 0}, {"AC1024", 0}, {"AC1027", 0}, {"AC1032", 0}, {"AC1016", 15}, {"AC1019", 15},
                 {"AC12", 9},   {"ACXX09", 9}};
    for (const Case& c : cases) {
        // Each version gets a fresh drawing, so the entity count checks only that version's
        // polyline.
        auto fresh = RefPtr<CData>::Adopt(CDataFactory().CreateData("v"));
        data = fresh;
        EXPECT_EQ(Load(Groups(std::string("0 SECTION|2 HEADER|9 $ACADVER|1 ") + c.version +
                              "|0 ENDSEC|0 SECTION|2 ENTITIES|0 LWPOLYLINE|8 0|10 0|20 0|10 1|20 1|0 ENDSEC|0 EOF"))
                      .code,
                  c.code)
            << c.version;
        // For each accepted version, the LWPOLYLINE after the header is loaded too.
        if (c.code == 0) {
            EXPECT_EQ(NoEnts(), 1u) << c.version;
        }
    }
}

TEST_F(DxfLoad, LayersLinetypesAndStyles)
{
    // The layer "OFF" has a negative colour, which marks the layer as off while keeping colour 5.
    const DxfResult r = Load(Groups(Tables("0 TABLE|2 LTYPE|0 LTYPE|2 DASHED|3 __ __|72 65|73 2|40 1|49 0.5|49 -0.5|"
                                           "0 ENDTAB|"
                                           "0 TABLE|2 LAYER|0 LAYER|2 OFF|62 -5|6 DASHED|70 0|"
                                           "0 LAYER|2 0|62 3|6 CONTINUOUS|70 0|0 ENDTAB|"
                                           "0 TABLE|2 STYLE|0 STYLE|2 standard|3 txt|40 0|41 0.8|50 10|70 0|"
                                           "0 STYLE|2 NARROW|3 txt|41 0.5|70 0|0 ENDTAB") +
                                    "|0 EOF"));
    ASSERT_EQ(r.code, 0) << r;
    CLayer* off = FindLayer(data.get(), "OFF");
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(off->GetColor(), 5);
    EXPECT_TRUE(off->IsOff());
    EXPECT_EQ(off->GetLtype()->GetName().str(), "DASHED");
    EXPECT_EQ(off->GetLtype()->GetNoDashes(), 2u);
    // A load, unlike an import, takes layer 0's colour 3 from the file.
    EXPECT_EQ(GetLayer0(data.get())->GetColor(), 3);
    // The style named in lower case, "standard", sets the drawing's standard style.
    EXPECT_EQ(GetStyleStandard(data.get())->GetWidthScale(), 0.8);
    EXPECT_EQ(GetStyleStandard(data.get())->GetOblique(), 10 * kDeg);
    ASSERT_NE(FindStyle(data.get(), "NARROW"), nullptr);
    // A width factor of 0.005 is refused with code 9.
    EXPECT_EQ(Load(Groups(Tables("0 TABLE|2 STYLE|0 STYLE|2 W|3 txt|41 0.005|0 ENDTAB") + "|0 EOF")).code, 9);
}

TEST_F(DxfLoad, ImportKeepsWhatTheDrawingDefines)
{
    // Layer A exists with colour 4 before the file defines A with colour 1.
    AddNewLayer(data.get(), "A", GetLtypeContinuous(data.get()), 4, 0, 0);
    const std::string file = Groups(Tables(std::string(kLayer0Green) + "|" +
                                           "0 TABLE|2 LAYER|0 LAYER|2 A|62 1|6 CONTINUOUS|0 ENDTAB") +
                                    "|0 EOF");
    // An import keeps layer 0 at its colour 7 and A at 4, ignoring the file's definitions of both.
    ASSERT_EQ(Import(file).code, 0);
    EXPECT_EQ(GetLayer0(data.get())->GetColor(), 7);
    EXPECT_EQ(FindLayer(data.get(), "A")->GetColor(), 4);
    // The same file loaded into the same drawing: layer 0 now takes the file's colour 3.
    ASSERT_EQ(Load(file).code, 0);
    EXPECT_EQ(GetLayer0(data.get())->GetColor(), 3);
    EXPECT_EQ(FindLayer(data.get(), "A")->GetColor(), 4);  // created only when absent
}

TEST_F(DxfLoad, ImportKeepsExistingBlocksAndAddsNewOnes)
{
    CEntVectorCollection none;
    // An empty block B already in the drawing.
    CBlock* mine = AddNewBlock(data.get(), "B", fnd::geom::PNT_3D{}, none, 0, 0);
    const std::string file = Groups("0 SECTION|2 BLOCKS|"
                                    "0 BLOCK|8 0|2 B|70 0|10 0|20 0|0 POINT|8 0|10 1|20 1|0 ENDBLK|8 0|"
                                    "0 BLOCK|8 0|2 NEW|70 0|10 0|20 0|0 POINT|8 0|10 1|20 1|0 ENDBLK|8 0|"
                                    "0 ENDSEC|0 EOF");
    ASSERT_EQ(Import(file).code, 0);
    // The drawing's own B is the one kept, the same object, and the file's point is not added to
    // it.
    EXPECT_EQ(FindBlock(data.get(), "B"), mine);
    EXPECT_EQ(mine->GetNoEnts(), 0u);
    ASSERT_NE(FindBlock(data.get(), "NEW"), nullptr);
    // A block the drawing lacks is created along with its one point.
    EXPECT_EQ(FindBlock(data.get(), "NEW")->GetNoEnts(), 1u);
}

TEST_F(DxfLoad, BlocksInAnyOrderAndAnonymousNames)
{
    // X inserts Y, defined later; an empty *U3 without flag 1 and the model space are not
    // made, an empty *U4 with flag 1 is.
    const DxfResult r = Load(Groups("0 SECTION|2 BLOCKS|"
                                    "0 BLOCK|8 0|2 X|70 0|10 0|20 0|0 INSERT|8 0|2 Y|10 0|20 0|0 ENDBLK|8 0|"
                                    "0 BLOCK|8 0|2 Y|70 0|10 0|20 0|0 LINE|8 0|10 0|20 0|11 1|21 1|0 ENDBLK|8 0|"
                                    "0 BLOCK|8 0|2 *Model_Space0|70 0|10 0|20 0|0 POINT|8 0|10 0|20 0|0 ENDBLK|8 0|"
                                    "0 BLOCK|8 0|2 *U3|70 0|10 0|20 0|0 ENDBLK|8 0|"
                                    "0 BLOCK|8 0|2 *U4|70 1|10 0|20 0|0 ENDBLK|8 0|"
                                    "0 ENDSEC|0 EOF"));
    ASSERT_EQ(r.code, 0) << r;
    CBlock* x = FindBlock(data.get(), "X");
    CBlock* y = FindBlock(data.get(), "Y");
    ASSERT_TRUE(x && y);
    EXPECT_EQ(y->GetNoEnts(), 1u);
    // X's insert counts as a reference to Y, even though Y is defined after X.
    EXPECT_EQ(GetMainBlockTable(data.get())->GetBlockGraph().GetInDegree(y), 1u);
    EXPECT_EQ(FindBlock(data.get(), "*Model_Space0"), nullptr);
    EXPECT_EQ(FindBlock(data.get(), "*U3"), nullptr);
    EXPECT_NE(FindBlock(data.get(), "*U4"), nullptr);
}

TEST_F(DxfLoad, BlocksThatReachThemselvesAreRefused)
{
    // A inserts B, B inserts A: the second definition would close the cycle.
    const DxfResult r = Load(Groups("0 SECTION|2 BLOCKS|"
                                    "0 BLOCK|8 0|2 A|70 0|10 0|20 0|0 INSERT|8 0|2 B|10 0|20 0|0 ENDBLK|8 0|"
                                    "0 BLOCK|8 0|2 B|70 0|10 0|20 0|0 INSERT|8 0|2 A|10 0|20 0|0 ENDBLK|8 0|"
                                    "0 ENDSEC|0 EOF"));
    // Code 7 is the refusal for a block that reaches itself.
    EXPECT_EQ(r.code, 7);
    EXPECT_EQ(r.line, 58);  // where B's definition ends
    // A block inserted but never defined stays an empty placeholder.
    data = RefPtr<CData>::Adopt(CDataFactory().CreateData("p"));
    ASSERT_EQ(Load(Entities("0 INSERT|8 0|2 NEVER|10 0|20 0")).code, 0);
    ASSERT_NE(FindBlock(data.get(), "NEVER"), nullptr);
    EXPECT_EQ(FindBlock(data.get(), "NEVER")->GetNoEnts(), 0u);
}

TEST_F(DxfLoad, AnonymousBlocksThatCollideAreRenamed)
{
    CEntVectorCollection none;
    // An anonymous *D5 with flag 1 is already in the drawing.
    AddNewBlock(data.get(), "*D5", fnd::geom::PNT_3D{}, none, 1, 0);
    const DxfResult r = Import(Groups("0 SECTION|2 BLOCKS|0 BLOCK|8 0|2 *D5|70 1|10 0|20 0|0 POINT|8 0|10 1|20 1|"
                                      "0 ENDBLK|8 0|0 ENDSEC|0 SECTION|2 ENTITIES|0 INSERT|8 0|2 *D5|10 0|20 0|"
                                      "0 ENDSEC|0 EOF"));
    ASSERT_EQ(r.code, 0) << r;
    auto* insert = Only<CEntInsert>();
    ASSERT_NE(insert, nullptr);
    // The imported *D5 takes a new anonymous name, *U1, and the insert follows it.
    EXPECT_EQ(insert->GetBlock()->GetName().str(), "*U1");
    ASSERT_NE(FindBlock(data.get(), "*U1"), nullptr);
    EXPECT_EQ(FindBlock(data.get(), "*U1")->GetNoEnts(), 1u);
}

TEST_F(DxfLoad, CommonGroupsOfEntities)
{
    const DxfResult r = Load(Entities("0 LINE|8 NEWLAYER|6 NOSUCH|62 256|10 0|20 0|11 1|21 1|"
                                      "0 CIRCLE|8 0|10 0|20 0|40 2|39 3|210 0|220 0|230 -2|"
                                      "0 CIRCLE|8 0|10 0|20 0|40 2|210 0|220 0|230 0|"
                                      "0 POINT|8 0|67 1|10 0|20 0|"
                                      "0 POINT|8 0|10 5|20 6|101 Embedded Object|10 7|20 8|"
                                      "0 MTEXT|8 0|10 0|20 0|1 x"));
    ASSERT_EQ(r.code, 0) << r;
    // Four of the six records are kept: the paper-space POINT and the MTEXT are left out.
    ASSERT_EQ(NoEnts(), 4u);
    CLayer* created = FindLayer(data.get(), "NEWLAYER");
    ASSERT_NE(created, nullptr);
    // A layer named by an entity but absent from the tables is made with colour 7 and a continuous
    // linetype.
    EXPECT_EQ(created->GetColor(), 7);
    EXPECT_TRUE(created->GetLtype()->IsContinuous());
    // An unknown linetype falls back to by-layer, while colour 256 is kept as read.
    EXPECT_TRUE(Ent(0)->GetLtype()->IsByLayer());
    EXPECT_EQ(Ent(0)->GetColor(), 256);
    EXPECT_EQ(Ent(1)->GetThickness(), 3.0);
    // An extrusion of (0, 0, -2) is stored as the unit vector (0, 0, -1).
    EXPECT_EQ(Ent(1)->GetExtrusion(), (fnd::geom::VECTOR_3D{0, 0, -1}));
    // A zero extrusion is ignored.
    EXPECT_EQ(Ent(2)->GetExtrusion(), (fnd::geom::VECTOR_3D{0, 0, 1}));
    // Paper space is skipped; after 101 the groups belong to an embedded object.
    EXPECT_EQ(dynamic_cast<CEntPnt*>(Ent(3))->GetPnt(), (fnd::geom::PNT_3D{5, 6, 0}));
    EXPECT_EQ(stats.skipped["POINT"], 1u);
    EXPECT_EQ(stats.skipped["MTEXT"], 1u);
    // Each kind left out is told with the line of its first record: two lines a group, the
    // section's two groups first, then LINE 8 groups, the CIRCLEs 9 and 8, the POINT 5 and 7.
    EXPECT_EQ(stats.skippedLine["POINT"], 55);
    EXPECT_EQ(stats.skippedLine["MTEXT"], 79);
}

TEST_F(DxfLoad, PolylinesKeepTheirHeights)
{
    const DxfResult r = Load(Entities(
        // 2D: every vertex at the elevation, whatever its own 30; no group 66.
        "0 POLYLINE|8 0|30 12.5|70 0|0 VERTEX|8 0|10 0|20 0|30 99|0 VERTEX|8 0|10 1|20 0|0 SEQEND|8 0|"
        // 3D (LibreCAD leaves out flag 32): vertices keep their Z.
        "0 POLYLINE|8 0|66 1|70 8|0 VERTEX|8 0|10 0|20 0|30 101.25|70 0|0 VERTEX|8 0|10 1|20 0|30 102.5|70 32|"
        "0 SEQEND|8 0|"
        // A polyface mesh is dropped.
        "0 POLYLINE|8 0|66 1|70 64|0 VERTEX|8 0|10 0|20 0|70 192|0 SEQEND|8 0|"
        // Spline fit: frame points (16) and plain vertices kept, fitted ones (8) not.
        "0 POLYLINE|8 0|66 1|70 4|75 6|0 VERTEX|8 0|10 0|20 0|70 16|0 VERTEX|8 0|10 1|20 0|70 8|"
        "0 VERTEX|8 0|10 2|20 0|70 0|0 SEQEND|8 0"));
    ASSERT_EQ(r.code, 0) << r;
    // Three of the four polylines are kept; the polyface mesh is dropped.
    ASSERT_EQ(NoEnts(), 3u);
    auto* p2 = dynamic_cast<CEntPolyline3D*>(Ent(0));
    auto* p3 = dynamic_cast<CEntPolyline3D*>(Ent(1));
    auto* spline = dynamic_cast<CEntPolyline3D*>(Ent(2));
    ASSERT_TRUE(p2 && p3 && spline);
    ASSERT_EQ(p2->GetNoCtrlPnts(), 2u);
    // A 2D polyline's vertices take the elevation from group 30 of the POLYLINE, 12.5, not the
    // vertex's own 99.
    EXPECT_EQ(p2->GetCtrlPntPos(0).z, 12.5);
    ASSERT_EQ(p3->GetNoCtrlPnts(), 2u);
    EXPECT_EQ(p3->GetCtrlPntPos(0).z, 101.25);
    EXPECT_EQ(p3->GetCtrlPntPos(1).z, 102.5);
    // Of the three spline vertices, the frame point (16) and the plain one (0) stay; the fitted
    // one (8) goes.
    EXPECT_EQ(spline->GetNoCtrlPnts(), 2u);
    // Curve type 75 6 is read as degree 3.
    EXPECT_EQ(spline->GetDegree(), 3);
    EXPECT_EQ(stats.skipped["POLYLINE"], 1u);
}

TEST_F(DxfLoad, BulgesKeptOnVertices)
{
    // A semicircle of radius 1 from (0, 0) to (2, 0) and back along a chord; a closed
    // LWPOLYLINE whose last vertex bulges back to the first; widths before the first 10
    // have nothing to belong to.
    const DxfResult r = Load(Entities("0 LWPOLYLINE|8 0|90 1000000000|70 0|40 7|42 9|10 0|20 0|42 1|10 2|20 0|"
                                      "0 LWPOLYLINE|8 0|70 1|38 4|10 0|20 0|10 10|20 0|42 -0.5"));
    ASSERT_EQ(r.code, 0) << r;
    ASSERT_EQ(NoEnts(), 2u);
    auto* half = dynamic_cast<CEntPolyline3D*>(Ent(0));
    ASSERT_NE(half, nullptr);
    // The control points are the file's vertices, the bulge on the first.
    ASSERT_EQ(half->GetNoCtrlPnts(), 2u);
    // The bulge of 1 belongs to the vertex it follows, which is the first.
    EXPECT_EQ(half->GetCtrlPnt(0)->GetBulge(), 1.0);
    EXPECT_EQ(half->GetCtrlPnt(1)->GetBulge(), 0.0);
    EXPECT_TRUE(half->HasBulges());
    // The path (and the visible vertices) draw the arc.
    const unsigned n = half->GetNoPathVertex();
    EXPECT_EQ(half->GetNoVisibleVertex(), n);
    EXPECT_GT(n, 10u);
    // The arc adds at most 64 vertices between the two end points.
    EXPECT_LE(n, 2u + 64u);
    EXPECT_EQ(half->GetPathVertex(0)->GetPnt(), (fnd::geom::PNT_3D{0, 0, 0}));
    EXPECT_EQ(half->GetPathVertex(n - 1)->GetPnt(), (fnd::geom::PNT_3D{2, 0, 0}));
    // The width 7 given before the first vertex is not applied.
    EXPECT_EQ(half->GetPathVertex(0)->GetWidthStart(), 0.0);
    for (unsigned i = 0; i + 1 < n; ++i) {
        const auto& a = half->GetPathVertex(i)->GetPnt();
        const auto& b = half->GetPathVertex(i + 1)->GetPnt();
        // Counter-clockwise from (0, 0) to (2, 0) about (1, 0): below the axis.
        EXPECT_NEAR(std::hypot(a.x - 1, a.y), 1.0, 1e-12);
        EXPECT_LE(a.y, 1e-12);
        // Chord error of each piece at most 1 mm.
        const double mid = std::hypot((a.x + b.x) / 2 - 1, (a.y + b.y) / 2);
        EXPECT_LE(1.0 - mid, 0.001 + 1e-12);
    }
    auto* closed = dynamic_cast<CEntPolyline3D*>(Ent(1));
    ASSERT_NE(closed, nullptr);
    // Group 70 with value 1 closes the polyline.
    EXPECT_TRUE(closed->IsClosed());
    ASSERT_EQ(closed->GetNoCtrlPnts(), 2u);
    // The closing bulge sits on the last control point and shapes the arc back to the first.
    EXPECT_EQ(closed->GetCtrlPnt(1)->GetBulge(), -0.5);
    ASSERT_GT(closed->GetNoPathVertex(), 3u);
    // The visible vertices end with the first again.
    EXPECT_EQ(closed->GetNoVisibleVertex(), closed->GetNoPathVertex() + 1);
    EXPECT_EQ(closed->GetVertex(closed->GetNoVisibleVertex() - 1), closed->GetVertex(0));
    // The closing arc (bulge -0.5, clockwise) from (10, 0) back to (0, 0): centre (5, 3.75),
    // radius 6.25 (ezdxf's bulge_to_arc), so it runs below the chord.
    for (unsigned i = 2; i < closed->GetNoPathVertex(); ++i) {
        const auto& p = closed->GetPathVertex(i)->GetPnt();
        EXPECT_NEAR(std::hypot(p.x - 5, p.y - 3.75), 6.25, 1e-9);
        EXPECT_LT(p.y, 0.0);
        // The arc points keep the elevation 4 from group 38.
        EXPECT_EQ(p.z, 4.0);
    }
}

TEST_F(DxfLoad, TextAlignments)
{
    struct Case {
        const char* groups;
        std::uint32_t align;
        fnd::geom::PNT_3D point;
    } cases[] = {
        {"72 0|73 0", 0, {1, 2, 0}},
        {"72 1|73 2", 7, {5, 6, 0}},          // "Middle center" at 11
        {"72 4|73 0", 7, {5, 6, 0}},          // middle: centred both ways at 11
        {"72 3|73 0", 1, {3, 4, 0}},          // aligned: centred on the midpoint of 10 and 11
        {"72 5", 1, {3, 4, 0}},               // fit, likewise
        {"72 2|73 3", 5, {5, 6, 0}},          // "Top right"
        {"72 9|73 1", 10, {5, 6, 0}},         // a horizontal value above 2 is centre
    };
    for (const Case& c : cases) {
        // Each case gets a fresh drawing, so Only sees that case's text alone.
        auto fresh = RefPtr<CData>::Adopt(CDataFactory().CreateData("t"));
        data = fresh;
        // Every case shares point 10 at (1, 2), point 11 at (5, 6), height 2.5 and the same
        // string.
        ASSERT_EQ(Load(Entities(std::string("0 TEXT|8 0|10 1|20 2|11 5|21 6|40 2.5|1 Quota|") + c.groups)).code, 0);
        auto* t = Only<CEntText>();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->GetText().GetAlign(), c.align) << c.groups;
        EXPECT_EQ(t->GetText().GetPoint(), c.point) << c.groups;
    }
    // An aligned text without 11 keeps 10; the oblique 350 is -10 degrees.
    ASSERT_EQ(Load(Entities("0 TEXT|8 0|10 1|20 2|40 2.5|1 A|72 3|51 350")).code, 0);
    // The drawing still holds the last case's text, so the new one is the last entity.
    auto* t = dynamic_cast<CEntText*>(Ent(NoEnts() - 1));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetText().GetPoint(), (fnd::geom::PNT_3D{1, 2, 0}));
    // An oblique of 350 degrees is read as -10 degrees.
    EXPECT_NEAR(t->GetText().GetContext().GetOblique(), -10 * kDeg, 1e-15);
}

TEST_F(DxfLoad, EllipsesKeepTheirParameters)
{
    ASSERT_EQ(Load(Entities("0 ELLIPSE|8 0|10 5|20 6|30 0|11 4|21 0|31 0|40 -0.5|41 0.5|42 1.5|"
                            "210 0|220 0|230 -1")).code,
              0);
    auto* e = Only<CEntEllipse>();
    ASSERT_NE(e, nullptr);
    const auto& g = e->GetEllipse();
    // Centre and axis are world coordinates: the extrusion moves nothing.
    EXPECT_EQ(g.center, (fnd::geom::PNT_3D{5, 6, 0}));
    EXPECT_EQ(g.major, (fnd::geom::VECTOR_3D{4, 0, 0}));
    // The file's ratio of -0.5 is read as 0.5.
    EXPECT_EQ(g.ratio, 0.5);
    // With extrusion (0, 0, -1), the parameters 0.5 and 1.5 become 2π - 1.5 for the start and 2π -
    // 0.5 for the end.
    EXPECT_EQ(g.start, kTwoPi - 1.5);
    EXPECT_EQ(g.end, kTwoPi - 0.5);
}

TEST_F(DxfLoad, InsertsWithAttributes)
{
    // Block PT has flag 2 and one ATTDEF, its only entity.
    const DxfResult r = Load(Groups("0 SECTION|2 BLOCKS|0 BLOCK|8 0|2 PT|70 2|10 0|20 0|"
                                    "0 ATTDEF|8 0|10 0|20 0|40 1|1 ?|2 QUOTA|3 Quota?|70 0|0 ENDBLK|8 0|0 ENDSEC|"
                                    "0 SECTION|2 ENTITIES|"
                                    // No 66: the ATTRIB that follows belongs to the insert.
                                    "0 INSERT|8 0|2 PT|10 10|20 20|41 2|50 90|"
                                    "0 ATTRIB|8 0|10 10|20 20|40 1|1 102.35|2 QUOTA|70 0|0 SEQEND|8 0|"
                                    "0 INSERT|8 0|2 PT|10 0|20 0|70 3|71 2|44 5|45 6|"
                                    "0 ENDSEC|0 EOF"));
    ASSERT_EQ(r.code, 0) << r;
    ASSERT_EQ(NoEnts(), 2u);
    auto* a = dynamic_cast<CEntInsert*>(Ent(0));
    auto* b = dynamic_cast<CEntInsert*>(Ent(1));
    ASSERT_TRUE(a && b);
    // Group 41 gives the x scale; the rotation of 90 is read in degrees.
    EXPECT_EQ(a->GetXScale(), 2.0);
    EXPECT_EQ(a->GetRotate(), 90 * kDeg);
    ASSERT_EQ(a->GetNoAttribs(), 1u);
    // The ATTRIB's value becomes the insert's single attribute.
    EXPECT_EQ(a->GetAttrib(0)->GetText().GetContext().GetString().str(), "102.35");
    // Groups 70 and 71 give three columns and two rows; 44 and 45 belong to the same array.
    EXPECT_EQ(b->GetCols(), 3);
    EXPECT_EQ(b->GetRows(), 2);
    ASSERT_EQ(FindBlock(data.get(), "PT")->GetNoEnts(), 1u);
}

TEST_F(DxfLoad, FailedLoadKeepsTablesButNoEntities)
{
    // The second point's x is "x", a value that is not a number.
    const DxfResult r = Load(Groups(Tables(kLayerA) + "|0 SECTION|2 ENTITIES|0 POINT|8 A|10 0|20 0|"
                                                      "0 POINT|8 B|10 x|20 0|0 ENDSEC|0 EOF"));
    // Code 5 is the refusal for the bad value; the tables read before it remain.
    EXPECT_EQ(r.code, 5);
    EXPECT_NE(FindLayer(data.get(), "A"), nullptr);
    // The first point, read before the refusal, is not kept either.
    EXPECT_EQ(NoEnts(), 0u);
    EXPECT_EQ(ctx->GetDepth(), 0u);  // the notification bracket closed
}

// A factory whose drawings track handles, so tests can run with real handles as well as without.
class ActiveHandleFactory : public CDataFactory {
protected:
    IHandleGestor* DoCreateHandleGestor() const override { return CHandleGestorActive::Create(); }
};

// A load refused partway leaves a drawing that can still be written, in both formats.
TEST_F(DxfLoad, DrawingAfterRefusedLoadCanBeSaved)
{
    // The layer name "B B" holds a blank. Layer A uses the file's DOT linetype.
    const std::string tables =
        "0 SECTION|2 TABLES|0 TABLE|2 LTYPE|0 LTYPE|2 DOT|72 65|73 1|49 0|0 ENDTAB|"
        "0 TABLE|2 LAYER|0 LAYER|2 A|62 1|6 DOT|0 LAYER|2 B B|62 2|6 CONTINUOUS|0 ENDTAB|"
        "0 TABLE|2 STYLE|0 STYLE|2 S|40 0|41 1|50 0|71 0|42 1|3 txt|0 ENDTAB|0 ENDSEC";
    // Block B redefines the B the earlier load made, with a point on a new layer.
    const std::string block = "0 SECTION|2 BLOCKS|0 BLOCK|8 0|2 B|70 0|10 0|20 0|0 POINT|8 NEWB|10 1|20 1|"
                              "0 ENDBLK|8 0|0 ENDSEC";
    const struct {
        const char* what;
        std::string dxf;
        // Only the repeated handle is allowed to load without real handles; every other case must
        // be refused in both setups.
        bool refusedWithoutHandles = true;
    } cases[] = {
        {"truncated after the tables", tables},
        {"truncated after the blocks", tables + "|" + block},
        {"bad value among the entities",
         tables + "|" + block + "|0 SECTION|2 ENTITIES|0 INSERT|8 NEWE|2 B|10 0|20 0|0 POINT|8 C|10 x|20 0|0 ENDSEC|0 EOF"},
        {"blocks that reach themselves",
         tables + "|0 SECTION|2 BLOCKS|0 BLOCK|8 0|2 P|70 0|10 0|20 0|0 INSERT|8 NEWP|2 Q|10 0|20 0|0 ENDBLK|8 0|"
                  "0 BLOCK|8 0|2 Q|70 0|10 0|20 0|0 INSERT|8 NEWQ|2 P|10 0|20 0|0 ENDBLK|8 0|0 ENDSEC|0 EOF"},
        {"redefined block, then a bad value",
         tables + "|" + block + "|0 SECTION|2 ENTITIES|0 POINT|8 C|10 x|20 0|0 ENDSEC|0 EOF"},
        {"a handle used twice",
         tables + "|0 SECTION|2 ENTITIES|0 POINT|5 40|8 NEWH|10 0|20 0|0 POINT|5 40|8 NEWH|10 0|20 0|0 ENDSEC|0 EOF",
         false},
    };
    for (const auto& c : cases) {
        for (const bool active : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (active ? ", real handles" : ""));
            // A fresh drawing for each case and handle setup.
            data = active ? RefPtr<CData>::Adopt(ActiveHandleFactory().CreateData("h"))
                          : RefPtr<CData>::Adopt(CDataFactory().CreateData("d"));
            // MINE is the drawing's own layer. A is also defined by the files read next.
            AddNewLayer(data.get(), "MINE", GetLtypeContinuous(data.get()), 2, 0, 0);
            AddNewLayer(data.get(), "A", GetLtypeContinuous(data.get()), 3, 0, 0);
            // A drawing read before, with a block and entities of its own.
            ASSERT_EQ(Load(Groups("0 SECTION|2 BLOCKS|0 BLOCK|8 0|2 B|70 0|10 0|20 0|0 LINE|8 OLDB|10 0|20 0|11 1|21 1|"
                                  "0 ENDBLK|8 0|0 ENDSEC|0 SECTION|2 ENTITIES|0 INSERT|8 OLDE|2 B|10 0|20 0|"
                                  "0 POINT|8 MINE|10 0|20 0|0 ENDSEC|0 EOF"))
                          .code,
                      0);
            // The second load is refused partway, on top of the drawing the first load made.
            const DxfResult r = Load(Groups(c.dxf));
            if (active || c.refusedWithoutHandles) {
                EXPECT_NE(r.code, 0);
            }
            // No notification bracket is left open, whether the load succeeded or not.
            EXPECT_EQ(data->GetContextEvent()->GetDepth(), 0u);
            EXPECT_NE(FindLayer(data.get(), "MINE"), nullptr);
            // Writing must work in both the default format and R2000, keeping the drawing's own
            // layer.
            for (const unsigned flags : {0u, kDxfSaveR2000}) {
                CFileMemory out("out.dxf", IFile::kWrite);
                SaveDXF(data.get(), &vars, GetMainEntCollection(data.get()), out, flags);
                const std::string bytes = out.GetBytes();
                EXPECT_NE(bytes.find("MINE"), std::string::npos);
                // A complete write ends with the EOF line.
                EXPECT_EQ(bytes.substr(bytes.size() - 4), "EOF\n");
            }
        }
    }
}

TEST_F(DxfLoad, FailedImportLeavesTheDrawingAsItWas)
{
    AddNewLayer(data.get(), "MINE", GetLtypeContinuous(data.get()), 2, 0, 0);
    // Counts taken before the import, to show nothing was added by it.
    const unsigned layers = GetMainLayerTable(data.get())->GetNoItems();
    const unsigned ltypes = GetMainLtypeTable(data.get())->GetNoItems();
    const unsigned blocks = GetMainBlockTable(data.get())->GetNoItems();
    const DxfResult r = Import(Groups(
        "0 SECTION|2 TABLES|0 TABLE|2 LTYPE|0 LTYPE|2 DOT|72 65|73 1|49 0|0 ENDTAB|"
        "0 TABLE|2 LAYER|0 LAYER|2 A|62 1|6 DOT|0 ENDTAB|0 ENDSEC|"
        "0 SECTION|2 BLOCKS|0 BLOCK|8 0|2 B|70 0|10 0|20 0|0 INSERT|8 NEW|2 LATER|10 0|20 0|0 ENDBLK|8 0|0 ENDSEC|"
        "0 SECTION|2 ENTITIES|0 POINT|8 MINE|10 0|20 0|0 CIRCLE|8 0|10 0|20 0|0 ENDSEC|0 EOF"));
    // The refusal is told by code 11 and kind 3.
    EXPECT_EQ(r.code, 11);
    EXPECT_EQ(r.kind, 3);
    // Neither the layer A, nor the DOT linetype, nor block B from the failed import remains in the
    // drawing.
    EXPECT_EQ(GetMainLayerTable(data.get())->GetNoItems(), layers);
    EXPECT_EQ(GetMainLtypeTable(data.get())->GetNoItems(), ltypes);
    EXPECT_EQ(GetMainBlockTable(data.get())->GetNoItems(), blocks);
    EXPECT_NE(FindLayer(data.get(), "MINE"), nullptr);
    EXPECT_EQ(NoEnts(), 0u);
}

TEST_F(DxfLoad, OneCreationNoticeForAllEntities)
{
    // Starts recording the drawing's notifications before the load.
    Recorder& log = Record();
    ASSERT_EQ(Load(Entities("0 POINT|8 0|10 0|20 0|0 POINT|8 0|10 1|20 1")).code, 0);
    // Both points arrive in a single entity notice, the only entry starting with "E".
    EXPECT_EQ(std::count_if(log.log.begin(), log.log.end(), [](const std::string& s) { return s.rfind("E", 0) == 0; }),
              1);
    // The notifications close with "end".
    EXPECT_EQ(log.log.back(), "end");
}

TEST_F(DxfLoad, OwnItemsTakeHandlesAboveTheFiles)
{
    // Handles are tracked, so the layer made for the entities takes a real handle.
    data = RefPtr<CData>::Adopt(ActiveHandleFactory().CreateData("h"));
    // The layer made for the entity must not take handle 20 or 21, which come later.
    const DxfResult r = Load(Groups("0 SECTION|2 HEADER|9 $HANDSEED|5 30|0 ENDSEC|"
                                    "0 SECTION|2 ENTITIES|0 POINT|5 20|8 NEW|10 0|20 0|0 POINT|5 21|8 NEW|10 0|20 0|"
                                    "0 ENDSEC|0 EOF"));
    ASSERT_EQ(r.code, 0) << r;
    // The made layer's handle is at least the $HANDSEED, 0x30, which lies above every handle the
    // entities use.
    EXPECT_GE(FindLayer(data.get(), "NEW")->GetHandle(), 0x30u);
    // Handles are read as hex, so "20" is 0x20.
    EXPECT_EQ(Ent(0)->GetHandle(), 0x20u);
    EXPECT_EQ(Ent(1)->GetHandle(), 0x21u);
}

TEST_F(DxfLoad, OwnItemsGiveWayToHandlesReadLater)
{
    // No $HANDSEED: the layer made for the first point cannot know of the handles that
    // follow it. The file keeps its handles; the layers take ones the file does not use,
    // and nothing counts as a repair.
    const std::string dxf = Groups("0 SECTION|2 TABLES|0 TABLE|2 LAYER|0 LAYER|5 10|2 A|62 1|6 CONTINUOUS|0 ENDTAB|"
                                   "0 ENDSEC|0 SECTION|2 ENTITIES|0 POINT|5 20|8 NEW|10 0|20 0|"
                                   "0 POINT|5 21|8 NEW|10 0|20 0|0 LINE|5 22|8 OTHER|10 0|20 0|11 1|21 1|"
                                   "0 POINT|5 23|8 A|10 0|20 0|0 ENDSEC|0 EOF");
    // Both reading modes must give the same handles and record no repairs.
    for (const DxfReading how : {DxfReading::kStrict, DxfReading::kRecover}) {
        SCOPED_TRACE(how == DxfReading::kStrict ? "strict" : "recovering");
        data = RefPtr<CData>::Adopt(ActiveHandleFactory().CreateData("h"));
        // The reading mode is set on the fixture before Load.
        reading = how;
        const DxfResult r = Load(dxf);
        ASSERT_EQ(r.code, 0) << r;
        ASSERT_EQ(NoEnts(), 4u);
        for (unsigned i = 0; i < 4; ++i)
            EXPECT_EQ(Ent(i)->GetHandle(), 0x20u + i);
        // The two layers made for entities, and A from the tables, must each hold a handle outside
        // 0x20 to 0x23.
        const std::uint32_t made[] = {FindLayer(data.get(), "NEW")->GetHandle(),
                                      FindLayer(data.get(), "OTHER")->GetHandle(),
                                      FindLayer(data.get(), "A")->GetHandle()};
        for (const std::uint32_t h : made) {
            EXPECT_NE(h, 0u);
            EXPECT_FALSE(h >= 0x20u && h <= 0x23u) << std::hex << h;
        }
        EXPECT_NE(made[0], made[1]);
        // Handing out unused handles to made layers does not count as a repair.
        EXPECT_TRUE(stats.repairs.empty());
        // What is written loads again.
        CFileMemory out("out.dxf", IFile::kWrite);
        SaveDXF(data.get(), &vars, GetMainEntCollection(data.get()), out, kDxfSaveR2000);
        // A fresh drawing reads the written file back in strict mode.
        data = RefPtr<CData>::Adopt(ActiveHandleFactory().CreateData("h2"));
        reading = DxfReading::kStrict;
        EXPECT_EQ(Load(out.GetBytes()).code, 0);
    }
}

TEST_F(DxfLoad, Utf8FromAC1021)
{
    // $ACADVER AC1021 turns on UTF-8 for every group after the header, layer names included.
    ASSERT_EQ(Load(Groups("0 SECTION|2 HEADER|9 $ACADVER|1 AC1021|0 ENDSEC|0 SECTION|2 ENTITIES|"
                          "0 TEXT|8 Tsch\xC3\xBC\x73s|10 0|20 0|40 1|1 \xCE\x9B=\xE2\x82\xAC|0 ENDSEC|0 EOF"))
                  .code,
              0);
    EXPECT_NE(FindLayer(data.get(), "Tsch\xFCss"), nullptr);
    auto* t = Only<CEntText>();
    ASSERT_NE(t, nullptr);
    // The character outside CP1252 becomes an escape text, and the one inside becomes a single
    // byte.
    EXPECT_EQ(t->GetText().GetContext().GetString().str(), "\\U+039B=\x80");
}

}  // namespace
}  // namespace lumtest
