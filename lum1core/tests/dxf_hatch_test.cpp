// SPDX-License-Identifier: MIT
// Hatches read from DXF: the HATCH entity (edge and polyline paths, clockwise arcs, elliptic
// edges, islands) against ezdxf's reading of the same file, and the hatch description this
// library writes into an INSERT's extended data.
#include "DxfSupport.h"

#include "hostui.h"
#include "lum/core/Block.h"
#include "lum/core/EntCurves.h"
#include "lum/core/EntHatch.h"
#include "lum/core/EntInsert.h"
#include "lum/core/Hatch.h"

#include <fstream>
#include <sstream>

namespace lumtest {
namespace {

class DxfHatch : public DxfTest {
protected:
    void SetUp() override
    {
        DxfTest::SetUp();
        scoped = std::make_unique<hostui::ScopedSink>(sink);
    }
    void TearDown() override
    {
        scoped.reset();
        DxfTest::TearDown();
    }
    std::vector<CEntHatch*> Hatches() const
    {
        std::vector<CEntHatch*> out;
        CEntIterator it = GetMainEntCollection(data.get()).GetIterator();
        while (CEnt* e = it.GetNext())
            if (auto* h = dynamic_cast<CEntHatch*>(e))
                out.push_back(h);
        return out;
    }
    hostui::RecordingSink sink;
    std::unique_ptr<hostui::ScopedSink> scoped;
};

TEST_F(DxfHatch, BoundariesAsEzdxfReadsThem)
{
    ASSERT_EQ(Load(rtest::ReadAll(rtest::DataPath("dxf/hatch_edges.dxf"))).code, 0);
    std::ifstream in(rtest::DataPath("dxf/hatch_edges.txt"));
    std::string row;
    const std::vector<CEntHatch*> hatches = Hatches();
    std::size_t i = 0;
    while (std::getline(in, row)) {
        if (row.empty() || row[0] == '#')
            continue;
        if (row == "dropped") {
            EXPECT_EQ(stats.skipped["HATCH"], 1u);
            continue;
        }
        ASSERT_LT(i, hatches.size());
        const CEntHatch* h = hatches[i++];
        std::istringstream f(row);
        std::string pattern;
        unsigned rings = 0;
        double box[4];
        f >> pattern >> rings >> box[0] >> box[1] >> box[2] >> box[3];
        SCOPED_TRACE(pattern);
        ASSERT_NE(h->GetHatchType(), nullptr);
        EXPECT_EQ(std::string(h->GetHatchType()->name), pattern);
        double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
        unsigned closings = 0;
        const auto& pts = h->GetPnts();
        std::size_t ringStart = 0;
        for (std::size_t k = 0; k < pts.size(); ++k) {
            lo[0] = std::min(lo[0], pts[k].x);
            lo[1] = std::min(lo[1], pts[k].y);
            hi[0] = std::max(hi[0], pts[k].x);
            hi[1] = std::max(hi[1], pts[k].y);
            if (k > ringStart && pts[k] == pts[ringStart]) {
                ++closings;
                ringStart = k + 1;
            }
        }
        // Each path a closed ring of its own.
        EXPECT_EQ(closings, rings);
        EXPECT_NEAR(lo[0], box[0], 1e-6);
        EXPECT_NEAR(lo[1], box[1], 1e-6);
        EXPECT_NEAR(hi[0], box[2], 1e-6);
        EXPECT_NEAR(hi[1], box[3], 1e-6);
        ASSERT_NE(h->GetBlock(), nullptr);
        EXPECT_GT(h->GetBlock()->GetNoEnts(), 0u);
    }
    EXPECT_EQ(i, hatches.size());
    for (const auto& m : sink.messages)
        ADD_FAILURE() << m.text;
}

TEST_F(DxfHatch, ClockwiseArcRunsAlongTheChain)
{
    ASSERT_EQ(Load(rtest::ReadAll(rtest::DataPath("dxf/hatch_edges.dxf"))).code, 0);
    const std::vector<CEntHatch*> hatches = Hatches();
    ASSERT_FALSE(hatches.empty());
    // Line (0, 0)-(10, 0), then the clockwise arc from (10, 0) under the axis back to (0, 0).
    const auto& pts = hatches[0]->GetPnts();
    ASSERT_GT(pts.size(), 3u);
    EXPECT_EQ(pts[0], (fnd::geom::PNT_3D{10, 0, 0}));
    EXPECT_NEAR(pts[1].y, -std::sin(3.14159265358979 / 64) * 5, 1e-9);
    EXPECT_GT(pts[1].x, 9.0);
}

TEST_F(DxfHatch, IslandsStayEmpty)
{
    ASSERT_EQ(Load(rtest::ReadAll(rtest::DataPath("dxf/hatch_edges.dxf"))).code, 0);
    const std::vector<CEntHatch*> hatches = Hatches();
    ASSERT_GE(hatches.size(), 3u);
    // Pattern LINE: horizontal lines; none may cross the courtyard 140..160 x 40..60.
    CEntIterator it = hatches[2]->GetBlock()->GetCollection().GetIterator();
    unsigned inCourtyardRows = 0;
    while (CEnt* e = it.GetNext()) {
        auto* l = dynamic_cast<CEntLine*>(e);
        ASSERT_NE(l, nullptr);
        const auto& g = l->GetLine();
        const double midX = (g.start.x + g.end.x) / 2;
        if (g.start.y > 40 && g.start.y < 60) {
            ++inCourtyardRows;
            EXPECT_FALSE(midX > 140 && midX < 160);
        }
    }
    EXPECT_GT(inCourtyardRows, 0u);
}

TEST_F(DxfHatch, WithoutScaleOrKnownPatternNothingIsMade)
{
    const std::string path = "91 1|92 2|72 0|73 1|93 3|10 0|20 0|10 5|20 0|10 5|20 5|97 0|75 1|76 1|98 0";
    ASSERT_EQ(Load(Entities("0 HATCH|8 0|2 ANSI31|70 0|71 0|" + path + "|"        // no 41
                            "0 HATCH|8 0|2 NOSUCH|41 1|70 0|71 0|" + path + "|"   // unknown pattern
                            "0 HATCH|8 0|2 ANSI31|41 1|70 0|71 0|" + path + "|"
                            "0 HATCH|8 0|2 ANSI31|41 1|70 0|71 0|" + path))
                  .code,
              0);
    const std::vector<CEntHatch*> hatches = Hatches();
    ASSERT_EQ(hatches.size(), 2u);
    EXPECT_EQ(stats.skipped["HATCH"], 2u);
    EXPECT_EQ(hatches[0]->GetBlock()->GetName().str(), "*PAT1");
    EXPECT_EQ(hatches[1]->GetBlock()->GetName().str(), "*PAT2");
    // A path group out of order is a hatch format error.
    EXPECT_EQ(Load(Entities("0 HATCH|8 0|2 ANSI31|41 1|91 1|92 2|73 1|72 0")).code, 7);
}

// The recovering reading keeps a solid fill (a gradient is one) as pattern SOLID without
// lines, and draws a hatch from the file's own pattern lines as they are stored; the strict
// reading knows the table's patterns alone.
TEST_F(DxfHatch, SolidFillsAndTheFilesOwnLinesInTheRecoveringReading)
{
    const std::string path = "91 1|92 2|72 0|73 1|93 4|10 0|20 0|10 10|20 0|10 10|20 9|10 0|20 9|97 0|75 1|76 1";
    // The file's one line: at 90 degrees, through (0.5, 0), the next 3 drawing units along -X
    // (the pattern is stored scaled by 2 and turned by 90 degrees: the table has no "MIO").
    const std::string own = "0 HATCH|8 0|2 MIO|70 0|71 0|" + path + "|52 90|41 2|77 0|78 1|53 90|43 0.5|44 0|45 -3|46 0|79 0|98 0";
    const std::string dxf = Entities("0 HATCH|8 0|2 SOLID|70 1|71 0|" + path + "|98 0|"
                                     "0 HATCH|8 0|2 SOLID|70 0|71 0|" + path + "|98 0|450 1|" + own);
    ASSERT_EQ(Load(dxf).code, 0);
    EXPECT_TRUE(Hatches().empty());
    EXPECT_EQ(stats.skipped["HATCH"], 3u);

    data = RefPtr<CData>::Adopt(CDataFactory().CreateData("x"));
    stats = CDxfReadStats();
    reading = DxfReading::kRecover;
    ASSERT_EQ(Load(dxf).code, 0);
    const std::vector<CEntHatch*> hatches = Hatches();
    ASSERT_EQ(hatches.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(hatches[i]->GetHatchType(), &GetSolidHatch());
        EXPECT_EQ(hatches[i]->GetBlock()->GetCollection().GetNoEnts(), 0u);
        EXPECT_EQ(hatches[i]->GetNoPnts(), 5u);
    }
    // Vertical lines at x = 0.5, 3.5, 6.5, 9.5 across the whole height, as the file's line says.
    const HATCH_TYPE* mio = hatches[2]->GetHatchType();
    ASSERT_NE(mio, nullptr);
    EXPECT_STREQ(mio->name, "MIO");
    EXPECT_DOUBLE_EQ(hatches[2]->GetHatchScale(), 2.0);
    std::vector<double> xs;
    CEntIterator it = hatches[2]->GetBlock()->GetCollection().GetIterator();
    while (CEnt* e = it.GetNext()) {
        auto* l = dynamic_cast<CEntLine*>(e);
        ASSERT_NE(l, nullptr);
        const auto& g = l->GetLine();
        EXPECT_NEAR(g.start.x, g.end.x, 1e-9);
        EXPECT_NEAR(std::fabs(g.end.y - g.start.y), 9.0, 1e-9);
        xs.push_back(g.start.x);
    }
    std::sort(xs.begin(), xs.end());
    ASSERT_EQ(xs.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(xs[i], 0.5 + 3.0 * static_cast<double>(i), 1e-9);
    // The same name and lines read again are the same pattern (degrees converted as the
    // reader converts them).
    const double quarter = 90 * 0.01745329251994;
    EXPECT_EQ(GetFileHatch("mio", {{quarter, 0.5, 0, -3, 0, {}}}, 2.0, quarter), mio);
}

// The description this library writes for a hatch: an INSERT of the pattern block with
// extended data (a square of 5 points as 4 line edges).
std::string XDataHatch(const std::string& angle, const std::string& firstEdgeType = "1")
{
    return "0 SECTION|2 BLOCKS|0 BLOCK|8 0|2 *X1|70 1|10 0|20 0|0 LINE|8 0|10 0|20 0|11 1|21 1|0 ENDBLK|8 0|"
           "0 ENDSEC|0 SECTION|2 ENTITIES|0 INSERT|5 2A|8 0|2 *X1|10 0|20 0|"
           "1001 ACAD|1000 HATCH|1002 {|1070 19|1000 ANSI31|1040 2|" + angle +
           "1000 ASC_BOUNDS|1070 1|1070 2|1070 0|1000 ASC_SEEDPOINT|1011 0|1021 0|1031 0|1021 0|1031 0|"
           "1000 R14_HATCH_DATA|1000 2A|1011 1|1021 0|1000 ANSI31|1070 0|1070 0|1071 1|1071 1|1071 4|"
           "1070 " + firstEdgeType + "|1040 0|1040 0|1040 10|1040 0|"
           "1070 1|1040 10|1040 0|1040 10|1040 10|"
           "1070 1|1040 10|1040 10|1040 0|1040 10|"
           "1070 1|1040 0|1040 10|1040 0|1040 0|"
           "1071 0|1070 0|1070 1|1040 0|1040 2|1070 0|1070 1|1040 0.785398|1040 0|1040 0|1040 0|1040 3.175|"
           "1070 0|1071 1|1040 0|1040 0|1040 0|1002 }|0 ENDSEC|0 EOF";
}

TEST_F(DxfHatch, ExtendedDataDescriptionBecomesAHatch)
{
    ASSERT_EQ(Load(Groups(XDataHatch("1040 0.5|"))).code, 0);
    std::vector<CEntHatch*> hatches = Hatches();
    ASSERT_EQ(hatches.size(), 1u);
    const CEntHatch* h = hatches[0];
    EXPECT_EQ(std::string(h->GetHatchType()->name), "ANSI31");
    EXPECT_EQ(h->GetHatchScale(), 2.0);
    EXPECT_EQ(h->GetHatchRotate(), 0.5);
    // Five points, as written: a shared corner is not repeated.
    EXPECT_EQ(h->GetNoPnts(), 5u);
    EXPECT_EQ(h->GetPnt(4), (fnd::geom::PNT_3D{0, 0, 0}));
    EXPECT_EQ(h->GetBlock()->GetName().str(), "*X1");
    EXPECT_EQ(FindBlock(data.get(), "*X1"), h->GetBlock());  // the hatch holds its block in the table

    // Without the angle the insert stays an insert.
    data = RefPtr<CData>::Adopt(CDataFactory().CreateData("x"));
    ASSERT_EQ(Load(Groups(XDataHatch(""))).code, 0);
    EXPECT_TRUE(Hatches().empty());
    EXPECT_EQ(GetMainEntCollection(data.get()).GetNoEnts(), 1u);

    // A boundary that fails after the angle still makes a hatch, with the points read.
    data = RefPtr<CData>::Adopt(CDataFactory().CreateData("x"));
    ASSERT_EQ(Load(Groups(XDataHatch("1040 0.5|", "9"))).code, 0);
    hatches = Hatches();
    ASSERT_EQ(hatches.size(), 1u);
    EXPECT_EQ(hatches[0]->GetNoPnts(), 0u);
}

}  // namespace
}  // namespace lumtest
