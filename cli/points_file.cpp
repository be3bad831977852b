// SPDX-License-Identifier: MIT
// Points from a points file, a field book or a GPS book.
#include "points_file.h"

#include "book_file.h"
#include "csv.h"
#include "gps_book.h"

#include <LibCmp.h>
#include <hostui.h>
#include <LibGps.h>
#include <PunGps.h>
#include <zor0util.h>

#include <cstring>
#include <fstream>

namespace cli {
namespace {

enum class EKind { Text, FieldBook, GpsBook };

// The books start with the stream header and their tag as a string.
EKind KindOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    char b[12] = {};
    if (!in.read(b, sizeof b))
        return EKind::Text;
    static const char head[9] = {0x3A, 0x01, 0x01, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00};
    if (std::memcmp(b, head, sizeof head) != 0)
        return EKind::Text;
    if (std::memcmp(b + 9, "LIB", 3) == 0)
        return EKind::FieldBook;
    if (std::memcmp(b + 9, "GPS", 3) == 0)
        return EKind::GpsBook;
    return EKind::Text;
}

void Add(TPuntiFile& out, const CEgn& e, std::string code)
{
    TPuntoFile p;
    p.nome = e.GetNome();
    p.e = e.GetCoordX();
    p.n = e.GetCoordY();
    p.h = e.EstValidoXYZ() ? e.GetCoordZ() : VAL_NON_VALIDO;
    p.codice = std::move(code);
    out.senzaQuota += !EstValido(p.h);
    out.punti.push_back(std::move(p));
}

}  // namespace

void BookPoints(const CLibCmp& lib, TPuntiFile& out)
{
    const std::int64_t totale = lib.GetNuTotPun();
    std::int64_t fatti = 0;
    for (int j = 0; j < lib.GetJobArSize(); ++j)
        for (int i = 0; i < lib.GetStaArSize(j); ++i) {
            hostui::Progress("elenco delle coordinate", fatti, totale);
            const CSta* s = lib.GetStaAt(j, i);
            if (s->EstValidoXY())
                Add(out, *s, s->GetIden());
            const int n = lib.GetPunArSize(j, i);
            fatti += n;
            for (int k = 0; k < n; ++k)
                if (const CPun* p = lib.GetPunAt(j, i, k); p->EstValidoXY())
                    Add(out, *p, p->GetCode());
        }
}

std::string PointsText(const TPuntiFile& points, bool xyz)
{
    auto num = [](double v) { return EstValido(v) ? StringDaDouble(v, 0, 4) : std::string(); };
    std::string out = xyz ? "" : "nome,est,nord,quota,codice\n";
    out.reserve(points.punti.size() * 48 + 32);
    for (const TPuntoFile& p : points.punti) {
        if (xyz) {
            if (EstValido(p.h))
                out += num(p.e) + ' ' + num(p.n) + ' ' + num(p.h) + '\n';
            continue;
        }
        out += CsvText(p.nome) + ',' + num(p.e) + ',' + num(p.n) + ',' + num(p.h) + ',' + CsvText(p.codice) + '\n';
    }
    return out;
}

bool ReadPoints(const std::string& path, TPuntiFile& out, std::string& error, int thread)
{
    switch (KindOf(path)) {
    case EKind::FieldBook: {
        Book b;
        if (!LoadBook(b, path, error))
            return false;
        TPuntiFile letti;
        BookPoints(*b.lib, letti);
        out = std::move(letti);
        return true;
    }
    case EKind::GpsBook: {
        GpsBook b;
        if (!LoadGpsBook(b, path, error))
            return false;
        TPuntiFile letti;
        for (int g = 0; g < b.lib->GetGrpArSize(); ++g)
            for (int i = 0; i < b.lib->GetPunArSize(g); ++i)
                if (const CPunGps* p = b.lib->GetPunAt(g, i); p->EstValidoXY())
                    Add(letti, *p, p->GetCode());
        out = std::move(letti);
        return true;
    }
    case EKind::Text:
        break;
    }
    if (LeggeFilePuntiTesto(path, out, error, thread))
        return true;
    error = path + ": " + error;
    return false;
}

bool ReadTerrainPoints(const std::string& path, std::vector<TCoVrt>& points, std::size_t& skipped, std::string& error,
                       TPuntiFile* kept, int thread)
{
    if (!kept && KindOf(path) == EKind::Text) {
        // The coordinates alone: a third of the memory of the named points.
        TCoordPunti coord;
        if (!LeggeFilePuntiTesto(path, coord, error, thread)) {
            error = path + ": " + error;
            return false;
        }
        skipped = coord.senzaQuota;
        VerticiDaPunti(std::move(coord), points, true);
        return true;
    }
    TPuntiFile letti;
    if (!ReadPoints(path, letti, error, thread))
        return false;
    skipped = letti.senzaQuota;
    VerticiDaPunti(letti, points, true);
    if (kept) {
        std::erase_if(letti.punti, [](const TPuntoFile& p) { return !EstValido(p.h); });
        letti.senzaQuota = 0;
        *kept = std::move(letti);
    }
    return true;
}

}  // namespace cli
