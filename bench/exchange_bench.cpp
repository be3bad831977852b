// SPDX-License-Identifier: MIT
// Exchange timings: 10^6 survey points written as a GeoPackage layer through
// GDAL (without and with its R-tree spatial index), and a LandXML surface of 10^6 triangles read (the file is written
// once beforehand, untimed) and converted to the terrain model.
#include <gis.h>
#include <landxml.h>

#include <zor3dtcl.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

namespace {

std::string Tmp(const char* name)
{
    return (std::filesystem::temp_directory_path() / name).string();
}

void BM_GeoPackagePoints(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    gis::Layer l{"points", gis::GeomType::Point,
                 {{"name"}, {"code"}, {"E", gis::FieldType::Real}, {"N", gis::FieldType::Real}, {"H", gis::FieldType::Real}},
                 {}};
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> u(0, 4000);
    l.features.resize(n);
    // Points in survey order: a walk across the site (a survey's points come
    // in the order they were taken, near one another).
    for (std::size_t i = 0; i < n; ++i) {
        const double row = std::floor(static_cast<double>(i) / 1000);
        const double x = 1500000 + 4.0 * static_cast<double>(i % 1000) + u(rng) / 1000,
                     y = 4900000 + 4.0 * row + u(rng) / 1000, z = 100 + u(rng) / 40;
        l.features[i].values = {gis::Value::Text(std::to_string(i + 1)), gis::Value::Text("PT"), gis::Value::Number(x),
                                gis::Value::Number(y), gis::Value::Number(z)};
        l.features[i].xyz = {x, y, z};
    }
    const std::vector<gis::Layer> layers{std::move(l)};
    const std::string out = Tmp("rilievo_bench_points.gpkg");
    for (auto _ : state) {
        std::filesystem::remove(out);
        std::vector<std::string> written;
        std::string err;
        gis::WriteOptions opt;
        opt.crs = 6707;
        opt.spatialIndex = state.range(1) != 0;
        if (!gis::Write(out, layers, opt, written, err))
            state.SkipWithError(err.c_str());
    }
    std::filesystem::remove(out);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
}
BENCHMARK(BM_GeoPackagePoints)->Args({1'000'000, 0})->Args({1'000'000, 1})->Unit(benchmark::kMillisecond)->Iterations(1);

// A grid of vertices split into two triangles a cell: about 10^6 triangles.
std::string SurfaceText(int side)
{
    landxml::Document d;
    landxml::Surface s;
    s.name = "bench";
    for (int j = 0; j <= side; ++j)
        for (int i = 0; i <= side; ++i)
            s.vertices.push_back({1500000.0 + 2.0 * i, 4900000.0 + 2.0 * j, 100 + 0.01 * ((i * 7 + j * 13) % 100)});
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i) {
            const int a = j * (side + 1) + i, b = a + 1, c = a + side + 1, e = c + 1;
            s.faces.push_back({a, e, b});
            s.faces.push_back({a, c, e});
        }
    d.surfaces.push_back(std::move(s));
    return landxml::Write(d, {});
}

void BM_LandXmlSurfaceRead(benchmark::State& state)
{
    const std::string text = SurfaceText(static_cast<int>(state.range(0)));
    const std::string path = Tmp("rilievo_bench_surface.xml");
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    std::size_t faces = 0;
    for (auto _ : state) {
        landxml::Document d;
        std::string err;
        CTri tri;
        if (!landxml::ReadFile(path, d, err) || !landxml::SurfaceToModel(d.surfaces.at(0), tri, nullptr, err))
            state.SkipWithError(err.c_str());
        faces = static_cast<std::size_t>(tri.NumTri());
    }
    std::filesystem::remove(path);
    state.counters["triangles"] = static_cast<double>(faces);
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_LandXmlSurfaceRead)->Arg(708)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
