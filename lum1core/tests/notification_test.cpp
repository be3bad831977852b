// SPDX-License-Identifier: MIT
#include "TestSupport.h"

#include "lum/core/LoadingFileEvent.h"

using namespace lumtest;

TEST(Notification, InitCoreRegistersThreeKindsOnce)
{
    initCore();
    // The second call must not register the kinds again, so the indexes stay 0, 1 and 2.
    initCore();
    EXPECT_EQ(GetModifyingEntSourceEventType()->GetIndex(), 0);
    EXPECT_EQ(GetLoadingFileSourceEventType()->GetIndex(), 1);
    EXPECT_EQ(GetModifyingTablesSourceEventType()->GetIndex(), 2);
    EXPECT_TRUE(IsModifyingEntSourceEvent(0));
    EXPECT_TRUE(IsLoadingFileSourceEvent(1));
    EXPECT_TRUE(IsModifyingTablesSourceEvent(2));
    // No kind has the index -1.
    EXPECT_FALSE(IsModifyingTablesSourceEvent(-1));
}

TEST(Notification, NullAndEarlyContextsAreIgnored)
{
    initCore();
    // A context of a registry that knows no kinds (as before initCore).
    fnd::CSourceEventTypeRegistry empty;
    // This context has no source events, just as a context made before initCore would have none.
    auto early = RefPtr<fnd::IContextEvent>::Adopt(new fnd::IContextEvent(empty));
    // Each call is tried with a null context and with the early one. None of them may fail, and
    // every query reports nothing.
    for (fnd::IContextEvent* c : {static_cast<fnd::IContextEvent*>(nullptr), early.get()}) {
        TableItemAdded(c, nullptr);
        TableItemDescInfoChanged(c, nullptr);
        ModifiedEnt(c, nullptr);
        CreatedEnts(c, CEntVectorCollection());
        FileIsBeingLoaded(c);
        EXPECT_FALSE(HasTableItemDescInfoChanged(c));
        EXPECT_FALSE(HaveBeenEntsModified(c));
        EXPECT_FALSE(IsFileBeingLoaded(c));
        EXPECT_EQ(GetModifyingTablesSourceEvent(c), nullptr);
    }
}

TEST_F(DataTest, NestedBracketsGiveOneBatch)
{
    Recorder& r = Record();
    {
        fnd::CModifyBracket outer(ctx);
        {
            // Only the outermost bracket decides when the batch ends.
            fnd::CModifyBracket inner(ctx);
            for (int i = 0; i < 3; ++i)
                ModifiedEnt(ctx, nullptr);
        }
        // This is still true here, because closing the inner bracket does not end the batch.
        EXPECT_TRUE(HaveBeenEntsModified(ctx));
    }
    EXPECT_FALSE(HaveBeenEntsModified(ctx));
    // The three notifications arrive between a single begin and a single end.
    EXPECT_EQ(r.log, (Log{"begin", "E4:1", "E4:1", "E4:1", "end"}));
}

TEST_F(DataTest, SingleNotificationOpensItsOwnBatch)
{
    Recorder& r = Record();
    TableItemAdded(ctx, GetLayer0(data.get()));
    // With no bracket open, the call opens and closes a batch around itself and leaves the depth
    // at 0.
    EXPECT_EQ(r.log, (Log{"begin", "T1:0", "end"}));
    EXPECT_EQ(ctx->GetDepth(), 0u);
}

TEST_F(DataTest, FileBeingLoadedLastsUntilTheOuterBracketCloses)
{
    Recorder& r = Record();
    {
        fnd::CModifyBracket load(ctx);
        FileIsBeingLoaded(ctx);
        EXPECT_TRUE(IsFileBeingLoaded(ctx));
    }
    EXPECT_FALSE(IsFileBeingLoaded(ctx));
    FileIsBeingLoaded(ctx);  // no bracket open: already over when the call returns
    EXPECT_FALSE(IsFileBeingLoaded(ctx));
    // Each of the two load states is reported in its own batch.
    EXPECT_EQ(r.log, (Log{"begin", "K1:1", "end", "begin", "K1:1", "end"}));
}

TEST_F(DataTest, MutedSourceDeliversNothingButBracketsStillReachTargets)
{
    Recorder& r = Record();
    CModifyingTablesSourceEvent* s = GetModifyingTablesSourceEvent(ctx);
    ASSERT_NE(s, nullptr);
    // Muting stops delivery from this source, but the bracket around the call still opens and
    // closes for the targets.
    s->SetMuted(true);
    TableItemDescInfoChanged(ctx, GetLayer0(data.get()));
    EXPECT_FALSE(s->HasFired());
    EXPECT_EQ(r.log, (Log{"begin", "end"}));
    // The source is unmuted again before the test ends.
    s->SetMuted(false);
}

TEST_F(DataTest, DispatchIgnoresUnknownCodes)
{
    Recorder r;
    // Code 9 for tables and code 0 for entities are not known notifications, and a null target is
    // skipped.
    IModifyingTablesTargetEvent::Dispatch(9, GetLayer0(data.get()), &r);
    IModifyingEntTargetEvent::Dispatch(0, nullptr, &r);
    IModifyingTablesTargetEvent::Dispatch(1, nullptr, nullptr);
    EXPECT_TRUE(r.log.empty());
}

namespace {
class Dummy : public fnd::ISourceEventType {
public:
    // A minimal event kind: each context gets a plain source event tied to that context and to
    // this kind.
    fnd::ISourceEvent* CreateSourceEvent(fnd::IContextEvent* c) const override
    {
        return new fnd::ISourceEvent(c, this);
    }
};
}  // namespace

// Runs last in its program (name order is not guaranteed, but the kinds it adds are
// harmless: every later context simply gets their sources).
TEST(NotificationRegistry, TwentyKindsFillTheRegistry)
{
    initCore();
    // Static storage keeps these kinds alive for later contexts, since they stay registered after
    // the test ends.
    static Dummy extra[18];
    for (auto& k : extra)
        RegisterLUMASourceEventType(&k);
    EXPECT_EQ(GetLUMASourceEventTypeRegistry().GetNoTypes(), 20);
    EXPECT_EQ(extra[16].GetIndex(), 19);
    // The three core kinds plus 18 extras ask for 21 slots, but the registry holds 20. So
    // extra[16] takes index 19 and extra[17] gets -1.
    EXPECT_EQ(extra[17].GetIndex(), -1);  // the 21st is ignored
    auto c = RefPtr<fnd::IContextEvent>::Adopt(CreateLUMAContextEvent());
    // A new context gets one source event for each registered kind.
    EXPECT_EQ(c->GetNoSourceEvents(), 20);
}
