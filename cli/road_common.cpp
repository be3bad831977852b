// SPDX-License-Identifier: MIT
// What the road subcommands share.
#include "road_cmd.h"

#include "command.h"
#include "dxf_save.h"
#include "landxml_source.h"
#include "points_file.h"
#include "terminal.h"

#include <LettoreRighe.h>
#include <TriangolaDtm.h>
#include <file_io.h>
#include <zor2cden.h>
#include <zor4dspf.h>

#include <lum/core/AcadSystemVars.h>
#include <lum/core/DxfOSaver.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>

namespace cli::road {
namespace {
// The alignment and surface named for LandXML inputs (--alignment, --surface).
std::string gAllineamento, gSuperficie;
}  // namespace

bool Analizza(const std::string& nome, const char* aiuto, const std::vector<Option>& opzioni,
              const std::vector<std::string>& args, Args& a, int& exit)
{
    for (const std::string& x : args) {
        if (x == "--")
            break;
        if (x == "--help" || x == "-h") {
            PrintHelp("road " + nome, aiuto);
            exit = ExitOk;
            return false;
        }
    }
    // Every subcommand that takes a road or a model takes them from LandXML too.
    std::vector<Option> tutte = opzioni;
    tutte.push_back({"--alignment", ""});
    tutte.push_back({"--surface", ""});
    if (!a.Parse("road " + nome, tutte, args)) {
        exit = a.Exit();
        return false;
    }
    gAllineamento = a.Value("--alignment");
    gSuperficie = a.Value("--surface");
    return true;
}

bool LeggeRighe(const std::string& path, std::vector<Riga>& righe, std::string& err)
{
    const std::string problema = ProblemaLettura(path);
    if (!problema.empty()) {
        err = path + ": " + problema;
        return false;
    }
    CLettoreRighe lr;
    lr.SetLunghezzaMax(kMaxRiga);
    if (!lr.Apre(path)) {
        err = path + ": " + lr.Errore();
        return false;
    }
    std::string riga;
    righe.clear();
    while (lr.LeggeRiga(riga)) {
        if (const auto h = riga.find('#'); h != std::string::npos)
            riga.resize(h);
        Riga r;
        r.numero = lr.GetNuRiga();
        std::size_t i = 0;
        while (i < riga.size()) {
            while (i < riga.size() && (riga[i] == ' ' || riga[i] == '\t' || riga[i] == '\r'))
                ++i;
            const std::size_t ini = i;
            while (i < riga.size() && riga[i] != ' ' && riga[i] != '\t' && riga[i] != '\r')
                ++i;
            if (i > ini)
                r.campi.push_back(riga.substr(ini, i - ini));
        }
        if (r.campi.empty())
            continue;
        if (righe.size() >= kMaxRighe) {
            err = path + ": troppe righe";
            return false;
        }
        righe.push_back(std::move(r));
    }
    if (lr.ErroreLettura()) {
        err = path + ": " + lr.Errore();
        return false;
    }
    return true;
}

bool Numero(const std::string& s, double& v)
{
    double x = 0;
    if (s.size() > 64 || !DoubleDaTesto(s, x) || !std::isfinite(x) || std::fabs(x) > 1e9)
        return false;
    v = x;
    return true;
}

std::string Dove(const std::string& path, const Riga& r, const std::string& testo)
{
    return path + ":" + std::to_string(r.numero) + ": " + testo;
}

bool CaricaStrada(const std::string& cmd, const std::string& path, CPrfl& set, CSngPrfl*& strada)
{
    std::string err;
    if (landxml::IsLandXmlPath(path)) {
        auto r = std::make_unique<CSngPrfl>();
        if (!LoadLandXmlRoad(path, gAllineamento, *r, err)) {
            std::fprintf(stderr, "rilievo road %s: %s\n", cmd.c_str(), err.c_str());
            return false;
        }
        set.prf.clear();
        strada = &set.Add(std::move(r));
        return true;
    }
    if (!LeggeFilePrfl(path, set, err)) {
        std::fprintf(stderr, "rilievo road %s: %s\n", cmd.c_str(), err.c_str());
        return false;
    }
    strada = nullptr;
    for (auto& p : set.prf)
        if (p->IsStrada()) {
            strada = p.get();
            break;
        }
    if (!strada) {
        std::fprintf(stderr, "rilievo road %s: %s: nessuna strada nel file\n", cmd.c_str(), path.c_str());
        return false;
    }
    return true;
}

bool CaricaTin(const std::string& cmd, const std::string& path, CDtm& dtm)
{
    std::string bytes, err;
    if (landxml::IsLandXmlPath(path)) {
        if (!LoadLandXmlModel(path, gSuperficie, dtm, err)) {
            std::fprintf(stderr, "rilievo road %s: %s\n", cmd.c_str(), err.c_str());
            return false;
        }
        return true;
    }
    if (!LeggeFileIntero(path, bytes, err)) {
        std::fprintf(stderr, "rilievo road %s: %s\n", cmd.c_str(), err.c_str());
        return false;
    }
    std::size_t i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    if (bytes.compare(i, 3, "OFF") == 0) {
        if (!LeggeOFF(bytes, dtm.tri, err)) {
            std::fprintf(stderr, "rilievo road %s: %s: %s\n", cmd.c_str(), path.c_str(), err.c_str());
            return false;
        }
        return true;
    }
    std::vector<TCoVrt> pt;
    std::size_t senzaQuota = 0;
    if (!ReadTerrainPoints(path, pt, senzaQuota, err)) {
        std::fprintf(stderr, "rilievo road %s: %s\n", cmd.c_str(), err.c_str());
        return false;
    }
    if (senzaQuota)
        std::fprintf(stderr, "rilievo road %s: %s: %zu punti senza quota esclusi\n", cmd.c_str(), path.c_str(),
                     senzaQuota);
    UnisciPuntiInVrt(pt, dtm.tri);
    const TEsitoTri r = TriangolaDtm(dtm);
    if (r.risultato != TRI_OK) {
        std::fprintf(stderr, "rilievo road %s: %s: triangolazione non riuscita (codice %d)\n", cmd.c_str(), path.c_str(),
                     r.risultato);
        return false;
    }
    return true;
}

int SalvaPianta(const std::string& cmd, CLumaEng& eng, const CSngPrfl& strada, const std::string& path)
{
    CDisPlanStra dis(eng, strada);
    dis.DisAsse();
    dis.DisNomiRacc();
    dis.DisRaggi();
    lum::core::CACADSystemVars vars;
    lum::core::CDxfWriteStats stats;
    std::string message;
    if (!SaveDrawingDxf(eng.GetData(), &vars, path, stats, message)) {
        std::fprintf(stderr, "rilievo road %s: %s\n", cmd.c_str(), message.c_str());
        return ExitFailed;
    }
    std::printf("disegno salvato in %s: entità %lu\n", path.c_str(), static_cast<unsigned long>(stats.entities));
    return ExitOk;
}

bool Passo(Args& a, double predefinito, double& passo, int& exit)
{
    passo = predefinito;
    if (!a.Has("--step"))
        return true;
    if (!Numero(a.Value("--step"), passo) || !(passo > PRF_DIST_MIN)) {
        exit = a.BadValue("--step", "un numero maggiore di 0.006");
        return false;
    }
    return true;
}

bool ScriveCsv(const std::string& cmd, const std::string& path, const std::string& testo)
{
    if (path.empty()) {
        std::fwrite(testo.data(), 1, testo.size(), stdout);
        return true;
    }
    std::string err;
    if (!SalvaFileSicuro(path, testo, err)) {
        std::fprintf(stderr, "rilievo road %s: %s\n", cmd.c_str(), err.c_str());
        return false;
    }
    return true;
}

std::string F6(double v)
{
    char b[64];
    const auto r = std::to_chars(b, b + sizeof b, v, std::chars_format::fixed, 6);
    std::string s(b, r.ptr);
    if (s == "-0.000000")
        return "0.000000";
    return s;
}

}  // namespace cli::road
