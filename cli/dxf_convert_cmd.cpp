// `rilievo dxf convert IN OUT` and `rilievo dxf import BASE ADD -o OUT`: read DXF drawings
// and write the result as AC1009 DXF (convert: AC1015 with --version R2000). A refused input or
// a failed write exits 1 and leaves OUT as it was.
#include "dxf_convert_cmd.h"

#include "args.h"
#include "command.h"
#include "dxf_save.h"
#include "dxf_summary.h"

#include "lum/core/AcadSystemVars.h"
#include "lum/core/Data.h"
#include "lum/core/DataFactory.h"
#include "lum/core/DxfLoad.h"
#include "lum/core/DxfOSaver.h"
#include "lum/core/DxfParser.h"
#include "lum/core/FileStdLib.h"
#include "lum/core/FixedPitchFont.h"
#include "lum/core/HandleGestor.h"
#include "lum/core/Functions.h"

#include <cstdio>

namespace cli {

using namespace lum::core;

bool ReadDrawingDxf(CData* data, CACADSystemVars* vars, const std::string& path, bool import, DxfReading reading,
                    std::string* error)
{
    CFileStdLib file(path.c_str(), IFile::kRead);
    CDxfReadStats stats;
    try {
        if (import)
            ImportDXF(data, file, &stats, reading);
        else
            LoadDXF(data, vars, file, &stats, reading);
    } catch (const CFileDXFIParser::FileDXFException& e) {
        const std::string why = "riga " + std::to_string(e.GetLine()) + ": " + Cp1252ToUtf8(e.GetErrorMessage().str()) +
                                " (errore " + std::to_string(e.GetErrorCode()) + ")";
        if (error)
            *error = why;
        else
            std::fprintf(stderr, "%s: %s\n", path.c_str(), why.c_str());
        return false;
    }
    DxfSummary s;
    for (const auto& [kind, r] : stats.repairs)
        s.repairs.push_back({kind, r.count, r.line});
    if (const std::string r = RepairsText(s); !r.empty())
        std::fprintf(stderr, "%s: %s\n", path.c_str(), r.c_str());
    return true;
}

DxfReading ReadingOf(const Args& a)
{
    return a.Has("--strict") ? DxfReading::kStrict : DxfReading::kRecover;
}

namespace {

int Write(const CData* data, const CACADSystemVars* vars, const std::string& out, unsigned flags = 0)
{
    CDxfWriteStats stats;
    std::string message;
    if (!SaveDrawingDxf(data, vars, out, stats, message, flags)) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return ExitFailed;
    }
    std::printf("scritto %s: entità %lu, blocchi %lu\n", out.c_str(), stats.entities, stats.blocks);
    if (stats.skipped)
        std::printf("entità tralasciate per valori non numerici: %lu\n", stats.skipped);
    return ExitOk;
}

}  // namespace

namespace {

// A drawing that keeps the handles of the file it reads, so that handles given twice are
// found.
class CHandleKeepingFactory : public CDataFactory {
protected:
    IHandleGestor* DoCreateHandleGestor() const override { return CHandleGestorActive::Create(); }
};

}  // namespace

fnd::RefPtr<CData> NewDrawing(const std::string& name, bool keepHandles)
{
    initCore();
    CFixedPitchFont::RegisterDefault();
    if (keepHandles)
        return fnd::RefPtr<CData>::Adopt(CHandleKeepingFactory().CreateData(name));
    return fnd::RefPtr<CData>::Adopt(CDataFactory().CreateData(name));
}

int DxfConvert(const std::vector<std::string>& args)
{
    Args a;
    if (!a.Parse("dxf", {{"--version", ""}, {"--strict", "", false}}, args))
        return a.Exit();
    const auto& files = a.Positional();
    if (files.size() != 2)
        return UsageError("dxf", "uso: rilievo dxf convert IN OUT [--version R12|R2000] [--strict]");
    const std::string version = a.Has("--version") ? a.Value("--version") : "R12";
    if (version != "R12" && version != "R2000")
        return a.BadValue("--version", "R12 o R2000");
    auto data = NewDrawing(files[0]);
    CACADSystemVars vars;
    if (!ReadDrawingDxf(data.get(), &vars, files[0], false, ReadingOf(a)))
        return ExitFailed;
    return Write(data.get(), &vars, files[1], version == "R2000" ? kDxfSaveR2000 : 0);
}

int DxfImport(const std::vector<std::string>& args)
{
    Args a;
    if (!a.Parse("dxf", {{"--output", "-o"}, {"--strict", "", false}}, args))
        return a.Exit();
    const auto& files = a.Positional();
    const std::string out = a.Value("--output");
    if (files.size() != 2 || out.empty())
        return UsageError("dxf", "uso: rilievo dxf import BASE ADD -o OUT [--strict]");
    auto data = NewDrawing(files[0]);
    CACADSystemVars vars;
    if (!ReadDrawingDxf(data.get(), &vars, files[0], false, ReadingOf(a)) ||
        !ReadDrawingDxf(data.get(), nullptr, files[1], true, ReadingOf(a)))
        return ExitFailed;
    return Write(data.get(), &vars, out);
}

}  // namespace cli
