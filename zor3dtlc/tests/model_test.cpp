// SPDX-License-Identifier: MIT
// The field book model: index operations, totals, owners, point sets,
// letter codes of old books and the reduction settings.
#include "LibCmp.h"
#include "LibroFile.h"
#include "test_util.h"

#include <LibConOri.h>
#include <fpstream.h>
#include <zor1inif.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Members are built in declaration order and destroyed in reverse, so the settings scope exists
// before ori and lib are built and outlives both.
class Book : public ::testing::Test {
protected:
    testutil::ScopedIni ini;
    COriData ori{0};
    CLibCmp lib{nullptr, &ori, 0};
};

// Builds jobs x stations x points named "J<j>", "S<j>.<i>", "P<j>.<i>.<k>".
void Fill(CLibCmp& lib, int jobs, int stations, int points)
{
    // The job index is read before AddJob so stations and points go into the job just appended
    // even when the book already has jobs: with one job present, Fill(lib, 1, ...) gets jj = 1
    // while j is 0.
    for (int j = 0; j < jobs; ++j) {
        const int jj = lib.GetJobArSize();
        lib.AddJob()->SetNome("J" + std::to_string(j));
        for (int i = 0; i < stations; ++i) {
            lib.AddSta(jj)->SetNome("S" + std::to_string(j) + "." + std::to_string(i));
            for (int k = 0; k < points; ++k)
                lib.AddPun(jj, i)->SetNome("P" + std::to_string(j) + "." + std::to_string(i) + "." +
                                           std::to_string(k));
        }
    }
}

// An insert index equal to the current count appends, while a larger or negative one returns null
// and adds nothing. Traced: InsJobAt(0) on an empty book makes the count 1, InsJobAt(2) then
// fails, InsJobAt(1) appends a second job, so the totals end at 2 jobs, 1 station and 1 point.
TEST_F(Book, InsertAtCountAppendsBeyondIsNull)
{
    EXPECT_NE(lib.InsJobAt(0), nullptr);
    EXPECT_EQ(lib.InsJobAt(2), nullptr);   // count is 1
    EXPECT_NE(lib.InsJobAt(1), nullptr);
    EXPECT_EQ(lib.InsJobAt(-1), nullptr);
    EXPECT_NE(lib.InsStaAt(0, 0), nullptr);
    EXPECT_EQ(lib.InsStaAt(0, 2), nullptr);
    EXPECT_EQ(lib.InsStaAt(5, 0), nullptr);
    EXPECT_NE(lib.InsPunAt(0, 0, 0), nullptr);
    EXPECT_EQ(lib.InsPunAt(0, 0, 2), nullptr);
    EXPECT_EQ(lib.GetNuTotJob(), 2);
    EXPECT_EQ(lib.GetNuTotSta(), 1);
    EXPECT_EQ(lib.GetNuTotPun(), 1);
}

TEST_F(Book, OutOfRangeIndicesAreIgnored)
{
    Fill(lib, 1, 1, 1);
    struct Case {
        int j, i, k;
    };
    // Each case moves one index just outside the 1x1x1 book, one side at a time; lookups give
    // null, and deletes and swaps must leave the single point, as the last two checks confirm.
    for (const Case& c : {Case{-1, 0, 0}, Case{1, 0, 0}, Case{0, -1, 0}, Case{0, 1, 0}, Case{0, 0, -1},
                          Case{0, 0, 1}}) {
        SCOPED_TRACE(std::to_string(c.j) + "," + std::to_string(c.i) + "," + std::to_string(c.k));
        EXPECT_EQ(lib.GetPunAt(c.j, c.i, c.k), nullptr);
        lib.DelPunAt(c.j, c.i, c.k);
        lib.PunSwap(c.j, c.i, c.k, 0);
    }
    // Sizes asked for a job or station that does not exist read as 0, and adding under one returns
    // null.
    EXPECT_EQ(lib.GetStaArSize(7), 0);
    EXPECT_EQ(lib.GetPunArSize(0, 7), 0);
    EXPECT_EQ(lib.AddSta(3), nullptr);
    EXPECT_EQ(lib.AddPun(0, 3), nullptr);
    lib.DelJobAt(4);
    lib.DelStaAt(0, 4);
    lib.JobSwap(0, 1);
    EXPECT_EQ(lib.GetPunArSize(0, 0), 1);
    EXPECT_EQ(lib.GetNuTotPun(), 1);
}

