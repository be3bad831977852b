// SPDX-License-Identifier: MIT
// The runner of the converters' fixture tables. A format's data folder holds
// "cases.txt", one case a line: the fixture file, the converter ("mm2",
// "mmt" or a format number of the format table) and what the case shows;
// beside each fixture, "<fixture>.expected" holds the book the import must
// give (the lines of imptest::Dump) after a first line "avviso N" (the
// end-of-import notice). Both are written by the folder's make_fixtures.py.
#pragma once

#include "book_dump.h"
#include "fuzz_support.h"

#include <FConvFile.h>
#include <Formati.h>
#include <LibConOri.h>
#include <hostui.h>
#include <zor3mgen.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace imptest {

struct Caso {
    std::string file;
    std::string conv;
    std::string what;
};

// The cases of the test program's data folder.
inline std::vector<Caso> LeggeCasi()
{
    std::vector<Caso> out;
    std::ifstream in(DataPath("cases.txt"));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream ss(line);
        Caso c;
        ss >> c.file >> c.conv;
        std::getline(ss, c.what);
        out.push_back(c);
    }
    return out;
}

inline std::unique_ptr<CConvGen> Converter(const std::string& conv, CLibCmp& lib, std::string* name)
{
    if (conv == "mm2" || conv == "mmt" || conv == "gt7" || conv == "scr")
        return CreaConvDaEstensione(conv, lib, name);
    if (conv.empty() || conv[0] < '0' || conv[0] > '9') {
        const TFormato* f = TrovaFormato(conv);
        return f && f->crea ? f->crea(lib, name) : nullptr;
    }
    return CreaConvNoTopcon(std::stoi(conv), lib, name);
}

struct Esito {
    bool ok = false;
    int avviso = 0;
    bool aggFallita = false;
    std::vector<std::string> book;
};

// Imports the file into a new book with the converter named.
inline Esito Importa(const std::string& conv, const std::string& path)
{
    COriData ori{0};
    CLibCmp lib{nullptr, &ori, -1};
    std::string name = path;
    Esito e;
    {
        auto c = Converter(conv, lib, &name);
        if (!c) {
            ADD_FAILURE() << "no converter " << conv;
            return e;
        }
        e.ok = c->Esegui();
        e.avviso = c->GetAvviso();
        e.aggFallita = c->GetAggFallita();
    }
    e.book = Dump(lib);
    return e;
}

// The lines of a text file, whatever its line ends.
inline std::vector<std::string> Righe(const std::string& path)
{
    std::vector<std::string> out;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        out.push_back(line);
    }
    return out;
}

// Quiet messages and no code conversion, for the life of the object.
struct Ambiente {
    ScopedIni ini;
    hostui::RecordingSink sink;
    hostui::ScopedSink scoped{sink};
    Ambiente()
    {
        CConvCod::SetFileTabellaPredefinita(std::string());
        CConvCod::SetCancCodAlfPredefinito(false);
    }
};

// Every case gives its expected book and notice.
inline void VerificaCasi()
{
    Ambiente amb;
    const std::vector<Caso> casi = LeggeCasi();
    ASSERT_FALSE(casi.empty()) << DataPath("cases.txt");
    for (const Caso& c : casi) {
        std::vector<std::string> expected = Righe(DataPath(c.file + ".expected"));
        ASSERT_FALSE(expected.empty()) << c.file;
        const std::string avviso = expected.front();
        expected.erase(expected.begin());
        const Esito e = Importa(c.conv, DataPath(c.file));
        EXPECT_TRUE(e.ok) << c.file << ":" << c.what;
        EXPECT_EQ("avviso " + std::to_string(e.avviso), avviso) << c.file << ":" << c.what;
        EXPECT_FALSE(e.aggFallita) << c.file;
        EXPECT_EQ(e.book, expected) << c.file << ":" << c.what;
    }
}

// Every prefix of every fixture imports or fails cleanly (the sanitizers
// watch for the rest). `atteso` (bytes of the fixture, prefix length) says
// what Esegui must return: 1 true, 0 false, -1 either.
inline int SempreVero(const std::string&, size_t)
{
    return 1;
}

