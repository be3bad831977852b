// SPDX-License-Identifier: MIT
// The GPS transformations: the fits and the map shift against numpy
// (tests/data/fit_cases.txt, made by make_fit_cases.py), the edge cases of
// the matching and of the one-point form, and FCalcCoordLibGps.
#include "gps_fixture.h"

#include <CalcConvAltez.h>
#include <CalcCoordLibGps.h>
#include <CalcMapGpsShift.h>
#include <CalcRotoTras.h>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <locale>
#include <map>
#include <sstream>

namespace {

// Checks the GPS computations against expected values read from a cases file. The fixture loads
// every line into Atteso and builds one flagged group of GPS points from the "gps" lines. Each
// test adds the common points of one set, then runs a plane fit, a height fit or a map shift in a
// fixed order: PrendeDatiCalcolo, then the compute call, then GetDatiPntAt per record. Confronta
// compares the results line by line with the expected ones. The last test runs FCalcCoordLibGps on
// a book built in place. INV marks an invalid value on both sides.
constexpr double INV = 1.7e200;
constexpr double TOL = 1e-4;   // 0.1 mm

// Parses one token of the cases file with the classic locale, so "." is the decimal point whatever
// the process locale; the token "-" maps straight to INV.
double Num(const std::string& t)
{
    if (t == "-")
        return INV;
    std::istringstream in(t);
    in.imbue(std::locale::classic());
    double v = INV;
    in >> v;
    return v;
}

// Every non-comment line of the cases file as whitespace-split tokens; the first token names the
// kind of line, such as "gps", "ocm" or "plane".
struct Atteso {
    std::vector<std::vector<std::string>> righe;
    // Keeps file order, which matters because Confronta pairs the i-th returned line with the i-th
    // computed record.
    std::vector<std::vector<std::string>> Tipo(const std::string& op) const
    {
        std::vector<std::vector<std::string>> out;
        for (const auto& r : righe)
            if (r[0] == op)
                out.push_back(r);
        return out;
    }
};

// Each record against its expected line "op NAME v1 v2 ...": the name, then
// the values ("-": invalid) to 0.1 mm.
void Confronta(int n, const std::vector<std::vector<std::string>>& attesi,
               const std::function<std::vector<double>(int, std::string&)>& dati)
{
    // A count mismatch stops here, before attesi could be indexed past its end.
    ASSERT_EQ(n, static_cast<int>(attesi.size()));
    for (int i = 0; i < n; ++i) {
        const auto& a = attesi[static_cast<size_t>(i)];
        std::string nome;
        // The callback fills nome and returns the values in the order of the expected columns that
        // follow the op and the name.
        const std::vector<double> v = dati(i, nome);
        EXPECT_EQ(nome, a[1]);
        // Only values present on both sides are compared, with an offset of 2 for the op and name
        // tokens; an expected "-" needs an exact INV, since the tolerance drops to 0.
        for (size_t k = 0; k < v.size() && k + 2 < a.size(); ++k)
            EXPECT_NEAR(v[k], Num(a[k + 2]), a[k + 2] == "-" ? 0 : TOL) << nome << " value " << k;
    }
}

// The book of fit_cases.txt: one flagged group; common points of one set.
class Fit : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A missing file yields no lines, which the size check below turns into an immediate
        // failure instead of vacuous expectations.
        std::ifstream in(rtest::DataPath("fit_cases.txt"));
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#')
                continue;
            std::istringstream ss(line);
            std::vector<std::string> t;
            for (std::string w; ss >> w;)
                t.push_back(w);
            casi.righe.push_back(t);
        }
        ASSERT_GT(casi.righe.size(), 30u);
        // Group 0 gets SetTrasf(true), processing code 1 and system EPSG:3003, so it is flagged
        // for the computations below.
        CGrpGps* g = b.lib.AddGrp();
        g->SetTrasf(true);
        g->SetCdElab(1);
        g->GetConvCoord().SetSistema(*b.map.TrovaSistema("EPSG:3003"));
        // One point per "gps" line, all in group 0: name, latitude, longitude, elevation, antenna
        // height, then the code token.
        for (const auto& r : casi.Tipo("gps")) {
            CPunGps* p = b.lib.AddPun(0);
            p->SetNome(r[1]);
            p->SetLat(Num(r[2]));
            p->SetLong(Num(r[3]));
            p->SetElev(Num(r[4]));
            p->SetAltAnt(Num(r[5]));
            // Substring tests: a token such as "ORQU" sets both flags, and a token with neither
            // marker clears both.
            p->SetCodeOR(r[6].find("OR") != std::string::npos);
            p->SetCodeQU(r[6].find("QU") != std::string::npos);
        }
    }
    // Adds the "ocm" lines of one set, chosen by the second token, as common points with X, Y and
    // Z. Validity is computed after the coordinates are set so that it reflects them. Tests call
    // this before PrendeDatiCalcolo.
    void Comuni(const std::string& set)
    {
        for (const auto& r : casi.Tipo("ocm")) {
            if (r[1] != set)
                continue;
            COri* o = b.lib.AddOcm();
            o->SetNome(r[2]);
            o->SetCoordX(Num(r[3]));
            o->SetCoordY(Num(r[4]));
            o->SetCoordZ(Num(r[5]));
            o->CalcolaValiditaXYZ();
        }
    }
    LibroGps b;
    Atteso casi;
};

