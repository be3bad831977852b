// SPDX-License-Identifier: MIT
#include "TestSupport.h"

#include "lum/core/Colors.h"
#include "lum/core/FontTable.h"
#include "lum/core/ModifyingEnt.h"
#include "lum/core/Text3D.h"

#include <cmath>
#include <functional>
#include <numbers>

using namespace lumtest;

namespace {
// Spelled out once so the angle tables below can write pi / 4 and the like.
constexpr double pi = std::numbers::pi;

// Each test gets a fresh drawing from DataTest and then adds a dashed linetype, a layer and a text
// style. The layer is made on the continuous linetype, so cont must be fetched before AddNewLayer
// runs.
class ItemTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        cont = GetLtypeContinuous(data.get());
        // Made with no dashes (null array, count 0), so LinetypeDashes can expect a pattern length
        // of exactly the dashes it adds, 1.0 + 1.0 = 2.0.
        dashed = AddNewLtype(data.get(), "Dashed", "__ __", nullptr, 0, 0, 0);
        layer = AddNewLayer(data.get(), "Wall", cont, 1, 0, 0);
        // StyleChanges reads 2.5 back as the last height until UpdateLastHeight is allowed to
        // change it.
        style = AddNewStyle(data.get(), "Txt", nullptr, 0.0, 1.0, 0.0, 2.5, 0, 0);
    }
    // Puts one entity on the layer and linetype, so that their changes affect drawing.
    void Use(CLayer* l, CLtype* t)
    {
        // Inserting an entity that uses l and t makes them count as in use. Their later changes
        // then log a drawing change (T5) rather than a description change (T4).
        auto e = RefPtr<TestEnt>::Adopt(TestEnt::Create(l, t));
        AddEnt(data.get(), e.get());
    }
    CLtype* cont = nullptr;
    CLtype* dashed = nullptr;
    CLayer* layer = nullptr;
    CStyle* style = nullptr;
};
}  // namespace

