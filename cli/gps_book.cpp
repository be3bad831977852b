// SPDX-License-Identifier: MIT
// The command line's GPS books and comma-separated files.
#include "gps_book.h"

#include "points_file.h"

#include <LettoreRighe.h>
#include <LibConOri.h>
#include <LibGps.h>
#include <LibGpsFile.h>
#include <file_lock.h>
#include <zor2cogr.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace cli {

GpsBook::GpsBook()
    : ori(std::make_unique<COriData>(0)), map(std::make_unique<cogr::CLibMap>()),
      lib(std::make_unique<CLibGps>(nullptr, ori.get(), map.get()))
{
}

GpsBook::~GpsBook()
{
    lib.reset();   // the book before the storages it refers to
}

bool LoadGpsBook(GpsBook& book, const std::string& path, std::string& error)
{
    if (!BloccaFile(path, error, "libretto"))
        return false;
    std::string e;
    if (LeggeLibGpsDaFile(*book.lib, path, e))
        return true;
    error = "impossibile leggere il libretto GPS '" + path + "': " + e;
    return false;
}

bool LoadOrNewGpsBook(GpsBook& book, const std::string& path, std::string& error)
{
    if (!BloccaFile(path, error, "libretto"))
        return false;
    std::error_code ec;
    return !std::filesystem::exists(path, ec) || LoadGpsBook(book, path, error);
}

bool SaveGpsBook(GpsBook& book, const std::string& path, std::string& error)
{
    std::string e;
    if (SalvaLibGpsInFile(*book.lib, path, e))
        return true;
    error = e;
    return false;
}

std::vector<std::string> CsvFields(const std::string& line)
{
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t comma = line.find(',', start);
        std::string f = line.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const size_t a = f.find_first_not_of(" \t\r");
        const size_t b = f.find_last_not_of(" \t\r");
        out.push_back(a == std::string::npos ? std::string() : f.substr(a, b - a + 1));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return out;
}

bool CsvNumber(const std::string& field, double& v)
{
    if (field.empty()) {
        v = cogr::NON_VALIDO;
        return true;
    }
    const char* first = field.data();
    const char* last = first + field.size();
    if (*first == '+')
        ++first;
    const auto r = std::from_chars(first, last, v);
    return r.ec == std::errc() && r.ptr == last && std::isfinite(v);
}

std::string CsvValue(double v, int decimals)
{
    if (!cogr::Valido(v))
        return "";
    // to_chars: "." whatever the locale, and fast (a million rows per command).
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    std::string s(buf, r.ec == std::errc() ? r.ptr : buf);
    if (!s.empty() && s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos)
        s.erase(0, 1);   // no "-0.0000"
    return s;
}


bool ReadCsv(const std::string& path, std::vector<CsvRow>& rows, std::string& error)
{
    CLettoreRighe in;
    if (!in.Apre(path)) {
        error = "impossibile aprire '" + path + "'";
        return false;
    }
    std::string line;
    while (in.LeggeRiga(line)) {
        const size_t a = line.find_first_not_of(" \t\r");
        if (a == std::string::npos || line[a] == '#')
            continue;
        rows.push_back({in.GetNuRiga(), CsvFields(line)});
    }
    if (in.ErroreLettura()) {
        error = "errore di lettura di '" + path + "'";
        return false;
    }
    return true;
}

bool LoadCommonPoints(CLibGps& lib, const std::string& path, std::string& error)
{
    TPuntiFile punti;
    if (!ReadPoints(path, punti, error))
        return false;
    for (const TPuntoFile& p : punti.punti) {
        if (p.nome.empty()) {
            error = path + ": un punto comune senza nome (E " + CsvValue(p.e, 4) + ", N " + CsvValue(p.n, 4) + ")";
            return false;
        }
        COri* o = lib.AddOcm();
        o->SetNome(p.nome);
        o->SetCoordX(p.e);
        o->SetCoordY(p.n);
        o->SetCoordZ(cogr::Valido(p.h) ? p.h : cogr::NON_VALIDO);
        o->CalcolaValiditaXYZ();
    }
    return true;
}

}  // namespace cli