// Two jobs of two stations of three points give totals 2, 4 and 12; deleting job 0 moves job 1
// down to index 0 with its own names, and the totals halve to 1, 2 and 6.
TEST_F(Book, DeletingJobZeroShiftsTheRestAndTheTotals)
{
    Fill(lib, 2, 2, 3);
    EXPECT_EQ(lib.GetNuTotJob(), 2);
    EXPECT_EQ(lib.GetNuTotSta(), 4);
    EXPECT_EQ(lib.GetNuTotPun(), 12);
    CJob* second = lib.GetJobAt(1);
    lib.DelJobAt(0);
    ASSERT_EQ(lib.GetJobArSize(), 1);
    EXPECT_EQ(lib.GetJobAt(0), second);
    EXPECT_EQ(lib.GetStaAt(0, 1)->GetNome(), "S1.1");
    EXPECT_EQ(lib.GetPunAt(0, 1, 2)->GetNome(), "P1.1.2");
    EXPECT_EQ(lib.GetNuTotJob(), 1);
    EXPECT_EQ(lib.GetNuTotSta(), 2);
    EXPECT_EQ(lib.GetNuTotPun(), 6);
}

TEST_F(Book, OwnersAndIndicesByIdentity)
{
    Fill(lib, 2, 3, 2);
    CSta* s = lib.GetStaAt(1, 2);
    EXPECT_EQ(s->GetJob(), lib.GetJobAt(1));
    int j = -1, i = -1, k = -1;
    ASSERT_TRUE(lib.GetIndiciDiSta(s, j, i));
    EXPECT_EQ(j, 1);
    EXPECT_EQ(i, 2);
    CPun* p = lib.GetPunAt(1, 2, 1);
    EXPECT_EQ(p->GetSta(), s);
    ASSERT_TRUE(lib.GetIndiciDiPun(p, j, i, k));
    EXPECT_EQ(k, 1);
    EXPECT_EQ(lib.GetPunAt(s, 1), p);
    EXPECT_EQ(lib.GetPunArSize(s), 2);

    // Swapping keeps the owners; indices follow the new positions.
    lib.StaSwap(1, 0, 2);
    ASSERT_TRUE(lib.GetIndiciDiSta(s, j, i));
    EXPECT_EQ(i, 0);
    EXPECT_EQ(s->GetJob(), lib.GetJobAt(1));

    // Items outside the book are not found.
    CJob temp;
    // This station's owner job is outside the book, so it is never found. Its point count reads
    // -1, not 0, which tells "not in the book" apart from "no points".
    CSta outside(&temp);
    CPun loose(&outside);
    EXPECT_FALSE(lib.GetIndiciDiSta(&outside, j, i));
    EXPECT_FALSE(lib.GetIndiciDiSta(nullptr, j, i));
    EXPECT_FALSE(lib.GetIndiciDiPun(&loose, j, i, k));
    EXPECT_EQ(lib.GetPunArSize(&outside), -1);
    EXPECT_EQ(lib.AddPun(&outside), nullptr);
    EXPECT_EQ(lib.GetPunAt(&outside, 0), nullptr);

    lib.DelPunAt(p);
    EXPECT_EQ(lib.GetPunArSize(s), 1);
    // The station goes with its remaining point: from 6 stations and 12 points, one point and then
    // one station of one point leave 5 and 10.
    lib.DelStaAt(s);
    EXPECT_EQ(lib.GetStaArSize(1), 2);
    EXPECT_EQ(lib.GetNuTotSta(), 5);
    EXPECT_EQ(lib.GetNuTotPun(), 10);
}

