// SPDX-License-Identifier: MIT
// Orientation points, common points and the common-points file.
#include "LibConOri.h"
#include "fpstream.h"
#include "test_files.h"

#include <zor1inif.h>

#include <gtest/gtest.h>

#include <filesystem>

using testfiles::ReadAll;
using testfiles::ScopedIni;
using testfiles::TempFile;
using testfiles::TempPath;
using testfiles::WriteAll;

namespace {

// AnnullaTutteLeVar is expected to put the reliability back to 1 and the code to 0 while keeping
// the comment. Equality is expected to hold for two points with the same name even when their
// reliabilities differ (1 against 9).
TEST(Ori, NewPointAndResets)
{
    COri o;
    EXPECT_EQ(o.GetAttendib(), 1);
    o.SetAttendib(4);
    o.SetComm("Croce");
    o.SetCodeOR(true);
    o.AnnullaTutteLeVar();
    EXPECT_EQ(o.GetAttendib(), 1);
    EXPECT_EQ(o.GetCodeEgn(), 0u);
    EXPECT_EQ(o.GetComm(), "Croce");
    COri a, b;
    a.SetNome("X");
    b.SetNome("X");
    b.SetAttendib(9);
    EXPECT_TRUE(a == b);
}

TEST(Ori, DefaultFileNameFromTheSettings)
{
    ScopedIni ini;
    // No recent file, no key: the user's data folder.
    EXPECT_EQ(COriData::GetNomeFileOcmDaIni(), CProgDir::GetUserDataDir() + "CommonPtFile.qdc");
    // A recent file elsewhere: its folder.
    CIniFile().WriteString("PERSIST", "LastStoredFile", "/dati/lavori/rilievo.lib");
    EXPECT_EQ(COriData::GetNomeFileOcmDaIni(), "/dati/lavori/CommonPtFile.qdc");
    // The key wins.
    COriData::SetNomeFileOcmInIni("/altrove/comuni.qdc");
    EXPECT_EQ(COriData::GetNomeFileOcmDaIni(), "/altrove/comuni.qdc");
    COriData data(3);
    EXPECT_EQ(data.GetTipo(), 3);
    // A library made after the key is set starts with that key's file name, as read from the
    // settings.
    EXPECT_EQ(CLibConOri(&data).GetNomeFileOcm(), "/altrove/comuni.qdc");
}

TEST(Ori, ListOperations)
{
    ScopedIni ini;
    COriData data(0);
    CLibConOri lib(&data);
    lib.AddOri()->SetNome("A");
    lib.AddOri()->SetNome("C");
    // With A and C held, inserting at 1 gives A, B, C. Inserting at 4, past the count of 3, is
    // refused with null.
    ASSERT_NE(lib.InsOriAt(1), nullptr);
    lib.GetOriAt(1)->SetNome("B");
    EXPECT_EQ(lib.InsOriAt(4), nullptr);
    // Swapping 0 and 2 gives C, B, A.
    lib.OriSwap(0, 2);
    EXPECT_EQ(lib.GetOriAt(0)->GetNome(), "C");
    // The out-of-range swap and delete must leave the count alone: deleting 0 then leaves B, A, so
    // the size is 2 and index 2 is null.
    lib.OriSwap(0, 7);
    lib.DelOriAt(9);
    lib.DelOriAt(0);
    EXPECT_EQ(lib.GetOriArSize(), 2);
    EXPECT_EQ(lib.GetOriAt(2), nullptr);
    // The test expects OriArAddReserve to return 10 when asked for 10.
    EXPECT_EQ(lib.OriArAddReserve(10), 10);

    // Common points: inserting at the count appends, beyond is refused,
    // whatever the number of orientation points.
    EXPECT_NE(lib.InsOcmAt(0), nullptr);
    EXPECT_EQ(lib.InsOcmAt(2), nullptr);
    EXPECT_NE(lib.InsOcmAt(1), nullptr);
    EXPECT_EQ(lib.GetOcmArSize(), 2);
    lib.OcmArReserve(5);   // deletes the common points
    EXPECT_EQ(lib.GetOcmArSize(), 0);
    // Clearing the common points does not touch the orientation list.
    EXPECT_EQ(lib.GetOriArSize(), 2);

    // A library with no data gives null, 0 and false rather than failing.
    CLibConOri none(nullptr);
    EXPECT_EQ(none.AddOri(), nullptr);
    EXPECT_EQ(none.GetOriArSize(), 0);
    EXPECT_FALSE(none.LeggeOcmDaFile());
}

TEST(Ori, CommonPointsFileRoundTripAndReplacement)
{
    ScopedIni ini;
    TempFile f("ocm");
    COriData data(0);
    CLibConOri lib(&data);
    lib.SetNomeFileOcm(f.path().c_str());
    for (int i = 0; i < 3; ++i) {
        COri* o = lib.AddOcm();
        o->SetNome("CP" + std::to_string(i));
        o->SetComm("chiodo");
        o->SetCoordX(100.5 * i);
        o->SetCoordY(-20.25);
        // A Z of 1.7e200 on point 1 makes its validity read back as 1, where the others read back
        // 3.
        o->SetCoordZ(i == 1 ? 1.7e200 : 3.0);
        o->CalcolaValiditaXYZ();
        // The codes are 0x100, 0x200 and 0x400, so each point's code is distinct after the round
        // trip.
        o->SetCodeEgn(0x100u << i);
        o->SetAttendib(static_cast<short>(i + 2));
    }
    ASSERT_TRUE(lib.SalvaOcmInFile());
    // A successful save leaves no ".tmp" file beside the target.
    EXPECT_FALSE(std::filesystem::exists(f.path() + ".tmp"));
    // Header, tag "QDC", version 720, count 3.
    const std::string bytes = ReadAll(f.path());
    EXPECT_EQ(bytes.substr(0, 18), std::string("\x3A\x01\x01\x00\x00\x03\x00\x00\x00QDC\xD0\x02\x03\x00\x00\x00", 18));

    COriData data2(0);
    CLibConOri other(&data2);
    // This held point must be gone after the read.
    other.AddOcm()->SetNome("vecchio");
    other.SetNomeFileOcm(f.path().c_str());
    ASSERT_TRUE(other.LeggeOcmDaFile());
    ASSERT_EQ(other.GetOcmArSize(), 3);   // replaced, not appended
    for (int i = 0; i < 3; ++i) {
        const COri* o = other.GetOcmAt(i);
        EXPECT_EQ(o->GetNome(), "CP" + std::to_string(i));
        EXPECT_EQ(o->GetComm(), "chiodo");
        EXPECT_EQ(o->GetCoordX(), 100.5 * i);
        EXPECT_EQ(o->GetVldtEgn(), i == 1 ? 1 : 3);
        EXPECT_EQ(o->GetCodeEgn(), 0x100u << i);
        EXPECT_EQ(o->GetAttendib(), i + 2);
    }
}

TEST(Ori, BadCommonPointsFilesKeepWhatIsHeld)
{
    ScopedIni ini;
    TempFile f("ocm_bad");
    COriData data(0);
    CLibConOri lib(&data);
    lib.SetNomeFileOcm(f.path().c_str());
    lib.AddOcm()->SetNome("A");
    lib.AddOcm()->SetNome("B");
    ASSERT_TRUE(lib.SalvaOcmInFile());
    const std::string good = ReadAll(f.path());

    const std::string header("\x3A\x01\x01\x00\x00", 5);
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The first two cases carry no bytes because their branches make their own input.
    const Case cases[] = {
        {"missing", ""},
        {"every prefix", ""},
        {"other tag", header + std::string("\x03\x00\x00\x00LIB\xD0\x02\x00\x00\x00\x00", 13)},
        {"huge count", header + std::string("\x03\x00\x00\x00QDC\xD0\x02\xFF\xFF\xFF\x7F", 13)},
        {"negative count", header + std::string("\x03\x00\x00\x00QDC\xD0\x02\xFF\xFF\xFF\xFF", 13)},
    };
    COriData data2(0);
    CLibConOri reader(&data2);
    // The point held before the loop must survive every failed read, as checked after each case.
    reader.AddOcm()->SetNome("tenuto");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string what = c.what;
        if (what == "missing") {
            reader.SetNomeFileOcm("/nessuna/cartella/comuni.qdc");
            EXPECT_FALSE(reader.LeggeOcmDaFile());
            EXPECT_EQ(reader.GetNomeFileOcm(), "/nessuna/cartella/comuni.qdc");
        } else if (what == "every prefix") {
            reader.SetNomeFileOcm(f.path().c_str());
            // Each truncation of a good file, from 0 bytes up to one byte short, must be rejected.
            for (size_t n = 0; n < good.size(); ++n) {
                WriteAll(f.path(), good.substr(0, n));
                EXPECT_FALSE(reader.LeggeOcmDaFile()) << n;
            }
        } else {
            reader.SetNomeFileOcm(f.path().c_str());
            WriteAll(f.path(), c.bytes);
            EXPECT_FALSE(reader.LeggeOcmDaFile());
        }
        ASSERT_EQ(reader.GetOcmArSize(), 1);
        EXPECT_EQ(reader.GetOcmAt(0)->GetNome(), "tenuto");
    }
}

