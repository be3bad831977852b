// SPDX-License-Identifier: MIT
// The R-tree spatial index of a GeoPackage layer ("gpkg_rtree_index"),
// built in one pass from every feature's bounding box and written straight
// into SQLite's R-tree tables, instead of inserting the features one by one
// into the R*-tree (which costs about ten times the writing of the layer).
//
// The tree is packed by Sort-Tile-Recursive: every node full but the last
// of its slice, leaves of nearby features. The result is the same index a
// GeoPackage reader expects: the virtual table rtree_<table>_<column>, its
// triggers on the feature table and its row in gpkg_extensions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gis {

// The bounding box of one feature and its id (the fid of the feature table).
struct BoxEntry {
    int64_t id = 0;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
};

struct RtreeLayer {
    std::string table, geomColumn, fidColumn;
    std::vector<BoxEntry> boxes;
};

// Adds the spatial index of each layer to the GeoPackage at `path`, which
// must be closed by everybody else and hold the layers without an index.
// All of it in one transaction: on failure the file is left as it was.
// False with the reason (Italian) in `err`.
bool WriteGpkgRtrees(const std::string& path, const std::vector<RtreeLayer>& layers, std::string& err);

}  // namespace gis
