// The suite's files as LandXML elements, and LandXML where a command takes a
// model or a road.
#include "landxml_source.h"

#include "book_file.h"
#include "points_file.h"
#include "terminal.h"

#include <LibCmp.h>
#include <Pun.h>
#include <Sta.h>
#include <file_io.h>
#include <zor0util.h>
#include <zor3dtcl.h>
#include <zor3dtpf.h>

namespace cli {
namespace {

landxml::Xyz Xyz(double x, double y, double z) { return {x, y, EstValido(z) ? z : landxml::kNone}; }

bool AddBook(const std::string& path, const std::string& name, landxml::Document& doc, std::string& err)
{
    Book b;
    if (!LoadBook(b, path, err))
        return false;
    const CLibCmp& lib = *b.lib;
    landxml::PointGroup g;
    g.name = name;
    for (int j = 0; j < lib.GetJobArSize(); ++j)
        for (int i = 0; i < lib.GetStaArSize(j); ++i) {
            const CSta* s = lib.GetStaAt(j, i);
            if (EstValido(s->GetCoordX()) && EstValido(s->GetCoordY()))
                g.points.push_back({Utf8(s->GetNome()), Utf8(s->GetIden()),
                                    Xyz(s->GetCoordX(), s->GetCoordY(), s->GetCoordZ())});
            for (int k = 0; k < lib.GetPunArSize(j, i); ++k) {
                const CPun* p = lib.GetPunAt(j, i, k);
                if (p->EstValidoXY())
                    g.points.push_back({Utf8(p->GetNome()), Utf8(p->GetCode()),
                                        Xyz(p->GetCoordX(), p->GetCoordY(), p->GetCoordZ())});
            }
        }
    doc.pointGroups.push_back(std::move(g));
    return true;
}

}  // namespace

bool IsBookPath(const std::string& path)
{
    return landxml::HasExtension(path, ".libretto") || landxml::HasExtension(path, ".lib");
}

bool AddLandXmlSource(const std::string& path, const std::string& name, landxml::Document& doc, std::string& err)
{
    if (IsBookPath(path)) {
        if (!AddBook(path, name, doc, err)) {
            err = path + ": " + err;
            return false;
        }
        return true;
    }
    std::string bytes;
    if (!LeggeFileIntero(path, bytes, err)) {
        err = path + ": " + err;
        return false;
    }
    std::size_t i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    if (bytes.compare(i, 3, "OFF") == 0) {
        CTri tri;
        if (!LeggeOFF(bytes, tri, err)) {
            err = path + ": " + err;
            return false;
        }
        doc.surfaces.push_back(landxml::SurfaceFromModel(name, tri, nullptr));
        return true;
    }
    if (bytes.compare(i, 15, "RILIEVO-PROFILI") == 0) {
        CPrfl set;
        if (!LeggePrfl(bytes, set, err)) {
            err = path + ": " + err;
            return false;
        }
        std::size_t strade = 0;
        for (const auto& p : set.prf)
            if (p->IsStrada()) {
                doc.alignments.push_back(landxml::AlignmentFromRoad(*p));
                if (++strade > 1 || p->nome.empty())
                    doc.alignments.back().name = name + (strade > 1 ? "_" + std::to_string(strade) : "");
                else
                    doc.alignments.back().name = name;
            }
        if (strade == 0) {
            err = path + ": nessuna strada nel file dei profili";
            return false;
        }
        return true;
    }
    if (landxml::LooksLikeLandXml(std::string_view(bytes).substr(0, 4096))) {
        landxml::Document other;
        if (!landxml::ReadBytes(bytes, other, err)) {
            err = path + ": " + err;
            return false;
        }
        for (auto& g : other.pointGroups)
            doc.pointGroups.push_back(std::move(g));
        for (auto& s : other.surfaces)
            doc.surfaces.push_back(std::move(s));
        for (auto& a : other.alignments)
            doc.alignments.push_back(std::move(a));
        if (!doc.epsg)
            doc.epsg = other.epsg;
        return true;
    }
    bytes.clear();
    TPuntiFile pt;
    if (!ReadPoints(path, pt, err))
        return false;
    landxml::PointGroup g;
    g.name = name;
    g.points.reserve(pt.punti.size());
    for (std::size_t k = 0; k < pt.punti.size(); ++k) {
        const TPuntoFile& p = pt.punti[k];
        g.points.push_back({p.nome.empty() ? std::to_string(k + 1) : Utf8Misto(p.nome), Utf8Misto(p.codice),
                            Xyz(p.e, p.n, p.h)});
    }
    doc.pointGroups.push_back(std::move(g));
    return true;
}

bool LoadLandXmlModel(const std::string& path, const std::string& surface, CDtm& dtm, std::string& err)
{
    landxml::Document doc;
    if (!landxml::ReadFile(path, doc, err))
        return false;
    const landxml::Surface* s = landxml::PickSurface(doc, surface, err);
    if (!s || !landxml::SurfaceToModel(*s, dtm.tri, &dtm.vnc, err)) {
        err = path + ": " + err;
        return false;
    }
    return true;
}

bool LoadLandXmlRoad(const std::string& path, const std::string& alignment, CSngPrfl& road, std::string& err)
{
    landxml::Document doc;
    if (!landxml::ReadFile(path, doc, err))
        return false;
    const landxml::Alignment* a = landxml::PickAlignment(doc, alignment, err);
    if (!a || !landxml::AlignmentToRoad(*a, road, err)) {
        err = path + ": " + err;
        return false;
    }
    return true;
}

}  // namespace cli
