// SPDX-License-Identifier: MIT
// The table of formats and detection by content: a small file of each
// format is found as that format and imports without naming it as the
// format reads it; look-alike files are refused with their reason; the
// content wins over a contradicting extension.
#include "FConvFile.h"
#include "Formati.h"
#include "prova_import.h"

#include <LibConOri.h>
#include <hostui.h>
#include <zor3mgen.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

namespace {

struct Campione {
    const char* formato;   // expected first (or right after `prima`)
    const char* prima;     // the format the table ranks first for this content, or null
    const char* nome;      // file name (its extension)
    std::string testo;
};

// One small file per format, written here.
std::vector<Campione> Campioni()
{
    const std::string gs = "\x1d";
    return {
        {"1", nullptr, "a.txt", "110001+000000P1 21.322+10000000 22.322+09876543 31..00+00012345 87..10+00001300 \n"},
        {"2", nullptr, "b.txt",
         "  Rilievo                     Pag. 1\nStazione  S1        H.Str   1.550   Identificazione:   PILA\n"
         "Pt.n.  Hz  V  Di  H.pri  Descrizione\n12 123.4567 98.7654 45.321 1.500 spigolo\n"},
        {"3", nullptr, "c.txt",
         "410001-00009999 42....+00000012 43....+00001550 \n"
         "110003+0000A120 21.322+09494789 22.322+10132688 31..10+00038516 87..10+00001300 88..10+00001550 \n"},
        {"4", nullptr, "d.txt", "ST S100\nHS 1.55\nPN P12\nAZ 123.4567\nZN 98.7654\nDT 45.678\n"},
        {"5", nullptr, "e.txt",
         "1 S1                    1.550                              PILASTRO\n"
         "2 P1                    1.300 123.45678        30         0muro\n"},
        {"6", nullptr, "f.txt", "St #S1\nhs 1.55\nPt #P1\nhp 1.3\nAz 123.4567\nZn 98.7654\nDt 45.678\n"},
        {"7", nullptr, "g.txt", "x0| Lavoro |\nx1|S1||1.5|\nx2|P1|1.3|c|10.5|99.5|0|\n"},
        {"8", nullptr, "h.txt", "S101 1500 35.250 98.1234 123.4567\nH\nP7 1300 12.5 99 200\nOR\nEND\n"},
        {"9", nullptr, "i.txt",
         "10NMCODIFICATO      121111\r\n13TS03-Jan-26\r\n02TP0012  1000.000  2000.000   100.000     1.550PILA\r\n"
         "09F100120007    12.345   99.1234   45.6789MURO\r\n"},
        {"10", nullptr, "j.txt",
         "00NMSDR33 V04-04.02     13-Dec-26 04:20 211111\r\n10NMRILIEVO1        121111\r\n"
         "02TP        00000031509.97000000    937.27400000    20.05300000     1.50500000PILASTRO      \r\n"
         "09F1              31            000925.12300000     98.76540000     123.45670000    MURO\r\n"},
        {"11", nullptr, "k.txt", "2=S1\n3=1.550\n5=101\n6=1.300\n7=123.4560\n8=98.7654\n9=45.678\n"},
        {"12", nullptr, "l.txt", "INPUT VALUES STN=ST1 IH=1.55\nMEASURE/P1 HZ=123.4567 V=98.7654 SD=45.321\n"},
        {"13", nullptr, "m.txt", "S1,1.550,1.300,P1,25.123,123.4567,99.8765,MURO\nS1,1.550,1.300,P2,30,200,100,\n"},
        {"14", nullptr, "n.txt", "|PI1 S1|SD 5.000 m |Hz 1.0 |V1 100.0 |\n"},
        {"15", nullptr, "o.txt", "S1,12,100.0000,95.0000,35.123,1.50,1.60,wall\nS1,13,101.0000,96.0000,36.000,1.70,1.65\n"},
        {"16", nullptr, "p.txt", "S1 12 ID1 1.50 1.60 95.0000 100.0000 35.123 wall\nS2 14 ID2 1.40 1.30 97 102 37\n"},
        {"gt7", nullptr, "q.txt", "GTS-7\nSTN S1,1.552,\nSS 101,1.500,CODE\nSD 193.3689,91.1917,76.4433\n"},
        {"mm2", nullptr, "r.txt", "S  S1" + gs + "ST" + gs + "1.550" + gs + gs + gs + "\nP  P1" + gs + "muro" + gs +
                                      "1.300" + gs + "12.3456" + gs + "98.7654" + gs + "45.678" + gs + "\n"},
        {"mmt", nullptr, "s.txt", "STA        S1\nH-S        1550\nNUM        P1\nDIS        10000\n"},
        {"rw5", nullptr, "u.txt",
         "JB,NMLAVORO,DT01-02-2025\r\nMO,AD0,UN1,SF1.0,EC0,EO0.0,AU1\r\nOC,OP1\r\nLS,HI1.5,HR1.3\r\n"
         "SS,OP1,FP2,AR123.4567,ZE98.7654,SD45.678,--MURO\r\n"},
        {"nikon", nullptr, "v.txt",
         "CO,Dist Units: Metres\r\nCO,Angle Units: Gons\r\nST,1,,,,1.500,0.0000,0.0000\r\n"
         "SS,2,1.300,45.678,123.4567,98.7654,08:00:00,MURO\r\n"},
        {"gts", nullptr, "w.txt", "_'S1_)1.550_+P1_ ?+00045678m0987654+1234567g_*MURO_,1.300_+P2_ ?+00010000m1000000+0000000g_"},
        {"zeiss", nullptr, "x.txt",
         "For R5|Adr 0001|TR OR.COOR|                   |                   |                   |\r\n"
         "For R5|Adr 0002|KR PIL  12|X     5000.125 m   |Y     1000.250 m   |Z      101.500 m   |\r\n"},
        {"tcr705", nullptr, "y.txt",
         "JOB      CANTIERE\r\n\r\nSETUP SN      1000\r\nIH     1.550\r\n\r\nOrientation Station        12\r\n"
         "- - - - - - - - - -\r\n        12,   1000.125,   2000.250,    100.500, MURO --------\r\n"},
        {"leica1200", nullptr, "z.txt",
         "          System 1200 Data Export - File Begin\nPoints\n------\n"
         "Point ID        E          N          H        Class    Point Code\n"
         "P1        1000.125   2000.250    100.500         MEAS           MURO\n"},
        {"pregeo", nullptr, "t.txt", "0|Lavoro|\n1|S1||1.5|\n2|P1|1.3|c|10.5|99.5|0|\n"},
    };
}

// A line of the book each sample must give read as its own format (a line
// of imptest::Dump), worked out by hand from the sample's text by the
// format's rules: metres and gon as written unless stated.
const std::map<std::string, std::string>& Attesi()
{
    static const std::map<std::string, std::string> attesi = {
        // GSI words: 21/22 unit 2, gon with five decimals; 31 and 87 unit 0, mm.
        {"1", "P P1|||1.300000|12.345000|98.765430|100.000000"},
        {"2", "P 12|spigolo||1.500000|45.321000|98.765400|123.456700"},
        // The same words in the fixed columns, the name without its zeros;
        // the target height comes from "41" lines only: none yet, 0.
        {"3", "P A120|||0.000000|38.516000|101.326880|94.947890"},
        // PN loses its first character; no HP: no target height.
        {"4", "P 12|||X|45.678000|98.765400|123.456700"},
        {"5", "S S1|PILASTRO|1.550000"},
        {"6", "P P1|||1.300000|45.678000|98.765400|123.456700"},
        // Short layout: name, unused, horizontal reading ("c": none),
        // distance, code; a horizontal sight of zenith 100 and no height.
        {"7", "P P1|99.5||0.000000|10.500000|100.000000|X"},
        {"8", "P P7|OR||1.300000|12.500000|99.000000|200.000000"},
        // Long layout: 16-character fields without their leading zeros,
        // from-station "31", target "9" (the end of its field), then
        // "25.12300000" and the angles; no "03NM": target height 0.
        {"10", "P 9|MURO||0.000000|25.123000|98.765400|123.456700"},
        {"11", "P 101|||1.300000|45.678000|98.765400|123.456000"},
        {"15", "P 12|wall||1.600000|35.123000|95.000000|100.000000"},
        {"16", "P 12|wall||1.600000|35.123000|95.000000|100.000000"},
        {"rw5", "P 2|MURO||1.300000|45.678000|98.765400|123.456700"},
        {"nikon", "P 2|MURO||1.300000|45.678000|98.765400|123.456700"},
        // Form "?": distance in mm before "m", angles in 0.1 mgon.
        {"gts", "P P1|MURO||1.300000|45.678000|98.765400|123.456700"},
        {"tcr705", "K 12|MURO|1000.125000|2000.250000|100.500000"},
        {"leica1200", "K P1|MURO|1000.125000|2000.250000|100.500000"},
        // Row 2: name, horizontal reading, distance ("c": none), code.
        {"pregeo", "P P1|10.5||0.000000|X|100.000000|1.300000"},
    };
    return attesi;
}

using Formati_ = imptest::ProvaImport;

std::vector<std::string> Valori(const std::vector<const TFormato*>& fs)
{
    std::vector<std::string> v;
    for (const TFormato* f : fs)
        v.emplace_back(f->valore);
    return v;
}

TEST_F(Formati_, TheTableNamesEveryFormatOnce)
{
    std::set<std::string> visti;
    for (const TFormato& f : Formati()) {
        EXPECT_TRUE(visti.insert(f.valore).second) << f.valore;
        EXPECT_EQ(TrovaFormato(f.valore), &f);
        EXPECT_NE(std::string(f.descrizione), "");
    }
    for (int n = 1; n <= NU_FORMATI_NO_TOPCON; ++n)
        EXPECT_TRUE(visti.count(std::to_string(n))) << n;
    EXPECT_EQ(TrovaFormato("GT7"), TrovaFormato("gt7"));
    EXPECT_EQ(TrovaFormato("01"), TrovaFormato("1"));
    EXPECT_EQ(TrovaFormato("17"), nullptr);
    EXPECT_EQ(TrovaFormato(""), nullptr);
}

TEST_F(Formati_, EachFormatIsFoundByItsContentAndImportsAsItReads)
{
    for (const Campione& c : Campioni()) {
        std::string perche;
        const std::vector<std::string> v = Valori(RiconosciTesto(c.testo, "TXT", &perche));
        ASSERT_FALSE(v.empty()) << c.formato << ": " << perche;
        if (c.prima) {
            ASSERT_GE(v.size(), 2u) << c.formato;
            EXPECT_EQ(v[0], c.prima) << c.formato;
            EXPECT_EQ(v[1], c.formato) << c.formato;
        } else {
            EXPECT_EQ(v[0], c.formato) << c.formato << " found as " << ::testing::PrintToString(v);
        }
        // Detected from the file, the import takes records; read as its own
        // format, the sample gives the line worked out by hand.
        imptest::TempFile f(c.nome, c.testo);
        EXPECT_EQ(Valori(RiconosciFormato(f.path())), v) << c.formato;
        COriData o1{0}, o2{0};
        CLibCmp rilevato{nullptr, &o1, -1}, proprio{nullptr, &o2, -1};
        TEsitoImport e1, e2;
        ASSERT_TRUE(FImportaFile(rilevato, f.path(), *RiconosciFormato(f.path()).front(), e1)) << c.formato << e1.errore;
        EXPECT_GT(e1.record, 0) << c.formato;
        ASSERT_TRUE(FImportaFile(proprio, f.path(), *TrovaFormato(c.formato), e2)) << c.formato << e2.errore;
        if (const auto a = Attesi().find(c.formato); a != Attesi().end()) {
            const std::vector<std::string> libro = imptest::Dump(proprio);
            EXPECT_NE(std::find(libro.begin(), libro.end(), a->second), libro.end())
                << c.formato << ": " << a->second << " not in " << ::testing::PrintToString(libro);
        }
    }
}

TEST_F(Formati_, LookAlikesAreRefusedWithTheirReason)
{
    std::string casuali(4096, '\0');
    std::mt19937 gen(12345);
    for (char& ch : casuali)
        ch = static_cast<char>(gen() & 0xff);
    const unsigned char pngBytes[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, '\r', 'I', 'H', 'D', 'R',
                                      0,    0,   0,   0x10, 0, 0, 0, 0x10, 8, 6, 0, 0, 0, 0x1f, 0xf3, 0xff, 'a'};
    const std::string png(reinterpret_cast<const char*>(pngBytes), sizeof pngBytes);
    struct Caso {
        const char* cosa;
        std::string testo;
        const char* perche;
    } casi[] = {
        {"csv", "nome,est,nord,quota\nP1,1000.000,2000.000,100.000\nP2,1010.5,2003.25,101.2\n", "non somiglia"},
        {"dxf", "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n0.0\n 20\n0.0\n  0\nENDSEC\n  0\nEOF\n",
         "non somiglia"},
        {"png", png, "binario"},
        {"vuoto", "", "vuoto"},
        {"righe vuote", "\n\n  \n", "solo righe vuote"},
        {"prosa", "Il rilievo del terreno fu eseguito\nin due giorni di sole, con 3 stazioni e 45 punti.\n",
         "non somiglia"},
        {"casuali", casuali, "binario"},
        {"idx", "HEADER\n\tVERSION 1.20\nEND HEADER\nDATABASE\n\tPOINTS(PointNo, PointID)\nEND DATABASE\n",
         "Leica IDX"},
    };
    for (const Caso& c : casi) {
        std::string perche;
        EXPECT_TRUE(RiconosciTesto(c.testo, "GSI", &perche).empty()) << c.cosa;
        EXPECT_NE(perche.find(c.perche), std::string::npos) << c.cosa << ": " << perche;
    }
}

TEST_F(Formati_, TheContentWinsOverTheExtension)
{
    for (const Campione& c : Campioni()) {
        const std::string atteso = c.prima ? c.prima : c.formato;
        for (const char* est : {"GSI", "SDR", "MMT", "GT7", "SCR", "PRE", "JOB", "M5", ""})
            EXPECT_EQ(Valori(RiconosciTesto(c.testo, est)).front(), atteso) << c.formato << " ." << est;
    }
    // Only where the content leaves formats equal does the extension order
    // them: format 7 rows in a ".PRE" file stay format 7.
    EXPECT_EQ(Valori(RiconosciTesto("x1|S1||1.5|\n", "PRE")).front(), "7");
}

// What detection gave before and gives now, a small text each: lines shorter
// than the columns a signature looks at (an abort of the program before),
// SDR2x files (read as format 10 before, which drops leading zeros), format
// 13 (never first before) and its tie-breaks with format 15.
TEST_F(Formati_, DetectionCases)
{
    const std::string rec = "   0001 ";   // the opening of a REC 500 line
    struct Caso {
        const char* cosa;
        std::string testo;
        const char* estensione;
        std::vector<std::string> formati;   // the candidates, in order; empty: refused
        const char* perche;                 // the reason of a refusal
    } casi[] = {
        {"coordinate list with leading blanks", "   1001 100.0 200.0\n   1002 110.0 210.0\n", "TXT", {},
         "non somiglia"},
        {"REC 500 lines cut before the X column", rec + "PT 1 Y 5\n" + rec + std::string(27, ' ') + "\n" + rec +
                                                     std::string(28, ' ') + "X\n" + rec + std::string(27, ' ') + " X",
         "REC", {}, "non somiglia"},
        {"REC 500 point of 38 columns", rec + std::string(27, 'P') + " X  Y 1\n", "", {"zeiss"}, nullptr},
        {"one blank line per record code", "02TP\n09F1 \n02KI\n08KI\n10NM\n", "", {"10", "9"}, nullptr},
        {"SDR2x: short stations and observations",
         "10NMLAVORO\n02TP0012  1000.000  2000.000   100.000     1.550PILA\n09F100120007    12.345   99.1234   45.6789MURO\n",
         "SDR", {"9", "10"}, nullptr},
        {"SDR2x: names right-aligned in their four columns",
         "02TP  7B  1000.000  2000.000   100.000     1.450RIGHT\n09F2  7B0012    20.000  101.0000  300.0000  C\n",
         "SDR", {"9", "10"}, nullptr},
        {"SDR33: long layout",
         "02TP        00000031509.97000000    937.27400000    20.05300000     1.50500000PILA\n"
         "09F1              31            000925.12300000     98.76540000     123.45670000    MURO\n",
         "SDR", {"10"}, nullptr},
        {"short layout with a 02KI station (format 10 alone reads it)",
         "02KI0012  1000.000  2000.000   100.000     1.550PILA\n09F100120007    12.345   99.1234   45.6789MURO\n",
         "SDR", {"10", "9"}, nullptr},
        {"SDR coordinates only", "08KI0012  1000.000  2000.000   100.000PILA\n", "SDR", {"10", "9"}, nullptr},
        {".cam file of M1 and M3 lines", "S12,P1,25.123,123.4567,99.8765,1.550,1.300,MURO,M1\nS13,P3,10.000,50.0000,0.000,1.500,1.500,,M3\n",
         "CAM", {"13"}, nullptr},
        {"M1 and M3 lines in another file", "S12,P1,25.123,123.4567,99.8765,1.550,1.300,MURO,M1\nS13,P3,10.000,50.0000,0.000,1.500,1.500,,M3\n",
         "TXT", {}, "estensione .cam"},
        {"plain list, heights with decimals", "S1,1.550,1.300,12,25.123,123.4567,99.8765,MURO\n", "TXT", {"13", "15"},
         nullptr},
        {"plain list, point names of digits", "S1,12,100.0000,95.0000,35.123,1.50,1.60,wall\n", "TXT", {"15", "13"},
         nullptr},
        {"a plain line in a .cam file (whose rules read M1 and M3 lines alone)", "S1,1.550,1.300,P1,25.123,123.4567,99.8765,M\n",
         "CAM", {}, "non somiglia"},
    };
    for (const Caso& c : casi) {
        std::string perche;
        std::vector<std::string> v;
        ASSERT_NO_THROW(v = Valori(RiconosciTesto(c.testo, c.estensione, &perche))) << c.cosa;
        if (c.formati.empty()) {
            EXPECT_TRUE(v.empty()) << c.cosa << ": " << ::testing::PrintToString(v);
            EXPECT_NE(perche.find(c.perche), std::string::npos) << c.cosa << ": " << perche;
            continue;
        }
        EXPECT_EQ(v, c.formati) << c.cosa;
    }
}

// Every cut of every line length under the columns the signatures read, with
// the openings they look for: detection never steps out of a line.
TEST_F(Formati_, NoLineIsCutPastItsEnd)
{
    const char* const aperture[] = {"   0001 ", "41", "11", "*11", "02TP", "09F1", "08KI", "x1|", "0|", "S1,",
                                    "LAV", "For R5|", "--", "OC,", "SS,", "SETUP SN", "_+", "\x02"};
    for (const char* a : aperture)
        for (size_t n = 0; n <= 90; ++n) {
            std::string riga = std::string(a) + std::string(n, ' ');
            riga.resize(std::min(riga.size(), n));
            for (const std::string& testo : {riga, riga + "\n" + riga, riga + " X  Y\n"})
                for (const char* est : {"", "CAM", "TXT"})
                    EXPECT_NO_THROW(RiconosciTesto(testo, est)) << a << " " << n;
        }
}

// Detection reads the start of a file only: what lies after 64 KiB does not
// count, and a cut last line is left out.
TEST_F(Formati_, DetectionReadsTheStartOnly)
{
    std::string testo;
    while (testo.size() < kTestaRiconoscimento)
        testo += "2=S1\n3=1.550\n5=101\n";
    testo += std::string(1 << 20, '\0');
    EXPECT_EQ(Valori(RiconosciTesto(testo, "")).front(), "11");
}

}  // namespace