// Plane fit on the "local" set: each record's X, Y and residual is compared with the "plane"
// lines. Then the origin, scale and w from GetCoeff are checked, each with its own tolerance.
TEST_F(Fit, PlaneFitAgreesWithNumpy)
{
    Comuni("local");
    CConvLocal conv;
    CCalcRotoTras calc(&conv, &b.lib);
    calc.PrendeDatiCalcolo();
    ASSERT_TRUE(calc.CalcolaLaRotTra());
    const auto attesi = casi.Tipo("plane");
    Confronta(calc.GetNuPnt(), attesi, [&](int i, std::string& nome) {
        bool usable = false, used = false;
        double X, Y, r;
        calc.GetDatiPntAt(i, usable, used, nome, X, Y, r);
        // A record counts as used exactly when its expected X is not "-".
        EXPECT_EQ(used, attesi[static_cast<size_t>(i)][2] != "-") << nome;
        return std::vector<double>{X, Y, r};
    });
    const auto coef = casi.Tipo("plane_coef").at(0);
    double x0, y0, s, w;
    conv.GetCoeff(x0, y0, s, w);
    EXPECT_NEAR(x0, Num(coef[1]), TOL);
    EXPECT_NEAR(y0, Num(coef[2]), TOL);
    EXPECT_NEAR(s, Num(coef[3]), 1e-10);
    EXPECT_NEAR(w, Num(coef[4]), 1e-8);
    // The later of the two G3 was matched.
    EXPECT_EQ(calc.GetPntAt(2)->Pun, b.lib.GetPunAt(0, 10));
    EXPECT_EQ(calc.GetNuPntUsed(), 9);
}

// A point without an ellipsoidal elevation (G10) has nothing to give the
// height fit: it is neither usable nor used, and its values stay invalid.
TEST_F(Fit, HeightFitAgreesWithNumpyAndSkipsPointsWithoutElevation)
{
    Comuni("local");
    CConvAltez conv;
    CCalcConvAltez calc(&conv, &b.lib);
    calc.PrendeDatiCalcolo();
    ASSERT_TRUE(calc.Calcola());
    const auto attesi = casi.Tipo("height");
    Confronta(calc.GetNuPnt(), attesi, [&](int i, std::string& nome) {
        bool usable = false, used = false;
        double lz, Z, r;
        calc.GetDatiPntAt(i, usable, used, nome, lz, Z, r);
        // A "-" in the first value column marks a point the height fit cannot use; used must equal
        // usable because no point has been switched off.
        EXPECT_EQ(usable, attesi[static_cast<size_t>(i)][2] != "-") << nome;
        EXPECT_EQ(used, usable) << nome;
        return std::vector<double>{Z, r};
    });
    double ca, cb, cc;
    conv.GetCoeff(ca, cb, cc);
    const auto coef = casi.Tipo("height_coef").at(0);
    EXPECT_NEAR(ca, Num(coef[1]), TOL);
    EXPECT_NEAR(cb, Num(coef[2]), 1e-9);
    EXPECT_NEAR(cc, Num(coef[3]), 1e-9);
}

