// SPDX-License-Identifier: MIT
// The PREGEO file read back: the golden mixed survey round trip, the rows
// one by one, and the result file.
#include "ConvFilePregeo.h"
#include "book_dump.h"

#include <LibCmp.h>
#include <PrtCts.h>
#include <hostui.h>
#include <zor3dtct.h>
#include <zor4dgct.h>
#include <zor4dglc.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Reads the whole file in binary, so CR LF pairs are compared byte for byte. A file that cannot be
// opened gives an empty string.
std::string Leggi(const std::string& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The golden file lives in the writer's test data, so the reader and the writer are tested against
// the same bytes.
std::string Golden()
{
    // The writer's golden file, beside this folder's own fixtures.
    return imptest::DataPath("../../../zor5stct/tests/data/mixed.DAT");
}

// The fixture holds an empty book `lib` and an empty document `doc`. `lib` takes the address of
// `ori`, so `ori` is declared first.
class PregeoImport : public ::testing::Test {
protected:
    // Writes the book and document as a PREGEO file and returns its bytes.
    std::string Scrive(CCts& doc)
    {
        // The empty output file is created first, so its path exists before it is given as the
        // dialog answer.
        imptest::TempFile out("riscritto.DAT", "");
        // The options dialog and the file dialog are answered before `CreaFile`, because the
        // writer asks both while it runs.
        sink.ScriptAnswer(DGCT_ASK_OPZ, std::string("ok"));
        sink.ScriptAnswer(DGCT_ASK_FILE, out.path());
        CPrtCts prt(nullptr, doc, lib, "");
        EXPECT_TRUE(prt.CreaFile());
        return Leggi(out.path());
    }

    imptest::ScopedIni ini;
    hostui::RecordingSink sink;
    hostui::ScopedSink scoped{sink};
    COriData ori{0};
    CLibCmp lib{nullptr, &ori, -1};
    CCts doc;
};

TEST_F(PregeoImport, GoldenFileReadBackAndWrittenAgainIsIdentical)
{
    // `coord` starts true, so the check after the call shows that the load cleared it.
    bool coord = true;
    ASSERT_TRUE(FLoadFilePregeo(lib, doc, Golden().c_str(), coord));
    EXPECT_FALSE(coord);   // no result file beside it
    // Measurements come back as horizontal sights (zenith 100) of the reduced distance.
    std::vector<std::string> atteso = {
        "J Lavoro1|Rossi|TS30|05/03/2026",
        "S S1|Picchetto|0.000000",
        "P P1|spigolo||0.000000|100.000000|100.000000|50.000000",
        "P P2|||0.000000|50.500000|100.000000|50.000000",
        "P P3|||0.000000|79.965000|100.000000|123.456800",
        "P PF12/0034|||0.000000|25.000000|100.000000|10.000000",
        "P P6|||0.000000|X|100.000000|X",
        "S S3||0.000000",
        "P P9|||0.000000|12.346000|100.000000|0.000000",
        "J Lavoro2|Bianchi||06/03/2026",
        "S 200|vertice/A|0.000000",
        "P P/7|a/b||0.000000|30.000000|100.000000|200.000000",
        "K PF01/0001|Spigolo fabbricato|1500.500000|5000.123000|X",
        "K PF01/0002||1490.250000|5100.000000|X",
    };
    // The whole book must match, both jobs in order, followed by the two K lines
    // (name|comment|X|Y|Z).
    EXPECT_EQ(imptest::Dump(lib), atteso);
    // The two rows 8 become the two orientation points. The first keeps its Attendib of 2 and its
    // comment.
    ASSERT_EQ(lib.GetOriArSize(), 2);
    EXPECT_EQ(lib.GetOriAt(0)->GetNome(), "PF01/0001");
    EXPECT_DOUBLE_EQ(lib.GetOriAt(0)->GetCoordY(), 5000.123);
    EXPECT_DOUBLE_EQ(lib.GetOriAt(0)->GetCoordX(), 1500.5);
    EXPECT_EQ(lib.GetOriAt(0)->GetAttendib(), 2);
    EXPECT_EQ(lib.GetOriAt(0)->GetComm(), "Spigolo fabbricato");
    EXPECT_EQ(doc.GetProt(), "123456");
    EXPECT_EQ(doc.GetQualifica(), "1");
    EXPECT_EQ(doc.GetRelazArSize(), 4);
    EXPECT_EQ(doc.GetOrdineCens(), "MFA");
    EXPECT_EQ(doc.GetCensRigArSize(), 3);

    const std::string golden = Leggi(Golden());
    // The loaded book and document are written out again and must give the golden bytes unchanged.
    const std::string prima = Scrive(doc);
    EXPECT_EQ(prima, golden);
    // And once more through the document's own text file.
    CCts copia;
    std::string err;
    // The document is saved as text and read back into `copia`; writing that copy must also give
    // the golden bytes.
    ASSERT_TRUE(copia.LeggeDaTesto(doc.SalvaInTesto(), err)) << err;
    EXPECT_EQ(Scrive(copia), golden);
}

TEST_F(PregeoImport, RowsOneByOne)
{
    CConvFilePregeo conv(lib, doc);
    // No row 1 comes first, so no job is created and the row 2 is dropped. The two rows 8 give
    // orientation points. Both rows 9 and the 400-character row 6 become document rows, while the
    // unknown row and the blank line add nothing.
    conv.LeggeTesto(
        "2|P0|10|20||\r\n"                         // a point before any station: nothing
        "8|A12|5000.000|1500.000||Spigolo|\r\n"   // Attendib left at 1
        "8|A13|1|2|4|senza separatore finale\r\n"
        "9|150|2|3|E|7.52-G|L2|M|\r\n"
        "9|150|2|3|E|7.51-G|M|\r\n"
        "6|" + std::string(400, 'x') + "|\r\n"
        "X|not a row|\r\n"
        "\r\n");
    EXPECT_EQ(lib.GetJobArSize(), 0);
    ASSERT_EQ(lib.GetOriArSize(), 2);
    const COri* a = lib.GetOriAt(0);
    EXPECT_EQ(a->GetNome(), "A12");
    EXPECT_EQ(a->GetCoordY(), 5000.0);
    EXPECT_EQ(a->GetCoordX(), 1500.0);
    EXPECT_EQ(a->GetAttendib(), 1);
    EXPECT_EQ(a->GetComm(), "Spigolo");
    EXPECT_TRUE(a->EstValidoXY());
    EXPECT_EQ(lib.GetOriAt(1)->GetComm(), "senza separatore finale");
    EXPECT_EQ(lib.GetOriAt(1)->GetAttendib(), 4);
    // Document rows: the fiducial marker once, two rows 9, one long row 6.
    ASSERT_EQ(doc.GetRigArSize(), 4);
    EXPECT_EQ(doc.GetRigAt(0)->GetTipo(), '8');
    // The first row 9 has a second label "L2"; the second row 9, one field shorter, has an empty
    // label but still gets its "M".
    EXPECT_EQ(doc.GetRigAt(1)->GetEtich2(), "L2");
    EXPECT_EQ(doc.GetRigAt(1)->GetEtichMat(), "M");
    EXPECT_EQ(doc.GetRigAt(2)->GetEtich2(), "");
    EXPECT_EQ(doc.GetRigAt(2)->GetEtichMat(), "M");
    EXPECT_EQ(doc.GetRigAt(3)->GetEtichMat(), std::string(400, 'x'));
}

TEST_F(PregeoImport, StationsWithoutAJobHeaderGoToANewJob)
{
    CConvFilePregeo conv(lib, doc);
    // A row 1 with no job header first opens a new job. The row 2 distance field "5.000" is read
    // into `GetDato0` as 5.
    conv.LeggeTesto("1|S1||\n2|P1|10.0000|5.000|c|\n");
    ASSERT_EQ(lib.GetJobArSize(), 1);
    ASSERT_EQ(lib.GetPunArSize(0, 0), 1);
    EXPECT_EQ(lib.GetPunAt(0, 0, 0)->GetDato0(), 5.0);
    ASSERT_EQ(doc.GetRigArSize(), 1);
    EXPECT_EQ(doc.GetRigAt(0)->GetTipo(), 'S');
    EXPECT_EQ(doc.GetRigAt(0)->GetIntero1(), 1);
}

TEST_F(PregeoImport, VertexRowsKeepTheirStyles)
{
    // A style change ends a line on the vertex where it changes; ten vertices end a line.
    CConvFilePregeo conv(lib, doc);
    // The leading 14 is the vertex count. The three rows give 3 + 10 + 1 = 14 vertex names, all in
    // one document row. The two-letter tokens after the names ("NC", "VD", "PT") are the style
    // tokens.
    conv.LeggeTesto(
        "7|14|A|B|C|NC|e1|e2|m|\n"
        "7|0|D|E|F|G|H|I|J|K|L|M|VD|\n"
        "7|0|N|PT|\n");
    ASSERT_EQ(doc.GetRigArSize(), 1);
    CRig* r = doc.GetRigAt(0);
    ASSERT_EQ(r->GetVrtArSize(), 14);
    EXPECT_EQ(r->GetIntero1(), 1);
    EXPECT_EQ(r->GetEtich1(), "e1");
    EXPECT_EQ(r->GetVrtAt(1)->GetColore(), 'N');
    EXPECT_EQ(r->GetVrtAt(2)->GetColore(), 'V');   // C carries the next line's style
    EXPECT_EQ(r->GetVrtAt(11)->GetColore(), 'V');
    EXPECT_EQ(r->GetVrtAt(12)->GetColore(), 'P');   // M carries the next line's style
    EXPECT_EQ(r->GetVrtAt(13)->GetTpLinea(), 'T');
}

TEST_F(PregeoImport, ResultFileGivesCoordinatesToStationsAndPoints)
{
    const std::string dat = imptest::TempPath("rilievo.DAT");
    // The result file has the same stem as the .DAT with ".out", so the loader finds it beside it.
    const std::string out = dat.substr(0, dat.size() - 4) + ".out";
    std::ofstream(dat, std::ios::binary) << "6|Lavoro: L - Operatore: O 01/01/2026|\r\n"
                                            "1|S1||\r\n2|P1|10.0000|5.000||\r\n2|A12|20.0000|6.000||\r\n"
                                            "8|A12|5000.000|1500.000|1||\r\n";
    // The result file mixes a header line with space-, pipe- and tab-separated rows, and "ZZ"
    // matches no name; each named station or point gets the X and Y of its row.
    std::ofstream(out, std::ios::binary) << "Punto   X   Y\r\nS1 100.5 200.25\r\nP1|110|210|\r\nA12\t1500 5000\r\nZZ 1 2\r\n";
    bool coord = false;
    ASSERT_TRUE(FLoadFilePregeo(lib, doc, dat.c_str(), coord));
    // `coord` becomes true once a result file was found and read.
    EXPECT_TRUE(coord);
    const CSta* s = lib.GetStaAt(0, 0);
    EXPECT_EQ(s->GetCoordX(), 100.5);
    EXPECT_EQ(s->GetCoordY(), 200.25);
    EXPECT_TRUE(s->EstValidoXY());
    EXPECT_GE(s->GetAnCoAz(), 8.5e199);
    const CPun* p1 = lib.GetPunAt(0, 0, 0);
    const CPun* a12 = lib.GetPunAt(0, 0, 1);
    EXPECT_EQ(p1->GetCoordX(), 110.0);
    EXPECT_TRUE(p1->IsCodedPO());
    EXPECT_FALSE(p1->IsCodedOR());
    // A12 is also the name of the orientation point from the row 8, so it is coded OR as well as
    // having coordinates.
    EXPECT_TRUE(a12->IsCodedOR());   // an orientation point of that name exists
    // The files were written outside `TempFile`, so they are removed here.
    std::filesystem::remove(dat);
    std::filesystem::remove(out);
}

TEST_F(PregeoImport, MissingFilesAndCancelledDialog)
{
    bool coord = true;
    // A path that does not exist fails and sets `coord` to false.
    EXPECT_FALSE(FLoadFilePregeo(lib, doc, "/nonexistent/x.DAT", coord));
    EXPECT_FALSE(coord);
    // A missing answer to the file dialog is a cancel, so the import returns false.
    sink.ScriptAnswer(DGLC_ASK_FILE_PREGEO, std::nullopt);
    EXPECT_FALSE(FImportFilePregeo(lib, doc, coord));
    // Answering the dialog with the golden path imports its two jobs.
    sink.ScriptAnswer(DGLC_ASK_FILE_PREGEO, Golden());
    EXPECT_TRUE(FImportFilePregeo(lib, doc, coord));
    EXPECT_EQ(lib.GetJobArSize(), 2);
}

TEST(PregeoImportTexts, RecognitionTextsMatchTheWriter)
{
    // The importer recognises rows 6 by the texts the writer puts there.
    EXPECT_EQ(DgctGetString(10782), "Lavoro: ");
    EXPECT_EQ(DgctGetString(10783), " - Operatore: ");
    EXPECT_EQ(DgctGetString(10784), "Strumento: ");
    EXPECT_EQ(DgctGetString(10785), "Quota media del rilievo: ");
    EXPECT_EQ(DgctGetString(10786), "RELAZIONE TECNICA");
    EXPECT_EQ(DgctGetString(10787), "FINE RELAZIONE TECNICA");
    EXPECT_EQ(DgctGetString(10788).rfind("DATI CENSUARI", 0), 0u);
    EXPECT_EQ(DgctGetString(10796).rfind("DATI CENSUARI", 0), 0u);
}

}  // namespace