TEST(Ori, FailedSaveLeavesTheOldFile)
{
    ScopedIni ini;
    // The temporary file cannot be made: beside a name of 250 characters its
    // own name is longer than a folder allows.
    const std::string dir = TempPath("ocm_keep");
    std::filesystem::create_directory(dir);
    const std::string path = dir + "/" + std::string(250, 'o');
    WriteAll(path, "vecchio contenuto");
    COriData data(0);
    CLibConOri lib(&data);
    lib.SetNomeFileOcm(path.c_str());
    lib.AddOcm()->SetNome("nuovo");
    EXPECT_FALSE(lib.SalvaOcmInFile());
    EXPECT_EQ(ReadAll(path), "vecchio contenuto");
    // After the failure the folder holds only the old file, so no temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
    std::filesystem::remove_all(dir);
    // An empty file name also makes the save fail.
    lib.SetNomeFileOcm("");
    EXPECT_FALSE(lib.SalvaOcmInFile());
}

// The user's data folder: $XDG_DATA_HOME/rilievo/, else ~/.local/share/rilievo/; the
// common points saved there for the first time make the folder.
TEST(Ori, DefaultFileIsInTheUsersDataFolder)
{
    ScopedIni ini;
    // The environment is saved here so it can be put back at the end.
    const std::string oldData = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    TempFile folder("ocm_data");
    ::setenv("XDG_DATA_HOME", folder.path().c_str(), 1);
    // With XDG_DATA_HOME set, the file sits in its "rilievo" subfolder.
    EXPECT_EQ(COriData::GetNomeFileOcmDaIni(), folder.path() + "/rilievo/CommonPtFile.qdc");
    {
        COriData data(0);
        CLibConOri lib(&data);
        lib.AddOcm()->SetNome("P1");
        // The "rilievo" folder does not exist yet, so the save has to create it.
        ASSERT_TRUE(lib.SalvaOcmInFile()) << lib.GetNomeFileOcm();
        EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() + "/rilievo/CommonPtFile.qdc"));
    }
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", "/casa/geometra", 1);
    // With XDG_DATA_HOME unset, the folder falls back to HOME/.local/share/rilievo.
    EXPECT_EQ(COriData::GetNomeFileOcmDaIni(), "/casa/geometra/.local/share/rilievo/CommonPtFile.qdc");
    ::setenv("HOME", oldHome.c_str(), 1);
    ::setenv("XDG_DATA_HOME", oldData.c_str(), 1);
    std::filesystem::remove_all(folder.path());
}