// Uses group 0's own conversion, so the computed shift is stored back into the group, as
// GetLibMapGpsShift shows below.
TEST_F(Fit, MapShiftAgreesWithNumpyAndIsKeptInTheConversion)
{
    Comuni("map");
    CConvCoord& conv = b.lib.GetGrpAt(0)->GetConvCoord();
    CCalcMapGpsShift calc(&conv, &b.lib);
    calc.PrendeDatiCalcolo();
    // The correction type is set before computing; type 1 here, type 0 later in this test.
    calc.SettaTipoCorrez(1);
    ASSERT_TRUE(calc.CalcolaIlGpsShift());
    const auto s = casi.Tipo("shift").at(0);
    EXPECT_NEAR(calc.GetLatShift(), Num(s[1]), 1e-9);   // 0.1 mm
    EXPECT_NEAR(calc.GetLonShift(), Num(s[2]), 1e-9);
    EXPECT_NEAR(calc.GetXShift(), Num(s[3]), TOL);
    EXPECT_NEAR(calc.GetYShift(), Num(s[4]), TOL);
    Confronta(calc.GetNuPnt(), casi.Tipo("shiftpt"), [&](int i, std::string& nome) {
        bool usable = false, used = false;
        double X, Y, r;
        calc.GetDatiPntAt(i, usable, used, nome, X, Y, r);
        return std::vector<double>{X, Y, r};
    });
    double dl, dn;
    conv.GetLibMapGpsShift(dl, dn);
    EXPECT_DOUBLE_EQ(dl, calc.GetLatShift());

    // A common point whose coordinates do not convert back is left out of the mean.
    const double latShift = calc.GetLatShift();
    // G7 gets coordinates that do not convert back. Its validity is still computed, so only the
    // conversion can exclude it.
    COri* fuori = b.lib.AddOcm();
    fuori->SetNome("G7");
    fuori->SetCoordX(9.9e7);
    fuori->SetCoordY(4.8e6);
    fuori->CalcolaValiditaXYZ();
    calc.PrendeDatiCalcolo();
    ASSERT_TRUE(calc.CalcolaIlGpsShift());
    EXPECT_EQ(calc.GetNuPntUsed(), 6);
    EXPECT_NEAR(calc.GetLatShift(), latShift, 1e-15);
    // The extra point is removed and the data gathered again, so the type 0 run below sees the
    // original set.
    b.lib.DelOcmAt(b.lib.GetOcmArSize() - 1);
    calc.PrendeDatiCalcolo();
    ASSERT_TRUE(calc.CalcolaIlGpsShift());

    // Another correction type: success, no shift, residuals through the plain projection.
    calc.SettaTipoCorrez(0);
    ASSERT_TRUE(calc.CalcolaIlGpsShift());
    EXPECT_EQ(calc.GetXShift(), 0.0);
    conv.GetLibMapGpsShift(dl, dn);
    EXPECT_EQ(dl, 0.0);
    bool usable, used;
    std::string nome;
    double X, Y, r;
    calc.GetDatiPntAt(0, usable, used, nome, X, Y, r);
    EXPECT_NEAR(r, 0.4, 0.05);
}

