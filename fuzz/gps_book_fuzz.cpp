// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the GPS book reader: a book file (header, tag,
// version, record) read into a book that already holds a group. A read that
// fails must leave the book as it was. The same bytes go to the two grid
// readers, which must refuse them cleanly or read a grid.
#include <LibGps.h>
#include <fpstream.h>
#include <zor2cogr.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static COriData ori(0);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (bool loadData : {true, false}) {
        CLibMap map;
        CLibGps lib(nullptr, &ori, &map);
        lib.AddGrp()->SetLabels("G", "", "", "");
        lib.AddPun(0)->SetNome("P");
        ifpstream in;
        in.OpenBytes(bytes);
        if (!in.ReadTagAndVersion())
            continue;
        if (!lib.LeggeDaFile(in, true, loadData, in.GetVersion()) &&
            (lib.GetGrpArSize() != 1 || lib.GetNuTotPun() != 1 || map.GetNuSistemiUtente() != 0))
            std::abort();   // a failed read changed the book
        // Whatever was read converts without trouble (grid files a book names
        // are left alone: they are files of this machine, not fuzz input).
        for (int g = 0; g < lib.GetGrpArSize(); ++g) {
            const CConvCoord& c = lib.GetGrpAt(g)->GetConvCoord();
            if (!c.GetFileGeoide().empty() || !c.GetSistema().GrigliaNTv2.empty())
                continue;
            for (int i = 0; i < lib.GetPunArSize(g); ++i) {
                const CPunGps* p = lib.GetPunAt(g, i);
                double X, Y, Z;
                c.GrafGpsToPlanAtt(p->GetLat(), p->GetLong(), p->GetElev(), p->GetAltAnt(), X, Y, Z);
            }
        }
    }
    std::string err;
    cogr::CGrigliaNTv2 ntv2;
    if (ntv2.Carica(bytes, err)) {
        double a, b;
        ntv2.Indietro(42.0, 12.5, a, b);
    }
    cogr::CGrigliaGeoide gtx;
    if (gtx.Carica(bytes, err)) {
        double n;
        gtx.Ondulazione(42.0, 12.5, n);
    }
    return 0;
}
