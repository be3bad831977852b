// SPDX-License-Identifier: MIT
// dxf_write_driver N OUT.dxf [R12|R2000]: builds the write workload of N lines and N / 10
// texts and saves it once, as AC1009 or AC1015; prints the counts, with the time of build and
// save on standard error (write_s=). For whole-program comparisons with other writers, and to
// check that a change made for speed leaves the bytes of either writer as they were.
#include "dxf_write_support.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    const long n = argc == 3 || argc == 4 ? std::strtol(argv[1], nullptr, 10) : 0;
    const char* version = argc == 4 ? argv[3] : "R12";
    const bool r2000 = std::strcmp(version, "R2000") == 0;
    if (n <= 0 || (!r2000 && std::strcmp(version, "R12") != 0)) {
        std::fprintf(stderr, "uso: dxf_write_driver N OUT.dxf [R12|R2000]\n");
        return 2;
    }
    const auto t0 = std::chrono::steady_clock::now();
    const auto data = dxfbench::BuildWorkload(n);
    lum::core::CDxfWriteStats stats;
    try {
        stats = dxfbench::Save(data.get(), argv[2], r2000 ? lum::core::kDxfSaveR2000 : 0);
    } catch (const lum::core::IFile::IFileException&) {
        std::fprintf(stderr, "%s: scrittura non riuscita\n", argv[2]);
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("lines=%ld texts=%ld out=%s\n", n, n / 10, argv[2]);
    std::fprintf(stderr, "write_s=%.3f entities=%lu\n", seconds, stats.entities);
    return 0;
}
