// SPDX-License-Identifier: MIT
// Area division of a 100,000-vertex parcel at national-grid coordinates
// (Gauss-Boaga, E 1.6e6, N 4.9e6), each mode, a fraction 0.37 of the whole:
// parallel and perpendicular to a side, and from a vertex.
#include "zor2calc.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace {

constexpr int kVertici = 100'000;

// A wavy oval, outline counter-clockwise: every vertex counts.
const CPoint3dVector& Particella()
{
    static const CPoint3dVector p = [] {
        CPoint3dVector v;
        for (int i = 0; i < kVertici; ++i) {
            const double a = 2 * std::numbers::pi * i / kVertici;
            v.AddPoint(1'600'000.25 + 400 * std::cos(a) + 30 * std::cos(3 * a), 4'900'000.5 + 250 * std::sin(a), 0,
                       std::string(), std::string());
        }
        return v;
    }();
    return p;
}

void Dividi(benchmark::State& state)
{
    const CPoint3dVector& p = Particella();
    const int modo = int(state.range(0));
    const int i = modo == 1 ? kVertici / 2 : 10;
    const double area = AreaCalcolata(p);
    for (auto _ : state) {
        CFrazArea fa(p, p.GetXcoordAt(i), p.GetYcoordAt(i), p.GetXcoordAt(i + 1), p.GetYcoordAt(i + 1), modo, 1,
                     0.37, area);
        double xa, ya, za, xb, yb, zb;
        if (!fa.Esegui(xa, ya, za, xb, yb, zb))
            state.SkipWithError("division refused");
        benchmark::DoNotOptimize(xa + yb);
    }
}
BENCHMARK(Dividi)->Arg(0)->Arg(1)->Arg(2)->ArgName("mode")->Unit(benchmark::kMillisecond);

}


