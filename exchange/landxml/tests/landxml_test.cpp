// SPDX-License-Identifier: MIT
// The LandXML reader against hostile and malformed files, the units, and the
// writer read back; the independent checks (a generator and reader of our
// own in standard-library Python, scipy's Fresnel integrals) run from
// landxml_check.py.
#include "landxml.h"

#include <zor3dtcl.h>
#include <zor3dtpf.h>

#include <CommaLocale.h>
#include <TestFiles.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

namespace {

// Builds a whole LandXML 1.2 text: the XML declaration, its own line, then the root element
// holding the units block followed by the body. Every test that counts lines in an error relies on
// this layout. The default units are meters with grads for both angles and directions, so callers
// pass a second argument only to test other units.
std::string Doc(const std::string& body, const std::string& units = "<Units><Metric linearUnit=\"meter\" angularUnit=\"grads\" directionUnit=\"grads\"/></Units>")
{
    return "<?xml version=\"1.0\"?>\n<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" version=\"1.2\">" +
           units + body + "</LandXML>\n";
}

// Point ids are sparse and out of order, and one is 18446744073709551615, the largest 64-bit
// unsigned value. Faces name points by these ids, so the reader must map ids to positions rather
// than use them as indexes.
const std::string kSurface =
    "<Surfaces><Surface name=\"S\"><Definition surfType=\"TIN\"><Pnts>"
    "<P id=\"10\">0 0 1</P><P id=\"18446744073709551615\">0 10 2</P><P id=\"7\">10 0 3</P><P id=\"9\">10 10 4</P>"
    "</Pnts><Faces><F>10 18446744073709551615 7</F><F>18446744073709551615 9 7</F></Faces></Definition></Surface></Surfaces>";

TEST(LandXmlRead, SurfaceWithLargeSparseIds)
{
    landxml::Document d;
    std::string err;
    ASSERT_TRUE(landxml::ReadBytes(Doc(kSurface), d, err)) << err;
    ASSERT_EQ(d.surfaces.size(), 1u);
    const auto& s = d.surfaces[0];
    ASSERT_EQ(s.vertices.size(), 4u);
    ASSERT_EQ(s.faces.size(), 2u);
    // "northing easting": P 2 is N=0 E=10.
    EXPECT_EQ(s.vertices[1].x, 10);
    EXPECT_EQ(s.vertices[1].y, 0);
    // Ids map to their position in Pnts: 10→0, the 64-bit maximum→1, 7→2, 9→3. So "10 max 7"
    // becomes {0,1,2} and "max 9 7" becomes {1,3,2}.
    EXPECT_EQ(s.faces[0], (std::array<int32_t, 3>{0, 1, 2}));
    EXPECT_EQ(s.faces[1], (std::array<int32_t, 3>{1, 3, 2}));
    CTri tri;
    ASSERT_TRUE(landxml::SurfaceToModel(s, tri, nullptr, err)) << err;
    EXPECT_EQ(tri.NumTri(), 2);
    // Face 0 has the corners (0,0,1), (10,0,2) and (0,10,3), which lie on the plane z = 1 + 0.1x +
    // 0.2y. At (1,1) that gives 1 + 0.1 + 0.2 = 1.3.
    EXPECT_NEAR(tri.ZInPunto(1, 1), 1.3, 1e-12);
}

// One refused input: a label for the failure output, the bytes to read, and a substring that the
// error text must contain.
struct Hostile {
    const char* what;
    std::string text;
    const char* message;   // part of the error expected
};

// Opens n Feature elements and then closes them all, giving a well-formed document nested n levels
// deep.
std::string Nested(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "<Feature>";
    for (int i = 0; i < n; ++i)
        s += "</Feature>";
    return s;
}

TEST(LandXmlRead, HostileFilesAreRefusedQuickly)
{
    // Three valid points and an open Faces element. Each case appends its own F and closes with
    // tail, so only the face text differs between cases.
    const std::string pnts = "<Surfaces><Surface name=\"S\"><Definition><Pnts><P id=\"1\">0 0 0</P><P id=\"2\">0 1 0</P>"
                             "<P id=\"3\">1 0 0</P></Pnts><Faces>";
    const std::string tail = "</Faces></Definition></Surface></Surfaces>";
    // Each id case sits on a boundary. The face id 18446744073709551616 is one past the 64-bit
    // maximum accepted in kSurface, and a face naming 4 refers to an id not declared among the
    // points. The truncated case cuts the text at 150 bytes, inside the document. The entity case
    // must be refused at the DTD itself, before any expansion.
    const Hostile cases[] = {
        {"face naming a missing id", Doc(pnts + "<F>1 2 4</F>" + tail), "non è tra i Pnts"},
        {"face id beyond 64 bits", Doc(pnts + "<F>1 2 18446744073709551616</F>" + tail), "oltre 64 bit"},
        {"point id beyond 64 bits",
         Doc("<Surfaces><Surface name=\"S\"><Definition><Pnts><P id=\"99999999999999999999999\">0 0 0</P></Pnts>"
             "</Definition></Surface></Surfaces>"),
         "oltre 64 bit"},
        {"repeated id",
         Doc("<Surfaces><Surface name=\"S\"><Definition><Pnts><P id=\"5\">0 0 0</P><P id=\"5\">0 1 0</P></Pnts>"
             "</Definition></Surface></Surfaces>"),
         "ripetuto"},
        {"quad face", Doc(pnts + "<F>1 2 3 1</F>" + tail), "più di tre"},
        {"nesting past the limit", Doc(Nested(200)), "annidati"},
        {"truncated", Doc(pnts + "<F>1 2 3</F>" + tail).substr(0, 150), "troncato"},
        {"not xml", "OFF\n3 1 0\n", "non ben formato"},
        {"other root", "<gpx></gpx>", "non è un file LandXML"},
        {"entity expansion",
         "<?xml version=\"1.0\"?><!DOCTYPE l [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]>"
         "<LandXML>&b;</LandXML>",
         "DTD"},
        {"imperial units", Doc("", "<Units><Imperial linearUnit=\"USSurveyFoot\"/></Units>"), "Imperial"},
        {"other linear unit", Doc("", "<Units><Metric linearUnit=\"millimeter\"/></Units>"), "millimeter"},
        {"coordinates not numbers", Doc("<CgPoints><CgPoint name=\"A\">1 x 2</CgPoint></CgPoints>"), "CgPoint"},
        {"huge coordinate", Doc("<CgPoints><CgPoint name=\"A\">1e300 0</CgPoint></CgPoints>"), "CgPoint"},
        {"curve radius not a number",
         Doc("<Alignments><Alignment name=\"A\"><CoordGeom><Curve radius=\"r\"><Start>0 0</Start><End>1 1</End>"
             "</Curve></CoordGeom></Alignment></Alignments>"),
         "radius"},
    };
    for (const Hostile& c : cases) {
        landxml::Document d;
        // A sentinel value: if a failed read still reaches the caller's document, the value
        // changes and the last check catches it.
        d.epsg = 42;
        std::string err;
        const auto t0 = std::chrono::steady_clock::now();
        EXPECT_FALSE(landxml::ReadBytes(c.text, d, err)) << c.what;
        // Each refusal must arrive within two seconds, so deep nesting or entity input cannot make
        // the reader run long before it fails.
        EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2)) << c.what;
        // The error is matched as a substring, so the reader may add context such as line numbers
        // around the expected words.
        EXPECT_NE(err.find(c.message), std::string::npos) << c.what << ": " << err;
        EXPECT_EQ(d.epsg, 42) << c.what << ": the document is replaced only on success";
    }
}