// Toggles usable records with InvertConsPntAt; GetCalcoloOK after each toggle shows whether the
// fit still holds with what is left on.
TEST_F(Fit, SwitchingPointsOffRecomputesAndTheFitNeedsTwo)
{
    Comuni("local");
    CConvLocal conv;
    CCalcRotoTras calc(&conv, &b.lib);
    calc.PrendeDatiCalcolo();
    ASSERT_TRUE(calc.CalcolaLaRotTra());
    // Switch off all but two usable points: still fits; one more: fails.
    std::vector<int> usabili;
    for (int i = 0; i < calc.GetNuPnt(); ++i)
        if (calc.GetPntAt(i)->Usable)
            usabili.push_back(i);
    // Starting at index 2 keeps the first two usable records on and switches the rest off.
    for (size_t k = 2; k < usabili.size(); ++k)
        calc.InvertConsPntAt(usabili[k]);
    EXPECT_EQ(calc.GetNuPntUsed(), 2);
    EXPECT_TRUE(calc.GetCalcoloOK());
    calc.InvertConsPntAt(usabili[1]);
    EXPECT_FALSE(calc.GetCalcoloOK()) << "one point is not enough";
    bool usable, used;
    std::string nome;
    double X, Y, r;
    calc.GetDatiPntAt(usabili[0], usable, used, nome, X, Y, r);
    // With the fit failed, even a record still switched on reports X as INV.
    EXPECT_EQ(X, INV);
    // A record that is not usable does not switch on.
    const int noGps = calc.GetNuPnt() - 1;
    calc.InvertConsPntAt(noGps);
    EXPECT_FALSE(calc.GetPntAt(noGps)->Used);
    calc.InvertConsPntAt(999);   // ignored

    // The height fit runs with a single point.
    CConvAltez ca;
    CCalcConvAltez h(&ca, &b.lib);
    h.PrendeDatiCalcolo();
    // Every used record after the first is switched off, leaving the first as the only one in use.
    for (int i = 1; i < h.GetNuPnt(); ++i)
        if (h.GetPntAt(i)->Used)
            h.InvertConsPntAt(i);
    EXPECT_TRUE(h.Calcola());
    EXPECT_EQ(h.GetNuPntUsed(), 1);
}

// PrendeDatiSetCoeff gathers the records for setting the coefficients by hand: record 0 starts as
// the only used one. ImpostaOrigEtScala then sets the origin x0, y0, scale s and w directly, and
// GetCalcoloOK reports whether they were accepted.
TEST_F(Fit, OnePointFormSetsOriginScaleAndRotation)
{
    Comuni("local");
    CConvLocal conv;
    conv.SetTpProiezPla(cogr::PROIEZ_CASSINI, 0, 0, 0, 0);
    CCalcRotoTras calc(&conv, &b.lib);
    calc.PrendeDatiSetCoeff();
    // Every flagged point with latitude and longitude has a record, whatever
    // its code: the eleven with a common point of their name first (both G3
    // among them), then G11, which has none.
    ASSERT_EQ(calc.GetNuPnt(), 12);
    EXPECT_EQ(calc.GetNuPntUsed(), 1);
    EXPECT_TRUE(calc.GetPntAt(0)->Used);
    EXPECT_FALSE(calc.GetPntAt(calc.GetNuPnt() - 1)->Usable);
    double X = 0, Y = 0;
    // Proposes record 1's local coordinates in X and Y as the origin, without changing which
    // records are used.
    calc.SettaSoloPntAt(1, X, Y);
    EXPECT_EQ(calc.GetNuPntUsed(), 1);
    EXPECT_NEAR(X, 3961.5269, 1e-4) << "G2's local coordinates proposed as origin";

    struct {
        double x0, y0, s, w;
        bool ok;
    } tabella[] = {{1000, 2000, 1, 0, true},    {1000, 2000, 0, 0, false}, {1000, 2000, -1, 0, false},
                   {INV, 2000, 1, 0, false},    {1000, 2000, 1, INV, false}, {1000, 2000, 1.0001, 50, true}};
    for (const auto& t : tabella) {
        calc.ImpostaOrigEtScala(t.x0, t.y0, t.s, t.w);
        EXPECT_EQ(calc.GetCalcoloOK(), t.ok) << t.s << " " << t.w;
        bool usable, used;
        std::string nome;
        double cx, cy, r;
        calc.GetDatiPntAt(1, usable, used, nome, cx, cy, r);
        if (t.ok) {
            EXPECT_NEAR(cx, t.x0, 1e-6);
            EXPECT_NEAR(cy, t.y0, 1e-6);
            // On success record 1 lands on the origin, so its residual is the distance from its
            // local coordinates to it. For example, with (1000, 2000) this is hypot(2961.5269,
            // 4248.7246), about 5179.03.
            EXPECT_NEAR(r, std::hypot(3961.5269 - t.x0, 6248.7246 - t.y0), 1e-3);
        } else {
            EXPECT_EQ(cx, INV);
        }
    }
    // The computed coordinates of a point that is not usable; its residuals invalid.
    calc.ImpostaOrigEtScala(1000, 2000, 1, 0);
    const TDatiPntGps* last = calc.GetPntAt(calc.GetNuPnt() - 1);
    // Below 1e10 rules out INV without fixing the computed value.
    EXPECT_LT(last->CalcX, 1e10);
    EXPECT_EQ(last->Res, INV);
}

