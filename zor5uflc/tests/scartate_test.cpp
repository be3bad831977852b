// SPDX-License-Identifier: MIT
// Nothing in silence: the lines a converter could not use are counted and
// named, a file in which no record is recognised is refused, and a refused
// or broken import leaves the book exactly as it was.
#include "FConvFile.h"
#include "Formati.h"
#include "prova_import.h"

#include <LibConOri.h>
#include <hostui.h>
#include <zor3mgen.h>

#include <gtest/gtest.h>

namespace {

class Scartate : public imptest::ProvaImport {
protected:
    COriData ori{0};
    CLibCmp lib{nullptr, &ori, -1};

    bool Importa(const char* formato, const std::string& nome, const std::string& testo, TEsitoImport& esito)
    {
        imptest::TempFile f(nome, testo);
        const TFormato* fmt = TrovaFormato(formato);
        EXPECT_NE(fmt, nullptr) << formato;
        return fmt && FImportaFile(lib, f.path(), *fmt, esito);
    }
};

// Each case: a small file that held a line the converter dropped, or read
// wrongly, without a word; the records it must give, the skipped lines (by
// number) and the book.
TEST_F(Scartate, LinesThatCannotBeUsedAreCountedAndNamed)
{
    struct Caso {
        const char* formato;
        const char* nome;
        const char* testo;
        long long record;
        std::vector<long long> scartate;   // their numbers
        std::vector<std::string> punti;    // the points' "P" lines, in order
    } casi[] = {
        // Format 2: a reading "-" or a zenith that is not a number is a
        // skipped observation; titles and totals are not data.
        {"2", "f2.txt",
         "Stazione  S1        H.Str   1.550   Identificazione:   PILA\n"
         "Pt.n.  Hz  V  Di  H.pri  Descrizione\n"
         "12 123.4567 98.7654 45.321 1.500 spigolo\n"
         "13 - 98.7654 45.321 1.500\n"
         "14 10.0 abc 12.5 1.5\n"
         "Totale punti: 3\n",
         2, {4, 5}, {"P 12|spigolo||1.500000|45.321000|98.765400|123.456700"}},
        // Format 1: a line without any known word adds no point.
        {"1", "f1.gsi",
         "JB,NMMY RW5 JOB,DT07-22-2004\n"
         "110001+000000P1 21.322+10000000 22.322+10000000 31..00+00001000 \n"
         "-- a note\n"
         "110002+000000P2 71....+000000C1 \n",
         1, {1, 3, 4}, {"P P1|||X|1.000000|100.000000|100.000000"}},
        // Format 8: a tab separates the fields of an "S" line.
        {"8", "f8.txt", "S101\t1500\t35.250\t98.1234\t123.4567\nH\nP7 1300 12.5 99 200\nOR\n", 2, {},
         {"P 101|||1.500000|35.250000|98.123400|123.456700", "P P7|OR||1.300000|12.500000|99.000000|200.000000"}},
        // MMT: a NUM line of ten characters starts a point without a name.
        {"mmt", "x.mmt", "NUM        P1\nDIS        10000\nNUM       \nDIS        20000\n", 2, {},
         {"P P1|||X|10.000000|X|X", "P |||X|20.000000|X|X"}},
    };
    for (const Caso& c : casi) {
        COriData o{0};
        CLibCmp l{nullptr, &o, -1};
        imptest::TempFile f(c.nome, c.testo);
        TEsitoImport esito;
        ASSERT_TRUE(FImportaFile(l, f.path(), *TrovaFormato(c.formato), esito)) << c.nome << ": " << esito.errore;
        EXPECT_EQ(esito.record, c.record) << c.nome;
        EXPECT_EQ(esito.scartate, static_cast<long long>(c.scartate.size())) << c.nome;
        std::vector<long long> numeri;
        for (const TRigaScartata& s : esito.primeScartate) {
            numeri.push_back(s.numero);
            EXPECT_FALSE(s.perche.empty()) << c.nome;
        }
        EXPECT_EQ(numeri, c.scartate) << c.nome;
        std::vector<std::string> punti;
        for (const std::string& r : imptest::Dump(l))
            if (r.starts_with("P "))
                punti.push_back(r);
        EXPECT_EQ(punti, c.punti) << c.nome;
    }
}

TEST_F(Scartate, TheSummaryNamesTheFirstThreeSkippedLines)
{
    TEsitoImport esito;
    ASSERT_TRUE(Importa("1", "f.gsi",
                        "x1\nx2\n110001+000000P1 21.322+10000000 31..00+00001000 \nx4\nx5\nx6\n", esito));
    EXPECT_EQ(esito.scartate, 5);
    ASSERT_EQ(sink.messages.size(), 1u);
    const std::string& t = sink.messages[0].text;
    EXPECT_NE(t.find("5 righe non importate"), std::string::npos) << t;
    EXPECT_NE(t.find("riga 1 \"x1\""), std::string::npos) << t;
    EXPECT_NE(t.find("riga 4 \"x4\""), std::string::npos) << t;
    EXPECT_EQ(t.find("riga 5"), std::string::npos) << t;
}

// A file in which no record is recognised, or one that stops on a read
// error, is refused and leaves the book as it was: here a book that already
// holds a job whose last station receives nothing more.
TEST_F(Scartate, ARefusedImportChangesNothing)
{
    lib.AddJob()->SetNome("VECCHIO");
    lib.AddSta(0)->SetNome("S0");
    lib.AddPun(0, 0)->SetNome("P0");
    lib.AddOri()->SetNome("K0");
    const std::vector<std::string> prima = imptest::Dump(lib);
    struct Caso {
        const char* formato;
        const char* nome;
        std::string testo;
        const char* errore;
    } casi[] = {
        {"1", "prosa.gsi", "Questo non è un file di strumento.\nSolo prosa.\n", "nessun dato riconosciuto"},
        {"10", "vuoto.sdr", "", "nessun dato riconosciuto"},
        {"8", "lunga.txt", "S1 1000 10 100 50\n" + std::string(kLunghezzaMaxRiga + 1, 'x') + "\n",
         "file illeggibile o interrotto"},
        {"pregeo", "lunga.dat", "1|S1||1.5|\n2|P1|1.3|c|10.5|99.5|0|\n" + std::string(kLunghezzaMaxRiga + 1, '2') + "\n",
         "riga 3"},
        {"pregeo", "prosa.dat", "nessuna riga catastale\n", "nessun dato riconosciuto"},
    };
    for (const Caso& c : casi) {
        TEsitoImport esito;
        EXPECT_FALSE(Importa(c.formato, c.nome, c.testo, esito)) << c.nome;
        EXPECT_NE(esito.errore.find(c.errore), std::string::npos) << c.nome << ": " << esito.errore;
        EXPECT_EQ(imptest::Dump(lib), prima) << c.nome;
    }
    // A good file appends to the same book.
    TEsitoImport esito;
    ASSERT_TRUE(Importa("8", "buono.txt", "S1 1000 10 100 50\n", esito));
    EXPECT_EQ(lib.GetNuTotPun(), 2);
}

}  // namespace