// Points given by pntRef take the named CgPoint's coordinates, wherever the
// CgPoints stand in the file, through a CgPoint that itself refers.
TEST(LandXmlRead, PntRefIsResolvedAgainstCgPoints)
{
    // The CgPoints come last in the file, after every pntRef that names them. C2 also appears
    // before C1, the point it refers to. Resolution therefore cannot happen in reading order.
    const std::string text = Doc(
        "<Surfaces><Surface name=\"S\"><Definition><Pnts>"
        "<P id=\"1\" pntRef=\"A\"/><P id=\"2\" pntRef=\"B\"></P><P id=\"3\">30 40 7</P><P id=\"4\" pntRef=\"C2\"/>"
        "</Pnts><Faces><F>1 2 3</F><F>2 4 3</F></Faces></Definition></Surface></Surfaces>"
        "<Alignments><Alignment name=\"L\"><CoordGeom><Line><Start pntRef=\"A\"/><End pntRef=\"B\"/></Line>"
        "</CoordGeom></Alignment></Alignments>"
        "<PlanFeatures><PlanFeature name=\"ciglio\"><CoordGeom><Line><Start pntRef=\"B\"/><End>5 6 7</End></Line>"
        "</CoordGeom></PlanFeature></PlanFeatures>"
        "<CgPoints name=\"rilievo\"><CgPoint name=\"A\">100 200 10</CgPoint><CgPoint name=\"B\">110 205</CgPoint>"
        "<CgPoint name=\"C2\" pntRef=\"C1\"/><CgPoint name=\"C1\" pntRef=\"A\"/></CgPoints>");
    landxml::Document d;
    std::string err;
    ASSERT_TRUE(landxml::ReadBytes(text, d, err)) << err;
    ASSERT_EQ(d.surfaces.size(), 1u);
    const auto& v = d.surfaces[0].vertices;
    ASSERT_EQ(v.size(), 4u);
    // "northing easting [elevation]": A is E 200, N 100, H 10; B has no elevation.
    EXPECT_EQ(v[0].x, 200);
    EXPECT_EQ(v[0].y, 100);
    EXPECT_EQ(v[0].z, 10);
    EXPECT_EQ(v[1].x, 205);
    // B gives only northing and easting, so the elevation taken from it is the kNone marker, not
    // zero.
    EXPECT_EQ(v[1].z, landxml::kNone);
    EXPECT_EQ(v[2].x, 40);
    EXPECT_EQ(v[3].x, 200);   // C2 → C1 → A
    EXPECT_EQ(v[3].z, 10);
    EXPECT_EQ(d.surfaces[0].faces.size(), 2u);
    ASSERT_EQ(d.pointGroups.size(), 1u);
    // points[2] is C2. Its y is A's northing of 100, reached through C1.
    EXPECT_EQ(d.pointGroups[0].points[2].p.y, 100);
    ASSERT_EQ(d.alignments.size(), 1u);
    const auto& e = d.alignments[0].elements.at(0);
    EXPECT_EQ(e.start.x, 200);
    // The line ends at B, whose northing 110 becomes y.
    EXPECT_EQ(e.end.y, 110);
    ASSERT_EQ(d.planFeatures.size(), 1u);
    EXPECT_EQ(d.planFeatures[0].name, "ciglio");
    // The plan feature's start resolves to B, giving easting 205. Its end is literal and keeps the
    // elevation 7.
    EXPECT_EQ(d.planFeatures[0].elements.at(0).start.x, 205);
    EXPECT_EQ(d.planFeatures[0].elements.at(0).end.z, 7);
}

