// SPDX-License-Identifier: MIT
// `rilievo book dxf BOOK -o OUT.dxf [--svg OUT.svg]`: the reduced field book drawn as DXF
// (and as an SVG picture), one layer per kind of item, stations as inserts of a block.
#include "book_dxf_cmd.h"

#include "args.h"
#include "book_drawing.h"
#include "book_file.h"
#include "command.h"
#include "dxf_save.h"
#include "svg_render.h"

#include <LibCmp.h>
#include <zor2cden.h>

#include <lum/core/AcadSystemVars.h>
#include <lum/core/DxfOSaver.h>

#include <cstdio>

namespace cli {

int BookDxf(const std::vector<std::string>& args)
{
    Args a;
    if (!a.Parse("book", {{"--output", "-o"}, {"--svg", ""}}, args))
        return a.Exit();
    if (a.Positional().size() != 1 || !a.Has("--output"))
        return UsageError("book", "uso: rilievo book dxf LIBRETTO -o OUT.dxf [--svg OUT.svg]");
    Book book;
    std::string error;
    if (!LoadBook(book, a.Positional()[0], error)) {
        std::fprintf(stderr, "rilievo book dxf: %s\n", error.c_str());
        return ExitFailed;
    }
    CLumaEng eng;
    const BookDrawingStats st = DrawBook(*book.lib, eng);
    if (st.stations + st.points + st.orientation == 0) {
        std::fprintf(stderr, "rilievo book dxf: il libretto '%s' non ha punti con coordinate: va prima ridotto "
                             "(rilievo reduce)\n",
                     a.Positional()[0].c_str());
        return ExitFailed;
    }
    lum::core::CACADSystemVars vars;
    lum::core::CDxfWriteStats ws;
    if (!SaveDrawingDxf(eng.GetData(), &vars, a.Value("--output"), ws, error)) {
        std::fprintf(stderr, "rilievo book dxf: %s\n", error.c_str());
        return ExitFailed;
    }
    std::printf("scritto %s: stazioni %lu, punti %lu, punti di orientamento %lu, testi %lu\n",
                a.Value("--output").c_str(), st.stations, st.points, st.orientation, st.texts);
    if (a.Has("--svg")) {
        SvgStats ss;
        if (!SaveDrawingSvg(eng.GetData(), a.Value("--svg"), ss, error)) {
            std::fprintf(stderr, "rilievo book dxf: %s\n", error.c_str());
            return ExitFailed;
        }
        std::printf("scritto %s: elementi %lu\n", a.Value("--svg").c_str(), ss.elements);
    }
    return ExitOk;
}

}  // namespace cli
