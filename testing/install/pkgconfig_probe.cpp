// SPDX-License-Identifier: MIT
// Built with nothing but `pkg-config --cflags --libs rilievo-zor3dtlc`: makes a
// field book with one job, saves it and reads it back.
#include <LibCmp.h>
#include <LibConOri.h>
#include <LibroFile.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    COriData ori(0);
    CLibCmp lib(nullptr, &ori, 0);
    lib.AddJob();
    if (!SalvaLibroInFile(lib, argv[1]))
        return 1;
    COriData ori2(0);
    CLibCmp letto(nullptr, &ori2, 0);
    if (!LeggeLibroDaFile(letto, argv[1]) || letto.GetNuTotJob() != 1)
        return 1;
    std::printf("libretto scritto e riletto: %d lavoro\n", letto.GetNuTotJob());
    return 0;
}