TEST(LandXmlRead, PntRefNamingNoOneIsRefusedWithItsLine)
{
    // Name A is defined twice here in every case. Only the case that refers to A expects the
    // ambiguity message. The unknown-name case expects its message about Z instead.
    const std::string cg = "<CgPoints><CgPoint name=\"A\">1 2 3</CgPoint><CgPoint name=\"A\">4 5 6</CgPoint></CgPoints>\n";
    const Hostile cases[] = {
        {"unknown name", Doc(cg + "\n<Surfaces><Surface name=\"S\"><Definition><Pnts>\n<P id=\"1\" pntRef=\"Z\"/>"
                                  "</Pnts></Definition></Surface></Surfaces>"),
         "riga 5: pntRef \"Z\" non è il nome"},
        {"ambiguous name", Doc(cg + "<PlanFeatures><PlanFeature><CoordGeom><Line><Start pntRef=\"A\"/><End>0 1</End>"
                                    "</Line></CoordGeom></PlanFeature></PlanFeatures>"),
         "ambiguo"},
        {"circle of CgPoints",
         Doc("<CgPoints><CgPoint name=\"X\" pntRef=\"Y\"/><CgPoint name=\"Y\" pntRef=\"X\"/></CgPoints>"),
         "in cerchio"},
        {"chain past the limit", Doc([] {
             // Each names the one after it, which is still to be followed: one step a pass.
             std::string c = "<CgPoints>";
             // P1 through P40 each name the next point, so reaching coordinates takes 40 steps.
             // That passes the limit named in the expected message.
             for (int i = 1; i <= 40; ++i)
                 c += "<CgPoint name=\"P" + std::to_string(i) + "\" pntRef=\"P" + std::to_string(i + 1) + "\"/>";
             // Only P41 has coordinates, so the chain does end; it is refused for its length, not
             // for a loop.
             return c + "<CgPoint name=\"P41\">0 0</CgPoint></CgPoints>";
         }()),
         "oltre 16"},
    };
    for (const Hostile& c : cases) {
        landxml::Document d;
        std::string err;
        EXPECT_FALSE(landxml::ReadBytes(c.text, d, err)) << c.what;
        EXPECT_NE(err.find(c.message), std::string::npos) << c.what << ": " << err;
    }
}