// Which change each setter reports: 4 = description, 5 = drawing, none = nothing.
TEST_F(ItemTest, LayerChangesAreDescriptionOrDrawing)
{
    // inUse decides whether an entity is inserted on the layer before the change. expected is the
    // whole event log, and an empty log means the setter reported nothing.
    struct Case {
        const char* what;
        bool inUse;
        std::function<void(CLayer*, CLtype*)> change;
        Log expected;
    };
    const Case cases[] = {
        {"rename only", true, [](CLayer* l, CLtype*) { l->SetLayer("Wall2", l->GetLtype(), 1, 0); },
         {"begin", "T3:Wall", "T4:Wall2", "end"}},
        {"colour, in use", true, [](CLayer* l, CLtype*) { l->SetColor(5); },
         {"begin", "T3:Wall", "T5:Wall", "end"}},
        {"colour, unused", false, [](CLayer* l, CLtype*) { l->SetColor(5); },
         {"begin", "T3:Wall", "T4:Wall", "end"}},
        {"linetype, in use", true, [](CLayer* l, CLtype* t) { l->SetLtype(t); },
         {"begin", "T3:Wall", "T5:Wall", "end"}},
        {"off, in use", true, [](CLayer* l, CLtype*) { l->SetOff(true); },
         {"begin", "T3:Wall", "T5:Wall", "end"}},
        {"off again", true, [](CLayer* l, CLtype*) { l->SetOff(false); }, {}},
        {"locked, in use", true, [](CLayer* l, CLtype*) { l->SetLocked(true); },
         {"begin", "T3:Wall", "T4:Wall", "end"}},
        {"same name", true, [](CLayer* l, CLtype*) { l->SetName("Wall"); }, {}},
        {"name case", true, [](CLayer* l, CLtype*) { l->SetName("WALL"); },
         {"begin", "T3:Wall", "T4:WALL", "end"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new drawing for each case, so a rename or colour from one case does not carry into the
        // next. Each case starts from layer Wall with colour 1.
        auto d = RefPtr<CData>::Adopt(CDataFactory().CreateData("c"));
        CLtype* t = AddNewLtype(d.get(), "T", "", nullptr, 0, 0, 0);
        CLayer* l = AddNewLayer(d.get(), "Wall", GetLtypeContinuous(d.get()), 1, 0, 0);
        if (c.inUse)
            AddEnt(d.get(), RefPtr<TestEnt>::Adopt(TestEnt::Create(l, t)).get());
        // Attached only after setup, so the log holds just the change under test. T3 carries the
        // name before the change and T4 or T5 the name after it, e.g. T3:Wall then T4:Wall2.
        Recorder r;
        r.Attach(d->GetContextEvent());
        c.change(l, t);
        EXPECT_EQ(r.log, c.expected);
    }
}

TEST_F(ItemTest, LayerKeepsItsLinetypeCountsAndFlags)
{
    EXPECT_EQ(cont->GetLayers(), 2u);  // "0" and Wall
    layer->SetLtype(dashed);
    EXPECT_EQ(cont->GetLayers(), 1u);
    EXPECT_EQ(dashed->GetLayers(), 1u);
    // Given every flag bit (0xFFFF), Create keeps only 0x8085. IsLocked stays true below because
    // that bit is among the kept ones.
    auto freeLayer = RefPtr<CLayer>::Adopt(CLayer::Create("Free", cont, 1, 0xFFFF, 0));
    EXPECT_EQ(freeLayer->GetFlags(), 0x8085u);  // only the kept bits
    // freeLayer is in no table, so neither cont nor dashed gains or loses a layer.
    freeLayer->SetLtype(dashed);                   // free: no layer count moves
    EXPECT_EQ(dashed->GetLayers(), 1u);
    freeLayer->SetOff(false);
    freeLayer->SetFrozen(false);
    EXPECT_TRUE(freeLayer->IsLocked());
    EXPECT_TRUE(freeLayer->IsThawed());
    // Turning the layer off clears IsThawed even though it was never frozen, so IsThawed depends
    // on both off and frozen.
    freeLayer->SetOff(true);
    EXPECT_FALSE(freeLayer->IsThawed());
    // A layer made with colour 0 fails its invariant, while Wall, made with colour 1, passes.
    EXPECT_THROW(RefPtr<CLayer>::Adopt(CLayer::Create("C", cont, 0, 0, 0))->AssertValid(),
                 fnd::CVariableNotInitializedException);
    EXPECT_NO_THROW(layer->AssertValid());
    EXPECT_EQ(layer->ToString(), "Layer - Wall");
    // Equals holds although the copy's name differs from Wall in case.
    auto copy = RefPtr<CLayer>::Adopt(CLayer::Create("wall", layer));
    EXPECT_TRUE(copy->Equals(layer));
}

TEST_F(ItemTest, EntitiesCountOnTheirItemsOnlyWhileInserted)
{
    auto e = RefPtr<TestEnt>::Adopt(TestEnt::Create(layer, dashed));
    EXPECT_EQ(layer->GetEntities(), 0u);
    // The log shows one begin/end batch for the insertion (E1) and one for the removal (E2). The
    // repeated add and remove below add nothing.
    Recorder& r = Record();
    AddEnt(data.get(), e.get());
    EXPECT_EQ(layer->GetEntities(), 1u);
    EXPECT_EQ(dashed->GetEntities(), 1u);
    EXPECT_EQ(e->GetEntSite(), GetMainEntTable(data.get()));
    AddEnt(data.get(), e.get());  // already inserted: nothing
    RemoveEnt(data.get(), e.get());
    RemoveEnt(data.get(), e.get());  // not a member any more: nothing
    EXPECT_EQ(layer->GetEntities(), 0u);
    // Back to one reference, the one e holds after removal.
    EXPECT_EQ(e->GetReferences(), 1u);
    EXPECT_EQ(r.log, (Log{"begin", "E1:1", "end", "begin", "E2:1", "end"}));
}

TEST_F(ItemTest, CreatedEntsArrivesAfterTheEntityIsInserted)
{
    // Counts OnCreatedEnts calls and records whether the first entity is already inserted when the
    // event arrives.
    struct Check : IModifyingEntTargetEvent {
        bool inserted = false;
        unsigned calls = 0;
        void OnCreatedEnts(const CEntCollection& c) override
        {
            ++calls;
            inserted = c.GetEnt(0)->IsInserted();
        }
    } check;
    // The adapter forwards model events to check. It is detached before check and adapter leave
    // scope.
    CModelTargetAdapter adapter(&check, nullptr);
    ctx->AttachTarget(&adapter);
    CEntVectorCollection batch;
    for (int i = 0; i < 3; ++i)
        batch.AddEnt(RefPtr<TestEnt>::Adopt(TestEnt::Create(layer, cont)).get());
    // The same entity appears twice in the batch, yet the table ends with 3 entities.
    batch.AddEnt(batch.GetEnt(0));  // repeated: taken once
    AddEnts(data.get(), batch);
    ctx->DetachTarget(&adapter);
    // One notification for the whole batch, not one per entity.
    EXPECT_EQ(check.calls, 1u);
    EXPECT_TRUE(check.inserted);
    EXPECT_EQ(GetMainEntTable(data.get())->GetNoEnts(), 3u);
    EXPECT_TRUE(HaveBeenEntsCreated(ctx) == false);  // the batch is over
    // The drawing's own main collection is passed as the list to remove.
    RemoveEnts(data.get(), GetMainEntCollection(data.get()));
    EXPECT_EQ(layer->GetEntities(), 0u);
}

TEST_F(ItemTest, LinetypeDashes)
{
    // A dash of 0.5, a gap of -0.25 and a dot of 0. The pattern length adds their absolute values,
    // and the longest dash is 0.5.
    CLtypeComplexDashSeq seq;
    seq.AddDashDouble(0.5);
    seq.AddDashDouble(-0.25);
    seq.AddDashDouble(0.0);
    // 0.5 + 0.25 + 0 = 0.75
    EXPECT_DOUBLE_EQ(seq.GetPatternLen(), 0.75);
    EXPECT_DOUBLE_EQ(seq.GetMaxDash(), 0.5);
    EXPECT_TRUE(seq.HasLines());
    EXPECT_FALSE(seq.HasText());
    // Inserted at index 1, between the dash and the gap. The text dash refers to the style,
    // raising its linetype count from 0 to 1.
    seq.InsertDashText(1, TEXT_3D("GAS", style, 0.1, 0, 1, pi / 2, {-0.1, -0.05, 0}, 0));
    EXPECT_TRUE(seq.HasText());
    EXPECT_EQ(style->GetNoLtype(), 1u);
    // The copy holds its own text dash, so the style count rises to 2. ClearDashes on the copy
    // brings it back to 1.
    CLtypeComplexDashSeq copy = seq;
    EXPECT_TRUE(copy == seq);
    EXPECT_EQ(style->GetNoLtype(), 2u);  // each text dash holds the style
    EXPECT_TRUE(copy.Get(1)->IsText());
    EXPECT_EQ(copy.Get(1)->GetText()->GetContext().GetString(), "GAS");
    // Index 9 is past the four dashes, so Get gives null and RemoveDash reports false.
    EXPECT_EQ(copy.Get(9), nullptr);
    EXPECT_FALSE(copy.RemoveDash(9));
    EXPECT_TRUE(copy.RemoveDash(0));
    EXPECT_FALSE(copy.HasLines());  // only the gap, the dot and the text remain
    // After the 0.5 dash is removed, 0.25 from the gap plus 0 from the dot. The text dash adds no
    // length.
    EXPECT_DOUBLE_EQ(copy.GetPatternLen(), 0.25);
    EXPECT_FALSE(copy == seq);
    copy.ClearDashes();
    EXPECT_EQ(style->GetNoLtype(), 1u);

    Recorder& r = Record();
    // With no entity on dashed yet, this change is only a description change. After Use it becomes
    // a drawing change, T5.
    dashed->AddDashDouble(1.0);  // unused linetype: a description change
    Use(layer, dashed);
    r.Clear();
    dashed->AddDashDouble(-1.0);
    EXPECT_EQ(r.log, (Log{"begin", "T3:Dashed", "T5:Dashed", "end"}));
    EXPECT_DOUBLE_EQ(dashed->GetPatternLen(), 2.0);
    const double dd[] = {0.5, -0.25};
    // Built from two dashes: 0.5 + 0.25 = 0.75.
    CLtype* l2 = AddNewLtype(data.get(), "D2", "x", dd, 2, 0, 0);
    EXPECT_EQ(l2->GetNoDashes(), 2u);
    EXPECT_DOUBLE_EQ(l2->GetPatternLen(), 0.75);
    EXPECT_EQ(l2->ToString(), "Ltype - D2");
    // Copy takes the description and dash sequence from dashed but leaves l2's name as D2.
    l2->Copy(dashed);
    EXPECT_EQ(l2->GetDesc(), "__ __");
    EXPECT_EQ(l2->GetName(), "D2");
    EXPECT_TRUE(l2->GetDashSeq() == dashed->GetDashSeq());
}

TEST_F(ItemTest, StyleChanges)
{
    Use(layer, cont);
    // Setting a value the style already has (bold again, horizontal again) logs nothing.
    // UpdateLastHeight logs nothing either.
    struct Case { const char* what; std::function<void(CStyle*)> change; Log expected; };
    const Case cases[] = {
        {"fixed height", [](CStyle* s) { s->SetFixedHeight(2); }, {"begin", "T3:Txt", "T4:Txt", "end"}},
        {"bold", [](CStyle* s) { s->SetBold(true); }, {"begin", "T3:Txt", "T4:Txt", "end"}},
        {"bold again", [](CStyle* s) { s->SetBold(true); }, {}},
        {"horizontal again", [](CStyle* s) { s->SetHoriz(true); }, {}},
        {"last height", [](CStyle* s) { s->UpdateLastHeight(3); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Recorder r;
        r.Attach(ctx);
        c.change(style);
        EXPECT_EQ(r.log, c.expected);
    }
    // Fixed height 2 now: the last height stays.
    EXPECT_DOUBLE_EQ(style->GetLastHeight(), 2.5);
    // With the fixed height back to 0, UpdateLastHeight takes effect and the last height becomes
    // 3.
    style->SetFixedHeight(0);
    style->UpdateLastHeight(3);
    EXPECT_DOUBLE_EQ(style->GetLastHeight(), 3.0);
    EXPECT_TRUE(style->IsBold());
    style->SetHoriz(false);
    EXPECT_FALSE(style->IsHoriz());
    // SetStyle overwrites the flags, and 0x200 reads back as italic.
    style->SetStyle("Txt", nullptr, 0, 1, 0, 2.5, 0x200);
    EXPECT_EQ(style->GetFlags(), 0x200u);  // the kept bits are replaced
    EXPECT_TRUE(style->IsItalic());
    EXPECT_NO_THROW(style->AssertValid());
    // A NaN in the third argument makes the invariant check throw.
    auto bad = RefPtr<CStyle>::Adopt(CStyle::Create("B", nullptr, std::nan(""), 1, 0, 0, 0, 0));
    EXPECT_THROW(bad->AssertValid(), fnd::CVariableNotInitializedException);
    EXPECT_TRUE(RefPtr<CStyle>::Adopt(CStyle::Create("txt", style))->Equals(style));
}

TEST(Text, AngleNormalisation)
{
    struct Case { double in, oblique; };
    // Obliquing folds into [-pi/2, pi/2]: 3pi/4 gives -pi/4, pi gives 0 and 5pi/4 gives pi/4. The
    // 1e300 row only checks that the result is repeatable; its range is checked next.
    const Case obl[] = {
        {3 * pi / 4, -pi / 4}, {pi / 2, pi / 2}, {-pi / 4, -pi / 4}, {0.0, 0.0},
        {pi, 0.0}, {-pi, 0.0}, {1e300, NormalizeOblique(1e300)}, {5 * pi / 4, pi / 4},
    };
    for (const auto& c : obl)
        EXPECT_NEAR(NormalizeOblique(c.in), c.oblique, 1e-15) << c.in;
    EXPECT_LE(std::fabs(NormalizeOblique(1e300)), pi / 2);  // huge angles end at once
    EXPECT_EQ(NormalizeOblique(std::nan("")), 0.0);

    CTextContext t;
    struct RCase { double in, out; };
    // Rotation folds into [0, 2pi): -pi/2 gives 3pi/2 and 7 gives about 0.717. -1e-300 must give
    // 0, not a value rounding to 2pi.
    const RCase rot[] = {{-pi / 2, 3 * pi / 2}, {4 * pi, 0.0}, {2 * pi, 0.0}, {7.0, 7.0 - 2 * pi},
                         {-1e-300, 0.0}};
    for (const auto& c : rot) {
        t.SetRotate(c.in);
        EXPECT_NEAR(t.GetRotate(), c.out, 1e-15) << c.in;
        EXPECT_GE(t.GetRotate(), 0.0);
        EXPECT_LT(t.GetRotate(), 2 * pi);
    }
    t.SetRotate(1e300);
    EXPECT_LT(t.GetRotate(), 2 * pi);
    // The constructors keep the rotation as given but normalise the obliquing.
    TEXT_3D x("a", nullptr, 1, 3 * pi / 4, 1, 9.0, {}, 0);
    EXPECT_EQ(x.GetContext().GetRotate(), 9.0);
    EXPECT_NEAR(x.GetContext().GetOblique(), -pi / 4, 1e-15);
}

TEST(Text, Alignment)
{
    // Out-of-range input gives 0 from FindAlign, and index 12 has an empty name.
    EXPECT_EQ(TEXT_3D::FindAlign(1, 2), 7u);
    EXPECT_STREQ(TEXT_3D::GetAlignName(7), "Middle center");
    EXPECT_EQ(TEXT_3D::FindAlign(3, 0), 0u);
    EXPECT_STREQ(TEXT_3D::GetAlignName(12), "");
    // Starting from alignment 9: SetHorizAlign(2) gives 11, then SetVertAlign(3) gives 5, and the
    // out-of-range SetAlign(40) gives 0.
    TEXT_3D t("a", nullptr, 1, 0, 1, 0, {}, 9);
    t.SetHorizAlign(2);
    EXPECT_EQ(t.GetAlign(), 11u);
    EXPECT_STREQ(TEXT_3D::GetAlignName(t.GetAlign()), "Bottom right");
    t.SetVertAlign(3);
    EXPECT_EQ(t.GetAlign(), 5u);
    t.SetAlign(40);
    EXPECT_EQ(t.GetAlign(), 0u);
    // Each coordinate becomes (0 - 1) * 2 + 1 = -1, and the height 1 becomes 2.
    t.scale({1, 1, 0}, 2.0);  // (0,0,0) about (1,1,0) doubled: (-1,-1,0)
    EXPECT_EQ(t.GetPoint(), (fnd::geom::PNT_3D{-1, -1, 0}));
    EXPECT_DOUBLE_EQ(t.GetContext().GetHeight(), 2.0);
}

TEST(Colors, NamesFromTheStringTable)
{
    // Indices 0 and 256 have names of their own, 12 gets its number as text, and 257 and past give
    // an empty string.
    CColors& c = CColors::GetInstance();
    EXPECT_EQ(c[0], "DABLOCCO");
    EXPECT_EQ(c[1], "Rosso");
    EXPECT_EQ(c[3], "Verde");
    EXPECT_EQ(c[7], "Bianco");
    EXPECT_EQ(c[256], "DAPIANO");
    EXPECT_EQ(c[12], "12");
    EXPECT_EQ(c[257], "");
    EXPECT_EQ(c[100000], "");
    // After shutdownCore, GetInstance builds the table again and names still come from the string
    // table.
    shutdownCore();
    EXPECT_EQ(CColors::GetInstance()[5], "Blu");
    shutdownCore();
}

namespace {
// Counts FakeFont objects still alive, so the test can check that the table deletes each font
// exactly once.
int g_fontsAlive = 0;
class FakeFont : public ICADFont {
public:
    explicit FakeFont(const char* name) : ICADFont(name) { ++g_fontsAlive; }
    ~FakeFont() override { --g_fontsAlive; }
    int GetCellHeight() const override { return 10; }
    int GetReserved() const override { return 0; }
    int GetDescent() const override { return 2; }
    // Fixed metrics: width 5, top 8, bottom -2.
    int MeasureText(const char*, bool, bool, bool, int& w, int& t, int& b) const override
    {
        w = 5; t = 8; b = -2;
        return 0;
    }
};
}  // namespace

TEST(FontTable, OwnsFontsAndGivesTheDefault)
{
    initCore();
    CFontTable& t = CFontTable::GetInstance();
    auto* a = new FakeFont("Arial");
    auto* s = new FakeFont("Simplex");
    t.Add(a);
    t.Add(s);
    // A font already held and a null pointer are both ignored, so the size stays 2.
    t.Add(a);        // held already: ignored, never deleted twice
    t.Add(nullptr);
    t.SetDefault(s);
    EXPECT_EQ(t.Size(), 2u);
    EXPECT_EQ(t[1], s);
    EXPECT_EQ(t[2], nullptr);
    EXPECT_EQ(t.Get("Arial", false), a);
    EXPECT_EQ(t.Get("ARIAL", false), nullptr);  // exact names
    // With the second argument true, a failed lookup falls back to the default font, s.
    EXPECT_EQ(t.Get("ARIAL", true), s);
    {
        auto d = RefPtr<CData>::Adopt(CDataFactory().CreateData("f"));
        // A new drawing's standard style takes the table's default font.
        EXPECT_EQ(GetStyleStandard(d.get())->GetFont(), s);
    }
    // Shutdown deletes both fonts, empties the table and clears the default.
    shutdownCore();
    EXPECT_EQ(g_fontsAlive, 0);
    EXPECT_EQ(CFontTable::GetInstance().Size(), 0u);
    EXPECT_EQ(CFontTable::GetInstance().GetDefault(), nullptr);
    shutdownCore();
}

TEST_F(ItemTest, CoordinateSystems)
{
    CUcsTable* t = GetMainUcsTable(data.get());
    // Flags 0xFFFF keep only 0x8000. The Z axis is the cross product of the two axes: (0,1,0) x
    // (-1,0,0) = (0,0,1).
    auto u = RefPtr<CUcs>::Adopt(data->GetUcsFactory()->Create("U", {1, 2, 3}, {0, 1, 0}, {-1, 0, 0}, 0xFFFF));
    EXPECT_EQ(u->GetFlags(), 0x8000u);
    EXPECT_TRUE(t->Add(u.get()));
    EXPECT_EQ(u->GetRefSys().GetZAxis(), (fnd::geom::VECTOR_3D{0, 0, 1}));
    auto v = RefPtr<CUcs>::Adopt(CUcs::Create("u", u.get()));
    EXPECT_TRUE(v->Equals(u.get()));  // names ignoring case, flags, coordinates
    EXPECT_EQ(v->GetFlags(), u->GetFlags());
    EXPECT_EQ(v->GetRefSys(), u->GetRefSys());
    EXPECT_EQ(u->ToString(), "Ucs - U");
    EXPECT_EQ(u->GetType(), 5);
}

TEST_F(ItemTest, EntityChangeProtocolNamesTheEntityOnceAndSurvivesExceptions)
{
    auto e = RefPtr<TestEnt>::Adopt(TestEnt::Create(layer, cont));
    Recorder& r = Record();
    { CModifyingEnt free(e.get()); }  // free: nothing
    { CModifyingEnt none(nullptr); }
    AddEnt(data.get(), e.get());
    r.Clear();
    // Two nested scopes on the same inserted entity, then a throw. Unwinding runs both
    // destructors: one begin/end pair, E3 twice then E4 twice, and depth back to 0.
    try {
        CModifyingEnt change(e.get());
        CModifyingEnt nested(e.get());
        throw fnd::IException("stop");
    } catch (const fnd::IException&) {
    }
    EXPECT_EQ(ctx->GetDepth(), 0u);
    EXPECT_EQ(r.log, (Log{"begin", "E3:1", "E3:1", "E4:1", "E4:1", "end"}));
}

TEST_F(ItemTest, ExternalReferenceNamesAndCountLimits)
{
    // IsXRef returns true, so items added to this drawing's tables report IsXRef and get the
    // prefix Site.
    struct XRefDrawing : IDrawing {
        XRefDrawing(CData* d, IHandleGestor* g) : IDrawing(d, "Site", g) {}
        bool IsXRef() const override { return true; }
        String ToString() const override { return "XRefDrawing"; }
    };
    auto x = RefPtr<XRefDrawing>::Adopt(new XRefDrawing(data.get(), data->GetMainDrawing()->GetHandleGestor()));
    auto l = RefPtr<CLayer>::Adopt(CLayer::Create("Wall", cont, 1, 0, 0));
    x->GetLayerTable()->Add(l.get());
    EXPECT_TRUE(l->IsXRef());
    EXPECT_EQ(l->GetFullName(), "Site|Wall");
    String prefix, name;
    // Splits Site|Wall at the bar into the prefix and the name Wall.
    EXPECT_TRUE(ScomposeName(l->GetFullName(), prefix, name));
    EXPECT_EQ(name, "Wall");
    EXPECT_EQ(layer->GetFullName(), "Wall");
    EXPECT_FALSE(layer->IsXRef());

    // A linetype used by 1001 layers breaks its invariant.
    for (int i = 0; i < 1000; ++i)
        AddNewLayer(data.get(), ("N" + std::to_string(i)).c_str(), dashed, 1, 0, 0);
    EXPECT_EQ(dashed->GetLayers(), 1000u);
    EXPECT_NO_THROW(dashed->AssertValid());
    // The 1001st layer on dashed breaks the linetype's invariant, while 1000 layers still pass.
    AddNewLayer(data.get(), "Last", dashed, 1, 0, 0);
    EXPECT_THROW(dashed->AssertValid(), fnd::CVariableNotInitializedException);
}