// Group 0 has processing code 1 and system EPSG:32632 and holds five points. In four of them one
// input is INV; the fifth has longitude 80. Group 1 has no processing code and holds q.
// FCalcCoordLibGps must return 1, fill plane coordinates only where everything is valid, and
// notify both the book's target and the source once.
TEST(CalcCoord, PointsGetPlaneCoordinatesOnlyWithEverythingValid)
{
    LibroGps b;
    CGrpGps* g = b.lib.AddGrp();
    g->SetCdElab(1);
    g->GetConvCoord().SetSistema(*b.map.TrovaSistema("EPSG:32632"));
    CGrpGps* off = b.lib.AddGrp();   // no processing bit: left alone
    off->GetConvCoord().SetSistema(*b.map.TrovaSistema("EPSG:32632"));
    struct {
        double lat, lon, el, ant;
        bool ok;
    } tabella[] = {{45, 9, 100, 1.5, true}, {45, 9, 100, INV, false}, {45, 9, INV, 1.5, false},
                   {INV, 9, 100, 1.5, false}, {45, 80, 100, 1.5, false}};
    for (const auto& t : tabella) {
        CPunGps* p = b.lib.AddPun(0);
        p->SetLat(t.lat);
        p->SetLong(t.lon);
        p->SetElev(t.el);
        p->SetAltAnt(t.ant);
        // Each point starts with valid coordinates 1, 2, 3, so a failing row shows that the call
        // reset them to INV rather than leaving them.
        p->SetCoordX(1);
        p->SetCoordY(2);
        p->SetCoordZ(3);
        p->CalcolaValiditaXYZ();
    }
    CPunGps* q = b.lib.AddPun(1);
    q->SetLat(45);
    q->SetLong(9);
    q->SetElev(100);
    q->SetAltAnt(0);
    ZORRecordingTarget libTarget, srcTarget;
    b.lib.SetNotifyTarget(&libTarget);
    ZORNotifySource src;
    src.SetNotifyTarget(&srcTarget);
    EXPECT_EQ(FCalcCoordLibGps(&b.lib, &src), 1);
    for (int i = 0; i < 5; ++i) {
        const CPunGps* p = b.lib.GetPunAt(0, i);
        EXPECT_EQ(p->EstValidoXYZ(), tabella[i].ok) << i;
        if (!tabella[i].ok) {
            EXPECT_EQ(p->GetCoordX(), INV);
        }
    }
    // 45° N 9° E lies on zone 32's central meridian, so the easting is the false easting 500000. Z
    // is elevation 100 minus antenna height 1.5, which gives 98.5.
    EXPECT_NEAR(b.lib.GetPunAt(0, 0)->GetCoordX(), 500000.0, 1e-6);
    EXPECT_DOUBLE_EQ(b.lib.GetPunAt(0, 0)->GetCoordZ(), 98.5);
    EXPECT_EQ(q->GetCoordX(), INV) << "a group without the processing bit is left alone";
    EXPECT_TRUE(b.lib.IsModified());
    ASSERT_EQ(libTarget.records.size(), 1u);
    EXPECT_EQ(libTarget.records[0].code, 1);
    ASSERT_EQ(srcTarget.records.size(), 1u);
    EXPECT_EQ(srcTarget.records[0].code, 16);
}

}  // namespace