TEST_F(Book, PointSetsKeepEqualNamesAndForgetDeletedPoints)
{
    Fill(lib, 1, 1, 0);
    CSta* s = lib.GetStaAt(0, 0);
    CPun* a = lib.AddPun(0, 0);
    CPun* b = lib.AddPun(0, 0);
    CPun* c = lib.AddPun(0, 0);
    a->SetNome("10");
    b->SetNome("10");
    c->SetNome("09");
    // The normal set is ordered by name and keeps equal names, so the two points named "10" both
    // stay in, and the lower and upper bounds of a's name span exactly those two.
    for (CPun* p : {a, b, c})
        s->InsInPunSetNor(p);
    s->InsInPunSetSpc(a);
    EXPECT_EQ(s->GetPunSetNorSize(), 3u);
    EXPECT_EQ(*s->GetPunSetNorBegin(), c);   // "09" < "10"
    TPunSetItr it = s->GetPunSetNorLoBo(a);
    int sameName = 0;
    for (; it != s->GetPunSetNorUpBo(a); IncrPunItr(it))
        ++sameName;
    EXPECT_EQ(sameName, 2);

    // A point renamed after it was put in a set is still taken out on deletion.
    a->SetNome("zz");
    // Point a is index 0; it leaves both the normal and the special set although its new name "zz"
    // no longer matches its place in the name order, and no null entry is left behind.
    lib.DelPunAt(0, 0, 0);
    EXPECT_EQ(s->GetPunSetNorSize(), 2u);
    EXPECT_TRUE(s->GetPunSetSpcEmpty());
    for (TPunSetItr i = s->GetPunSetNorBegin(); i != s->GetPunSetNorEnd(); IncrPunItr(i))
        EXPECT_NE(*i, nullptr);
    lib.DelPunAt(0, 0, 0);   // b
    EXPECT_EQ(s->GetPunSetNorSize(), 1u);
    EXPECT_EQ(*s->GetPunSetNorBegin(), c);
}