// Plan features are written with their elevations and read back exactly.
TEST(LandXmlWrite, PlanFeaturesRoundTrip)
{
    landxml::Document d;
    landxml::PlanFeature f;
    f.name = "CIGLIO_1";
    f.desc = "CIGLIO";
    landxml::Element a, b;
    a.start = {1520000.125, 5030000.5, 101.25};
    a.end = {1520010.375, 5030003.75, 102.5};
    b.start = a.end;
    // An end point with no elevation must come back as kNone, not as zero or a written number.
    b.end = {1520012.0, 5030020.0, landxml::kNone};
    f.elements = {a, b};
    d.planFeatures.push_back(f);
    landxml::Document back;
    std::string err;
    // Default WriteOptions. The text goes straight back into the reader, so only what survives
    // both directions is checked.
    ASSERT_TRUE(landxml::ReadBytes(landxml::Write(d, {}), back, err)) << err;
    ASSERT_EQ(back.planFeatures.size(), 1u);
    const auto& g = back.planFeatures[0];
    EXPECT_EQ(g.name, "CIGLIO_1");
    EXPECT_EQ(g.desc, "CIGLIO");
    ASSERT_EQ(g.elements.size(), 2u);
    // Exact equality: the writer must print enough digits that these binary fractions read back
    // unchanged.
    EXPECT_EQ(g.elements[0].start.x, a.start.x);
    EXPECT_EQ(g.elements[0].start.z, a.start.z);
    EXPECT_EQ(g.elements[1].end.y, b.end.y);
    EXPECT_EQ(g.elements[1].end.z, landxml::kNone);
}

