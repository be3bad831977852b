// SPDX-License-Identifier: MIT
// The converters' base: what it appends to the book, the code conversion and
// the end-of-import messages; the entry points and their dispatch.
#include "ConvFileCts.h"
#include "ConvFilePregeo.h"
#include "ConvGen.h"
#include "FConvFile.h"
#include "book_dump.h"
#include "colonne/ConvFileColonne.h"
#include "elenchi/ConvFileCam.h"
#include "elenchi/ConvFileSpazi.h"
#include "elenchi/ConvFileVirgole.h"
#include "geodimeter/ConvFileGeodimeter.h"
#include "gsi/ConvFileGsi.h"
#include "gsi/ConvFileGsiCol.h"
#include "m5/ConvFileM5.h"
#include "misure/ConvFileMisure.h"
#include "parole/ConvFileParole.h"
#include "sdr/ConvFileSDR.h"
#include "stampato/ConvFileStampato.h"
#include "trerighe/ConvFileTreRighe.h"

#include <LibConOri.h>
#include <zor0util.h>
#include <hostui.h>
#include <zor3mgen.h>
#include <zor3dtct.h>
#include <zor4dglc.h>

#include <typeinfo>

#include <gtest/gtest.h>

namespace {

// A converter that only appends what the test tells it to.
class TestConv : public CConvGen {
public:
    using CConvGen::CConvGen;
    // Esegui reads nothing; the tests call the appending methods directly.
    bool Esegui() override { return true; }
    // The notice set here is reported when the converter is destroyed, as
    // NoticesAreShownWhenTheConverterEnds checks.
    void SetAvviso(int a) { m_iAvviso = a; }
};

class ConvGenTest : public ::testing::Test {
protected:
    // The default code table is reset to nullopt after every test, so a table set by one test does
    // not reach the next.
    void TearDown() override { CConvCod::SetFileTabellaPredefinita(std::nullopt); }
    imptest::ScopedIni ini;
    hostui::RecordingSink sink;
    hostui::ScopedSink scoped{sink};
    COriData ori{0};
    CLibCmp lib{nullptr, &ori, -1};
    std::string name = "file.gt7";
};

// On an empty book the current job is -1; the first point creates job 0 and station 0. The
// station's height is invalid ("X"), and no message is raised.
TEST_F(ConvGenTest, PointOnAnEmptyBookCreatesJobAndStation)
{
    {
        TestConv c(lib, &name);
        EXPECT_EQ(c.GetJobCorr(), -1);
        c.AggiungePun("p1", "", "", 1.5, 10, 100, 0);
        EXPECT_EQ(c.GetJobCorr(), 0);
        EXPECT_EQ(c.GetStaCorr(), 0);
    }
    EXPECT_EQ(imptest::Dump(lib),
              (std::vector<std::string>{"J |||", "S ||X", "P p1|||1.500000|10.000000|100.000000|0.000000"}));
    EXPECT_TRUE(sink.messages.empty());
}

// With three jobs already in the book the converter starts at the last one (index 2), so stations
// go there. A new job moves to index 3 and clears the current station to -1, so the next point
// creates its own station.
TEST_F(ConvGenTest, StationGoesToTheLastExistingJob)
{
    for (int j = 0; j < 3; ++j)
        lib.AddJob()->SetNome("J" + std::to_string(j));
    TestConv c(lib, &name);
    EXPECT_EQ(c.GetJobCorr(), 2);
    c.AggiungeSta("s1", "", 1.6, VAL_NON_VALIDO, VAL_NON_VALIDO);
    EXPECT_EQ(lib.GetStaArSize(2), 1);
    EXPECT_EQ(lib.GetStaArSize(0) + lib.GetStaArSize(1), 0);
    c.AggiungeSta("s2", "", 1.6, VAL_NON_VALIDO, VAL_NON_VALIDO);
    EXPECT_EQ(c.GetStaCorr(), 1);
    c.AggiungeJob("nuovo", "op", "strum", "data");
    EXPECT_EQ(c.GetJobCorr(), 3);
    EXPECT_EQ(c.GetStaCorr(), -1);
    c.AggiungePun("p", "", "", 0, 1, 2, 3);   // a station is created in the new job
    EXPECT_EQ(lib.GetStaArSize(3), 1);
    EXPECT_EQ(lib.GetJobAt(3)->GetOper(), "op");
}

// In the table, the text after "=" replaces the code and the text after "|" becomes the drawing
// attribute. "OR" and "QU" also set the code bits. "XX" is not in the table, so it stays as it is
// with no bits (0) and no attribute. The inner scope ends the converter before the book is read.
TEST_F(ConvGenTest, CodesAreConvertedAndBecomeCodeBits)
{
    imptest::TempFile table("codici.txt", "FE = OR recinzione | RECINZIONI\nST = QU\n");
    CConvCod::SetFileTabellaPredefinita(table.path());
    {
        TestConv c(lib, &name);
        c.AggiungeSta("s1", "ST", 1.5, VAL_NON_VALIDO, VAL_NON_VALIDO);
        c.AggiungePun("p1", "FE", "nota", 1.5, 10, 100, 0);
        c.AggiungePun("p2", "XX", "", 1.5, 10, 100, 0);
    }
    const CSta* s = lib.GetStaAt(0, 0);
    EXPECT_EQ(s->GetIden(), "QU");
    EXPECT_TRUE(s->IsCodedQU());
    const CPun* p1 = lib.GetPunAt(0, 0, 0);
    EXPECT_EQ(p1->GetCode(), "OR recinzione");
    EXPECT_TRUE(p1->IsCodedOR());
    EXPECT_EQ(p1->GetAttribDis(), "RECINZIONI");
    EXPECT_EQ(p1->GetNote(), "nota");
    const CPun* p2 = lib.GetPunAt(0, 0, 1);
    EXPECT_EQ(p2->GetCode(), "XX");
    EXPECT_EQ(p2->GetCodeEgn(), 0u);
    EXPECT_EQ(p2->GetAttribDis(), "");
}

// With the switch on, the letter code is stripped from the text but its bit is kept: "OR muro"
// becomes "muro", still coded OR. The switch is reset right after the scope.
TEST_F(ConvGenTest, StripSwitchRemovesTheLetterCodes)
{
    CConvCod::SetCancCodAlfPredefinito(true);
    {
        TestConv c(lib, &name);
        c.AggiungePun("p1", "OR muro", "", 0, 1, 2, 3);
    }
    CConvCod::SetCancCodAlfPredefinito(std::nullopt);
    const CPun* p = lib.GetPunAt(0, 0, 0);
    EXPECT_TRUE(p->IsCodedOR());
    EXPECT_EQ(p->GetCode(), "muro");
}

// Known points are found by name in the whole book, the first of a name
// winning: those the book had before, those the import added (across many
// enlargements of the index), and again after the book lost points.
TEST_F(ConvGenTest, KnownPointsAreFoundAgainByName)
{
    // The book holds A, B, A. Setting A updates index 0 only and appends nothing, so there are
    // still 3 entries.
    for (const char* n : {"A", "B", "A"})
        lib.AddOri()->SetNome(n);
    TestConv c(lib, &name);
    c.AggiungeNoto("A", "", 1, 2, 3);
    ASSERT_EQ(lib.GetOriArSize(), 3);
    EXPECT_EQ(lib.GetOriAt(0)->GetCoordX(), 1.0);
    EXPECT_NE(lib.GetOriAt(2)->GetCoordX(), 1.0);
    // Names P0..P4999 are appended in order, then set again in reverse. The size stays 3 + 5000,
    // and every Y is 1, so each second call updated the first entry of that name instead of
    // appending.
    const int n = 5000;
    for (int i = 0; i < n; ++i)
        c.AggiungeNoto("P" + std::to_string(i), "", i, 0, 0);
    for (int i = n - 1; i >= 0; --i)
        c.AggiungeNoto("P" + std::to_string(i), "", i, 1, 0);
    ASSERT_EQ(lib.GetOriArSize(), 3 + n);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(lib.GetOriAt(3 + i)->NomeRef(), "P" + std::to_string(i));
        EXPECT_EQ(lib.GetOriAt(3 + i)->GetCoordX(), i);
        EXPECT_EQ(lib.GetOriAt(3 + i)->GetCoordY(), 1.0);
    }
    // The book is cut back to A and B. P7 must then be appended as a new entry at index 2, and B
    // updated at index 1, so the lookup does not rely on entries that are gone.
    while (lib.GetOriArSize() > 2)
        lib.DelOriAt(lib.GetOriArSize() - 1);
    c.AggiungeNoto("P7", "", 7, 7, 7);
    c.AggiungeNoto("B", "", 4, 5, 6);
    ASSERT_EQ(lib.GetOriArSize(), 3);
    EXPECT_EQ(lib.GetOriAt(1)->GetCoordX(), 4.0);
    EXPECT_EQ(lib.GetOriAt(2)->NomeRef(), "P7");
}

