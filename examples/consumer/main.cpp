// SPDX-License-Identifier: MIT
// A host of the rilievo libraries, built against the installed package: it
// creates a field book, imports an instrument file through the conversion
// library, reduces it with one known station, writes the coordinate list, the
// PREGEO survey file with its report and a DXF drawing of the points, then
// checks what it wrote: the coordinates against a list of expected ones, the
// PREGEO file read back into a second book, the drawing loaded again.
//
//   rilievo_consumer SURVEY.gt7 DOCUMENT.cts EXPECTED.csv OUTPUT_FOLDER
// Exit status 0 when every output is right, 1 otherwise.
#include <CalcStazioni.h>
#include <ConvFilePregeo.h>
#include <FConvFile.h>
#include <LibCmp.h>
#include <LibConOri.h>
#include <LibroFile.h>
#include <PrtCts.h>
#include <Pun.h>
#include <Sta.h>
#include <hostui.h>
#include <zor3dtct.h>
#include <zor4dgct.h>
#include <zor4dglc.h>

#include <lum/core/AcadSystemVars.h>
#include <lum/core/Data.h>
#include <lum/core/DataFactory.h>
#include <lum/core/DxfLoad.h>
#include <lum/core/DxfOSaver.h>
#include <lum/core/EntCollection.h>
#include <lum/core/EntCurves.h>
#include <lum/core/EntFactory.h>
#include <lum/core/EntText.h>
#include <lum/core/FileStdLib.h>
#include <lum/core/FixedPitchFont.h>
#include <lum/core/Functions.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace lum::core;

struct Punto {
    std::string nome, codice;
    double e = 0, n = 0, h = 0;
};

int errori = 0;

void Errore(const std::string& testo)
{
    std::fprintf(stderr, "rilievo_consumer: %s\n", testo.c_str());
    ++errori;
}

bool Numero(const std::string& t, double& v)
{
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    return r.ec == std::errc() && r.ptr == t.data() + t.size();
}

std::string Fisso(double v)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 4);
    return std::string(buf, r.ptr);
}

// Import and reduction: every station and every point with coordinates.
std::vector<Punto> Coordinate(CLibCmp& lib)
{
    CCalcStazioni calcolo(lib);
    calcolo.SetNoto("S1", {1000, 2000, 100, std::nullopt});
    calcolo.Calcola();
    std::vector<Punto> punti;
    for (const CCalcStazioni::TEsito& esito : calcolo.GetEsiti()) {
        const CSta* s = esito.Sta;
        if (!esito.Coord)
            continue;
        punti.push_back({s->GetNome(), s->GetIden(), s->GetCoordX(), s->GetCoordY(), s->GetCoordZ()});
        for (int k = 0; k < lib.GetPunArSize(esito.Job, esito.Ind); ++k) {
            const CPun* p = lib.GetPunAt(esito.Job, esito.Ind, k);
            if (esito.Orientata && p->EstValidoXY())
                punti.push_back({p->GetNome(), p->GetCode(), p->GetCoordX(), p->GetCoordY(), p->GetCoordZ()});
        }
    }
    return punti;
}

// The expected list (nome,est,nord,quota,codice) against what was computed,
// row by row (a point observed from two stations is listed twice).
void ConfrontaCoordinate(const std::vector<Punto>& punti, const std::string& attese)
{
    std::ifstream in(attese);
    std::string riga;
    std::size_t confrontati = 0;
    std::getline(in, riga);
    while (std::getline(in, riga)) {
        std::vector<std::string> campi;
        std::stringstream ss(riga);
        for (std::string c; std::getline(ss, c, ',');)
            campi.push_back(c);
        Punto a;
        if (campi.size() < 4 || !Numero(campi[1], a.e) || !Numero(campi[2], a.n) || !Numero(campi[3], a.h)) {
            Errore("riga non valida in " + attese + ": " + riga);
            continue;
        }
        if (confrontati >= punti.size() || punti[confrontati].nome != campi[0]) {
            Errore("riga " + std::to_string(confrontati + 1) + ": atteso il punto " + campi[0]);
            break;
        }
        const Punto& c = punti[confrontati++];
        if (std::fabs(c.e - a.e) > 1.5e-4 || std::fabs(c.n - a.n) > 1.5e-4 || std::fabs(c.h - a.h) > 1.5e-4)
            Errore("punto " + campi[0] + ": atteso " + campi[1] + " " + campi[2] + " " + campi[3] + ", calcolato " +
                   Fisso(c.e) + " " + Fisso(c.n) + " " + Fisso(c.h));
    }
    if (confrontati == 0 || confrontati != punti.size())
        Errore("punti confrontati " + std::to_string(confrontati) + " su " + std::to_string(punti.size()));
    std::printf("coordinate confrontate: %zu\n", confrontati);
}

void ScriveCsv(const std::vector<Punto>& punti, const fs::path& path)
{
    std::ofstream out(path, std::ios::binary);
    out << "nome,est,nord,quota,codice\n";
    for (const Punto& p : punti)
        out << p.nome << ',' << Fisso(p.e) << ',' << Fisso(p.n) << ',' << Fisso(p.h) << ',' << p.codice << '\n';
    if (!out.flush())
        Errore("impossibile scrivere " + path.string());
}