TEST(LandXmlRead, UnknownElementsAreSkippedAndCounted)
{
    landxml::Document d;
    std::string err;
    // The Project holds a Feature, yet the expected count is 2. So the Project and its content add
    // nothing to the skipped count.
    ASSERT_TRUE(landxml::ReadBytes(
        Doc("<Project name=\"p\"><Feature/></Project><Monuments><Monument name=\"m\"/></Monuments>"
            "<CgPoints name=\"G\"><CgPoint name=\"A\" code=\"PF\">5000.5 1000.25</CgPoint>"
            "<Feature><Property label=\"x\" value=\"1\"/></Feature>"
            "<CgPoint name=\"B\">1 2 3.5</CgPoint></CgPoints>"),
        d, err))
        << err;
    EXPECT_EQ(d.skipped, 2u);   // Monuments and the Feature inside CgPoints
    ASSERT_EQ(d.pointGroups.size(), 1u);
    const auto& g = d.pointGroups[0].points;
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[0].name, "A");
    EXPECT_EQ(g[0].code, "PF");
    // The text "5000.5 1000.25" is northing then easting, so x takes the second number.
    EXPECT_EQ(g[0].p.x, 1000.25);
    EXPECT_EQ(g[0].p.y, 5000.5);
    EXPECT_EQ(g[0].p.z, landxml::kNone);
    EXPECT_EQ(g[1].p.z, 3.5);
}

TEST(LandXmlAngles, EveryDeclaredUnit)
{
    struct Case {
        const char* text;
        landxml::AngleUnit unit;
        double degrees;
    };
    // 100 grads is 90°. "45.3030" is read as 45°30'30". In "-12.0536" the minus applies to the
    // whole angle, minutes and seconds included.
    const Case cases[] = {
        {"100", landxml::AngleUnit::Grads, 90},
        {"45.5", landxml::AngleUnit::Degrees, 45.5},
        {"3.14159265358979323846", landxml::AngleUnit::Radians, 180},
        {"45.3030", landxml::AngleUnit::Dms, 45 + 30 / 60.0 + 30 / 3600.0},
        {"-12.0536", landxml::AngleUnit::Dms, -(12 + 5 / 60.0 + 36 / 3600.0)},
    };
    for (const Case& c : cases) {
        double r = 0;
        ASSERT_TRUE(landxml::AngleFromText(c.text, c.unit, r)) << c.text;
        // AngleFromText returns radians; this converts them to degrees for comparison.
        EXPECT_NEAR(r * 180 / 3.14159265358979323846, c.degrees, 1e-9) << c.text;
        double back = 0;
        // Writing the angle in the same unit and reading it back must return the radians to within
        // 1e-9.
        ASSERT_TRUE(landxml::AngleFromText(landxml::AngleToText(r, c.unit), c.unit, back)) << c.text;
        EXPECT_NEAR(back, r, 1e-9) << c.text;
    }
    double r = 0;
    // The two digits after the point are minutes, and 75 is not a valid minute count.
    EXPECT_FALSE(landxml::AngleFromText("10.75", landxml::AngleUnit::Dms, r));   // 75 minutes
}

// Degrees, minutes and seconds written as "d.mmsssssssss" (seconds to 1e-7),
// the same under a host's numeric locale with a decimal comma as under "C":
// a library never depends on its caller's locale. Expected texts by hand.
TEST(LandXmlAngles, DmsIsWrittenWithADotUnderACommaLocale)
{
    rtest::CommaLocale loc;
    RILIEVO_REQUIRE_COMMA_LOCALE(loc);
    const double kDeg = 3.14159265358979323846 / 180;
    const struct {
        double degrees;
        const char* text;
    } cases[] = {
        {45 + 30 / 60.0 + 15.5 / 3600, "45.30155000000"},
        {-(12 + 5 / 60.0 + 3.25 / 3600), "-12.05032500000"},
        {0, "0.00000000000"},
        {7 + 8 / 60.0 + 9.1234567 / 3600, "7.08091234570"},            // seconds rounded to 1e-6
        {359 + 59 / 60.0 + 59.9999996 / 3600, "360.00000000000"},     // 60 s carried into the degrees
    };
    for (const auto& c : cases)
        EXPECT_EQ(landxml::AngleToText(c.degrees * kDeg, landxml::AngleUnit::Dms), c.text) << c.degrees;

    // A whole file: the same bytes in both locales, and every angle read back.
    landxml::Document d;
    landxml::Alignment& a = d.alignments.emplace_back();
    a.name = "asse";
    landxml::Element e;
    e.start = {1000.5, 2000.25, landxml::kNone};
    e.end = {1100.5, 2100.25, landxml::kNone};
    a.elements.push_back(e);
    // The length is the distance between the element's ends, which are 100 apart in both x and y.
    a.length = std::hypot(100, 100);
    // One point group named G holding a single point P1 with code PF and an elevation.
    d.pointGroups.push_back({"G", {{"P1", "PF", {1234.5678, 5678.125, 10.75}}}});
    for (auto unit : {landxml::AngleUnit::Dms, landxml::AngleUnit::Degrees, landxml::AngleUnit::Grads}) {
        landxml::WriteOptions opt;
        opt.unit = unit;
        const std::string comma = landxml::Write(d, opt);
        // The first write runs under the comma locale. Restore and Again bracket the second write
        // so it runs under the original locale, and the comparison below needs exactly that.
        loc.Restore();
        const std::string c = landxml::Write(d, opt);
        loc.Again();
        EXPECT_EQ(comma, c);
        landxml::Document back;
        std::string err;
        // The text written under the comma locale is what gets read back. It must parse, so no
        // decimal comma may have reached it.
        ASSERT_TRUE(landxml::ReadBytes(comma, back, err)) << err;
        ASSERT_EQ(back.alignments.size(), 1u);
        EXPECT_EQ(back.pointGroups.at(0).points.at(0).p.x, 1234.5678);
    }
}

