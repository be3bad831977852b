// SPDX-License-Identifier: MIT
#include "zor2cden.h"

#include <gtest/gtest.h>

#include <lum/core/Drawing.h>
#include <lum/core/EntTable.h>

namespace {

// Only placed entities are counted: created ones join the table only through AddEntToList.
unsigned EntitaNelDisegno(const CLumaEng& e)
{
    return e.GetData()->GetMainDrawing()->GetEntTable()->GetNoEnts();
}

TEST(CLumaEng, EntitiesAreUnplacedUntilPlacedAndReadBack)
{
    CLumaEng eng;
    const int layer = eng.SetOrAddLayer("TRIANGOLI", eng.GetLineTypeContinuous(), 3);
    // The second call returns the existing layer and leaves its color at 3, as GetColorOfLayer
    // confirms below.
    EXPECT_EQ(eng.SetOrAddLayer("triangoli", 0, 5), layer);   // names ignore case
    const int linea = eng.CreateLine(layer, eng.GetLineTypeByLayer(), eng.GetColorByLayer(), {1, 2, 3}, {4, 5, 6});
    const int punto = eng.CreatePoint(layer, 0, 1, {7, 8, 9});
    const int pol = eng.CreatePolyline(layer, 0, 256);
    ASSERT_GT(linea, 0);
    EXPECT_NE(linea, punto);
    EXPECT_TRUE(eng.AddVertex(pol, {0, 0, 0}));
    EXPECT_TRUE(eng.AddVertex(pol, {1, 0, 0}));
    EXPECT_TRUE(eng.AddVertex(pol, {1, 1, 0}));
    EXPECT_TRUE(eng.ClosePolyline(pol));
    // A line takes no vertices; AddVertex works only on a polyline.
    EXPECT_FALSE(eng.AddVertex(linea, {0, 0, 0}));
    EXPECT_EQ(EntitaNelDisegno(eng), 0u);
    EXPECT_FALSE(eng.IsEntPlaced(linea));

    EXPECT_TRUE(eng.AddEntToList(linea));
    EXPECT_FALSE(eng.AddEntToList(linea));   // once only
    // This also draws the entity, so NumDrawEnt counts only pol, the one drawn.
    EXPECT_TRUE(eng.AddAndDrawEntToList(pol));
    EXPECT_EQ(EntitaNelDisegno(eng), 2u);
    EXPECT_EQ(eng.NumDrawEnt(), 1);

    TPnt3 a, b;
    ASSERT_TRUE(eng.GetValLine(linea, a, b));
    EXPECT_EQ(b.z, 6);
    // A reader of the wrong kind returns false.
    EXPECT_FALSE(eng.GetValPoint(linea, a));
    ASSERT_TRUE(eng.GetValPoint(punto, a));
    EXPECT_EQ(a.y, 8);
    EXPECT_TRUE(eng.IsLine(linea));
    EXPECT_TRUE(eng.IsPoint(punto));
    std::vector<TPnt3> v;
    bool chiusa = false;
    ASSERT_TRUE(eng.GetValPolyline(pol, v, chiusa));
    EXPECT_EQ(v.size(), 3u);
    EXPECT_TRUE(chiusa);
    EXPECT_EQ(eng.GetLayerNameOfEnt(linea), "TRIANGOLI");
    EXPECT_EQ(eng.GetColorOfLayer(layer), 3);
    // `punto` stays unplaced: the engine lets it go with itself (no leak).
}

TEST(CLumaEng, UserInfoIteratorAndDeletion)
{
    CLumaEng eng;
    const int layer = eng.SetOrAddLayer("CURVE", 0, 1);
    std::vector<int> h;
    for (int i = 0; i < 5; ++i) {
        h.push_back(eng.CreatePoint(layer, 0, 256, {double(i), 0, 0}));
        // Odd i get user type 12, so h[1] and h[3] are the ones removed below.
        eng.SetUserInfoToEnt(h.back(), i % 2 ? 12 : 0, static_cast<intptr_t>(1000 + i));
        ASSERT_TRUE(eng.AddEntToList(h.back()));
    }
    EXPECT_EQ(eng.GetUserTypeOfEnt(h[1]), 12);
    EXPECT_EQ(eng.GetUserDataOfEnt(h[3]), 1003);
    std::vector<int> visti;
    // The iterator yields placed entities in the order they were placed, and *it is 0 past the
    // end.
    for (CLumaEntIterator it(eng, true); *it; ++it)
        visti.push_back(*it);
    EXPECT_EQ(visti, h);
    // Remove the user type 12 entities through the iterator.
    for (CLumaEntIterator it(eng, true); *it;) {
        if (eng.GetUserTypeOfEnt(*it) == 12)
            it.remove();
        else
            ++it;
    }
    EXPECT_EQ(EntitaNelDisegno(eng), 3u);
    // A removed handle reports kind 0, and deleting it again fails.
    EXPECT_EQ(eng.GetEntKind(h[1]), 0);   // handle gone, never given again
    EXPECT_FALSE(eng.DeleteThisEnt(h[1]));
    const int nuovo = eng.CreatePoint(layer, 0, 256, {0, 0, 0});
    // Handles only grow, so a new one is larger than any earlier one.
    EXPECT_GT(nuovo, h.back());
    EXPECT_TRUE(eng.DeleteThisEnt(nuovo));   // unplaced: destroyed
}

TEST(CLumaEng, ManyEntitiesArePlacedAndDroppedAtOnce)
{
    CLumaEng eng;
    std::vector<int> h;
    for (int i = 0; i < 1000; ++i)
        h.push_back(eng.CreatePoint(0, 0, 256, {double(i), 1, 2}));
    ASSERT_TRUE(eng.AddEntToList(h[0]));
    // Of the 1000 handles, h[0] is already placed, so 999 are placed now.
    EXPECT_EQ(eng.AddEntsToList(h), 999);   // the one already placed is skipped
    EXPECT_EQ(EntitaNelDisegno(eng), 1000u);
    const int libero = eng.CreatePoint(0, 0, 256, {0, 0, 0});
    std::vector<int> via(h.begin(), h.begin() + 500);
    via.push_back(libero);
    via.push_back(0);   // no entity: ignored
    // 500 placed entities plus the unplaced libero make 501; the 0 handle is not counted.
    EXPECT_EQ(eng.DeleteEnts(via), 501);
    EXPECT_EQ(EntitaNelDisegno(eng), 500u);
    EXPECT_EQ(eng.GetEntKind(h[0]), 0);
    EXPECT_EQ(eng.GetEntKind(h[999]), 1);
}

TEST(CLumaEng, LayersTextsAndDefaults)
{
    CLumaEng eng;
    const int n0 = eng.GetNoLayers();
    const int l = eng.SetOrAddLayer("ETICHETTE", eng.GetLineTypeContinuous(), 2);
    EXPECT_EQ(eng.GetNoLayers(), n0 + 1);
    eng.SetLayerPrivate(l, true);
    EXPECT_TRUE(eng.IsLayerPrivate(l));
    bool trovato = false;
    for (int i = 0; i < eng.GetNoLayers(); ++i)
        trovato |= eng.GetLayer(i) == l;
    EXPECT_TRUE(trovato);
    // An index past the last layer returns 0.
    EXPECT_EQ(eng.GetLayer(99), 0);
    EXPECT_EQ(eng.GetLayerName(eng.GetCurrentLayer()), "0");
    EXPECT_EQ(eng.GetLineType("NESSUNO"), 0);
    EXPECT_GT(eng.GetLineType("CONTINUOUS"), 0);
    // An unknown line type index falls back to the continuous line type.
    EXPECT_EQ(eng.ActiveLineType(999), eng.GetLineTypeContinuous());
    const int t = eng.CreateText(l, 0, 256, 10, 20, 0, "100.5", eng.GetStyleStandard(), 1.5, 0, 1, 0.3, 0);
    ASSERT_TRUE(eng.AddEntToList(t));
    EXPECT_EQ(eng.GetTextOfEnt(t), "100.5");
    EXPECT_EQ(eng.GetEntKind(t), 6);
    eng.BeginEvent();
    eng.BeginEvent();
    EXPECT_EQ(eng.GetEventDepth(), 2);
    eng.EndEvent();
    eng.EndEvent();
    // At depth 0 an extra EndEvent changes nothing; the depth does not go negative.
    eng.EndEvent();   // one too many: ignored
    EXPECT_EQ(eng.GetEventDepth(), 0);
    EXPECT_EQ(eng.SetPlotCoord(1, NAN), -1);
    EXPECT_EQ(eng.SetPlotCoord(1, 2), 0);
}

}  // namespace
