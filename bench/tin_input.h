// SPDX-License-Identifier: MIT
// What the terrain drivers share: a points file (read by the one points
// reader) into a fresh model's vertices with default options.
#pragma once

#include <TriangolaDtm.h>
#include <zor3dtcl.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// The threads of a run: TIN_THREADS from the environment (0, the default,
// one per core; 1 the one-thread path).
inline int ThreadDriver()
{
    const char* t = std::getenv("TIN_THREADS");
    return t ? std::atoi(t) : 0;
}

// Reads the points (appending `extra` ones) into d's vertices; false, with
// the reason on standard error, when the file cannot be read.
inline bool CaricaPunti(const char* path, CDtm& d, size_t& letti, const std::vector<TCoVrt>& extra = {})
{
    std::string err;
    TCoordPunti punti;
    if (!LeggeFilePuntiTesto(path, punti, err, ThreadDriver())) {
        std::fprintf(stderr, "%s: %s\n", path, err.c_str());
        return false;
    }
    std::vector<TCoVrt> p;
    VerticiDaPunti(std::move(punti), p, false);
    p.insert(p.end(), extra.begin(), extra.end());
    letti = p.size();
    d.opzTri = COpzTri();
    d.opzCvLv = COpzCvLv();
    UnisciPuntiInVrt(p, d.tri, ThreadDriver());
    return true;
}

// A multiplicative hash over the 32-bit words of values: with TIN_CHECKSUM
// set in the environment the drivers print it, so that a change meant only
// for speed can be checked to leave every result bit unchanged (left out of
// the timed runs).
inline bool ConImpronta()
{
    return std::getenv("TIN_CHECKSUM") != nullptr;
}

class CImpronta {
public:
    template <typename T>
    void Aggiungi(const T& v)
    {
        static_assert(sizeof(T) % 4 == 0);
        uint32_t w[sizeof(T) / 4];
        std::memcpy(w, &v, sizeof(T));
        for (uint32_t x : w)
            h_ = (h_ ^ x) * 0x100000001b3ULL;
    }
    uint64_t Valore() const { return h_; }

private:
    uint64_t h_ = 0xcbf29ce484222325ULL;
};