// The road holds one grade line: the first ProfAlign of the first Profile. The
// others' vertices are counted, never lost unsaid (counts by hand: a second
// ProfAlign of one PVI, a second Profile of two PVIs and a ParaCurve).
TEST(LandXmlRead, GradeLinesPastTheFirstAreCounted)
{
    const std::string geom = "<CoordGeom><Line><Start>2000 1000</Start><End>2000 1100</End></Line></CoordGeom>";
    const struct {
        const char* name;
        std::string profiles;
        std::size_t read, otherLines, otherPvis;
    } cases[] = {
        {"one profile", "<Profile name=\"P\"><ProfAlign><PVI>0 100</PVI><PVI>100 101</PVI></ProfAlign></Profile>", 2, 0,
         0},
        {"two ProfAligns and two Profiles",
         "<Profile name=\"P\"><ProfAlign><PVI>0 100</PVI><PVI>100 101</PVI></ProfAlign>"
         "<ProfAlign><PVI>0 90</PVI></ProfAlign></Profile>"
         "<Profile name=\"Q\"><ProfAlign><PVI>0 80</PVI><ParaCurve length=\"20\">50 82</ParaCurve>"
         "<PVI>100 81</PVI></ProfAlign></Profile>",
         2, 2, 4},
        {"an empty second Profile", "<Profile><ProfAlign><PVI>0 100</PVI></ProfAlign></Profile><Profile/>", 1, 0, 0},
    };
    for (const auto& c : cases) {
        landxml::Document d;
        std::string err;
        ASSERT_TRUE(landxml::ReadBytes(
            Doc("<Alignments><Alignment name=\"A\" length=\"100\" staStart=\"0\">" + geom + c.profiles +
                "</Alignment></Alignments>"),
            d, err))
            << c.name << ": " << err;
        ASSERT_EQ(d.alignments.size(), 1u) << c.name;
        const landxml::Alignment& a = d.alignments[0];
        EXPECT_EQ(a.profile.size(), c.read) << c.name;
        EXPECT_EQ(a.otherGradeLines, c.otherLines) << c.name;
        EXPECT_EQ(a.otherPvis, c.otherPvis) << c.name;
    }
}

