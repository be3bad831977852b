// `rilievo dxf info FILE [--json]`: reads a DXF file into a new drawing and tells what it
// holds; a refused file gives the line at fault and the reader's Italian message.
#include "command.h"
#include "dxf_convert_cmd.h"
#include "dxf_summary.h"

#include "lum/core/AcadSystemVars.h"
#include "lum/core/Data.h"
#include "lum/core/DataFactory.h"
#include "lum/core/DxfLoad.h"
#include "lum/core/DxfParser.h"
#include "lum/core/FileStdLib.h"
#include "lum/core/FixedPitchFont.h"
#include "lum/core/Functions.h"

#include <cstdio>

namespace {
using namespace lum::core;

void PrintText(const cli::DxfSummary& s)
{
    auto list = [](const char* what, const std::vector<std::string>& names) {
        std::printf("%s: %zu", what, names.size());
        for (std::size_t i = 0; i < names.size() && i < 20; ++i)
            std::printf("%s%s", i ? ", " : " (", cli::Cp1252ToUtf8(names[i]).c_str());
        std::printf("%s\n", names.empty() ? "" : names.size() > 20 ? ", ...)" : ")");
    };
    std::printf("versione: %s\n", s.version.empty() ? "(non indicata)" : s.version.c_str());
    list("piani", s.layers);
    list("tipi di linea", s.linetypes);
    list("stili di testo", s.styles);
    list("blocchi", s.blocks);
    unsigned long total = 0;
    for (const auto& [name, n] : s.entities)
        total += n;
    std::printf("entità: %lu\n", total);
    for (const auto& [name, n] : s.entities)
        std::printf("  %-10s %lu\n", name.c_str(), n);
    std::printf("attributi: %lu\nvertici: %lu\n", s.attribs, s.vertices);
    if (s.hasExtents)
        std::printf("estensione: %.4f %.4f %.4f - %.4f %.4f %.4f\n", s.extents[0], s.extents[1], s.extents[2],
                    s.extents[3], s.extents[4], s.extents[5]);
    for (const auto& [name, n] : s.skipped)
        std::printf("non letti: %-10s %lu\n", cli::Cp1252ToUtf8(name).c_str(), n);
}

int Info(const std::vector<std::string>& args)
{
    std::string path;
    bool json = false;
    for (const std::string& a : args) {
        if (a == "--json")
            json = true;
        else if (!a.empty() && a[0] == '-')
            return cli::UsageError("dxf", "opzione sconosciuta: " + a);
        else if (path.empty())
            path = a;
        else
            return cli::UsageError("dxf", "serve un solo file");
    }
    if (path.empty())
        return cli::UsageError("dxf", "serve il file DXF da leggere");
    initCore();
    // Text styles need a font to fall back on.
    CFixedPitchFont::RegisterDefault();
    auto data = fnd::RefPtr<CData>::Adopt(CDataFactory().CreateData(path));
    CACADSystemVars vars;
    CDxfReadStats stats;
    CFileStdLib file(path.c_str(), IFile::kRead);
    try {
        LoadDXF(data.get(), &vars, file, &stats);
    } catch (const CFileDXFIParser::FileDXFException& e) {
        const std::string message = cli::Cp1252ToUtf8(e.GetErrorMessage().str());
        if (json)
            std::printf("{\"error\": {\"code\": %ld, \"line\": %ld, \"message\": %s, \"kind\": %ld, \"mask\": %ld}}\n",
                        e.GetErrorCode(), e.GetLine(), cli::JsonString(message).c_str(), e.GetExtra1(),
                        e.GetExtra2());
        std::fprintf(stderr, "%s: riga %ld: %s (errore %ld)\n", path.c_str(), e.GetLine(), message.c_str(),
                     e.GetErrorCode());
        return cli::ExitFailed;
    }
    const cli::DxfSummary s = cli::Summarize(data.get(), stats);
    if (json)
        std::printf("%s\n", cli::SummaryJson(s).c_str());
    else
        PrintText(s);
    return cli::ExitOk;
}

int Run(const std::vector<std::string>& args)
{
    if (args.empty())
        return cli::UsageError("dxf", "serve un sottocomando (info, convert, import, render)");
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "info")
        return Info(rest);
    if (args[0] == "convert")
        return cli::DxfConvert(rest);
    if (args[0] == "import")
        return cli::DxfImport(rest);
    if (args[0] == "render")
        return cli::DxfRender(rest);
    return cli::UsageError("dxf", "sottocomando sconosciuto: " + args[0]);
}

cli::Register reg({"dxf", "legge, descrive e scrive disegni DXF",
                   "uso: rilievo dxf info FILE [--json]\n"
                   "     rilievo dxf convert IN OUT\n"
                   "     rilievo dxf import BASE ADD -o OUT\n"
                   "     rilievo dxf render IN OUT.svg\n"
                   "  legge FILE in un disegno nuovo e stampa versione, piani, tipi di linea, stili,\n"
                   "  blocchi, entità per tipo, attributi, vertici, estensione e tratteggi;\n"
                   "  --json stampa un oggetto JSON. Un file rifiutato dà la riga e il motivo (uscita 1).\n"
                   "  convert legge IN e scrive tutte le entità dello spazio modello in OUT come DXF\n"
                   "  AC1009; import legge BASE, vi importa ADD e scrive il risultato in OUT. Il file\n"
                   "  è scritto in un file temporaneo accanto a OUT e poi rinominato: se la lettura o\n"
                   "  la scrittura non riesce (uscita 1) OUT resta com'era. render disegna lo spazio\n"
                   "  modello di IN come SVG, con il nord in alto, adattato all'estensione del disegno.",
                   Run});
}  // namespace
