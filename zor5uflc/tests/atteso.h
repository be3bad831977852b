// SPDX-License-Identifier: MIT
// Fixtures with their expected book: every NAME.atteso of a data folder
// names its converter ("formato N"), the end-of-import notice ("avviso N")
// and the jobs, stations and points the file NAME must give (lines as
// imptest::Dump writes them, numbers with nine decimals or "X").
#pragma once

#include "book_dump.h"

#include <ConvGen.h>
#include <FConvFile.h>
#include <LibConOri.h>
#include <hostui.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace imptest {

// What the tests of a converter share: a private settings file and a sink
// that records the messages.
class ProvaConv : public ::testing::Test {
protected:
    ScopedIni ini;
    hostui::RecordingSink sink;
    hostui::ScopedSink scoped{sink};
};

struct Atteso {
    std::string file;   // the fixture
    int formato = 0;
    int avviso = 0;
    std::vector<std::string> righe;
};

inline std::string NumPreciso(double v)
{
    if (!EstValido(v))
        return "X";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9f", v);
    return buf;
}

inline std::vector<std::string> Campi(const std::string& riga)
{
    std::vector<std::string> out;
    std::string campo;
    std::istringstream in(riga);
    while (std::getline(in, campo, '|'))
        out.push_back(campo);
    if (!riga.empty() && riga.back() == '|')
        out.emplace_back();
    return out;
}

// Texts equal; numbers (an expected field holding a ".") within `tol`.
inline bool CampoUguale(const std::string& atteso, const std::string& letto, double tol)
{
    if (atteso == letto)
        return true;
    if (atteso.find('.') == std::string::npos || atteso == "X" || letto == "X")
        return false;
    char* fine = nullptr;
    const double a = std::strtod(atteso.c_str(), &fine);
    if (*fine != '\0')
        return false;
    const double b = std::strtod(letto.c_str(), &fine);
    return *fine == '\0' && std::fabs(a - b) <= tol;
}

inline void ConfrontaRighe(const std::vector<std::string>& attese, const std::vector<std::string>& lette,
                           double tol, const std::string& cosa)
{
    ASSERT_EQ(lette.size(), attese.size()) << cosa << ": " << ::testing::PrintToString(lette);
    for (size_t i = 0; i < attese.size(); ++i) {
        const std::vector<std::string> a = Campi(attese[i]);
        const std::vector<std::string> b = Campi(lette[i]);
        bool uguale = a.size() == b.size();
        for (size_t k = 0; uguale && k < a.size(); ++k)
            uguale = CampoUguale(a[k], b[k], tol);
        EXPECT_TRUE(uguale) << cosa << " line " << i + 1 << "\n expected " << attese[i] << "\n got      " << lette[i];
    }
}

// Every NAME.atteso of the folder.
inline std::vector<Atteso> LeggeAttesi(const std::string& cartella)
{
    std::vector<Atteso> out;
    std::vector<std::filesystem::path> nomi;
    for (const auto& e : std::filesystem::directory_iterator(cartella))
        if (e.path().extension() == ".atteso")
            nomi.push_back(e.path());
    std::sort(nomi.begin(), nomi.end());
    for (const auto& p : nomi) {
        Atteso a;
        a.file = (p.parent_path() / p.stem()).string();
        std::ifstream in(p);
        std::string riga;
        while (std::getline(in, riga)) {
            if (riga.rfind("formato ", 0) == 0)
                a.formato = std::atoi(riga.c_str() + 8);
            else if (riga.rfind("avviso ", 0) == 0)
                a.avviso = std::atoi(riga.c_str() + 7);
            else if (!riga.empty())
                a.righe.push_back(riga);
        }
        out.push_back(std::move(a));
    }
    return out;
}

// Converts `file` with format N into a new book; the converter's result and notice.
struct Esito {
    bool ok = false;
    int avviso = 0;
    std::vector<std::string> libro;
};

inline Esito Converte(int formato, const std::string& file)
{
    COriData ori{0};
    CLibCmp lib{nullptr, &ori, -1};
    std::string nome = file;
    Esito e;
    {
        std::unique_ptr<CConvGen> conv = CreaConvNoTopcon(formato, lib, &nome);
        if (!conv)
            return e;
        e.ok = conv->Esegui();
        e.avviso = conv->GetAvviso();
    }
    e.libro = Dump(lib, NumPreciso);
    return e;
}

// Every fixture of the folder gives its expected book; `tol` for the numbers.
inline void VerificaAttesi(const std::string& cartella, double tol)
{
    const std::vector<Atteso> attesi = LeggeAttesi(cartella);
    ASSERT_FALSE(attesi.empty()) << cartella;
    for (const Atteso& a : attesi) {
        const Esito e = Converte(a.formato, a.file);
        EXPECT_TRUE(e.ok) << a.file;
        EXPECT_EQ(e.avviso, a.avviso) << a.file;
        ConfrontaRighe(a.righe, e.libro, tol, a.file);
    }
}

// Every prefix of every fixture of the folder converts (or fails) cleanly.
inline void VerificaPrefissi(const std::string& cartella)
{
    for (const Atteso& a : LeggeAttesi(cartella)) {
        const std::string bytes = rtest::ReadAll(a.file);
        const size_t passo = bytes.size() > 3000 ? bytes.size() / 3000 : 1;
        const std::string est = std::filesystem::path(a.file).extension().string();
        for (size_t n = 0; n < bytes.size(); n += passo) {
            TempFile f("prefisso" + est, bytes.substr(0, n));
            const Esito e = Converte(a.formato, f.path());
            ASSERT_TRUE(e.ok) << a.file << " prefix " << n;
            ASSERT_FALSE(e.libro.empty()) << a.file << " prefix " << n;   // the job at least
        }
    }
}

}  // namespace imptest