// A road with a clothoid curve written and read back gives the same axis.
TEST(LandXmlRoad, RoadRoundTrip)
{
    CSngPrfl road;
    road.tipo = PRF_STRADA;
    road.nome = "asse";
    const double xy[4][2] = {{1000, 2000}, {1300, 2050}, {1500, 2400}, {1900, 2420}};
    for (int i = 0; i < 4; ++i) {
        TVrtPrfl v;
        v.x = xy[i][0];
        v.y = xy[i][1];
        v.nome = "V" + std::to_string(i + 1);
        // Only the two middle vertices get curves. Each has a radius and clothoid transitions,
        // with their own entry and exit parameters.
        if (i == 1 || i == 2) {
            TDefRaccO d;
            d.raggio = i == 1 ? 150 : 200;
            d.tipoIn = d.tipoOut = TRANSIZ_CLOTOIDE;
            d.aIn = i == 1 ? 80 : 100;
            d.aOut = i == 1 ? 90 : 100;
            CRaccOriz r;
            r.SetDef(d);
            v.racc = r;
            v.tipo = VRT_RACCORDO;
        }
        road.vrt.push_back(v);
    }
    std::string err;
    // The curves must be recalculated before the road is converted. AlignmentFromRoad works from
    // the road as it stands after this call.
    ASSERT_TRUE(road.RicalcolaRaccordi(&err)) << err;
    landxml::Document d;
    d.alignments.push_back(landxml::AlignmentFromRoad(road));
    landxml::Alignment& a = d.alignments.back();
    // Three grade-line vertices at stations 0, 300 and the alignment's end. The middle one carries
    // 80, the length used as L in the elevation check below.
    a.profile = {{0, 100, 0, landxml::kNone}, {300, 106, 80, landxml::kNone}, {a.length, 101, 0, landxml::kNone}};
    // The round trip is repeated under two angle units, so direction text written in grads and in
    // dd.mm.ss must both rebuild the same axis.
    for (auto unit : {landxml::AngleUnit::Grads, landxml::AngleUnit::Dms}) {
        landxml::WriteOptions opt;
        opt.unit = unit;
        landxml::Document back;
        ASSERT_TRUE(landxml::ReadBytes(landxml::Write(d, opt), back, err)) << err;
        CSngPrfl r2;
        ASSERT_TRUE(landxml::AlignmentToRoad(back.alignments.at(0), r2, err)) << err;
        const CAsseStrada a1(road), a2(r2);
        EXPECT_NEAR(a1.Lunghezza(), a2.Lunghezza(), 1e-6);
        // The two axes are compared every 7.3 m along the whole length, through straights,
        // clothoids and arcs alike.
        for (double s = 0; s < a1.Lunghezza(); s += 7.3) {
            const TPtAsse p = a1.PuntoAt(s), q = a2.PuntoAt(s);
            EXPECT_NEAR(p.x, q.x, 1e-6);
            EXPECT_NEAR(p.y, q.y, 1e-6);
        }
        ASSERT_EQ(r2.prgt.size(), 1u);
        // The parabola's middle ordinate at its vertex: (i2 − i1)·L/8.
        const double i1 = 6 / 300.0, i2 = -5 / (a.length - 300);
        EXPECT_NEAR(r2.prgt[0].QuotaAt(300), 106 + (i2 - i1) * 80 / 8, 1e-9);
    }
}