TEST_F(Book, StateCodeRanges)
{
    struct Case {
        int code;
        bool orVld, orInv, orFisI, quVld, quInv, quFisI;
    };
    // Each code is set as both kind of state code; the rows pin where the ranges change. The first
    // kind is invalid for 1 to 5 and valid for 6 to 24, with FisI only at 10, 12, 13 and 15; the
    // second is invalid for 1 and 2, valid for 3 to 12, with FisI for 4 to 6; 0 and 25 fall in no
    // range.
    const Case cases[] = {
        {0, false, false, false, false, false, false}, {1, false, true, false, false, true, false},
        {2, false, true, false, false, true, false},   {3, false, true, false, true, false, false},
        {4, false, true, false, true, false, true},    {5, false, true, false, true, false, true},
        {6, true, false, false, true, false, true},    {7, true, false, false, true, false, false},
        {10, true, false, true, true, false, false},   {12, true, false, true, true, false, false},
        {13, true, false, true, false, false, false},  {14, true, false, false, false, false, false},
        {15, true, false, true, false, false, false},  {24, true, false, false, false, false, false},
        {25, false, false, false, false, false, false},
    };
    CSta s;
    // A new station starts with both state codes at 1, which is in the invalid range of both.
    EXPECT_EQ(s.GetStCdOr(), 1);
    EXPECT_EQ(s.GetStCdQu(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        s.SetStCdOr(c.code);
        s.SetStCdQu(c.code);
        EXPECT_EQ(s.IsStCdOrVld(), c.orVld);
        EXPECT_EQ(s.IsStCdOrInv(), c.orInv);
        EXPECT_EQ(s.IsStCdOrFisI(), c.orFisI);
        EXPECT_EQ(s.IsStCdQuVld(), c.quVld);
        EXPECT_EQ(s.IsStCdQuInv(), c.quInv);
        EXPECT_EQ(s.IsStCdQuFisI(), c.quFisI);
    }
}

TEST(Model, NewItemsAndResets)
{
    CPun p;
    EXPECT_EQ(p.GetTipoDtInt(), DT_INT_NESSUNO);
    // A new point holds 1.7e200 in its numeric data, and the same value marks an empty station
    // height after AnnullaLeVarSta.
    EXPECT_EQ(p.GetDato1(), 1.7e200);
    EXPECT_EQ(p.GetValLav16(1), 1);
    p.SetDtIntDsl(1, 2, 3);
    EXPECT_EQ(p.GetTipoDtInt(), DT_INT_DSL);
    // Each SetDtInt call switches the data type; with XYZ the third argument becomes Dato2.
    p.SetDtIntXyz(4, 5, 6);
    EXPECT_EQ(p.GetTipoDtInt(), DT_INT_XYZ);
    EXPECT_EQ(p.GetDato2(), 6);
    p.SetDtIntAng(100, 99.5, 12);
    EXPECT_EQ(p.GetTipoDtInt(), DT_INT_ANG);
    p.SetCoordX(1);
    p.SetCoordY(2);
    p.CalcolaValiditaXYZ();
    EXPECT_TRUE(p.IsNoORQUPOandValidoXY());
    EXPECT_FALSE(p.IsNoORQUPOandValidoXYZ());
    p.SetCodeQU(true);
    EXPECT_FALSE(p.IsNoORQUPOandValidoXY());
    p.SetCode("Via");
    // The reset clears the numeric data and the code word but keeps the texts.
    p.AnnullaTutteLeVar();
    EXPECT_EQ(p.GetCode(), "Via");   // texts survive every reset
    EXPECT_EQ(p.GetDato0(), 1.7e200);
    EXPECT_EQ(p.GetCodeEgn(), 0u);

    CJob job;
    job.SetLabels("N", "O", "S", "D");
    std::string n, o, s, d;
    job.GetLabels(&n, &o, &s, &d);
    EXPECT_EQ(n + o + s + d, "NOSD");
    // The number at the end of the progressive is incremented and its width kept: "P009" becomes
    // "P010", "A1" becomes "A2".
    job.SetStrProgr("P009");
    job.IncStrProgr();
    EXPECT_EQ(job.GetStrProgr(), "P010");
    EXPECT_FALSE(job.IsCdElabValid());
    job.SetCdElab(3);
    EXPECT_TRUE(job.IsCdElabValid());

    CSta st(&job);
    st.SetStrProgr("A1");
    st.IncStrProgr();
    EXPECT_EQ(st.GetStrProgr(), "A2");
    st.SetValLav(3, 9);
    // The copy keeps the values and the owner job pointer of the original.
    CSta copy(st);
    EXPECT_EQ(copy.GetValLav(3), 9);
    EXPECT_EQ(copy.GetJob(), &job);
    st.AnnullaLeVarSta();
    EXPECT_EQ(st.GetAltStr(), 1.7e200);
    EXPECT_EQ(st.GetStrProgr(), "");
}

TEST_F(Book, OldLetterCodesAreStrippedFromEveryText)
{
    Fill(lib, 1, 1, 1);
    lib.GetStaAt(0, 0)->SetIden("OR.QU Stazione");
    lib.GetPunAt(0, 0, 0)->SetCode("PO Spigolo");
    lib.GetPunAt(0, 0, 0)->SetCodeEgn(0x40);
    COri* o = lib.AddOri();
    o->SetComm("qu Chiesa");
    // The leading letter codes are stripped from station identifiers, point codes and orientation
    // comments, in lower case too ("qu"); the numeric code words stay as they were.
    lib.CancOldCodeAlfabet();
    EXPECT_EQ(lib.GetStaAt(0, 0)->GetIden(), "Stazione");
    EXPECT_EQ(lib.GetStaAt(0, 0)->GetCodeEgn(), 0u);   // code words untouched
    EXPECT_EQ(lib.GetPunAt(0, 0, 0)->GetCode(), "Spigolo");
    EXPECT_EQ(lib.GetPunAt(0, 0, 0)->GetCodeEgn(), 0x40u);
    EXPECT_EQ(o->GetComm(), "Chiesa");
}

TEST(CalcDsOr, SettingsDefaultsAndRoundTrip)
{
    testutil::ScopedIni ini;
    {
        // Defaults are checked on a fresh object, then saved; the inner scope ends this object
        // before a second one reads the settings back. RiduGeoi was never set and must stay false.
        CCalcDsOr c;
        EXPECT_FALSE(c.GetSferRifr());
        EXPECT_FALSE(c.GetRiduGeoi());
        EXPECT_FALSE(c.GetFattScal());
        EXPECT_EQ(c.GetIndcRifr(), 0.14);
        EXPECT_EQ(c.GetRaggTerr(), 6372500.0);
        EXPECT_EQ(c.GetQuotMedi(), 0.0);
        EXPECT_EQ(c.GetValScala(), 1.0);
        c.SetSferRifr(true);
        c.SetFattScal(true);
        c.SetIndcRifr(0.13);
        c.SetQuotMedi(250.5);
        c.SetValScala(0.9996);
        ASSERT_TRUE(c.SetInIni());
    }
    CCalcDsOr back;
    EXPECT_TRUE(back.GetSferRifr());
    EXPECT_FALSE(back.GetRiduGeoi());
    EXPECT_TRUE(back.GetFattScal());
    EXPECT_EQ(back.GetIndcRifr(), 0.13);
    EXPECT_EQ(back.GetQuotMedi(), 250.5);
    EXPECT_EQ(back.GetValScala(), 0.9996);
}

}  // namespace

