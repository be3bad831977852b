// SPDX-License-Identifier: MIT
#include "TestSupport.h"

#include "lum/core/EntTable.h"

#include <algorithm>

using namespace lumtest;

namespace {
// Free entities on layer "0"; the fixture checks that all of them go away.
class CollectionTest : public DataTest {
protected:
    TestEnt* Make()
    {
        auto e = RefPtr<TestEnt>::Adopt(TestEnt::Create(GetLayer0(data.get()), GetLtypeContinuous(data.get())));
        ents.AddEnt(e.get());
        return e.get();
    }
    CEntVectorCollection ents;
    void TearDown() override
    {
        ents.RemoveAllEnts();
        DataTest::TearDown();
    }
};
}  // namespace

TEST_F(CollectionTest, CopiesShareUntilWrittenAndKeepReferences)
{
    TestEnt* a = Make();
    TestEnt* b = Make();
    EXPECT_EQ(a->GetReferences(), 1u);  // the collection's only
    CEntCollection copy = ents;  // shares the implementation
    EXPECT_EQ(copy.GetCollection().GetImp(), ents.GetCollection().GetImp());
    EXPECT_EQ(a->GetReferences(), 1u);
    copy.RemoveEnt(a);  // copy on write
    EXPECT_NE(copy.GetCollection().GetImp(), ents.GetCollection().GetImp());
    EXPECT_EQ(copy.GetNoEnts(), 1u);
    EXPECT_EQ(ents.GetNoEnts(), 2u);
    EXPECT_EQ(b->GetReferences(), 2u);
    EXPECT_FALSE(copy.RemoveEnt(a));  // absent: ignored, no release
    EXPECT_EQ(a->GetReferences(), 1u);
    copy.RemoveAllEnts();
    EXPECT_EQ(b->GetReferences(), 1u);
    EXPECT_EQ(ents.GetEnt(1), b);
    EXPECT_EQ(ents.GetEnt(2), nullptr);  // out of range
}

TEST_F(CollectionTest, IterationSeesTheContentsItStartedWith)
{
    for (int i = 0; i < 5; ++i)
        Make();
    CEntIterator it = ents.GetIterator();
    unsigned seen = 0;
    while (CEnt* e = it.GetNext()) {
        ++seen;
        ents.RemoveEnt(e);  // removing while walking
    }
    EXPECT_EQ(seen, 5u);
    EXPECT_EQ(ents.GetNoEnts(), 0u);
    EXPECT_EQ(it.GetNext(), nullptr);  // stays at the end
}

// The array a walk takes instead of an iterator: the elements in order with the holes of
// removals closed; held, it keeps what it held while the collection changes.
TEST_F(CollectionTest, ArrayWalkSeesTheContentsItStartedWith)
{
    std::vector<TestEnt*> made;
    for (int i = 0; i < 40; ++i)  // past the size from which removals leave holes
        made.push_back(Make());
    ents.RemoveEnt(made[3]);
    ents.RemoveEnt(made[17]);
    const RefPtr<const IHandleObjectCollectionImp> held(ents.GetCollection().GetImp());
    const auto items = held->GetArray();
    ASSERT_EQ(items.size(), 38u);
    std::vector<TestEnt*> expected = made;
    expected.erase(expected.begin() + 17);
    expected.erase(expected.begin() + 3);
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i], expected[i]) << i;
    ents.RemoveEnt(made[0]);
    ents.RemoveAllEnts();
    EXPECT_EQ(ents.GetNoEnts(), 0u);
    ASSERT_EQ(held->GetArray().size(), 38u);
    EXPECT_EQ(held->GetArray().data(), items.data());
    EXPECT_EQ(items[0], made[0]);  // removed from the collection, not from what is held
}

TEST_F(CollectionTest, DuplicatesAndSelfAppend)
{
    TestEnt* a = Make();
    ents.AddEnt(a);  // duplicates are allowed
    EXPECT_EQ(ents.GetNoEnts(), 2u);
    EXPECT_EQ(a->GetReferences(), 2u);
    ents.AddEnts(ents);  // appending to itself doubles it
    EXPECT_EQ(ents.GetNoEnts(), 4u);
    EXPECT_EQ(a->GetReferences(), 4u);
    EXPECT_TRUE(ents.RemoveEnt(a));  // the first occurrence only
    EXPECT_EQ(ents.GetNoEnts(), 3u);
    ents.RemoveEnts(ents);  // every element of itself
    EXPECT_EQ(ents.GetNoEnts(), 0u);
    ents.AddEnt(nullptr);
    EXPECT_FALSE(ents.HasElements());
}