TEST_F(ConvGenTest, NoticesAreShownWhenTheConverterEnds)
{
    // For both notices nothing is shown while the converter lives. Its destruction then shows
    // exactly one message: text 11376 or 11377 and caption 11374 from DglcGetString.
    for (int notice : {1, 2}) {
        sink.messages.clear();
        {
            TestConv c(lib, &name);
            c.SetAvviso(notice);
            EXPECT_TRUE(sink.messages.empty());
        }
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].text, DglcGetString(notice == 1 ? 11376 : 11377));
        EXPECT_EQ(sink.messages[0].caption, DglcGetString(11374));
    }
}

// The entry points, with the file dialogs answered by the script.
class EntryTest : public ConvGenTest {
protected:
    // Scripts the answer of the file dialog, then runs the entry point that picks the converter by
    // file ending.
    bool DaStrum(const std::string& file)
    {
        sink.ScriptAnswer(DGLC_ASK_FILE_STRUM, file);
        return FConvFileDaStrum(lib, 0);
    }
};

TEST_F(EntryTest, EndingChoosesTheConverter)
{
    // The lower-case ".dat" ending is read as GTS-7, and the file adds one point.
    imptest::TempFile dat("rilievo.dat", "GTS-7\nSTN s1,1.5\nSS p1,1.3\nSD 10,100,20\n");
    EXPECT_TRUE(DaStrum(dat.path()));   // lower-case "dat" is GTS-7
    EXPECT_EQ(lib.GetNuTotPun(), 1);
    EXPECT_TRUE(sink.messages.empty());

    struct Case {
        const char* name;
        const char* message;
    } cases[] = {
        {"ab", "non valido"},
        {"x.mm2", nullptr},   // MM2, MMT: cannot be opened
        {"x.MMT", nullptr},
        {"x.scr", nullptr},   // SCR: cannot be opened
        {"x.txt", "non riconosciuta"},
        {"nonesiste.gt7", nullptr},   // cannot be opened: false
    };
    // Every name must fail; the message is checked only where the case gives one.
    for (const Case& c : cases) {
        sink.messages.clear();
        EXPECT_FALSE(DaStrum(c.name)) << c.name;
        if (c.message) {
            EXPECT_TRUE(sink.Saw(c.message)) << c.name;
        }
    }
    // None of the failing names added a point: the total is still the 1 from the ".dat" file.
    EXPECT_EQ(lib.GetNuTotPun(), 1);

    // With no scripted answer the dialog counts as cancelled, and an empty answer also fails.
    EXPECT_FALSE(FConvFileDaStrum(lib, 0));   // dialog cancelled
    sink.ScriptAnswer(DGLC_ASK_FILE_STRUM, "");
    EXPECT_FALSE(FConvFileDaStrum(lib, 0));   // empty name
}

