// `rilievo dxf render IN OUT.svg`: reads a DXF drawing and draws its model space as SVG.
#include "args.h"
#include "command.h"
#include "dxf_convert_cmd.h"
#include "svg_render.h"

#include "lum/core/AcadSystemVars.h"
#include "lum/core/Data.h"

#include <cstdio>

namespace cli {

int DxfRender(const std::vector<std::string>& args)
{
    Args a;
    if (!a.Parse("dxf", {{"--strict", "", false}}, args))
        return a.Exit();
    const auto& files = a.Positional();
    if (files.size() != 2)
        return UsageError("dxf", "uso: rilievo dxf render IN OUT.svg [--strict]");
    auto data = NewDrawing(files[0]);
    lum::core::CACADSystemVars vars;
    if (!ReadDrawingDxf(data.get(), &vars, files[0], false, ReadingOf(a)))
        return ExitFailed;
    SvgStats stats;
    std::string message;
    if (!SaveDrawingSvg(data.get(), files[1], stats, message)) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return ExitFailed;
    }
    std::printf("scritto %s: elementi %lu\n", files[1].c_str(), stats.elements);
    if (stats.skipped)
        std::printf("entità tralasciate: %lu\n", stats.skipped);
    return ExitOk;
}

}  // namespace cli
