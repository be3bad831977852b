// SPDX-License-Identifier: MIT
// A GPS book with what it needs: the orientation data and the map archive.
#pragma once

#include <LibGps.h>
#include <fpstream.h>

#include "TestFiles.h"

#include <string>

struct LibroGps {
    COriData ori{0};
    CLibMap map;
    CLibGps lib{nullptr, &ori, &map};
};

// Reads a whole book file held in memory.
inline bool LeggeBytesGps(CLibGps& lib, const std::string& bytes, bool opt = true, bool data = true)
{
    ifpstream in;
    in.OpenBytes(bytes);
    if (!in.ReadTagAndVersion())
        return false;
    return lib.LeggeDaFile(in, opt, data, in.GetVersion());
}

// The bytes of the book written at version v (header, tag, version, record).
inline std::string ScriveBytesGps(CLibGps& lib, short v)
{
    rtest::TempFile f("gps.gps");
    {
        ofpstream out(f.path(), v, "GPS");
        out.WriteTagAndVersion();
        lib.SalvaInFile(out, v);
        out.close();
    }
    return rtest::ReadAll(f.path());
}
