// The model-space entities of a DXF drawing as plain geometry, for the
// commands that hand a drawing to other software (`export`, `landxml export`):
// points, lines, 2-D and 3-D polylines by their vertices (bulges not
// followed), 3-D faces, texts. Layer names and texts in UTF-8.
#pragma once

#include <string>
#include <vector>

namespace cli {

struct DxfItem {
    enum class Kind { Point, Line, Polyline, Face, Text };
    Kind kind = Kind::Point;
    std::string layer;
    bool closed = false;          // a closed polyline
    std::vector<double> xyz;      // x y z of each vertex (a face: 3 or 4 distinct corners)
    std::string text;             // a text's value
    double height = 0, rotation = 0;   // a text's height and rotation (degrees)
};

// Reads the drawing at `path` as every command reads one (ReadDrawingDxf: the
// recovering reading, its repairs told, unless `strict`); `skipped` counts the
// model-space entities of other kinds. False with the reason (line number
// included) in `err`.
bool LoadDxfItems(const std::string& path, std::vector<DxfItem>& items, std::size_t& skipped, std::string& err,
                  bool strict = false);

}  // namespace cli
