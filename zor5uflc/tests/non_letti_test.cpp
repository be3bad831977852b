// SPDX-License-Identifier: MIT
// Every reader says what it did not read: each case is a small file holding
// what a reader used to leave out without a word (the comment says what it
// gave), and what it gives now: the record read, the line reported as
// skipped with its number, or the file refused naming its line.
#include "FConvFile.h"
#include "Formati.h"
#include "prova_import.h"

#include <LibConOri.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// An SCR recording of the group stream: the header (block count, mark 314,
// type 1) and the stream in blocks of 128 bytes padded with NUL.
std::string Scr(const std::string& flusso)
{
    const size_t blocchi = (flusso.size() + 127) / 128;
    std::string h(128, '\0');
    h[0] = static_cast<char>(blocchi & 0xff);
    h[1] = static_cast<char>((blocchi >> 8) & 0xff);
    h[4] = static_cast<char>(314 & 0xff);
    h[5] = static_cast<char>(314 >> 8);
    h[6] = 1;
    std::string corpo = flusso;
    corpo.resize(blocchi * 128, '\0');
    return h + corpo;
}

// The stream of the SCR and GTS cases: offsets 0-39 in the first block (a
// point, a group of no kind, a measurement of an unknown form), an
// over-long point code from offset 40 to 341, then (third block) a second
// point and a group W.
const std::string kFlusso = "+P1_ ?123456m1000000+2345678g_Kxyz_ Bqq_*" + std::string(300, 'y') +
                            "_+P2_ ?100000m1000000+0g_Wabc_";

struct Caso {
    const char* cosa;        // the case, and what the reader did before
    const char* formato;
    const char* nome;
    std::string testo;
    bool ok;                                 // imported (else refused)
    const char* errore;                      // refused: part of the reason
    std::vector<long long> scartate;         // the skipped lines' numbers
    std::vector<std::string> righe;          // lines of the book (Dump) it must hold
};

const std::vector<Caso>& Casi()
{
    static const std::vector<Caso> casi = {
        // Before: the OC record's coordinates were ignored (no known point).
        {"RW5: OC coordinates are the station's known point", "rw5", "oc.rw5",
         "MO,AD0,UN1,SF1.0,EC0,EO0.0,AU1\nOC,OP1,N 100.0,E 200.0,EL 10.0\nLS,HI1.5,HR1.7\n"
         "SS,OP1,FP2,AR10.0,ZE100.0,SD5.0\n",
         true, "", {},
         {"S 1||1.500000", "P 2|||1.700000|5.000000|100.000000|10.000000", "K 1||200.000000|100.000000|10.000000"}},
        // Before: the BK record was dropped.
        {"RW5: BK is the set-up's backsight", "rw5", "bk.rw5",
         "MO,AD0,UN1,SF1.0,EC0,EO0.0,AU1\nOC,OP1\nLS,HI1.5,HR1.7\nBK,OP1,BP3,BS50.0,BC0.0,--PALO\n"
         "SS,OP1,FP2,AR10.0,ZE100.0,SD5.0\n",
         true, "", {},
         {"S 1||1.500000", "P 3|PALO|azimut 50.00000 gon|1.700000|X|X|0.000000",
          "P 2|||1.700000|5.000000|100.000000|10.000000"}},
        // Before: a backsight with nothing after it added nothing.
        {"RW5: a set-up of a backsight alone keeps its station", "rw5", "bk_solo.rw5",
         "MO,AD0,UN1,SF1.0,EC0,EO0.0,AU1\nOC,OP1\nLS,HI1.5,HR1.7\nBK,OP1,BP3,BS,BC10.0\n", true, "", {},
         {"S 1||1.500000", "P 3|||1.700000|X|X|10.000000"}},
        // Before: the unknown UN7 kept feet and the file was read in them.
        {"RW5: an unknown distance unit refuses the file", "rw5", "un.rw5",
         "JB,NMX\nMO,AD0,UN7,SF1.0,EC0,EO0.0,AU1\nOC,OP1\nSS,OP1,FP2,AR10.0,ZE100.0,SD5.0\n", false,
         "riga 2: unità delle distanze \"UN7\" sconosciuta", {}, {}},
        // Before: the unknown AU3 kept DDD.MMSS.
        {"RW5: an unknown angle unit refuses the file", "rw5", "au.rw5",
         "MO,AD0,UN1,SF1.0,EC0,EO0.0,AU3\nOC,OP1\nSS,OP1,FP2,AR10.0,ZE100.0,SD5.0\n", false,
         "riga 1: unità degli angoli \"AU3\" sconosciuta", {}, {}},
        {"RW5: OC coordinates that are no numbers are reported", "rw5", "oc_bad.rw5",
         "MO,AD0,UN1,SF1.0,EC0,EO0.0,AU1\nOC,OP1,N abc,E 200.0\nSS,OP1,FP2,AR10.0,ZE100.0,SD5.0\n", true, "", {2},
         {"S 1||0.000000"}},
        // Before: "Yards" kept metres.
        {"Nikon: an unknown distance unit refuses the file", "nikon", "u.raw",
         "CO,Nikon RAW data format V2.00\nCO,Dist Units: Yards\nST,1,,2,,1.500,0.0000,0.0000\n"
         "SS,3,1.500,10.000,10.0000,90.0000,10:00:00,\n",
         false, "riga 2: valore \"Yards\" di \"Dist Units:\" sconosciuto", {}, {}},
        // Before: "Mils" kept gon.
        {"Nikon: an unknown angle unit refuses the file", "nikon", "a.raw",
         "CO,Angle Units: Mils\nST,1,,2,,1.500,0.0000,0.0000\nSS,3,1.500,10.000,10.0000,90.0000,10:00:00,\n",
         false, "riga 1: valore \"Mils\" di \"Angle Units:\" sconosciuto", {}, {}},
        // Before: the group K, the measurement " B", the over-long code and
        // the group W went without a word. The numbers are the blocks.
        {"SCR: groups not read are reported by block", "scr", "g.scr", Scr(kFlusso), true, "", {1, 1, 1, 3},
         {"P P1|||X|123.456000|100.000000|234.567800", "P P2|||X|100.000000|100.000000|0.000000"}},
        {"GTS: the same stream unframed", "gts", "g.gts", kFlusso, true, "", {1, 1, 1, 3},
         {"P P1|||X|123.456000|100.000000|234.567800", "P P2|||X|100.000000|100.000000|0.000000"}},
        // Before: the line without "=" and the label 99 were dropped.
        {"Geodimeter: lines without = and unknown labels are reported", "11", "g.job",
         "50=LAVORO\n2=S1\n3=1.5\nriga di testo\n5=P1\n7=10.0\n8=100.0\n9=5.0\n99=altro\n", true, "", {4, 9},
         {"S S1||1.500000", "P P1|||X|5.000000|100.000000|10.000000"}},
        // Before: every line without a comma was dropped; the headings now
        // name the job.
        {"TCR 705: headings read, set-up and other lines reported", "tcr705", "t.txt",
         "Rilievo.\nJOB      CANT\nOPERATOR     MR\nSETUP SN      1000\nIH     1.550\nnota a mano\n"
         "       100,    501.250,    702.125,     45.500, MURO --------\nFile End.\n",
         true, "", {4, 5, 6}, {"J CANT|MR||", "K 100|MURO|501.250000|702.125000|45.500000"}},
        // Before: every row holding ":" closed its table and was dropped:
        // the Job rows, and here the point K1 (its code "A:B"), after which
        // K2 was a row outside a table.
        {"System 1200: Job rows read, a row with : in a table read", "leica1200", "e.txt",
         "Job\n---\nJob\t\t\t: PROVA\nCreator\t\t: MEL\nOwner\t\t: X\n\nPoints\n------\n"
         "Point ID                  E                N                H                  Class       Point Code\n"
         "K1                 1500.125         2500.250           49.500              REF              A:B\n"
         "K2                 1.000            2.000              3.000               REF\n",
         true, "", {5},
         {"J PROVA|MEL||", "K K1|A:B|1500.125000|2500.250000|49.500000", "K K2||1.000000|2.000000|3.000000"}},
        // Before: the point before any station and the line of no row type
        // were dropped without a count.
        {"PREGEO: lines not read are reported", "pregeo", "p.dat",
         "2|P0|10.0|5.0|c|\n1|S1|id|\n2|P1|100.0|20.0|c|\nnon è una riga\n", true, "", {1, 4},
         {"S S1|id|0.000000", "P P1|c||0.000000|20.000000|100.000000|100.000000"}},
    };
    return casi;
}