inline void VerificaPrefissi(int (*atteso)(const std::string&, size_t) = SempreVero)
{
    Ambiente amb;
    for (const Caso& c : LeggeCasi()) {
        const std::string bytes = rtest::ReadAll(DataPath(c.file));
        // One book takes every prefix: a converter also meets a book that
        // already holds jobs.
        COriData ori{0};
        CLibCmp lib{nullptr, &ori, -1};
        for (size_t n = 0; n <= bytes.size(); ++n) {
            fuzzsupport::MemFile f(reinterpret_cast<const uint8_t*>(bytes.data()), n);
            ASSERT_TRUE(f.ok());
            std::string name = f.name();
            auto conv = Converter(c.conv, lib, &name);
            ASSERT_TRUE(conv) << c.conv;
            const bool ok = conv->Esegui();
            if (const int a = atteso(bytes, n); a >= 0) {
                EXPECT_EQ(ok, a == 1) << c.file << " prefix " << n;
            }
        }
    }
}

// Each fixture of the table is found, by its content alone (whatever its
// extension), as format `valore` first.
inline void VerificaRiconosciuti(const char* valore)
{
    for (const Caso& c : LeggeCasi()) {
        std::string perche;
        const auto f = RiconosciTesto(rtest::ReadAll(DataPath(c.file)), "TXT", &perche);
        ASSERT_FALSE(f.empty()) << c.file << ": " << perche;
        EXPECT_STREQ(f.front()->valore, valore) << c.file;
    }
}

// A public sample file: detected as `valore` first and imported; its first
// station is `stazione` at height `altStr` and the point `punto` (from 0) of that station is
// `nome` with the raw data given (metres and gon, to 1e-6).
inline void VerificaCampione(const std::string& path, const char* valore, const std::string& stazione, double altStr,
                             size_t punto, const std::string& nome, double sd, double v, double hz)
{
    std::string perche;
    const auto f = RiconosciFormato(path, &perche);
    ASSERT_FALSE(f.empty()) << path << ": " << perche;
    EXPECT_STREQ(f.front()->valore, valore) << path;
    const Esito e = Importa(valore, path);
    ASSERT_TRUE(e.ok) << path;
    ASSERT_GE(e.book.size(), 3 + punto) << path;
    EXPECT_EQ(e.book[1].substr(0, e.book[1].find('|')), "S " + stazione) << path;
    char buf[200];
    std::snprintf(buf, sizeof buf, "|%.6f", altStr);
    EXPECT_EQ(e.book[1].substr(e.book[1].rfind('|')), buf) << path;
    const std::string& p = e.book[2 + punto];
    EXPECT_EQ(p.substr(0, p.find('|')), "P " + nome) << path;
    std::snprintf(buf, sizeof buf, "%.6f|%.6f|%.6f", sd, v, hz);
    EXPECT_NE(p.find(buf), std::string::npos) << path << " " << p << " want " << buf;
}

// A public sample file: detected as `valore` first and imported with `noti`
// known points, its book holding the line `riga` (a line of Dump).
inline void VerificaCampioneNoti(const std::string& path, const char* valore, int noti, const std::string& riga)
{
    std::string perche;
    const auto f = RiconosciFormato(path, &perche);
    ASSERT_FALSE(f.empty()) << path << ": " << perche;
    EXPECT_STREQ(f.front()->valore, valore) << path;
    const Esito e = Importa(valore, path);
    ASSERT_TRUE(e.ok) << path;
    int n = 0;
    for (const std::string& r : e.book)
        n += r.starts_with("K ") ? 1 : 0;
    EXPECT_EQ(n, noti) << path;
    EXPECT_NE(std::find(e.book.begin(), e.book.end(), riga), e.book.end()) << path << " " << riga;
}

// The folder of the public sample files, or empty when it is not at hand.
inline std::string CartellaCorpus(const std::string& sub)
{
    const std::string dir = std::string(RILIEVO_CORPUS_DIR) + "/" + sub;
    std::error_code ec;
    return std::filesystem::is_directory(dir, ec) ? dir : std::string();
}

}  // namespace imptest
