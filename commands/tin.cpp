// SPDX-License-Identifier: MIT
// `tin` as a library. The points become points of a drawing in the CAD
// engine, which the triangulation command collects, exactly as in the host.
#include "tin.h"

#include <dxf_save.h>
#include <landxml_source.h>
#include <points_file.h>
#include <svg_render.h>

#include <CercaVrtTri.h>
#include <zor2cden.h>
#include <zor4dgcl.h>
#include <zor4dscl.h>

#include <file_io.h>
#include <lum/core/AcadSystemVars.h>
#include <lum/core/DxfOSaver.h>

#include <cmath>
#include <tuple>
#include <algorithm>
#include <vector>

namespace commands {
namespace {

// The points to triangulate, with their names and codes (none from LandXML),
// and the breaklines a LandXML surface carries.
struct TinInput {
    std::vector<TCoVrt> pt;
    TPuntiFile nomi;
    std::vector<std::vector<TCoVrt>> vnc;
};

// A coordinate given in memory, held to the limits the files' readers keep.
bool InLimits(double v)
{
    return std::isfinite(v) && std::fabs(v) <= DTM_MAX_COORD;
}

// Points given in memory, as the points files are read: those without a
// height left out, names and codes kept in the same order.
void GivenPoints(const TPuntiFile& given, TinInput& in, TinResult& r)
{
    if (given.punti.size() > static_cast<size_t>(DTM_MAX_VERTICI))
        throw CommandError("troppi punti: " + std::to_string(given.punti.size()) + " (al massimo " +
                           std::to_string(DTM_MAX_VERTICI) + ")");
    in.pt.reserve(given.punti.size());
    in.nomi.punti.reserve(given.punti.size());
    for (size_t i = 0; i < given.punti.size(); ++i) {
        const TPuntoFile& p = given.punti[i];
        if (!InLimits(p.e) || !InLimits(p.n))
            throw CommandError("punto " + std::to_string(i + 1) + ": coordinate fuori dai limiti");
        if (!InLimits(p.h) || !EstValido(p.h)) {
            ++r.skippedHeights;
            continue;
        }
        in.pt.push_back({p.e, p.n, p.h});
        in.nomi.punti.push_back(p);
    }
}

TinInput ReadPoints(const TinOptions& o, TinResult& r)
{
    TinInput in;
    std::string err;
    if (o.givenPoints) {
        GivenPoints(*o.givenPoints, in, r);
    } else if (landxml::IsLandXmlPath(o.points)) {
        CDtm letto;
        if (!cli::LoadLandXmlModel(o.points, o.surface, letto, err))
            throw CommandError(err);
        in.pt = std::move(letto.tri.Vertici());
        for (size_t i = 0; i < letto.vnc.NumPolilinee(); ++i)
            in.vnc.push_back(letto.vnc.Polilinea(i));
    } else if (!cli::ReadTerrainPoints(o.points, in.pt, r.skippedHeights, err, &in.nomi, o.threads)) {
        throw CommandError(err);
    }
    if (r.skippedHeights)
        o.reporting.Notice(std::to_string(r.skippedHeights) + " punti senza quota esclusi");
    return in;
}

std::vector<std::vector<TCoVrt>> ReadPolylines(const std::string& path)
{
    std::vector<std::vector<TCoVrt>> pol;
    std::string bytes, err;
    if (!LeggeFileIntero(path, bytes, err) || !LeggePolilinee(bytes, pol, err))
        throw CommandError(path + ": " + err);
    return pol;
}

// Breaklines (the surface's, then the file's), boundaries and holes, with the
// filters they ask for.
void AddConstraints(const TinOptions& o, std::vector<std::vector<TCoVrt>>& landXmlLines, CDtm& dtm, TinResult& r)
{
    for (auto& p : landXmlLines)
        dtm.vnc.AddPolilinea(std::move(p));
    for (size_t i = 0; i < o.givenBreaklines.size(); ++i) {
        for (const TCoVrt& v : o.givenBreaklines[i])
            if (!InLimits(v.x) || !InLimits(v.y))
                throw CommandError("linea di discontinuità " + std::to_string(i + 1) + ": coordinate fuori dai limiti");
        std::vector<TCoVrt> p = o.givenBreaklines[i];
        for (TCoVrt& v : p)
            if (!InLimits(v.z))
                v.z = VAL_NON_VALIDO;
        dtm.vnc.AddPolilinea(std::move(p));
    }
    if (!o.breaklines.empty())
        for (auto& p : ReadPolylines(o.breaklines))
            dtm.vnc.AddPolilinea(std::move(p));
    for (auto [file, set, buco] : {std::tuple{&o.boundary, &dtm.contorni, false}, std::tuple{&o.holes, &dtm.buchi, true}}) {
        if (file->empty())
            continue;
        for (auto& p : ReadPolylines(*file))
            r.droppedBoundaries += !set->AddContorno(std::move(p));
        if (buco)
            dtm.opzTri.filtraVrtInBuchi = dtm.opzTri.filtraTriInBuchi = true;
        else
            dtm.opzTri.filtraVrtFuoriCnt = dtm.opzTri.filtraTriFuoriCnt = true;
    }
    if (r.droppedBoundaries)
        o.reporting.Notice(std::to_string(r.droppedBoundaries) + " contorni con meno di tre vertici distinti ignorati");
}

// The drawn entity of each point, by handle, sorted (handles are given in
// the order of creation, so it is sorted as made): a handle's point is
// found by halving.
class PuntiDisegnati {
public:
    explicit PuntiDisegnati(std::vector<std::pair<int, size_t>> perHandle) : perHandle_(std::move(perHandle))
    {
        if (!std::is_sorted(perHandle_.begin(), perHandle_.end()))
            std::sort(perHandle_.begin(), perHandle_.end());
    }
    // The point of the entity h, or -1.
    std::ptrdiff_t Punto(int h) const
    {
        const auto it = std::lower_bound(perHandle_.begin(), perHandle_.end(), std::pair<int, size_t>(h, 0));
        return it != perHandle_.end() && it->first == h ? static_cast<std::ptrdiff_t>(it->second) : -1;
    }

private:
    std::vector<std::pair<int, size_t>> perHandle_;
};

// Draws the points on layer PUNTI, so that a vertex finds its point's name
// through the drawn entity that is its source.
PuntiDisegnati DrawPoints(const std::vector<TCoVrt>& pt, CLumaEng& eng)
{
    const int layer = eng.SetOrAddLayer("PUNTI", eng.GetLineTypeContinuous(), 7);
    std::vector<int> ents;
    std::vector<std::pair<int, size_t>> perHandle;
    ents.reserve(pt.size());
    perHandle.reserve(pt.size());
    for (size_t i = 0; i < pt.size(); ++i) {
        ents.push_back(eng.CreatePoint(layer, 0, 256, {pt[i].x, pt[i].y, pt[i].z}));
        perHandle.emplace_back(ents.back(), i);
    }
    eng.AddEntsToList(ents);
    return PuntiDisegnati(std::move(perHandle));
}

void Contours(const TinOptions& o, CDtm& dtm, CDisDtm& dis, CLumaEng& eng, TinResult& r)
{
    dtm.opzCvLv.equidistanza = o.step;
    dtm.opzCvLv.tensione = o.tension;
    dtm.opzCvLv.intervDirettrici = o.index > 0 ? o.index : 5 * o.step;
    dtm.opzCvLv.verificaSpline = o.checkSplines;
    r.cv = CCalcCvLv(dtm, &dis, &eng).Calcola({}, o.threads);
    if (!r.cv.ok)
        throw CommandError(r.cv.errore);
    r.contours = true;
    dis.AddAllCvLv();
    if (o.labels) {
        CScriSpline s(dtm, dis, eng);
        s.ScriAutomatiche();
        r.labels = s.NumEtichette();
    }
}

// The model's vertices as a points list: each with the name and code of the
// point it was made from (the first of those merged into it), found through
// the drawn entity that is the vertex's source.
TPuntiFile NamedVertices(const CTri& tri, const PuntiDisegnati& punti, const TPuntiFile& nomi)
{
    TPuntiFile out;
    out.punti.resize(static_cast<size_t>(tri.NumVrt()));
    for (int32_t v = 0; v < tri.NumVrt(); ++v) {
        TPuntoFile& p = out.punti[static_cast<size_t>(v)];
        const TCoVrt& c = tri.Vrt(v);
        p.e = c.x;
        p.n = c.y;
        p.h = c.z;
        if (const std::ptrdiff_t k = punti.Punto(tri.Sorgente(v)); k >= 0 && static_cast<size_t>(k) < nomi.punti.size()) {
            p.nome = nomi.punti[static_cast<size_t>(k)].nome;
            p.codice = nomi.punti[static_cast<size_t>(k)].codice;
        }
    }
    return out;
}

void SaveModel(const TinOptions& o, const CDtm& dtm, const TPuntiFile& vertici, TinResult& r)
{
    std::string err;
    if (!o.off.empty()) {
        if (!SalvaFileOFF(o.off, dtm.tri, err))
            throw CommandError(err);
        r.offSaved = true;
    }
    if (!o.vertices.empty()) {
        if (!SalvaFileSicuro(o.vertices, cli::PointsText(vertici), err))
            throw CommandError(o.vertices + ": " + err);
        r.verticesSaved = true;
    }
}

void SaveDrawing(const TinOptions& o, CLumaEng& eng, TinResult& r)
{
    std::string message;
    if (!o.dxf.empty()) {
        lum::core::CACADSystemVars vars;
        lum::core::CDxfWriteStats stats;
        if (!cli::SaveDrawingDxf(eng.GetData(), &vars, o.dxf, stats, message))
            throw CommandError(message);
        r.dxfSaved = true;
        r.dxfEntities = static_cast<unsigned long>(stats.entities);
    }
    if (!o.svg.empty()) {
        cli::SvgStats stats;
        if (!cli::SaveDrawingSvg(eng.GetData(), o.svg, stats, message))
            throw CommandError(message);
        r.svgSaved = true;
        r.svgElements = stats.elements;
    }
}

}  // namespace

TinResult RunTin(const TinOptions& o)
{
    TinResult r;
    TinInput in = ReadPoints(o, r);
    r.points = in.pt.size();

    ReportingSink sink(o.reporting);
    sink.SetAnswer(DGCL_ASK_OPZ_TRI, "");
    // The labels' first place and spacing as they come, on every contour or the index ones only.
    sink.SetAnswer(DGCL_ASK_ETICHETTE, o.labelsAll ? "5 10 0 1" : "");
    hostui::ScopedSink scoped(sink);

    CLumaEng eng;
    CDtm dtm;
    dtm.opzTri = COpzTri();
    dtm.opzCvLv = COpzCvLv();
    CDisDtm dis(dtm, eng);
    AddConstraints(o, in.vnc, dtm, r);
    const PuntiDisegnati disegnati = DrawPoints(in.pt, eng);
    o.reporting.Stage(std::to_string(in.pt.size()) + " punti letti, triangolazione...");
    r.tri = FCercaVrtTri(dtm, dis, eng, true, o.threads);
    r.triangulated = r.tri.risultato == TRI_OK;
    if (r.triangulated && o.contours)
        Contours(o, dtm, dis, eng, r);
    const TPuntiFile vertici = NamedVertices(dtm.tri, disegnati, in.nomi);
    r.vertices = vertici.punti.size();
    for (const TPuntoFile& v : vertici.punti)
        r.namedVertices += !v.nome.empty();
    if (!r.triangulated)
        return r;
    if (o.onModel)
        o.onModel(dtm, in.pt);
    SaveModel(o, dtm, vertici, r);
    SaveDrawing(o, eng, r);
    return r;
}

}  // namespace commands
