// CProgDir: where the suite's data files live.
#include "zor1inif.h"

#include <cstdlib>

#ifndef RILIEVO_DEFAULT_HOME
#define RILIEVO_DEFAULT_HOME "."
#endif

std::string CProgDir::GetProgDir()
{
    std::string dir;
    if (const char* h = std::getenv("RILIEVO_HOME"); h && *h)
        dir = h;
    else
        dir = RILIEVO_DEFAULT_HOME;
    while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\'))
        dir.pop_back();
    return dir;
}

std::string CProgDir::GetUserDataDir()
{
    std::string base;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
        base = x;
    else if (const char* h = std::getenv("HOME"); h && *h)
        base = std::string(h) + "/.local/share";
    else
        base = ".";
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    return base + "/rilievo/";
}