TEST_F(EntryTest, FormatNumbers)
{
    struct Case {
        const char* format;
        const char* message;
    } cases[] = {
        {"0", "inesistente"},
        {"17", "inesistente"},
        {"abc", "inesistente"},
    };
    // Zero, a number past the table and a non-number are all refused with "inesistente".
    for (const Case& c : cases) {
        sink.messages.clear();
        sink.ScriptAnswer(DGLC_ASK_FILE_STRUM, "file.txt");
        sink.ScriptAnswer(DGLC_ASK_FORMATO, c.format);
        EXPECT_FALSE(FConvFileNoTopcon(lib)) << c.format;
        EXPECT_TRUE(sink.Saw(c.message)) << c.format;
    }
    // Each number runs the converter the format table names for it.
    const std::type_info* attesi[NU_FORMATI_NO_TOPCON] = {
        &typeid(CConvFileGsi),      &typeid(CConvFileStampato), &typeid(CConvFileGsiCol),
        &typeid(CConvFileParole4),  &typeid(CConvFileColonne),  &typeid(CConvFileParole6),
        &typeid(CConvFileCts),      &typeid(CConvFileTreRighe), &typeid(CConvFileSDR2x),
        &typeid(CConvFileSDR3),     &typeid(CConvFileSPECTRA),  &typeid(CConvFileMisure),
        &typeid(CConvFileCam),      &typeid(CConvFileM5),       &typeid(CConvFileVirgole),
        &typeid(CConvFileSpazi),
    };
    std::string nome = "file.txt";
    // For each format from 1 to NU_FORMATI_NO_TOPCON, typeid on the reference gives the
    // converter's dynamic type, compared with entry f - 1 of `attesi`.
    for (int f = 1; f <= NU_FORMATI_NO_TOPCON; ++f) {
        EXPECT_FALSE(NomeFormatoNoTopcon(f).empty());
        const auto conv = CreaConvNoTopcon(f, lib, &nome);
        ASSERT_NE(conv, nullptr) << f;
        const CConvGen& c = *conv;
        EXPECT_EQ(typeid(c), *attesi[f - 1]) << "format " << f << ": " << typeid(c).name();
    }
    EXPECT_EQ(CreaConvNoTopcon(0, lib, &nome), nullptr);
    EXPECT_EQ(CreaConvNoTopcon(17, lib, &nome), nullptr);
    EXPECT_TRUE(NomeFormatoNoTopcon(17).empty());
}