namespace {

// A book of one station (AltStr 1.6) with three points:
//   0: slope 100, zenith 300 (face II), horizontal 50, target height 1.5
//   1: slope 20, zenith exactly 100, horizontal 10, target height invalid
//   2: slope 30, zenith 99, horizontal 399, target height 0
class Piano : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The job starts with processing code 3 and the options with 5, so each test can see
        // whether ModDimens2d3d resets them to 0 or sets them to 1.
        lib.AddJob()->SetCdElab(3);
        lib.AddSta(0)->SetAltStr(1.6);
        lib.AddPun(0, 0)->SetDtIntAng(100, 300, 50);
        lib.GetPunAt(0, 0, 0)->SetAltPri(1.5);
        lib.AddPun(0, 0)->SetDtIntAng(20, 100, 10);
        lib.AddPun(0, 0)->SetDtIntAng(30, 99, 399);
        lib.GetPunAt(0, 0, 2)->SetAltPri(0);
        lib.GetOpzLibCmp().CdElab = 5;
    }
    CPun* P(int k) { return lib.GetPunAt(0, 0, k); }
    testutil::ScopedIni ini;
    COriData ori{0};
    CLibCmp lib{nullptr, &ori, 0};
};

TEST_F(Piano, KeepingSlopeDistances)
{
    // With File2Do3D the slope distances and angles are kept, the station and target heights go to
    // 0, no face II is reported, and the processing code drops to 0 in both places.
    lib.GetOpzLibCmp().File2Do3D = true;
    bool changed = false, faceTwo = true;
    lib.ModDimens2d3d(changed, faceTwo);
    EXPECT_TRUE(changed);
    EXPECT_FALSE(faceTwo);
    EXPECT_EQ(lib.GetStaAt(0, 0)->GetAltStr(), 0.0);
    EXPECT_EQ(P(0)->GetDato0(), 100.0);   // distance untouched
    EXPECT_EQ(P(0)->GetDato1(), 100.0);
    EXPECT_EQ(P(0)->GetDato2(), 50.0);
    EXPECT_EQ(P(1)->GetAltPri(), 0.0);
    EXPECT_EQ(lib.GetOpzLibCmp().CdElab, 0);
    EXPECT_EQ(lib.GetJobAt(0)->GetCdElab(), 0);
    // A book that is plane already is left as it is.
    lib.GetJobAt(0)->SetCdElab(1);
    lib.ModDimens2d3d(changed, faceTwo);
    EXPECT_FALSE(changed);
    EXPECT_EQ(lib.GetJobAt(0)->GetCdElab(), 1);
}

TEST_F(Piano, ReducingToHorizontalDistances)
{
    // Without File2Do3D each slope distance becomes horizontal. A face II zenith is mirrored (300
    // becomes 400 - 300 = 100) and the direction turned by 200 (50 becomes 250); point 2 is face
    // I, so its 399 stays.
    lib.GetOpzLibCmp().File2Do3D = false;
    bool changed = false, faceTwo = false;
    lib.ModDimens2d3d(changed, faceTwo);
    EXPECT_TRUE(faceTwo);
    // Face II: zenith 300 -> 100, horizontal 50 -> 250; slope 100 at a zenith
    // of 100 gives 100 * sin(pi/2) = 100.
    EXPECT_EQ(P(0)->GetDato1(), 100.0);
    EXPECT_DOUBLE_EQ(P(0)->GetDato2(), 250.0);
    EXPECT_NEAR(P(0)->GetDato0(), 100.0, 1e-9);
    EXPECT_EQ(P(1)->GetDato0(), 20.0);   // zenith exactly 100: left so
    // Zenith 99: 30 * sin(99 gon) = 30 * 0.99987663 = 29.9962989 (hand computation).
    EXPECT_NEAR(P(2)->GetDato0(), 29.9962989, 1e-6);
    EXPECT_DOUBLE_EQ(P(2)->GetDato2(), 399.0);
    // Target heights are set to 0 after the reduction.
    EXPECT_EQ(P(0)->GetAltPri(), 0.0);
    // The invalid target height of point 1 voids the processing.
    EXPECT_TRUE(changed);
    EXPECT_EQ(lib.GetOpzLibCmp().CdElab, 0);
    EXPECT_EQ(lib.GetJobAt(0)->GetCdElab(), 0);
}

TEST_F(Piano, ReducingWithValidHeightsKeepsProcessingValid)
{
    lib.GetOpzLibCmp().File2Do3D = false;
    // With every target height valid the reduction reports no change and marks the processing as 1
    // in both the options and the job.
    P(1)->SetAltPri(1.2);
    bool changed = true, faceTwo = true;
    lib.ModDimens2d3d(changed, faceTwo);
    EXPECT_FALSE(changed);
    EXPECT_TRUE(faceTwo);
    EXPECT_EQ(lib.GetOpzLibCmp().CdElab, 1);
    EXPECT_EQ(lib.GetJobAt(0)->GetCdElab(), 1);
}