TEST_F(CollectionTest, RemoveAllOfASharedImplementationLeavesTheOtherIntact)
{
    TestEnt* a = Make();
    CEntCollection copy = ents;
    copy.RemoveAllEnts();
    EXPECT_EQ(copy.GetNoEnts(), 0u);
    EXPECT_EQ(ents.GetNoEnts(), 1u);
    EXPECT_TRUE(ents.IsInserted(a));
    EXPECT_FALSE(copy.IsInserted(a));
}

TEST_F(CollectionTest, RemovingManyAtOnceDropsFirstOccurrences)
{
    // Compared with a plain model: remove the first occurrence of each element in turn.
    std::vector<CEnt*> pool;
    for (int i = 0; i < 40; ++i)
        pool.push_back(Make());
    for (int i = 0; i < 40; i += 3)
        ents.AddEnt(pool[static_cast<size_t>(i)]);  // duplicates after the originals
    std::vector<CEnt*> model;
    for (unsigned i = 0; i < ents.GetNoEnts(); ++i)
        model.push_back(ents.GetEnt(i));

    for (unsigned size : {3u, 30u}) {  // below and above the one-pass threshold
        SCOPED_TRACE(size);
        CEntCollection work = ents;
        std::vector<CEnt*> expected = model;
        CEntVectorCollection gone;
        for (unsigned k = 0; k < size; ++k) {
            CEnt* e = pool[(k * 7) % 40];
            gone.AddEnt(e);
            if (k % 4 == 0)
                gone.AddEnt(e);  // asked twice: the duplicate goes too
        }
        for (unsigned i = 0; i < gone.GetNoEnts(); ++i) {
            const auto it = std::find(expected.begin(), expected.end(), gone.GetEnt(i));
            if (it != expected.end())
                expected.erase(it);
        }
        work.RemoveEnts(gone);
        ASSERT_EQ(work.GetNoEnts(), expected.size());
        for (unsigned i = 0; i < expected.size(); ++i)
            EXPECT_EQ(work.GetEnt(i), expected[i]) << i;
    }
    // Every reference given back: only the fixture's collection holds them now.
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(pool[static_cast<size_t>(i)]->GetReferences(), i % 3 == 0 ? 2u : 1u);
}

TEST_F(CollectionTest, LargeCollectionRemovesOneByOneLikeAPlainList)
{
    // Above the index threshold, single removals are found through the index and leave
    // holes: compared step by step with a plain list, with additions, searches and walks
    // in between.
    std::vector<CEnt*> pool;
    for (int i = 0; i < 120; ++i)
        pool.push_back(Make());
    CEntVectorCollection keep;  // keeps every entity alive whatever the test removes
    for (CEnt* e : pool)
        keep.AddEnt(e);
    for (int i = 0; i < 120; i += 5)
        ents.AddEnt(pool[static_cast<size_t>(i)]);  // duplicates after the originals
    std::vector<CEnt*> model;
    for (unsigned i = 0; i < ents.GetNoEnts(); ++i)
        model.push_back(ents.GetEnt(i));
    auto same = [&](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_EQ(ents.GetNoEnts(), model.size());
        CEntIterator it = ents.GetIterator();
        for (CEnt* m : model)
            ASSERT_EQ(it.GetNext(), m);
        EXPECT_EQ(it.GetNext(), nullptr);
    };
    for (unsigned step = 0; step < 150; ++step) {
        CEnt* e = pool[(step * 37) % 120];
        const auto it = std::find(model.begin(), model.end(), e);
        EXPECT_EQ(ents.IsInserted(e), it != model.end()) << step;
        EXPECT_EQ(ents.RemoveEnt(e), it != model.end()) << step;
        if (it != model.end())
            model.erase(it);
        if (step % 10 == 3) {
            ents.AddEnt(e);  // comes back at the end
            model.push_back(e);
        }
        if (step % 25 == 0)
            same("during");
    }
    same("after");
    EXPECT_EQ(ents.GetEnt(static_cast<unsigned>(model.size())), nullptr);
    // One reference per occurrence, plus the one of `keep`.
    for (CEnt* e : pool)
        EXPECT_EQ(e->GetReferences(), 1u + static_cast<unsigned>(std::count(model.begin(), model.end(), e)));
    ents.RemoveAllEnts();
    keep.RemoveAllEnts();
}