// The PREGEO file and its report, then the file read back.
void Pregeo(CLibCmp& lib, const std::string& documento, const fs::path& dir, hostui::RecordingSink& sink,
            std::size_t punti)
{
    CCts doc;
    std::string err;
    if (!doc.LeggeDaFile(documento, err)) {
        Errore("documento catastale: " + err);
        return;
    }
    doc.GetOpzCts().SetUsaPregeo(false);
    const std::string dat = (dir / "esempio.DAT").string();
    sink.ScriptAnswer(DGCT_ASK_OPZ, std::string("ok"));
    sink.ScriptAnswer(DGCT_ASK_FILE, dat);
    {
        CPrtCts prt(nullptr, doc, lib, dat.c_str());
        if (!prt.CreaFile())
            Errore("file PREGEO non scritto");
    }
    {
        CPrtCts stampa(nullptr, doc, lib, dat.c_str());
        stampa.SetFileReport((dir / "esempio_pregeo.txt").string());
        if (!stampa.Stampa())
            Errore("stampa del file PREGEO non scritta");
    }
    COriData ori(0);
    CLibCmp letto(nullptr, &ori, 0);
    CCts doc2;
    bool coord = false;
    if (!FLoadFilePregeo(letto, doc2, dat.c_str(), coord))
        Errore("il file PREGEO scritto non si rilegge");
    else if (letto.GetNuTotPun() + letto.GetNuTotSta() == 0 || static_cast<std::size_t>(letto.GetNuTotPun()) > punti)
        Errore("il file PREGEO riletto ha " + std::to_string(letto.GetNuTotPun()) + " punti");
    std::printf("file PREGEO: %s (%d stazioni, %d punti riletti)\n", dat.c_str(), letto.GetNuTotSta(),
                letto.GetNuTotPun());
}

// The points as a DXF drawing (a point and a label each on layer PUNTI), loaded again.
void Disegno(const std::vector<Punto>& punti, const fs::path& path)
{
    // The host registers its fonts before it creates a drawing.
    initCore();
    CFixedPitchFont::RegisterDefault();
    {
        auto data = fnd::RefPtr<CData>::Adopt(CDataFactory().CreateData("esempio"));
        CLayer* layer = AddNewLayer(data.get(), "PUNTI", GetLtypeByLayer(data.get()), 3, 0, 0);
        for (const Punto& p : punti) {
            const fnd::geom::PNT_3D q{p.e, p.n, p.h};
            auto pnt = fnd::RefPtr<CEntPnt>::Adopt(
                data->GetEntFactory()->CreateEntPnt(layer, GetLtypeByLayer(data.get()), 256, q, 0));
            AddEnt(data.get(), pnt.get());
            const TEXT_3D testo(p.nome.c_str(), GetStyleStandard(data.get()), 0.5, 0.0, 1.0, 0.0, q, 0);
            auto txt = fnd::RefPtr<CEntText>::Adopt(
                data->GetEntFactory()->CreateEntText(layer, GetLtypeByLayer(data.get()), 256, testo, 0));
            AddEnt(data.get(), txt.get());
        }
        CACADSystemVars vars;
        CFileStdLib file(path.string().c_str(), IFile::kWrite);
        SaveDXF(data.get(), &vars, GetMainEntCollection(data.get()), file, 0);
    }
    {
        auto data = fnd::RefPtr<CData>::Adopt(CDataFactory().CreateData("riletto"));
        CACADSystemVars vars;
        CFileStdLib file(path.string().c_str(), IFile::kRead);
        LoadDXF(data.get(), &vars, file);
        const unsigned n = GetMainEntCollection(data.get()).GetNoEnts();
        if (n != 2 * punti.size())
            Errore("il disegno riletto ha " + std::to_string(n) + " entita', attese " +
                   std::to_string(2 * punti.size()));
        std::printf("disegno: %s (%u entita')\n", path.string().c_str(), n);
    }
    shutdownCore();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "uso: rilievo_consumer RILIEVO.gt7 CATASTO.cts COORDINATE_ATTESE.csv CARTELLA\n");
        return 2;
    }
    const std::string rilievo = argv[1], documento = argv[2], attese = argv[3];
    const fs::path dir = argv[4];
    std::error_code ec;
    fs::create_directories(dir, ec);

    // Dialogs are answered by the host: here, from a script.
    hostui::RecordingSink sink;
    hostui::ScopedSink scoped(sink);
    sink.ScriptAnswer(DGLC_ASK_FILE_STRUM, rilievo);

    COriData ori(0);
    CLibCmp lib(nullptr, &ori, 0);
    try {
        if (!FConvFileDaStrum(lib, 0))
            Errore("importazione di " + rilievo + " non riuscita");
        std::printf("importati: %d stazioni, %d punti\n", lib.GetNuTotSta(), lib.GetNuTotPun());
        const std::vector<Punto> punti = Coordinate(lib);
        if (!SalvaLibroInFile(lib, (dir / "esempio.libretto").string()))
            Errore("libretto non salvato");
        ScriveCsv(punti, dir / "coordinate.csv");
        ConfrontaCoordinate(punti, attese);
        Pregeo(lib, documento, dir, sink, punti.size());
        Disegno(punti, dir / "esempio.dxf");
    } catch (const std::exception& e) {
        Errore(std::string("eccezione: ") + e.what());
    }
    for (const hostui::Message& m : sink.messages)
        if (m.level == hostui::Level::Error)
            Errore("messaggio d'errore: " + m.text);
    std::printf("%s\n", errori ? "ERRORI" : "tutto corrisponde");
    return errori ? 1 : 0;
}
