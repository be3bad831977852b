// SPDX-License-Identifier: MIT
// Sorting of the terrain model's large vectors: the elements are dealt into
// buckets by a numeric key, in proportion to its value, and each bucket is
// then sorted with the full comparison. The order is exactly std::sort's
// with that comparison; only the work is less, near linear for keys spread
// over their range.
#pragma once

#include "Parallelo.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Deals elements 0..n-1 (n at most UINT32_MAX) into `secchi` buckets:
// secchio(i) is element i's bucket, metti(i, k) puts it at place k. The
// elements are cut into runs, one a thread (a few at most: each keeps a count
// per bucket), which count their elements per bucket and then deal them out
// side by side, run after run, so that each bucket holds its elements in
// index order, as when one thread deals them all. inizio gets each bucket's
// first place (secchi + 1 of them); when prosegui(inizio) is false nothing is
// dealt and false is returned.
template <typename Secchio, typename Prosegui, typename Metti>
bool DistribuisciInSecchi(size_t n, size_t secchi, Secchio secchio, Prosegui prosegui, Metti metti, int thread,
                          std::vector<uint32_t>& inizio)
{
    const size_t pezzi = thread <= 1 || n < 2 ? 1 : std::min<size_t>({static_cast<size_t>(thread), 4, n});
    std::vector<std::vector<uint32_t>> posizioni(pezzi);
    PerOgniCompito(thread, pezzi, [&](size_t p) {
        size_t a = 0, z = 0;
        Blocco(n, pezzi, p, a, z);
        std::vector<uint32_t>& conta = posizioni[p];
        conta.assign(secchi, 0);
        for (size_t i = a; i < z; ++i)
            ++conta[secchio(i)];
    });
    // Each bucket's start, and in it each run's first place.
    inizio.resize(secchi + 1);
    uint32_t totale = 0;
    for (size_t b = 0; b < secchi; ++b) {
        inizio[b] = totale;
        for (size_t p = 0; p < pezzi; ++p) {
            const uint32_t c = posizioni[p][b];
            posizioni[p][b] = totale;
            totale += c;
        }
    }
    inizio[secchi] = totale;
    if (!prosegui(static_cast<const std::vector<uint32_t>&>(inizio)))
        return false;
    PerOgniCompito(thread, pezzi, [&](size_t p) {
        size_t a = 0, z = 0;
        Blocco(n, pezzi, p, a, z);
        std::vector<uint32_t>& pos = posizioni[p];
        for (size_t i = a; i < z; ++i)
            metti(i, pos[secchio(i)]++);
    });
    return true;
}

// Sorts v by `minore`, a strict total order whose first criterion is the
// finite number chiave(e): minore(a, b) implies chiave(a) <= chiave(b). The
// buckets are sorted on `thread` threads, each its own run of buckets: the
// order is the same whatever the count.
// The sorted copy is made as a vector of v's own kind: of a VettoreGrezzo
// it is not zeroed first.
template <typename V, typename Chiave, typename Minore>
void OrdinaPerSecchi(V& v, Chiave chiave, Minore minore, int thread = 1)
{
    using T = typename V::value_type;
    const size_t n = v.size();
    if (n < 4096 || n > UINT32_MAX) {
        std::sort(v.begin(), v.end(), minore);
        return;
    }
    // The keys' range from runs of elements on the threads (as many as deal
    // them below).
    const size_t pezzi = thread <= 1 ? 1 : std::min<size_t>(static_cast<size_t>(thread), 4);
    std::vector<double> minimi(pezzi), massimi(pezzi);
    PerOgniCompito(thread, pezzi, [&](size_t p) {
        size_t a = 0, z = 0;
        Blocco(n, pezzi, p, a, z);
        double lo = chiave(v[a]), hi = lo;
        for (size_t i = a; i < z; ++i) {
            const double c = chiave(v[i]);
            lo = std::min(lo, c);
            hi = std::max(hi, c);
        }
        minimi[p] = lo;
        massimi[p] = hi;
    });
    const double k0 = *std::min_element(minimi.begin(), minimi.end());
    const double k1 = *std::max_element(massimi.begin(), massimi.end());
    const size_t secchi = n / 2;
    const double scala = static_cast<double>(secchi) / (k1 - k0);
    if (!(k1 > k0) || !std::isfinite(scala) || !(scala > 0.0)) {
        std::sort(v.begin(), v.end(), minore);
        return;
    }
    // Bucket of a key: floor((key - k0) * scala), which never decreases as
    // the key grows (rounded differences and products are monotonic),
    // clamped to the last bucket.
    auto secchio = [&](const T& e) {
        const auto b = static_cast<size_t>((chiave(e) - k0) * scala);
        return b < secchi ? b : secchi - 1;
    };
    std::vector<uint32_t> inizio;
    V fuori(n);
    DistribuisciInSecchi(
        n, secchi, [&](size_t i) { return secchio(v[i]); }, [](const std::vector<uint32_t>&) { return true; },
        [&](size_t i, uint32_t k) { fuori[k] = v[i]; }, thread, inizio);
    auto ordinaSecchi = [&](size_t b0, size_t b1) {
        for (size_t b = b0; b < b1; ++b) {
            const auto a = fuori.begin() + static_cast<std::ptrdiff_t>(inizio[b]);
            const auto z = fuori.begin() + static_cast<std::ptrdiff_t>(inizio[b + 1]);
            if (z - a > 16) {
                std::sort(a, z, minore);
            } else {
                // Most buckets hold a few elements: sorted by insertion in place.
                for (auto i = a + 1; i < z; ++i) {
                    T e = *i;
                    auto j = i;
                    for (; j > a && minore(e, *(j - 1)); --j)
                        *j = *(j - 1);
                    *j = e;
                }
            }
        }
    };
    const size_t blocchi = thread <= 1 ? 1 : 4 * static_cast<size_t>(thread);
    PerOgniCompito(thread, blocchi, [&](size_t k) {
        size_t b0 = 0, b1 = 0;
        Blocco(secchi, blocchi, k, b0, b1);
        ordinaSecchi(b0, b1);
    });
    v.swap(fuori);
}

// Sorts (key, index) pairs by key, then index (finite keys).
inline void OrdinaPerChiave(std::vector<std::pair<double, int32_t>>& v, int thread = 1)
{
    OrdinaPerSecchi(v, [](const std::pair<double, int32_t>& p) { return p.first; },
                    [](const std::pair<double, int32_t>& a, const std::pair<double, int32_t>& b) { return a < b; },
                    thread);
}

// A key and the index it belongs to, in a vector filled on the threads.
struct ChiaveIndice {
    double chiave;
    int32_t i;
};

// Sorts them by key, then index (finite keys): the order of OrdinaPerChiave.
inline void OrdinaPerChiave(VettoreGrezzo<ChiaveIndice>& v, int thread = 1)
{
    OrdinaPerSecchi(v, [](const ChiaveIndice& p) { return p.chiave; },
                    [](const ChiaveIndice& a, const ChiaveIndice& b) {
                        return a.chiave < b.chiave || (a.chiave == b.chiave && a.i < b.i);
                    },
                    thread);
}