TEST(Ori, OrientationListInABook)
{
    ScopedIni ini;
    TempFile f("orilist");
    COriData data(0);
    CLibConOri lib(&data);
    lib.AddOri()->SetNome("O1");
    lib.AddOri()->SetNome("O2");
    {
        // The block closes the output stream before the file is read back.
        ofpstream out(f.path(), 720, "");
        ASSERT_TRUE(lib.SalvaOriInFile(out, 720));
    }
    COriData data2(0);
    CLibConOri other(&data2);
    other.AddOri()->SetNome("O0");
    // The first pass, with load false, must read through the whole list and leave it unchanged.
    // Only the second pass appends, which gives O0, O1, O2.
    for (bool load : {false, true}) {
        ifpstream in(f.path());
        in.SetVersion(720);
        ASSERT_TRUE(other.LeggeOriDaFile(in, load, 720));
        EXPECT_EQ(in.Remaining(), 0u);
    }
    ASSERT_EQ(other.GetOriArSize(), 3);   // appended once
    EXPECT_EQ(other.GetOriAt(2)->GetNome(), "O2");
    // A list cut short adds nothing.
    const std::string bytes = ReadAll(f.path());
    ifpstream in;
    // The last byte is dropped, so the list is cut short.
    in.OpenBytes(bytes.substr(0, bytes.size() - 1));
    in.SetVersion(720);
    EXPECT_FALSE(other.LeggeOriDaFile(in, true, 720));
    EXPECT_EQ(other.GetOriArSize(), 3);
}

}  // namespace