// Every change made through the book raises its modified flag; a load clears it.
TEST_F(Book, EveryChangeRaisesTheModifiedFlagAndALoadClearsIt)
{
    Fill(lib, 2, 2, 3);
    EXPECT_TRUE(lib.IsModified());
    struct Case {
        const char* what;
        void (*change)(CLibCmp&);
    };
    // The cases run in order on one book, each from a lowered flag, so earlier ones supply what
    // later ones need: JobSwap needs two jobs, DelOriAt(0) the orientation added by AddOri,
    // DelOcmAt(0) the one added by AddOcm.
    const Case cases[] = {
        {"AddJob", [](CLibCmp& l) { l.AddJob(); }},
        {"InsJobAt", [](CLibCmp& l) { l.InsJobAt(0); }},
        {"DelJobAt", [](CLibCmp& l) { l.DelJobAt(l.GetJobArSize() - 1); }},
        {"JobSwap", [](CLibCmp& l) { l.JobSwap(0, 1); }},
        {"AddSta", [](CLibCmp& l) { l.AddSta(0); }},
        {"InsStaAt", [](CLibCmp& l) { l.InsStaAt(0, 0); }},
        {"DelStaAt", [](CLibCmp& l) { l.DelStaAt(0, 0); }},
        {"StaSwap", [](CLibCmp& l) { l.StaSwap(0, 0, 1); }},
        {"AddPun", [](CLibCmp& l) { l.AddPun(0, 1); }},
        {"InsPunAt", [](CLibCmp& l) { l.InsPunAt(0, 1, 0); }},
        {"DelPunAt", [](CLibCmp& l) { l.DelPunAt(0, 1, 0); }},
        {"PunSwap", [](CLibCmp& l) { l.PunSwap(0, 1, 0, 1); }},
        {"AddOri", [](CLibCmp& l) { l.AddOri(); }},
        {"DelOriAt", [](CLibCmp& l) { l.DelOriAt(0); }},
        {"AddOcm", [](CLibCmp& l) { l.AddOcm(); }},
        {"DelOcmAt", [](CLibCmp& l) { l.DelOcmAt(0); }},
        {"SetNomeFileOcm", [](CLibCmp& l) { l.SetNomeFileOcm("/altro/comuni.qdc"); }},
        {"CancOldCodeAlfabet", [](CLibCmp& l) { l.CancOldCodeAlfabet(); }},
        {"ModDimens2d3d", [](CLibCmp& l) { bool c = false, f = false; l.ModDimens2d3d(c, f); }},
        {"MemEdSta", [](CLibCmp& l) { l.GetMemEdSta()->AddArInfQu({l.GetStaAt(0, 0), 1.0}); }},
        {"MemOrSta", [](CLibCmp& l) { l.GetMemOrSta()->AddArInf({}); }},
        {"MemRoTra", [](CLibCmp& l) { l.GetMemRoTra()->AddArInf(); }},
    };
    for (const Case& c : cases) {
        lib.SetModifiedFlag(false);
        c.change(lib);
        EXPECT_TRUE(lib.IsModified()) << c.what;
    }
    // Changes that change nothing leave the flag down.
    lib.SetModifiedFlag(false);
    // Out-of-range indices, and the file name already set by an earlier case, change nothing, so
    // the flag stays down.
    lib.JobSwap(0, 99);
    lib.DelStaAt(99, 0);
    lib.DelOriAt(99);
    lib.SetNomeFileOcm("/altro/comuni.qdc");
    EXPECT_FALSE(lib.IsModified());

    // A loaded book is as on disk.
    testutil::TempFile f("flag");
    ASSERT_TRUE(SalvaLibroInFile(lib, f.path()));
    COriData ori2{0};
    CLibCmp loaded{nullptr, &ori2, 0};
    loaded.AddJob();
    ASSERT_TRUE(loaded.IsModified());
    // A successful load clears the flag raised by AddJob; the failed load from a missing path
    // returns false and leaves the raised flag up.
    ASSERT_TRUE(LeggeLibroDaFile(loaded, f.path()));
    EXPECT_FALSE(loaded.IsModified());
    // A failed load changes nothing, the flag included.
    loaded.AddJob();
    EXPECT_FALSE(LeggeLibroDaFile(loaded, "/nessun/libro.lib"));
    EXPECT_TRUE(loaded.IsModified());
}

}  // namespace