TEST(LandXmlRoad, ElementsARoadCannotHoldAreRefusedByName)
{
    const std::string line = "<Line><Start>0 0</Start><End>0 100</End></Line>";
    struct Case {
        const char* what;
        std::string geom;
        const char* message;
    };
    // Every one of these geometries is read into a Document without error. The refusal comes only
    // from AlignmentToRoad, and it must name the element at fault.
    const Case cases[] = {
        {"compound curves",
         line + "<Curve rot=\"ccw\" radius=\"100\"><Start>0 100</Start><Center>100 100</Center><End>100 200</End></Curve>"
                "<Curve rot=\"ccw\" radius=\"50\"><Start>100 200</Start><Center>100 150</Center><End>150 150</End></Curve>",
         "Curve dopo Curve"},
        {"spiral between two radii",
         line + "<Spiral rot=\"cw\" radiusStart=\"100\" radiusEnd=\"200\" length=\"10\" spiType=\"clothoid\"><Start>0 100</Start>"
                "<End>10 110</End></Spiral>",
         "Spiral"},
        {"other spiral type",
         line + "<Spiral rot=\"cw\" radiusStart=\"INF\" radiusEnd=\"200\" length=\"10\" spiType=\"bloss\"><Start>0 100</Start>"
                "<End>10 110</End></Spiral>",
         "bloss"},
        {"station equation", line + "</CoordGeom><StaEquation staAhead=\"10\" staBack=\"20\"/><CoordGeom>", "StaEquation"},
        {"gap", line + "<Line><Start>0 101</Start><End>0 200</End></Line>", "non comincia"},
    };
    for (const Case& c : cases) {
        landxml::Document d;
        std::string err;
        ASSERT_TRUE(landxml::ReadBytes(
            Doc("<Alignments><Alignment name=\"A\"><CoordGeom>" + c.geom + "</CoordGeom></Alignment></Alignments>"), d, err))
            << c.what << ": " << err;
        CSngPrfl r;
        EXPECT_FALSE(landxml::AlignmentToRoad(d.alignments.at(0), r, err)) << c.what;
        EXPECT_NE(err.find(c.message), std::string::npos) << c.what << ": " << err;
    }
}

// The hand-made fixture (also a fuzz seed): units in dd.mm.ss, a quarter
// circle between two lines, a parabolic vertical curve.
TEST(LandXmlRead, HandMadeFixture)
{
    landxml::Document d;
    std::string err;
    ASSERT_TRUE(landxml::ReadFile(rtest::DataPath("piccolo.xml"), d, err)) << err;
    // The reference-system number and the angle unit are read from the fixture's own header.
    EXPECT_EQ(d.epsg, 6707);
    EXPECT_EQ(d.directionUnit, landxml::AngleUnit::Dms);
    ASSERT_EQ(d.surfaces.size(), 1u);
    EXPECT_EQ(d.surfaces[0].faces.size(), 2u);
    ASSERT_EQ(d.surfaces[0].breaklines.size(), 1u);
    CSngPrfl road;
    ASSERT_TRUE(landxml::AlignmentToRoad(d.alignments.at(0), road, err)) << err;
    const CAsseStrada asse(road);
    EXPECT_NEAR(asse.Lunghezza(), 300, 1e-9);
    // Halfway round the quarter circle of radius 100 centred at E 100, N 100.
    const TPtAsse p = asse.PuntoAt(100 + 50 * 3.14159265358979323846 / 2);
    EXPECT_NEAR(p.x, 100 + 100 * std::sin(3.14159265358979323846 / 4), 1e-9);
    EXPECT_NEAR(p.y, 100 - 100 * std::cos(3.14159265358979323846 / 4), 1e-9);
    ASSERT_EQ(road.prgt.size(), 1u);
    // i1 = 3/150, i2 = -4/149: the middle ordinate (i2 − i1)·L/8 below the PVI.
    EXPECT_NEAR(road.prgt[0].QuotaAt(150), 103 + (-4 / 149.0 - 3 / 150.0) * 40 / 8, 1e-9);
}

TEST(LandXmlPick, OneOrNamed)
{
    landxml::Document d;
    d.surfaces.resize(2);
    d.surfaces[0].name = "a";
    d.surfaces[1].name = "b";
    std::string err;
    // With two surfaces and no name given, none can be chosen. The error must point the user to
    // the option for naming one.
    EXPECT_EQ(landxml::PickSurface(d, "", err), nullptr);
    EXPECT_NE(err.find("--surface"), std::string::npos);
    EXPECT_EQ(landxml::PickSurface(d, "b", err), &d.surfaces[1]);
    // A name matching no surface also gives nullptr.
    EXPECT_EQ(landxml::PickSurface(d, "c", err), nullptr);
    // The document has no alignments at all, so an empty name yields nullptr here too.
    EXPECT_EQ(landxml::PickAlignment(d, "", err), nullptr);
}

}  // namespace
