// SPDX-License-Identifier: MIT
// The GIS writer of a build without GDAL (an optional part of the build):
// the same interface, refusing every export with the package to install.
// `rilievo export` says so before reaching it (cli/command.cpp).
#include "gis.h"

namespace gis {

std::string FormatFromPath(const std::string&) { return ""; }

bool OneLayerFormat(const std::string&) { return false; }

bool Write(const std::string&, const std::vector<Layer>&, const WriteOptions&, std::vector<std::string>& written,
           std::string& err)
{
    written.clear();
    err = "esportazione GIS non compresa in questa build: installare libgdal-dev e ricompilare";
    return false;
}

}  // namespace gis
