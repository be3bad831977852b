// SPDX-License-Identifier: MIT
// The sheet of a 10 km longitudinal profile: 10,000 ground vertices, a grade line of 52
// vertices with 50 parabolic vertical curves, the default rows; drawn through the CAD
// engine and saved as DXF.
#include <zor2cden.h>
#include <zor5dssp.h>

#include "lum/core/AcadSystemVars.h"
#include "lum/core/DxfOSaver.h"
#include "lum/core/FileStdLib.h"
#include "lum/core/Functions.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

CSngPrfl Profilo()
{
    CSngPrfl p;
    p.nome = "P10KM";
    p.limIni = 0;
    p.limFin = 10000;
    p.quotaRif = 90;
    p.vrt.reserve(10000);
    for (int i = 0; i < 10000; ++i) {
        TVrtPrfl v;
        v.dist = i * (10000.0 / 9999.0);
        v.x = v.dist;
        v.z = 100 + 5 * std::sin(v.dist / 150.0) + 2 * std::sin(v.dist / 23.0);
        v.tipo = (i % 100 == 0) ? VRT_ASSE : VRT_DERIVATO;
        p.vrt.push_back(v);
    }
    CPrgt g;
    for (int i = 0; i <= 51; ++i)
        g.vrt.push_back({COD_LIVELLETTA, i * (10000.0 / 51.0), i % 2 ? 104.0 : 100.0});
    p.prgt.push_back(g);
    TDefRaccV def;
    def.valore = 2000;
    for (std::size_t i = 1; i + 1 < p.prgt[0].vrt.size(); ++i)
        SetRaccVertInProg(p.prgt[0], i, def);
    return p;
}

void BM_FoglioProfilo10km(benchmark::State& state)
{
    CSngPrfl prf = Profilo();
    const COpzSngPrfl opz = COpzSngPrfl::Predefinite(false);
    const std::string out = std::string(RILIEVO_BENCH_DIR) + "/sheet_bench.dxf";
    for (auto _ : state) {
        CLumaEng eng;
        CDisSezPrfl foglio(prf, opz, eng);
        foglio.DisAllEntDis();
        lum::core::CACADSystemVars vars;
        lum::core::CFileStdLib file(out.c_str(), lum::core::IFile::kWrite);
        lum::core::SaveDXF(eng.GetData(), &vars, lum::core::GetMainEntCollection(eng.GetData()), file, 0, nullptr);
    }
    std::remove(out.c_str());
}
BENCHMARK(BM_FoglioProfilo10km)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
