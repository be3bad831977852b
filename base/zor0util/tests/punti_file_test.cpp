// SPDX-License-Identifier: MIT
#include "PuntiFile.h"
#include "zor0util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>

namespace {

// Every spelling below holds the same three points: A (with code), B without
// height, C; the files without names give empty names.
struct Caso {
    const char* what;
    std::string text;
    bool nomi;    // the file carries names
    bool codici;  // ... and codes
};

TEST(PuntiFile, EverySpellingReadsTheSamePoints)
{
    const Caso cases[] = {
        {"blanks", "1000.5 2000.25 10.125\n1001 2001\n1002 2002 12\n", false, false},
        {"tabs and CRLF", "1000.5\t2000.25\t10.125\r\n1001\t2001\r\n\r\n1002\t2002\t12\r\n", false, false},
        {"comment lines", "# rilievo\n1000.5 2000.25 10.125\n  # altro\n1001 2001 -\n1002 2002 12", false, false},
        {"reduce's list", "nome,est,nord,quota,codice\nA,1000.5000,2000.2500,10.1250,ALB\nB,1001,2001,,\nC,1002,2002,12,\n",
         true, true},
        {"header in English, other order, upper case",
         "CODE,Name,Z,X,Y\nALB,A,10.125,1000.5,2000.25\n,B,,1001,2001\n,C,12,1002,2002\n", true, true},
        {"short header letters", "id;e;n;h\nA;1000.5;2000.25;10.125\nB;1001;2001;\nC;1002;2002;12\n", true, false},
        {"semicolons with decimal comma", "nome;est;nord;quota;codice\r\nA;1000,5;2000,25;10,125;ALB\r\nB;1001;2001;;\r\nC;1002;2002;12;\r\n",
         true, true},
        {"gps transform's list", "name,E,N,H,description\nA,1000.5,2000.25,10.125,ALB\nB,1001,2001,,\nC,1002,2002,12,\n",
         true, true},
        {"extra columns ignored", "nome,est,nord,quota,res_e,res_n,res_h\nA,1000.5,2000.25,10.125,0.001,,\nB,1001,2001,,,,\nC,1002,2002,12,,,\n",
         true, false},
        {"no header, names", "A,1000.5,2000.25,10.125,ALB\nB,1001,2001\nC,1002,2002,12\n", true, true},
        {"no header, quoted names", "\"A\",1000.5,2000.25,10.125,\"ALB\"\n\"B\",1001,2001,\n C , 1002 , 2002 , 12\n", true, true},
        {"no header, blanks, names", "A 1000.5 2000.25 10.125 ALB\nB 1001 2001 -\nC 1002 2002 12\n", true, true},
        {"invalid height marker", "A,1000.5,2000.25,10.125,ALB\nB,1001,2001,1.7e200\nC,1002,2002,12\n", true, true},
    };
    for (const Caso& c : cases) {
        TPuntiFile f;
        std::string err;
        ASSERT_TRUE(LeggePuntiTesto(c.text, f, err)) << c.what << ": " << err;
        ASSERT_EQ(f.punti.size(), 3u) << c.what;
        EXPECT_EQ(f.senzaQuota, 1u) << c.what;
        const TPuntoFile& a = f.punti[0];
        EXPECT_EQ(a.e, 1000.5) << c.what;
        EXPECT_EQ(a.n, 2000.25) << c.what;
        EXPECT_EQ(a.h, 10.125) << c.what;
        EXPECT_EQ(f.punti[1].e, 1001) << c.what;
        EXPECT_EQ(f.punti[1].n, 2001) << c.what;
        EXPECT_FALSE(EstValido(f.punti[1].h)) << c.what;
        EXPECT_EQ(f.punti[2].h, 12) << c.what;
        EXPECT_EQ(a.nome, c.nomi ? "A" : "") << c.what;
        EXPECT_EQ(f.punti[2].nome, c.nomi ? "C" : "") << c.what;
        EXPECT_EQ(a.codice, c.codici ? "ALB" : "") << c.what;
        EXPECT_EQ(f.punti[1].codice, "") << c.what;
    }
}

TEST(PuntiFile, NumericNamesAndUnnamedStations)
{
    TPuntiFile f;
    std::string err;
    // Four numbers: a point number first (the usual Italian list); an empty
    // first field is an unnamed station as `reduce` writes it.
    ASSERT_TRUE(LeggePuntiTesto("101,1000,2000,50\n,0,0,0,ST\n", f, err)) << err;
    ASSERT_EQ(f.punti.size(), 2u);
    EXPECT_EQ(f.punti[0].nome, "101");
    EXPECT_EQ(f.punti[0].e, 1000);
    EXPECT_EQ(f.punti[0].h, 50);
    EXPECT_EQ(f.punti[1].nome, "");
    EXPECT_EQ(f.punti[1].codice, "ST");
    ASSERT_TRUE(LeggePuntiTesto("102 1 2 3 7\n", f, err)) << err;
    EXPECT_EQ(f.punti[0].nome, "102");
    EXPECT_EQ(f.punti[0].codice, "7");
}

// Without a header the first line sets the layout: after a named line, a
// line of three numbers is a numeric name with east and north.
TEST(PuntiFile, TheFirstLineSetsTheLayout)
{
    TPuntiFile f;
    std::string err;
    ASSERT_TRUE(LeggePuntiTesto("A 1 2 3\n12 100 200\n1-2 5 6\n", f, err)) << err;
    ASSERT_EQ(f.punti.size(), 3u);
    EXPECT_EQ(f.punti[1].nome, "12");
    EXPECT_EQ(f.punti[1].e, 100);
    EXPECT_EQ(f.punti[1].n, 200);
    EXPECT_FALSE(EstValido(f.punti[1].h));
    EXPECT_EQ(f.punti[2].nome, "1-2");
}

struct Cattivo {
    const char* what;
    std::string text;
    const char* fragment;
};

TEST(PuntiFile, FaultsNameTheirLine)
{
    const Cattivo cases[] = {
        {"bad number after the header", "nome,est,nord\nA,1,2\nB,1x,2\n", "Riga 3: numero non valido \"1x\""},
        {"bad height", "1 2 3\n\n4 5 abc\n", "Riga 3: numero non valido \"abc\""},
        {"decimal comma with commas", "A,1,5,2,3,4,5\n", "Riga 1: troppi valori"},
        {"decimal comma with blanks", "1,5 2 3\n", "Riga 1"},
        {"one number", "1 2 3\n5\n", "Riga 2: attesi"},
        {"name and one number", "A,1\n", "Riga 1: attesi"},
        {"missing east", "nome;est;nord\nA;;2\n", "Riga 2: manca la coordinata est"},
        {"header without north", "nome,est,quota\nA,1,2\n", "Riga 1: l'intestazione non ha le colonne est e nord"},
        {"not a number", "1 nan 2\n", "Riga 1: numero non valido"},
        {"infinite", "1 1e999 2\n", "Riga 1: numero non valido"},
        {"beyond the limits", "1e10 1 2\n", "Riga 1: coordinata est fuori dai limiti"},
        {"a long line", "1 2 3\n" + std::string(kMaxRigaPunti + 10, '1') + " 2 3\n", "2"},
        {"a NUL byte", std::string("1 2 3\n1 \0 3\n", 12), "Riga 2"},
        // A mistyped east in an "x y z" file was read as a point name with no
        // height: one point fewer in a terrain model, without a word.
        {"mistyped east among lines of numbers", "1511.2 2000 100\n1512.3.4 2000.0 100.0\n1513 2001 101\n",
         "Riga 2: numero non valido \"1512.3.4\""},
        {"mistyped east on the first line", "1512.3.4 2000.0 100.0\n1513 2001 101\n",
         "Riga 1: numero non valido \"1512.3.4\""},
        {"mistyped east with commas", "1511.2,2000,100\n-1512..3,2000.0,100.0\n", "Riga 2: numero non valido \"-1512..3\""},
        {"a named line among lines of numbers", "1 2 3\nA 1 2 3\n", "Riga 2: numero non valido \"A\""},
        {"a line of numbers after a named line", "A 1 2 3\n4 5\n", "Riga 2: attesi nome"},
    };
    for (const Cattivo& c : cases) {
        TPuntiFile f;
        f.punti.push_back({});
        std::string err;
        EXPECT_FALSE(LeggePuntiTesto(c.text, f, err)) << c.what;
        EXPECT_NE(err.find(c.fragment), std::string::npos) << c.what << ": " << err;
        EXPECT_EQ(f.punti.size(), 1u) << c.what;   // unchanged on failure
    }
}

TEST(PuntiFile, ReadsAFileAndSaysWhenItCannot)
{
    const std::string path = ::testing::TempDir() + "punti_file_test.csv";
    std::ofstream(path, std::ios::binary) << "nome,est,nord,quota,codice\r\nA,1,2,3,X\r\n";
    TPuntiFile f;
    std::string err;
    ASSERT_TRUE(LeggeFilePuntiTesto(path, f, err)) << err;
    ASSERT_EQ(f.punti.size(), 1u);
    EXPECT_EQ(f.punti[0].codice, "X");
    EXPECT_TRUE(f.intestazione);
    std::remove(path.c_str());
    EXPECT_FALSE(LeggeFilePuntiTesto(path, f, err));
    EXPECT_NE(err.find("impossibile aprire"), std::string::npos) << err;
}

// Lines made from their number i: east 1000 + i/8, north 2000 + i/4, height
// i/2 except every seventh point, which has none; a comment every 50 lines
// and a blank one every 31. The values are exact in binary, so each point
// read can be checked against the formula.
struct Forma {
    const char* what;
    const char* header;   // nullptr: none
    const char* sep;
    const char* eol;
    bool nomi;
    bool virgolaDecimale;
};

std::string Num(double v, bool virgola)
{
    std::string s = std::to_string(v);   // the C locale of the tests: "1000.125000"
    if (virgola)
        for (char& c : s)
            if (c == '.')
                c = ',';
    return s;
}

std::string Genera(const Forma& f, int n)
{
    std::string t;
    if (f.header)
        t += std::string(f.header) + f.eol;
    for (int i = 0; i < n; ++i) {
        if (i % 50 == 49)
            t += std::string("# nota ") + std::to_string(i) + f.eol;
        if (i % 31 == 30)
            t += f.eol;
        if (f.nomi)
            t += "P" + std::to_string(i) + f.sep;
        t += Num(1000 + i / 8.0, f.virgolaDecimale) + f.sep + Num(2000 + i / 4.0, f.virgolaDecimale);
        if (i % 7 != 3)
            t += f.sep + Num(i / 2.0, f.virgolaDecimale);
        else if (f.nomi)
            t += f.sep;
        if (f.nomi)
            t += std::string(f.sep) + "C" + std::to_string(i % 5);
        t += f.eol;
    }
    return t;
}

TEST(PuntiFile, ReadOnThreadsTheSamePointsInTheSameOrder)
{
    const Forma forme[] = {
        {"blanks", nullptr, " ", "\n", false, false},
        {"tabs and CRLF", nullptr, "\t", "\r\n", false, false},
        {"names without header", nullptr, ",", "\n", true, false},
        {"header", "nome,est,nord,quota,codice", ",", "\r\n", true, false},
        {"semicolons and decimal commas", "name;x;y;z;code", ";", "\n", true, true},
        {"lone CR (no cut can be made)", nullptr, " ", "\r", false, false},
    };
    constexpr int n = 997;
    for (const Forma& f : forme) {
        const std::string text = Genera(f, n);
        for (const int thread : {1, 2, 3, 7, 0}) {
            TPuntiFile r;
            std::string err;
            ASSERT_TRUE(LeggePuntiTesto(text, r, err, thread)) << f.what << " " << thread << ": " << err;
            ASSERT_EQ(r.punti.size(), static_cast<size_t>(n)) << f.what << " " << thread;
            EXPECT_EQ(r.intestazione, f.header != nullptr);
            size_t senza = 0;
            for (int i = 0; i < n; ++i) {
                const TPuntoFile& p = r.punti[static_cast<size_t>(i)];
                EXPECT_EQ(p.e, 1000 + i / 8.0) << f.what << " " << thread << " " << i;
                EXPECT_EQ(p.n, 2000 + i / 4.0) << f.what << " " << thread << " " << i;
                if (i % 7 == 3) {
                    EXPECT_FALSE(EstValido(p.h)) << f.what << " " << i;
                    ++senza;
                } else {
                    EXPECT_EQ(p.h, i / 2.0) << f.what << " " << thread << " " << i;
                }
                EXPECT_EQ(p.nome, f.nomi ? "P" + std::to_string(i) : "") << f.what << " " << i;
                EXPECT_EQ(p.codice, f.nomi ? "C" + std::to_string(i % 5) : "") << f.what << " " << i;
            }
            EXPECT_EQ(r.senzaQuota, senza) << f.what << " " << thread;
        }
    }
}

// A fault anywhere in the text is reported with its own line number whatever
// the threads: the line numbers below are counted by hand from Genera's
// layout (line i + 1 + i / 50 + i / 31 holds point i, without header).
TEST(PuntiFile, AFaultReadOnThreadsNamesItsLine)
{
    const Forma f{"blanks", nullptr, " ", "\n", false, false};
    std::string text = Genera(f, 997);
    // Point 900 sits on line 901 + 18 + 29 = 948: its east mistyped.
    const std::string buono = Num(1000 + 900 / 8.0, false) + " ";
    const size_t at = text.find("\n" + buono + Num(2000 + 900 / 4.0, false));
    ASSERT_NE(at, std::string::npos);
    text.replace(at + 1, buono.size(), "1012.5.0 ");
    // A line longer than the limit after point 600 (line 601 + 12 + 19 + 1 = 633).
    std::string lunga = Genera(f, 997);
    const size_t dopo = lunga.find('\n', lunga.find("\n" + Num(1000 + 600 / 8.0, false) + " ") + 1);
    lunga.insert(dopo + 1, std::string(kMaxRigaPunti + 1, '7') + "\n");
    for (const int thread : {1, 2, 3}) {
        TPuntiFile r;
        r.punti.push_back({});
        std::string err;
        EXPECT_FALSE(LeggePuntiTesto(text, r, err, thread));
        EXPECT_NE(err.find("Riga 948: numero non valido \"1012.5.0\""), std::string::npos) << thread << ": " << err;
        EXPECT_EQ(r.punti.size(), 1u);   // unchanged on failure
        EXPECT_FALSE(LeggePuntiTesto(lunga, r, err, thread));
        EXPECT_NE(err.find("633"), std::string::npos) << thread << ": " << err;
        EXPECT_EQ(r.punti.size(), 1u);
    }
}

TEST(PuntiFile, ReadsALargeFileOnThreads)
{
    const Forma f{"header", "nome,est,nord,quota,codice", ",", "\r\n", true, false};
    const std::string path = ::testing::TempDir() + "punti_file_thread_test.csv";
    std::ofstream(path, std::ios::binary) << Genera(f, 3001);
    for (const int thread : {1, 2}) {
        TPuntiFile r;
        std::string err;
        ASSERT_TRUE(LeggeFilePuntiTesto(path, r, err, thread)) << err;
        ASSERT_EQ(r.punti.size(), 3001u);
        EXPECT_EQ(r.punti[3000].nome, "P3000");
        EXPECT_EQ(r.punti[3000].e, 1000 + 3000 / 8.0);
        EXPECT_EQ(r.punti[1500].codice, "C0");
    }
    std::remove(path.c_str());
}

// Every coordinate is the double the C library's strtod makes of its text,
// bit for bit: plain decimals of 1 to 17 digits with the point anywhere,
// signs, leading zeros, a point at either end, exponents (within the
// reader's limit of 1e9).
TEST(PuntiFile, NumbersAreTheCLibrarysToTheLastBit)
{
    std::mt19937_64 g(46);
    std::vector<std::string> testi = {"0", "-0", "+7", "0.1", "-0.000", ".5", "5.", "1e3", "-2.5E-2", "007.250",
                                      "999999999.999999", "99999999.99999999", "999999999", "0.000000000000001", "123456789.012345",
                                      "1503698.129", "4903054.43", "1234567.8901234567"};
    for (int k = 0; k < 3000; ++k) {
        const int cifre = 1 + static_cast<int>(g() % 17);
        std::string t;
        for (int c = 0; c < cifre; ++c)
            t += static_cast<char>('0' + g() % 10);
        // At most 9 digits before the point: the reader's limit is 1e9.
        const auto punto = static_cast<size_t>(g() % std::min<size_t>(t.size() + 1, 10));
        if (punto < t.size())
            t.insert(punto, ".");
        if (g() % 3 == 0)
            t.insert(0, "-");
        testi.push_back(t);
    }
    std::string text;
    for (const std::string& t : testi)
        text += "1 " + t + " " + t + "\n";
    TPuntiFile r;
    std::string err;
    ASSERT_TRUE(LeggePuntiTesto(text, r, err, 1)) << err;
    ASSERT_EQ(r.punti.size(), testi.size());
    for (size_t i = 0; i < testi.size(); ++i) {
        const double atteso = std::strtod(testi[i].c_str(), nullptr);
        EXPECT_EQ(std::memcmp(&r.punti[i].n, &atteso, sizeof atteso), 0) << testi[i] << ": " << r.punti[i].n;
        EXPECT_EQ(std::memcmp(&r.punti[i].h, &atteso, sizeof atteso), 0) << testi[i];
    }
}

// Once the first line has set the layout, plain lines are read by a short
// way and the others by the general one: a table of lines of every kind,
// each put second (where the short way may take it), read into the named
// points and into the coordinates alone. Values by hand (or strtod's, for
// the long decimals); an absent height is VAL_NON_VALIDO.
TEST(PuntiFile, EveryKindOfLineAfterThePlainFirstOne)
{
    const double x = VAL_NON_VALIDO;
    struct Riga {
        const char* what;
        const char* prima;   // the first line, which sets the layout
        std::string riga;    // the line under test, line 2
        double e, n, h;      // expected when `errore` is null
        const char* nome;
        const char* codice;
        const char* errore;  // the message, whole
    };
    const Riga righe[] = {
        {"signs", "1 2 3", "-1.5 +2.25 -7", -1.5, 2.25, -7, "", "", nullptr},
        {"blanks, tabs and CR LF", "1 2 3", "  7\t 8\t9 \r", 7, 8, 9, "", "", nullptr},
        {"two numbers", "1 2 3", "7 8", 7, 8, x, "", "", nullptr},
        {"'-' height", "1 2 3", "7 8 -", 7, 8, x, "", "", nullptr},
        {"invalid height marker", "1 2 3", "7 8 8.5e199", 7, 8, x, "", "", nullptr},
        {"exponent", "1 2 3", "7 8 1.25e2", 7, 8, 125, "", "", nullptr},
        {"point at the ends", "1 2 3", ".5 8. 3", 0.5, 8, 3, "", "", nullptr},
        {"15 digits", "1 2 3", "123456789.012345 1 2", std::strtod("123456789.012345", nullptr), 1, 2, "", "", nullptr},
        {"16 digits", "1 2 3", "12345678.90123456 1 2", std::strtod("12345678.90123456", nullptr), 1, 2, "", "", nullptr},
        {"at the limit", "1 2 3", "1000000000 -1000000000 1000000000", 1e9, -1e9, 1e9, "", "", nullptr},
        {"east beyond the limit", "1 2 3", "1000000000.5 1 2", 0, 0, 0, "", "", "Riga 2: coordinata est fuori dai limiti"},
        {"north beyond the limit", "1 2 3", "1 -1000000001", 0, 0, 0, "", "", "Riga 2: coordinata nord fuori dai limiti"},
        {"height beyond the limit", "1 2 3", "1 2 1000000001", 0, 0, 0, "", "", "Riga 2: quota fuori dai limiti"},
        {"four numbers", "1 2 3", "1 2 3 4", 0, 0, 0, "", "", "Riga 2: attesi E N [H], come nella prima riga"},
        {"one number", "1 2 3", "1", 0, 0, 0, "", "", "Riga 2: attesi E N [H], come nella prima riga"},
        {"two points", "1 2 3", "1.2.3 4", 0, 0, 0, "", "", "Riga 2: numero non valido \"1.2.3\""},
        {"letter after digits", "1 2 3", "1 2x", 0, 0, 0, "", "", "Riga 2: numero non valido \"2x\""},
        {"form feed is no blank", "1 2 3", "1\f2 3", 0, 0, 0, "", "",
         "Riga 2: numero non valido \"1\f2\" (le righe sono E N [H])"},
        {"a name", "1 2 3", "A 1 2", 0, 0, 0, "", "", "Riga 2: numero non valido \"A\" (le righe sono E N [H])"},
        {"name, no height", "A,1,2,3,X", "B,1.5,2.5", 1.5, 2.5, x, "B", "", nullptr},
        {"blanks around fields", "A,1,2,3,X", " E , 1 , 2 , , K ", 1, 2, x, "E", "K", nullptr},
        {"quoted name and code", "A,1,2,3,X", "\"C, D\",1,2,3,\"q\"\"x\"", 1, 2, 3, "C, D", "q\"x", nullptr},
        {"name of digits", "A,1,2,3,X", "12,100,200", 100, 200, x, "12", "", nullptr},
        {"empty name", "A,1,2,3,X", ",1,2,3", 1, 2, 3, "", "", nullptr},
        {"'-' height with a name", "A,1,2,3,X", "G,1,2,-,K", 1, 2, x, "G", "K", nullptr},
        {"mistyped number as name", "A,1,2,3,X", "1.2.3,4,5", 0, 0, 0, "", "", "Riga 2: numero non valido \"1.2.3\""},
        {"six fields", "A,1,2,3,X", "F,1,2,3,X,Y", 0, 0, 0, "", "", "Riga 2: troppi valori"},
        {"missing north", "A,1,2,3,X", "F,1,,3", 0, 0, 0, "", "", "Riga 2: manca la coordinata nord"},
        {"decimal comma", "A;1;2;3", "B;12,5;7,25;1,5", 12.5, 7.25, 1.5, "B", "", nullptr},
        {"decimal point in a semicolon list", "A;1;2;3", "C;1.5;2;-3", 1.5, 2, -3, "C", "", nullptr},
        {"names and blanks", "A 1 2 3 X", "B 1 2", 1, 2, x, "B", "", nullptr},
        {"names, blanks, '-' height and code", "A 1 2 3 X", "C 1 2 - K", 1, 2, x, "C", "K", nullptr},
    };
    for (const Riga& c : righe) {
        const std::string text = std::string(c.prima) + "\n" + c.riga + "\n";
        TPuntiFile f;
        TCoordPunti k;
        std::string err, errK;
        const bool ok = LeggePuntiTesto(text, f, err, 1);
        EXPECT_EQ(LeggePuntiTesto(text, k, errK, 1), ok) << c.what;
        EXPECT_EQ(errK, err) << c.what;
        if (c.errore) {
            EXPECT_FALSE(ok) << c.what;
            EXPECT_EQ(err, c.errore) << c.what;
            continue;
        }
        ASSERT_TRUE(ok) << c.what << ": " << err;
        ASSERT_EQ(f.punti.size(), 2u) << c.what;
        ASSERT_EQ(k.punti.size(), 2u) << c.what;
        const TPuntoFile& p = f.punti[1];
        EXPECT_EQ(std::memcmp(&p.e, &c.e, sizeof c.e), 0) << c.what << ": " << p.e;
        EXPECT_EQ(std::memcmp(&p.n, &c.n, sizeof c.n), 0) << c.what << ": " << p.n;
        EXPECT_EQ(std::memcmp(&p.h, &c.h, sizeof c.h), 0) << c.what << ": " << p.h;
        EXPECT_EQ(p.nome, c.nome) << c.what;
        EXPECT_EQ(p.codice, c.codice) << c.what;
        EXPECT_EQ(std::memcmp(&k.punti[1].x, &c.e, sizeof c.e), 0) << c.what;
        EXPECT_EQ(std::memcmp(&k.punti[1].y, &c.n, sizeof c.n), 0) << c.what;
        EXPECT_EQ(std::memcmp(&k.punti[1].z, &c.h, sizeof c.h), 0) << c.what;
        EXPECT_EQ(k.senzaQuota, f.senzaQuota) << c.what;
        EXPECT_EQ(f.senzaQuota, c.h == x ? 1u : 0u) << c.what;
    }
}

// The coordinates alone are the named points' coordinates, on every count of
// threads, for every layout.
TEST(PuntiFile, TheCoordinatesAloneReadOnThreadsAreTheSame)
{
    const Forma forme[] = {
        {"blanks", nullptr, " ", "\n", false, false},
        {"names without header", nullptr, ",", "\n", true, false},
        {"semicolons and decimal commas", "name;x;y;z;code", ";", "\r\n", true, true},
    };
    for (const Forma& f : forme) {
        const std::string text = Genera(f, 997);
        for (const int thread : {1, 2, 3}) {
            TPuntiFile r;
            TCoordPunti k;
            std::string err;
            ASSERT_TRUE(LeggePuntiTesto(text, r, err, thread)) << f.what << ": " << err;
            ASSERT_TRUE(LeggePuntiTesto(text, k, err, thread)) << f.what << ": " << err;
            ASSERT_EQ(k.punti.size(), r.punti.size()) << f.what;
            EXPECT_EQ(k.senzaQuota, r.senzaQuota) << f.what;
            EXPECT_EQ(k.intestazione, r.intestazione) << f.what;
            for (size_t i = 0; i < r.punti.size(); ++i) {
                EXPECT_EQ(k.punti[i].x, 1000 + static_cast<double>(i) / 8.0) << f.what << " " << i;
                EXPECT_EQ(k.punti[i].x, r.punti[i].e) << f.what << " " << i;
                EXPECT_EQ(k.punti[i].y, r.punti[i].n) << f.what << " " << i;
                EXPECT_EQ(std::memcmp(&k.punti[i].z, &r.punti[i].h, sizeof(double)), 0) << f.what << " " << i;
            }
        }
    }
}

}  // namespace
