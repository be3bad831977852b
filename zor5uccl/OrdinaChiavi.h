// Sorting of (key, index) pairs for the triangulator's large vectors: the
// pairs are dealt into buckets by key, in proportion to its value, and each
// bucket is then sorted. The order is exactly std::sort's on the pairs
// (key, then index); only the work is less, near linear for keys spread
// over their range.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Sorts v by key, then index. Keys must be non-negative (squared distances).
inline void OrdinaPerChiave(std::vector<std::pair<double, int32_t>>& v)
{
    const size_t n = v.size();
    double massimo = 0;
    for (const auto& p : v)
        massimo = std::max(massimo, p.first);
    if (n < 4096 || n > UINT32_MAX || !(massimo > 0.0) || !std::isfinite(massimo)) {
        std::sort(v.begin(), v.end());
        return;
    }
    // Bucket of a key: floor(key * scala), which never decreases as the key
    // grows (a rounded product is monotonic), clamped to the last bucket.
    const size_t secchi = n / 2;
    const double scala = static_cast<double>(secchi) / massimo;
    auto secchio = [&](double k) {
        const auto b = static_cast<size_t>(k * scala);
        return b < secchi ? b : secchi - 1;
    };
    std::vector<uint32_t> inizio(secchi + 1, 0);
    for (const auto& p : v)
        ++inizio[secchio(p.first) + 1];
    for (size_t b = 1; b <= secchi; ++b)
        inizio[b] += inizio[b - 1];
    std::vector<std::pair<double, int32_t>> fuori(n);
    {
        std::vector<uint32_t> pos(inizio.begin(), inizio.end() - 1);
        for (const auto& p : v)
            fuori[pos[secchio(p.first)]++] = p;
    }
    for (size_t b = 0; b < secchi; ++b) {
        const auto a = fuori.begin() + static_cast<std::ptrdiff_t>(inizio[b]);
        const auto z = fuori.begin() + static_cast<std::ptrdiff_t>(inizio[b + 1]);
        if (z - a > 1)
            std::sort(a, z);
    }
    v.swap(fuori);
}
