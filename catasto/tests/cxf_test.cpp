// SPDX-License-Identifier: MIT
// The CXF and SUP readers on small hand-written sheets: every object kind,
// islands, CP1252 texts, and a table of damaged sheets each refused or with
// the damaged record skipped, naming its line.
#include "cxf.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

using namespace catasto;

namespace {

std::string Righe(const std::vector<std::string>& r)
{
    std::string out;
    for (const auto& x : r)
        out += x + "\r\n";
    return out;
}

// A 10 m square with a 2 m square island, parcel 12 (area 96 m²).
const std::vector<std::string> kBordoConIsola = {
    "BORDO", "12", "  18", "       0.000", "    1000.000", "    2000.000", "    1005.000", "    2005.000",
    "   1", "  10", "   5",
    "1000.000", "2000.000", "1010.000", "2000.000", "1010.000", "2010.000", "1000.000", "2010.000", "1000.000", "2000.000",
    "1004.000", "2004.000", "1004.000", "2006.000", "1006.000", "2006.000", "1006.000", "2004.000", "1004.000", "2004.000"};

std::vector<std::string> Foglio1(std::vector<std::string> oggetti, bool eof = true)
{
    std::vector<std::string> r = {"MAPPA", "H501B0012A0", "    2000.000"};
    r.insert(r.end(), oggetti.begin(), oggetti.end());
    if (eof)
        r.push_back("EOF");
    return r;
}

TEST(Cxf, EveryObjectKind)
{
    std::vector<std::string> o = kBordoConIsola;
    const std::vector<std::string> resto = {
        "BORDO", "12+", "10", "0.5", "1001", "2001", "1001", "2001", "0", "4",
        "1001", "2001", "1002", "2001", "1002", "2002", "1001", "2001",
        "BORDO", "STRADA", "0", "0", "0", "0", "0", "0", "0", "4", "0", "0", "1", "0", "0", "1", "0", "0",
        "BORDO", "ACQUA", "0", "0", "0", "0", "0", "0", "0", "4", "0", "0", "1", "0", "0", "1", "0", "0",
        "BORDO", "H501B0012A0", "0", "0", "0", "0", "0", "0", "0", "4", "0", "0", "9", "0", "0", "9", "0", "0",
        "TESTO\\", "Citt\xE0 \x80 ", "  40", "0.100", "1003.5", "2003.25",
        "SIMBOLO", "  14", "4.673", "-14497.567", "49620.796",
        "FIDUCIALE\\", " 5", "20", "15951.230", "-30505.861", "15959.230", "-30497.861",
        "LINEA", "6", "3", "1", "2", "3", "4", "5", "6",
        "RIFERIMENTO_RASTER", "foglio.tif", "0", "0", "0", "1", "1", "1", "1", "0",
        "LIBRETTO", "0", "1", "2", "0", "0", "1", "1"};
    o.insert(o.end(), resto.begin(), resto.end());
    Foglio f;
    std::string err;
    ASSERT_TRUE(LeggeCxfTesto(Righe(Foglio1(o)), f, err)) << err;
    EXPECT_EQ(f.tipo, TipoMappa::Mappa);
    EXPECT_EQ(f.nome, "H501B0012A0");
    EXPECT_EQ(f.scala, 2000.0);
    ASSERT_EQ(f.bordi.size(), 5u);
    EXPECT_EQ(f.bordi[0].classe, Classe::Particella);
    EXPECT_EQ(f.bordi[1].classe, Classe::Fabbricato);
    EXPECT_EQ(f.bordi[2].classe, Classe::Strada);
    EXPECT_EQ(f.bordi[3].classe, Classe::Acqua);
    EXPECT_EQ(f.bordi[4].classe, Classe::Confine);
    const Bordo& b = f.bordi[0];
    EXPECT_EQ(b.codice, "12");
    EXPECT_EQ(b.dimensione, 18);
    EXPECT_EQ(b.riga, 4);
    EXPECT_EQ(b.isole, std::vector<long long>{5});
    ASSERT_EQ(b.vertici.size(), 10u);
    EXPECT_EQ(b.vertici[5].x, 1004.0);
    EXPECT_EQ(b.vertici[5].y, 2004.0);
    EXPECT_EQ(b.interno.y, 2005.0);
    EXPECT_DOUBLE_EQ(AreaBordo(b), 100.0 - 4.0);
    EXPECT_DOUBLE_EQ(f.bordi[1].angolo, 0.5);
    ASSERT_EQ(f.testi.size(), 1u);
    EXPECT_EQ(f.testi[0].testo, "Citt\xE0 \x80 ");   // bytes as read, trailing blank kept
    EXPECT_TRUE(f.testi[0].esterno);
    EXPECT_EQ(f.testi[0].dimensione, 40);
    ASSERT_EQ(f.simboli.size(), 1u);
    EXPECT_EQ(f.simboli[0].codice, 14);
    EXPECT_EQ(f.simboli[0].posizione.y, 49620.796);
    ASSERT_EQ(f.fiduciali.size(), 1u);
    EXPECT_EQ(f.fiduciali[0].numero, "5");
    EXPECT_EQ(f.fiduciali[0].simbolo, 20);
    EXPECT_TRUE(f.fiduciali[0].esterno);
    EXPECT_EQ(f.fiduciali[0].rappresentazione.x, 15959.23);
    ASSERT_EQ(f.linee.size(), 1u);
    EXPECT_EQ(f.linee[0].tratto, 6);
    ASSERT_EQ(f.linee[0].vertici.size(), 3u);
    EXPECT_EQ(f.linee[0].vertici[2].y, 6.0);
    EXPECT_EQ(f.riferimentiRaster, 1);
    EXPECT_EQ(f.libretti, 1);
    EXPECT_TRUE(f.eof);
    EXPECT_EQ(f.nuScarti, 0);
}

TEST(Cxf, SheetNameDecoded)
{
    NomeMappa n = DecodificaNome("H282B0001A0");
    EXPECT_TRUE(n.valido);
    EXPECT_EQ(n.comune, "H282");
    EXPECT_EQ(n.sezione, "B");
    EXPECT_EQ(n.foglio, "0001");
    EXPECT_EQ(n.numeroFoglio, 1);
    EXPECT_EQ(n.allegato, 'A');
    EXPECT_EQ(n.sviluppo, '0');
    n = DecodificaNome("D458_021200");
    EXPECT_EQ(n.sezione, "");
    EXPECT_EQ(n.numeroFoglio, 212);
    n = DecodificaNome("H282B0128QU");
    EXPECT_EQ(n.allegato, 'Q');
    EXPECT_EQ(n.sviluppo, 'U');
    EXPECT_FALSE(DecodificaNome("H282B0128Q").valido);
}

TEST(Cxf, ClassOfACode)
{
    struct Caso {
        const char* codice;
        TipoMappa tipo;
        Classe attesa;
    } casi[] = {
        {"H501B0012A0", TipoMappa::Mappa, Classe::Confine},
        {"H501B0013A0", TipoMappa::QuadroUnione, Classe::Confine},   // 11 characters, another sheet
        {"STRADA", TipoMappa::Mappa, Classe::Strada},
        {"ACQUA", TipoMappa::Mappa, Classe::Acqua},
        {"123+", TipoMappa::Mappa, Classe::Fabbricato},
        {"123", TipoMappa::Mappa, Classe::Particella},
        {"X0001", TipoMappa::Mappa, Classe::Particella},
        {"S12", TipoMappa::Mappa, Classe::Particella},
        {"S12", TipoMappa::MappaFondiario, Classe::Strada},
        {"A7", TipoMappa::MappaFondiario, Classe::Acqua},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(ClasseDaCodice(c.codice, "H501B0012A0", c.tipo), c.attesa) << c.codice;
}

// Damaged sheets: refused (the message names the line) or read with the
// record skipped and counted (its line given).
TEST(Cxf, DamagedSheets)
{
    const std::vector<std::string> t = {"TESTO", "a", "10", "0", "1", "2"};
    auto con = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    std::vector<std::string> aperto = kBordoConIsola;
    aperto[19] = "1001.000";                      // outer ring's last vertex: not closed
    const std::vector<std::string> isolaCorta = {   // a closed square and an island of 2 vertices
        "BORDO", "9", "0", "0", "0", "0", "0", "0", "1", "7", "2",
        "0", "0", "4", "0", "4", "4", "0", "4", "0", "0", "1", "1", "1", "1"};
    std::vector<std::string> isoleTroppe = kBordoConIsola;
    isoleTroppe[10] = "11";                        // islands beyond the total
    std::vector<std::string> realeRotto = kBordoConIsola;
    realeRotto[12] = "1,5";                        // a coordinate with a comma
    std::vector<std::string> conteggioRotto = kBordoConIsola;
    conteggioRotto[9] = "dieci";
    std::vector<std::string> conteggioNegativo = kBordoConIsola;
    conteggioNegativo[9] = "-4";
    std::vector<std::string> conteggioEnorme = kBordoConIsola;
    conteggioEnorme[9] = "999999999999";
    std::vector<std::string> troncato(kBordoConIsola.begin(), kBordoConIsola.begin() + 20);

    struct Caso {
        const char* nome;
        std::string testo;
        bool letto;          // false: refused
        std::string frammento;
        long long scarti;    // skipped records when read
        long long rigaScarto;
        std::size_t testi;
    } casi[] = {
        {"empty file", "", false, "riga 1: manca il tipo di mappa", 0, 0, 0},
        {"not a sheet", Righe({"BORDO", "x"}), false, "riga 1: non è un foglio CXF", 0, 0, 0},
        {"no scale", Righe({"MAPPA", "H501B0012A0"}), false, "riga 3: manca la scala", 0, 0, 0},
        {"scale not a number", Righe({"MAPPA", "H501B0012A0", "duemila"}), false, "riga 3: la scala", 0, 0, 0},
        {"unknown keyword", Righe(Foglio1(con(t, {"CERCHIO", "1"}))), false, "riga 10: atteso un oggetto", 0, 0, 1},
        {"blank line where an object starts", Righe(Foglio1(con(t, {""}))), false, "riga 10: atteso un oggetto", 0, 0, 1},
        {"count not a number", Righe(Foglio1(conteggioRotto)), false, "riga 13: il numero di vertici non valido", 0, 0, 0},
        {"negative count", Righe(Foglio1(conteggioNegativo)), false, "riga 13: il numero di vertici non valido", 0, 0, 0},
        {"count beyond the limit", Righe(Foglio1(conteggioEnorme)), false, "riga 13: il numero di vertici", 0, 0, 0},
        {"line over the limit", Righe(Foglio1(con(t, {"TESTO", std::string(5000, 'x'), "1", "0", "0", "0"}))), false,
         "riga 11", 0, 0, 0},
        {"ring not closed", Righe(Foglio1(con(aperto, t))), true, "riga 4: bordo '12': il contorno esterno non è chiuso", 1, 4, 1},
        {"island of 2 vertices", Righe(Foglio1(con(isolaCorta, t))), true, "l'isola 1 ha 2 vertici", 1, 4, 1},
        {"islands beyond the total", Righe(Foglio1(con(isoleTroppe, t))), true, "le isole hanno 11 vertici", 1, 4, 1},
        {"outer ring of 2 vertices",
         Righe(Foglio1(con({"BORDO", "9", "0", "0", "0", "0", "0", "0", "0", "2", "0", "0", "0", "0"}, t))), true,
         "il contorno esterno ha 2 vertici", 1, 4, 1},
        {"a coordinate not a number", Righe(Foglio1(con(realeRotto, t))), true, "riga 16: una coordinata di vertice", 1, 4, 1},
        {"symbol code not a number", Righe(Foglio1(con({"SIMBOLO", "xx", "0", "1", "2"}, t))), true,
         "riga 5: il codice del simbolo", 1, 4, 1},
        {"count runs past the file", Righe(Foglio1(con(t, troncato), false)), true, "il file finisce prima", 1, 10, 1},
        {"file ends inside a text", Righe(Foglio1(con(t, {"TESTO", "b", "1"}), false)), true, "il file finisce prima", 1, 10, 1},
    };
    for (const Caso& c : casi) {
        Foglio f;
        std::string err;
        const bool ok = LeggeCxfTesto(c.testo, f, err);
        ASSERT_EQ(ok, c.letto) << c.nome << ": " << err;
        if (!ok) {
            EXPECT_NE(err.find(c.frammento), std::string::npos) << c.nome << ": " << err;
            continue;
        }
        EXPECT_EQ(f.nuScarti, c.scarti) << c.nome;
        ASSERT_EQ(f.scarti.size(), static_cast<std::size_t>(c.scarti)) << c.nome;
        EXPECT_EQ(f.scarti[0].riga, c.rigaScarto) << c.nome;
        EXPECT_NE(f.scarti[0].motivo.find(c.frammento), std::string::npos) << c.nome << ": " << f.scarti[0].motivo;
        EXPECT_EQ(f.testi.size(), c.testi) << c.nome;
    }
}

TEST(Cxf, LinesAfterEofAreCountedAndIgnored)
{
    Foglio f;
    std::string err;
    ASSERT_TRUE(LeggeCxfTesto(Righe({"MAPPA", "H501B0012A0", "2000", "EOF", "TESTO", "x", "garbage"}), f, err)) << err;
    EXPECT_TRUE(f.eof);
    EXPECT_EQ(f.rigaEof, 4);
    EXPECT_EQ(f.righeDopoEof, 3);
    EXPECT_TRUE(f.testi.empty());
    // A missing EOF is said, not a refusal.
    ASSERT_TRUE(LeggeCxfTesto(Righe({"MAPPA", "H501B0012A0", "2000"}), f, err)) << err;
    EXPECT_FALSE(f.eof);
}

const char* kSup =
    "H501B0012A0  20240105\r\n"
    "N.FABBRIC           1\r\n"
    "N.PARTIC            3\r\n"
    "N.STRADE            0\r\n"
    "N.ACQUE             0\r\n"
    "N.SVIL-ALL          0\r\n"
    "FABBRIC             1\r\n"
    "12                 96\r\n"
    "7                  10\r\n"
    "7                  30\r\n"
    "8                   5\r\n"
    "PARTIC            141\r\n"
    "STRADE              0\r\n"
    "ACQUE               0\r\n"
    "SVIL-ALL            0\r\n"
    "TOTALE            141\r\n"
    "CONFINE           141\r\n"
    "SBILANCIO           0\r\n";

TEST(Sup, ReadAndCompared)
{
    Sup s;
    std::string err;
    ASSERT_TRUE(LeggeSupTesto(kSup, s, err)) << err;
    EXPECT_EQ(s.nome, "H501B0012A0");
    EXPECT_EQ(s.data, "20240105");
    EXPECT_EQ(s.nuParticelle, 3);
    ASSERT_EQ(s.particelle.size(), 4u);
    EXPECT_EQ(s.particelle[1].codice, "7");
    EXPECT_EQ(s.particelle[2].area, 30);
    EXPECT_EQ(s.sbilancio, 0);
    EXPECT_EQ(s.totale, 141);

    // Parcel 12 (96 m² drawn) agrees; parcel 7 drawn twice, 30.9 and 10 m²
    // (paired in increasing order with 10 and 30); parcel 9 is not in the SUP,
    // parcel 8 not in the sheet.
    auto quadrato = [](const char* codice, double lato, long long riga) {
        Bordo b;
        b.codice = codice;
        b.riga = riga;
        b.vertici = {{0, 0}, {lato, 0}, {lato, lato}, {0, lato}, {0, 0}};
        return b;
    };
    Foglio f;
    ASSERT_TRUE(LeggeCxfTesto(Righe(Foglio1(kBordoConIsola)), f, err)) << err;
    f.bordi.push_back(quadrato("7", std::sqrt(30.9), 40));
    f.bordi.push_back(quadrato("7", std::sqrt(10.0), 50));
    f.bordi.push_back(quadrato("9", 2, 60));
    ConfrontoSup c = ConfrontaSup(f, s);
    EXPECT_EQ(c.confrontate, 3u);
    ASSERT_EQ(c.differenze.size(), 2u);   // 9 (sheet only), 8 (SUP only); 7 within 1 m²
    EXPECT_EQ(c.differenze[0].codice, "9");
    EXPECT_TRUE(c.differenze[0].nelFoglio);
    EXPECT_FALSE(c.differenze[0].nelSup);
    EXPECT_EQ(c.differenze[0].riga, 60);
    EXPECT_EQ(c.differenze[1].codice, "8");
    EXPECT_EQ(c.differenze[1].riga, 11);

    f.bordi[1].vertici[1].x = std::sqrt(31.5);   // 7: now 1.5 m² off
    f.bordi[1].vertici[2].x = std::sqrt(31.5);
    f.bordi[1].vertici[2].y = std::sqrt(31.5);
    f.bordi[1].vertici[3].y = std::sqrt(31.5);
    c = ConfrontaSup(f, s);
    ASSERT_EQ(c.differenze.size(), 3u);
    EXPECT_EQ(c.differenze[0].codice, "7");
    EXPECT_EQ(c.differenze[0].dichiarata, 30);
    EXPECT_NEAR(c.differenze[0].disegnata, 31.5, 1e-9);
}

TEST(Sup, DamagedFiles)
{
    struct Caso {
        std::string testo;
        const char* frammento;
    } casi[] = {
        {"", "riga 1: il file SUP finisce prima"},
        {"H501B0012A0  20240105\r\nN.PARTIC            3\r\n", "riga 2: atteso il record N.FABBRIC"},
        {"H501B0012A0  20240105\r\nN.FABBRIC        uno\r\n", "riga 2: il secondo campo"},
        {"H501B0012A0  20240105\r\nN.FAB\r\n", "riga 2: record SUP troppo corto"},
        {std::string(kSup).substr(0, std::string(kSup).size() - 23), "riga 18: il file SUP finisce prima"},
        {std::string(kSup) + "12                 96\r\n", "riga 19: record dopo SBILANCIO"},
    };
    for (const Caso& c : casi) {
        Sup s;
        std::string err;
        EXPECT_FALSE(LeggeSupTesto(c.testo, s, err)) << c.frammento;
        EXPECT_NE(err.find(c.frammento), std::string::npos) << c.frammento << ": " << err;
    }
}

}  // namespace