class NonLetti : public imptest::ProvaImport {};

TEST_F(NonLetti, EveryReaderReportsWhatItDidNotRead)
{
    for (const Caso& c : Casi()) {
        SCOPED_TRACE(c.cosa);
        COriData ori{0};
        CLibCmp lib{nullptr, &ori, -1};
        lib.AddJob()->SetNome("PRIMA");   // a refused file leaves it as it was
        const std::vector<std::string> prima = imptest::Dump(lib);
        imptest::TempFile f(c.nome, c.testo);
        const TFormato* fmt = TrovaFormato(c.formato);
        ASSERT_NE(fmt, nullptr);
        TEsitoImport esito;
        const bool ok = FImportaFile(lib, f.path(), *fmt, esito, false);
        EXPECT_EQ(ok, c.ok) << esito.errore;
        if (ok != c.ok)
            continue;
        if (!c.ok) {
            EXPECT_NE(esito.errore.find(c.errore), std::string::npos) << esito.errore;
            EXPECT_EQ(imptest::Dump(lib), prima);
            continue;
        }
        EXPECT_EQ(esito.scartate, static_cast<long long>(c.scartate.size()));
        std::vector<long long> numeri;
        for (const TRigaScartata& s : esito.primeScartate) {
            numeri.push_back(s.numero);
            EXPECT_FALSE(s.perche.empty());
            EXPECT_FALSE(s.testo.empty());
        }
        EXPECT_EQ(numeri, c.scartate);
        const std::vector<std::string> libro = imptest::Dump(lib);
        for (const std::string& r : c.righe)
            EXPECT_NE(std::find(libro.begin(), libro.end(), r), libro.end())
                << "missing: " << r << "\nbook:\n" << ::testing::PrintToString(libro);
    }
}

// The over-long group is named by its first characters, the others whole.
TEST_F(NonLetti, TheScrGroupsNotReadAreNamed)
{
    COriData ori{0};
    CLibCmp lib{nullptr, &ori, -1};
    imptest::TempFile f("g.scr", Scr(kFlusso));
    TEsitoImport esito;
    ASSERT_TRUE(FImportaFile(lib, f.path(), *TrovaFormato("scr"), esito, false));
    ASSERT_EQ(esito.primeScartate.size(), 4u);
    EXPECT_EQ(esito.primeScartate[0].testo, "Kxyz");
    EXPECT_EQ(esito.primeScartate[1].testo, " Bqq");
    EXPECT_EQ(esito.primeScartate[2].testo, "*" + std::string(kTestoScartataMax - 1, 'y'));
    EXPECT_EQ(esito.primeScartate[3].testo, "Wabc");
}

}  // namespace
