// SPDX-License-Identifier: MIT
// The GPS book record: fixtures at 715, 720, 742 and 743 built by
// tests/data/make_gps_fixtures.py, byte-exact rewrites, load flags, versions
// above 743, truncations and corruptions; the description archive.
#include "gps_fixture.h"

#include <ArchDescr.h>
#include <LibGpsFile.h>

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

// Reads the GPS book fixture of each record version from its bytes, checks every field, and
// requires that writing back at the same version reproduces the bytes. Other tests cover how the
// 742 and 743 reserved reals differ in width, refusal of versions above 743, the load flags, and
// truncations and random corruption. They also cover counts too large for the bytes left, saving
// to disk and the description archive. A refused read must leave the book as it was.
constexpr double INV = 1.7e200;

// Parameterised by the record version; each value names the fixture file gps_<v>.gps.
class GpsFixture : public ::testing::TestWithParam<int> {};

// After every field is checked, ScriveBytesGps writes at the same version v. Any field that the
// reader and writer handle differently breaks the byte equality at the end.
TEST_P(GpsFixture, ReadsEveryFieldAndWritesTheSameBytes)
{
    const short v = static_cast<short>(GetParam());
    const std::string bytes = rtest::ReadAll(rtest::DataPath("gps_" + std::to_string(v) + ".gps"));
    ASSERT_FALSE(bytes.empty());
    LibroGps b;
    ASSERT_TRUE(LeggeBytesGps(b.lib, bytes));
    CLibGps& lib = b.lib;
    EXPECT_EQ(lib.GetVersione(), v);
    EXPECT_EQ(lib.GetOpzLibGps().CdElab, 1);
    EXPECT_TRUE(lib.GetOpzLibGps().File2Do3D);
    EXPECT_FALSE(lib.GetOpzLibGps().Flag2);
    EXPECT_TRUE(lib.GetOpzLibGps().Flag3);
    EXPECT_EQ(lib.GetOpzListDisGps().NDecQuot, 2);
    EXPECT_EQ(lib.GetOpzListDisGps().RapScala, 500.0);
    if (v >= 720) {   // below 720 the book holds no option sets
        EXPECT_EQ(lib.GetOpzListDisGps().GetOpzPun()->ColSimb, 4);
        EXPECT_EQ(lib.GetOpzListDisGps().GetOpzPun()->TipoSimb, 2);
    }
    // The user coordinate system read with the book goes into the fixture's map archive.
    ASSERT_EQ(b.map.GetNuSistemiUtente(), 1);
    const cogr::TSistemaCoord* user = b.map.TrovaSistema("Locale Cassini");
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->Proiezione, cogr::PROIEZ_CASSINI);
    EXPECT_EQ(user->GrigliaNTv2, "griglie/roma.gsb");

    ASSERT_EQ(lib.GetGrpArSize(), 2);
    EXPECT_EQ(lib.GetNuTotGrp(), 2);
    EXPECT_EQ(lib.GetNuTotPun(), 3);
    const CGrpGps* g = lib.GetGrpAt(0);
    std::string l0, l1, l2, l3;
    g->GetLabels(l0, l1, l2, l3);
    EXPECT_EQ(l0, "Rilievo GPS");
    EXPECT_EQ(l3, "GS18");
    EXPECT_EQ(g->GetCdElab(), 1);
    EXPECT_TRUE(g->IsCdElabValid());
    EXPECT_TRUE(g->GetTrasf());
    EXPECT_TRUE(g->GetConvCoord().HasSistema());
    EXPECT_EQ(g->GetConvCoord().GetSistema().Epsg, 3003);
    EXPECT_EQ(g->GetConvCoord().GetFileGeoide(), "geoidi/italgeo.gtx");
    double dl, dn;
    g->GetConvCoord().GetLibMapGpsShift(dl, dn);
    EXPECT_DOUBLE_EQ(dl, 0.0001);
    EXPECT_DOUBLE_EQ(dn, -0.0002);
    EXPECT_FALSE(lib.GetGrpAt(1)->GetTrasf());
    EXPECT_FALSE(lib.GetGrpAt(1)->GetConvCoord().HasSistema());

    ASSERT_EQ(lib.GetPunArSize(0), 3);
    const CPunGps* p = lib.GetPunAt(0, 0);
    EXPECT_EQ(p->GetGrp(), g);
    EXPECT_EQ(p->GetNome(), "P1");
    EXPECT_EQ(p->GetCode(), "Spigolo");
    EXPECT_EQ(p->GetNote(), "nota");
    EXPECT_DOUBLE_EQ(p->GetCoordX(), 1512345.678);
    EXPECT_TRUE(p->EstValidoXYZ());
    EXPECT_EQ(p->GetCodeEgn(), 3u);
    EXPECT_DOUBLE_EQ(p->GetGeocX(), 4423531.736);
    EXPECT_DOUBLE_EQ(p->GetLat(), 45.4642);
    EXPECT_DOUBLE_EQ(p->GetLong(), 9.19);
    EXPECT_DOUBLE_EQ(p->GetElev(), 122.0);
    EXPECT_DOUBLE_EQ(p->GetAltAnt(), 1.5);
    EXPECT_EQ(p->GetQua(), 3);
    EXPECT_FALSE(p->GetHasPtDup());
    // The second point holds no latitude, so it reads back as INV.
    EXPECT_EQ(lib.GetPunAt(0, 1)->GetLat(), INV);
    EXPECT_TRUE(lib.GetPunAt(0, 2)->GetHasPtDup());

    EXPECT_EQ(ScriveBytesGps(lib, v), bytes) << "write, read, write must give the same bytes";
}