// A line over the reader's limit stops every converter with a read error
// that names the line; the entry points give the book back as it was, and
// the PREGEO import refuses the file the same way.
TEST_F(EntryTest, LineOverTheLimitIsAReadError)
{
    const std::string lunga(kLunghezzaMaxRiga + 1, '7');
    imptest::TempFile gt7("lunga.gt7", "GTS-7\nSTN s1,1.5\nSS p1,1.3\nSD 10,100,20\n" + lunga + "\n");
    imptest::TempFile altro("lunga.txt", "1,2,3\n" + lunga + "\nSS p2\n");
    // The converter is reset before the checks, so whatever it reports when it ends is already
    // recorded.
    auto prova = [&](std::unique_ptr<CConvGen> conv, const std::string& cosa) {
        ASSERT_TRUE(conv) << cosa;
        sink.messages.clear();
        EXPECT_FALSE(conv->Esegui()) << cosa;
        conv.reset();
        EXPECT_TRUE(sink.Saw("Errore di lettura del file")) << cosa;
        EXPECT_TRUE(sink.Saw("riga " + std::string(cosa == "gt7" ? "5" : "2") + " più lunga di")) << cosa;
    };
    std::string nome = gt7.path();
    prova(CreaConvDaEstensione("GT7", lib, &nome), "gt7");
    // The GTS-7 point read before the long line stays in the book, so the book holds 1 point.
    EXPECT_EQ(lib.GetNuTotPun(), 1);   // the converter alone keeps what it read
    std::string nomeAltro = altro.path();
    for (const char* est : {"MM2", "MMT"})
        prova(CreaConvDaEstensione(est, lib, &nomeAltro), est);
    for (int f = 1; f <= NU_FORMATI_NO_TOPCON; ++f)
        if (auto conv = CreaConvNoTopcon(f, lib, &nomeAltro))
            prova(std::move(conv), "format " + std::to_string(f));

    // Through the entry point, nothing of the file stays.
    const std::vector<std::string> prima = imptest::Dump(lib);
    // Through the entry point the failed import is undone: the dump equals the one taken before.
    EXPECT_FALSE(DaStrum(gt7.path()));
    EXPECT_EQ(imptest::Dump(lib), prima);

    // PREGEO: rows before the long one are no import of the file.
    imptest::TempFile pregeo("lunga.dat", "0|Lavoro|\n1|S1||1.5|\n2|P1|1.3|c|10.5|99.5|0|\n" + lunga +
                                              "\n2|P2|1.3|c|10.5|99.5|0|\n");
    CCts doc;
    bool coordinate = false;
    sink.messages.clear();
    EXPECT_FALSE(FLoadFilePregeo(lib, doc, pregeo.path().c_str(), coordinate));
    EXPECT_TRUE(sink.Saw("riga 4 più lunga di"));
    EXPECT_EQ(imptest::Dump(lib), prima);
}

}  // namespace
