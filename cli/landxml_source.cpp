// SPDX-License-Identifier: MIT
// The suite's files as LandXML elements, and LandXML where a command takes a
// model or a road.
#include "landxml_source.h"

#include "book_file.h"
#include "dxf_entities.h"
#include "points_file.h"
#include "terminal.h"

#include <LibCmp.h>
#include <Pun.h>
#include <Sta.h>
#include <file_io.h>
#include <zor0util.h>
#include <zor3dtcl.h>
#include <zor3dtpf.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <unordered_map>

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

// A DXF drawing as the model holds it: its points as a CgPoints group (named
// 1, 2, ... in drawing order, the DXF layer as code), its 3-D faces as one
// surface (corners at the same coordinates made one vertex; a four-cornered
// face two triangles), each line and polyline a PlanFeature of Line
// elements with elevations (named <layer>_<n>, the layer as desc). Texts and
// other entities have no place in LandXML and are counted in `skipped`.
bool AddDxf(const std::string& path, const std::string& name, bool strict, landxml::Document& doc, std::size_t& skipped,
            std::string& err)
{
    std::vector<DxfItem> items;
    if (!LoadDxfItems(path, items, skipped, err, nullptr, strict))
        return false;
    landxml::PointGroup g;
    g.name = name;
    landxml::Surface s;
    s.name = name;
    struct KeyHash {
        std::size_t operator()(const std::array<uint64_t, 3>& k) const
        {
            return std::hash<uint64_t>()(k[0] * 0x9E3779B97F4A7C15ull ^ k[1] * 0xC2B2AE3D27D4EB4Full ^ k[2]);
        }
    };
    std::unordered_map<std::array<uint64_t, 3>, int32_t, KeyHash> ids;
    auto vertex = [&](const double* p) {
        std::array<uint64_t, 3> k{};
        for (int i = 0; i < 3; ++i) {
            const double v = p[i] == 0 ? 0.0 : p[i];   // -0 and +0 are one place
            std::memcpy(&k[static_cast<std::size_t>(i)], &v, sizeof v);
        }
        const auto [it, nuovo] = ids.try_emplace(k, static_cast<int32_t>(s.vertices.size()));
        if (nuovo)
            s.vertices.push_back({p[0], p[1], p[2]});
        return it->second;
    };
    std::unordered_map<std::string, std::size_t> perLayer;
    std::vector<landxml::PlanFeature> lines;
    for (const DxfItem& d : items) {
        const std::size_t n = d.xyz.size() / 3;
        switch (d.kind) {
        case DxfItem::Kind::Point:
            g.points.push_back({std::to_string(g.points.size() + 1), d.layer, {d.xyz[0], d.xyz[1], d.xyz[2]}});
            break;
        case DxfItem::Kind::Face: {
            if (n < 3 || s.faces.size() + 2 > landxml::kMaxFaces) {
                ++skipped;
                break;
            }
            std::array<int32_t, 4> v{};
            for (std::size_t i = 0; i < n; ++i)
                v[i] = vertex(&d.xyz[3 * i]);
            auto face = [&](int32_t a, int32_t b, int32_t c) {
                if (a != b && b != c && a != c)
                    s.faces.push_back({a, b, c});
            };
            face(v[0], v[1], v[2]);
            if (n == 4)
                face(v[0], v[2], v[3]);
            break;
        }
        case DxfItem::Kind::Line:
        case DxfItem::Kind::Polyline: {
            landxml::PlanFeature f;
            f.name = d.layer + "_" + std::to_string(++perLayer[d.layer]);
            f.desc = d.layer;
            const std::size_t segs = d.closed && n >= 3 ? n : n - (n > 0);
            for (std::size_t i = 0; i < segs; ++i) {
                const double* a = &d.xyz[3 * i];
                const double* b = &d.xyz[3 * ((i + 1) % n)];
                if (a[0] == b[0] && a[1] == b[1])
                    continue;   // no direction: nothing to draw in plan
                landxml::Element e;
                e.start = {a[0], a[1], a[2]};
                e.end = {b[0], b[1], b[2]};
                f.elements.push_back(e);
            }
            if (!f.elements.empty())
                lines.push_back(std::move(f));
            break;
        }
        // Curves and hatches have no place here either.
        case DxfItem::Kind::Text:
        case DxfItem::Kind::Curve:
        case DxfItem::Kind::Area: ++skipped; break;
        }
    }
    if (g.points.empty() && s.faces.empty() && lines.empty()) {
        err = "nessun punto, faccia 3D, linea o polilinea nello spazio modello";
        return false;
    }
    if (!g.points.empty())
        doc.pointGroups.push_back(std::move(g));
    if (!s.faces.empty())
        doc.surfaces.push_back(std::move(s));
    for (auto& f : lines)
        doc.planFeatures.push_back(std::move(f));
    return true;
}

}  // namespace

bool IsBookPath(const std::string& path)
{
    return landxml::HasExtension(path, ".libretto") || landxml::HasExtension(path, ".lib");
}

bool AddLandXmlSource(const std::string& path, const std::string& name, landxml::Document& doc, std::string& err,
                      std::size_t* skipped, bool strictDxf)
{
    if (landxml::HasExtension(path, ".dxf")) {
        std::size_t n = 0;
        if (!AddDxf(path, name, strictDxf, doc, n, err)) {
            err = path + ": " + err;
            return false;
        }
        if (skipped)
            *skipped += n;
        return true;
    }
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
        for (auto& f : other.planFeatures)
            doc.planFeatures.push_back(std::move(f));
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

std::string OtherGradeLinesText(const landxml::Alignment& a)
{
    return "profili oltre il primo non letti: " + std::to_string(a.otherGradeLines) +
           " (vertici: " + std::to_string(a.otherPvis) + ")";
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
    if (a->otherGradeLines)
        std::fprintf(stderr, "%s: allineamento %s: %s\n", path.c_str(), a->name.c_str(), OtherGradeLinesText(*a).c_str());
    return true;
}

}  // namespace cli
