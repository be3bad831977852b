// SPDX-License-Identifier: MIT
// Seeded point sets for the terrain-model benchmarks, written as "x y z"
// lines with 3 decimals at national-grid offsets (E 1,500,000, N 4,900,000):
//   tin_gen random N OUT    N random points in a 4 km square, smooth terrain
//                           with 5 cm of noise
//   tin_gen grid K OUT      a K x K grid at 4 m on the same terrain
//   tin_gen breaklines N OUT  N breakline segments: polylines of 10 segments
//                           of about 10 m, a blank line between them
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {
constexpr double E = 1500000.0, N = 4900000.0, kLato = 4000.0;

double Terreno(double x, double y)
{
    return 250 + 40 * std::sin(x / 700) * std::cos(y / 900) + 15 * std::sin((x + 2 * y) / 310) + y / 80;
}

double Tre(double v)
{
    return std::round(v * 1000) / 1000;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "uso: tin_gen random|grid|breaklines N OUT\n");
        return 2;
    }
    const std::string tipo = argv[1];
    const long n = std::strtol(argv[2], nullptr, 10);
    FILE* f = std::fopen(argv[3], "w");
    if (!f || n <= 0)
        return 1;
    std::mt19937_64 rng(20261213);
    std::uniform_real_distribution<double> u(0, kLato);
    std::normal_distribution<double> rumore(0, 0.05);
    if (tipo == "random") {
        for (long i = 0; i < n; ++i) {
            const double x = u(rng), y = u(rng);
            std::fprintf(f, "%.3f %.3f %.3f\n", Tre(E + x), Tre(N + y), Tre(Terreno(x, y) + rumore(rng)));
        }
    } else if (tipo == "grid") {
        for (long j = 0; j < n; ++j)
            for (long i = 0; i < n; ++i)
                std::fprintf(f, "%.3f %.3f %.3f\n", E + 4.0 * i, N + 4.0 * j, Tre(Terreno(4.0 * i, 4.0 * j)));
    } else if (tipo == "breaklines") {
        // Polylines of 10 segments of about 10 m, as surveyed breaklines are,
        // one in each cell of a square grid over the area, so none meets another.
        const long polilinee = (n + 9) / 10;
        const long lato = static_cast<long>(std::ceil(std::sqrt(static_cast<double>(polilinee))));
        const double cella = kLato / static_cast<double>(lato);
        for (long k = 0; k < polilinee; ++k) {
            const double x0 = (k % lato) * cella + 0.1 * cella, y0 = (k / lato + 0.5) * cella;
            for (int i = 0; i <= 10; ++i) {
                const double x = x0 + i * 0.08 * cella;
                const double y = y0 + 0.1 * cella * std::sin(i + k);
                std::fprintf(f, "%.3f %.3f %.3f\n", Tre(E + x), Tre(N + y), Tre(Terreno(x, y)));
            }
            std::fprintf(f, "\n");
        }
    } else {
        return 2;
    }
    return std::fclose(f) == 0 ? 0 : 1;
}
