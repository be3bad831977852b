// dxf_write_driver N OUT.dxf: builds the write workload of N lines and N / 10 texts and saves
// it once; prints the counts, with the time of build and save on standard error (write_s=).
// For whole-program comparisons with other writers.
#include "dxf_write_support.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const long n = argc == 3 ? std::strtol(argv[1], nullptr, 10) : 0;
    if (argc != 3 || n <= 0) {
        std::fprintf(stderr, "uso: dxf_write_driver N OUT.dxf\n");
        return 2;
    }
    const auto t0 = std::chrono::steady_clock::now();
    const auto data = dxfbench::BuildWorkload(n);
    lum::core::CDxfWriteStats stats;
    try {
        stats = dxfbench::Save(data.get(), argv[2]);
    } catch (const lum::core::IFile::IFileException&) {
        std::fprintf(stderr, "%s: scrittura non riuscita\n", argv[2]);
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("lines=%ld texts=%ld out=%s\n", n, n / 10, argv[2]);
    std::fprintf(stderr, "write_s=%.3f entities=%lu\n", seconds, stats.entities);
    return 0;
}