INSTANTIATE_TEST_SUITE_P(Versions, GpsFixture, ::testing::Values(715, 720, 742, 743));

// The record version at the head of a book's bytes set to v.
std::string ConVersione(std::string bytes, int v)
{
    // Stores v as 16 bits at offsets 12 and 13, low byte first; for example 742 = 0x02E6 gives
    // 0xE6 then 0x02. The rest of the layout is left as it was.
    bytes[5 + 4 + 3] = static_cast<char>(v & 0xFF);
    bytes[5 + 4 + 3 + 1] = static_cast<char>(v >> 8);
    return bytes;
}

// The two fixtures hold the same book, so every point field must match between them. Each file is
// then relabelled with the other version, so the reader applies the wrong widths and must refuse
// without adding a group.
TEST(GpsFile, Version742ReadsFourByteReservedRealsWhere743HasEight)
{
    const std::string b742 = rtest::ReadAll(rtest::DataPath("gps_742.gps"));
    const std::string b743 = rtest::ReadAll(rtest::DataPath("gps_743.gps"));
    // The two layouts hold the same book: each read with its own widths
    // gives every point's values alike.
    LibroGps a, b;
    ASSERT_TRUE(LeggeBytesGps(a.lib, b742));
    ASSERT_TRUE(LeggeBytesGps(b.lib, b743));
    ASSERT_EQ(a.lib.GetGrpArSize(), b.lib.GetGrpArSize());
    int punti = 0;
    for (int g = 0; g < a.lib.GetGrpArSize(); ++g) {
        ASSERT_EQ(a.lib.GetPunArSize(g), b.lib.GetPunArSize(g));
        for (int i = 0; i < a.lib.GetPunArSize(g); ++i, ++punti) {
            const CPunGps *p = a.lib.GetPunAt(g, i), *q = b.lib.GetPunAt(g, i);
            SCOPED_TRACE(p->GetNome());
            EXPECT_EQ(p->GetNome(), q->GetNome());
            EXPECT_EQ(p->GetCoordX(), q->GetCoordX());
            EXPECT_EQ(p->GetCoordZ(), q->GetCoordZ());
            EXPECT_EQ(p->GetGeocZ(), q->GetGeocZ());
            EXPECT_EQ(p->GetLat(), q->GetLat());
            EXPECT_EQ(p->GetElev(), q->GetElev());
            EXPECT_EQ(p->GetAltAnt(), q->GetAltAnt());
            EXPECT_EQ(p->GetQua(), q->GetQua());
            EXPECT_EQ(p->GetHasPtDup(), q->GetHasPtDup());
        }
    }
    // Three points in all, so the comparison loop actually ran.
    EXPECT_EQ(punti, 3);
    // Either record read with the other version's widths is misaligned and
    // refused, leaving the book as it was.
    for (const auto& [bytes, altra] : {std::pair{b743, 742}, std::pair{b742, 743}}) {
        LibroGps c;
        EXPECT_FALSE(LeggeBytesGps(c.lib, ConVersione(bytes, altra))) << altra;
        EXPECT_EQ(c.lib.GetGrpArSize(), 0);
    }
}

// Both entry points refuse the version 800 fixture: the file reader's error names the version, and
// the byte reader adds no group.
TEST(GpsFile, VersionAbove743IsRefusedNotMisread)
{
    LibroGps b;
    std::string err;
    EXPECT_FALSE(LeggeLibGpsDaFile(b.lib, rtest::DataPath("gps_800.gps"), err));
    EXPECT_NE(err.find("800"), std::string::npos) << err;
    EXPECT_FALSE(LeggeBytesGps(b.lib, rtest::ReadAll(rtest::DataPath("gps_800.gps"))));
    EXPECT_EQ(b.lib.GetGrpArSize(), 0);
}

// The last two arguments are the opt and data flags. With (false, true) the groups are taken but
// not the options or user systems; with (true, false) the options are taken but no groups.
TEST(GpsFile, LoadFlagsChooseWhatIsTaken)
{
    const std::string bytes = rtest::ReadAll(rtest::DataPath("gps_720.gps"));
    LibroGps a;
    ASSERT_TRUE(LeggeBytesGps(a.lib, bytes, false, true));
    EXPECT_EQ(a.lib.GetGrpArSize(), 2);
    EXPECT_EQ(a.lib.GetOpzLibGps().CdElab, 0) << "options not taken";
    EXPECT_EQ(a.map.GetNuSistemiUtente(), 0);
    LibroGps b;
    ASSERT_TRUE(LeggeBytesGps(b.lib, bytes, true, false));
    EXPECT_EQ(b.lib.GetGrpArSize(), 0);
    EXPECT_EQ(b.lib.GetOpzLibGps().CdElab, 1);
    // Reading twice appends.
    ASSERT_TRUE(LeggeBytesGps(a.lib, bytes));
    EXPECT_EQ(a.lib.GetGrpArSize(), 4);
    EXPECT_EQ(a.lib.GetNuTotPun(), 6);
}

// Every proper prefix must be refused. The "prima" group added beforehand must stay alone, and the
// options must stay at CdElab 0.
TEST(GpsFile, EveryTruncationAndRandomCorruptionIsRefusedCleanly)
{
    for (int v : {720, 742, 743}) {
        const std::string bytes = rtest::ReadAll(rtest::DataPath("gps_" + std::to_string(v) + ".gps"));
        for (size_t n = 0; n < bytes.size(); ++n) {
            LibroGps b;
            b.lib.AddGrp()->SetLabels("prima", "", "", "");
            EXPECT_FALSE(LeggeBytesGps(b.lib, bytes.substr(0, n))) << v << " cut at " << n;
            EXPECT_EQ(b.lib.GetGrpArSize(), 1);
            EXPECT_EQ(b.lib.GetOpzLibGps().CdElab, 0);
        }
        // A corrupted book is either refused whole, leaving the book as it
        // was, or read whole after the group already there; what was read
        // writes and reads back to the same book.
        std::mt19937 rng(static_cast<unsigned>(v));
        int rifiutati = 0, letti = 0;
        // 500 copies, each with three random bytes overwritten; the generator is seeded with the
        // version, so every run sees the same corruptions.
        for (int k = 0; k < 500; ++k) {
            std::string c = bytes;
            for (int j = 0; j < 3; ++j)
                c[rng() % c.size()] = static_cast<char>(rng());
            LibroGps b;
            b.lib.AddGrp()->SetLabels("prima", "", "", "");
            std::string l0, l1, l2, l3;
            if (!LeggeBytesGps(b.lib, c)) {
                ++rifiutati;
                EXPECT_EQ(b.lib.GetGrpArSize(), 1) << v << " corruption " << k;
                EXPECT_EQ(b.lib.GetOpzLibGps().CdElab, 0) << v << " corruption " << k;
                continue;
            }
            ++letti;
            ASSERT_GE(b.lib.GetGrpArSize(), 1);
            b.lib.GetGrpAt(0)->GetLabels(l0, l1, l2, l3);
            EXPECT_EQ(l0, "prima") << v << " corruption " << k;
            if (letti > 20)
                continue;   // written back through a file: the first few are enough
            // An accepted book is written at 743, read back and written again; the two writes must
            // match.
            const std::string scritti = ScriveBytesGps(b.lib, 743);
            LibroGps r;
            ASSERT_TRUE(LeggeBytesGps(r.lib, scritti)) << v << " corruption " << k;
            EXPECT_EQ(r.lib.GetGrpArSize(), b.lib.GetGrpArSize());
            EXPECT_EQ(r.lib.GetNuTotPun(), b.lib.GetNuTotPun());
            EXPECT_EQ(ScriveBytesGps(r.lib, 743), scritti) << v << " corruption " << k;
        }
        // Both outcomes must occur, or the loop would have tested only one path.
        EXPECT_GT(rifiutati, 0) << v;
        EXPECT_GT(letti, 0) << v;
    }
}

// Overwrites the group count with values no remaining byte count could hold, one of them with the
// top bit set, and each must be refused.
TEST(GpsFile, HugeCountsAreBoundedByTheBytesLeft)
{
    std::string bytes = rtest::ReadAll(rtest::DataPath("gps_720.gps"));
    // The group count sits right after the drawing options: find it as the
    // int32 2 that precedes the first group's first label.
    const std::string label = std::string("\x0b\0\0\0", 4) + "Rilievo GPS";
    // at is where the label's length prefix starts, so the group count is the four bytes before
    // it.
    const size_t at = bytes.find(label);
    ASSERT_NE(at, std::string::npos);
    for (uint32_t huge : {0x7fffffffu, 0x80000000u, 100000u}) {
        std::string c = bytes;
        std::memcpy(&c[at - 4], &huge, 4);
        LibroGps b;
        EXPECT_FALSE(LeggeBytesGps(b.lib, c)) << huge;
    }
}

// A book read from the 743 fixture is saved and must equal the 720 fixture byte for byte. It must
// then read back with three points, and reading a path that does not exist must fail.
TEST(GpsFile, SaveAndLoadThroughTheDisk)
{
    LibroGps a;
    ASSERT_TRUE(LeggeBytesGps(a.lib, rtest::ReadAll(rtest::DataPath("gps_743.gps"))));
    rtest::TempFile f("libro.gps");
    std::string err;
    ASSERT_TRUE(SalvaLibGpsInFile(a.lib, f.path(), err)) << err;
    EXPECT_EQ(rtest::ReadAll(f.path()), rtest::ReadAll(rtest::DataPath("gps_720.gps")))
        << "a 743 book is written at the current version, 720";
    LibroGps b;
    ASSERT_TRUE(LeggeLibGpsDaFile(b.lib, f.path(), err)) << err;
    EXPECT_EQ(b.lib.GetNuTotPun(), 3);
    EXPECT_FALSE(LeggeLibGpsDaFile(b.lib, f.path() + ".none", err));
}

// The fixture archive reads sorted and without duplicates. A new archive at an absent temporary
// path starts empty, takes the book's descriptions, is replaced by a list holding a duplicate and
// an empty entry, is saved and read back.
TEST(DescriptionArchive, ReadsDeduplicatesAndRoundTrips)
{
    CArchDescr a(rtest::DataPath("descriz.str"));
    std::vector<std::string> list;
    a.GetArchDescr(list);
    EXPECT_EQ(list, (std::vector<std::string>{"Caposaldo", "Spigolo"}));

    rtest::TempFile f("descriz.str");
    CArchDescr b(f.path());
    EXPECT_EQ(b.GetNuDescr(), 0) << "a missing archive is empty";
    LibroGps lg;
    ASSERT_TRUE(LeggeBytesGps(lg.lib, rtest::ReadAll(rtest::DataPath("gps_720.gps"))));
    b.AddDescrFromLib(lg.lib);   // "Spigolo", "", "Doppio"
    // Replaces what AddDescrFromLib added; the reread list shows the duplicate and the empty entry
    // dropped.
    b.SetArchDescr({"Spigolo", "Spigolo", "", "Caposaldo"});
    ASSERT_TRUE(b.SalvaArchivio());
    EXPECT_EQ(rtest::ReadAll(f.path()).size(), rtest::ReadAll(rtest::DataPath("descriz.str")).size() - 4);
    CArchDescr c(f.path());
    c.GetArchDescr(list);
    EXPECT_EQ(list, (std::vector<std::string>{"Caposaldo", "Spigolo"}));
    c.AddDescrFromLib(lg.lib);
    // Adding the book's descriptions again brings in only Doppio as new, so the count is three.
    EXPECT_EQ(c.GetNuDescr(), 3);

    // A damaged archive reads as empty; its truncations never crash.
    const std::string good = rtest::ReadAll(rtest::DataPath("descriz.str"));
    // Each prefix from 5 bytes up to one byte short of the file must read as an empty archive.
    for (size_t n = 5; n < good.size(); ++n) {
        rtest::TempFile t("d.str", good.substr(0, n));
        CArchDescr d(t.path());
        EXPECT_EQ(d.GetNuDescr(), 0) << n;
    }
}

// NomeFileDefault appends rilievo/Descriz.str to XDG_DATA_HOME. The variable is set to a path with
// a space, then restored, or removed if it was unset, so later tests see the environment
// unchanged.
TEST(DescriptionArchive, LivesInTheUsersDataFolder)
{
    const char* old = std::getenv("XDG_DATA_HOME");
    // The value is copied before setenv, which may invalidate the pointer getenv returned.
    const std::string keep = old ? old : "";
    setenv("XDG_DATA_HOME", "/tmp/dati utente", 1);
    EXPECT_EQ(CArchDescr::NomeFileDefault(), "/tmp/dati utente/rilievo/Descriz.str");
    if (old)
        setenv("XDG_DATA_HOME", keep.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

}  // namespace
