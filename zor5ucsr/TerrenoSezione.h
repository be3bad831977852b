// The ground along a straight line in plan: where the line crosses the sides
// of the terrain model's triangles, with the heights there.
#pragma once

#include "zor5ucsr_export.h"

#include <zor3dtcl.h>

#include <cstdint>
#include <vector>

struct TPtTerreno {
    double t;         // parameter along the line, 0 at its start, 1 at its end
    double x, y, z;
};

// Made once for a model: keeps its outer sides, so that a line leaving the
// model finds where it enters again without a search of every triangle.
class ZOR5UCSR_API CTerrenoSezione {
public:
    explicit CTerrenoSezione(const CTri& tri);

    // The crossings of the segment (xa, ya)–(xb, yb) with the triangle sides,
    // in order along it, found by walking from triangle to triangle across
    // their neighbours; a crossing on a triangle vertex takes the vertex's
    // height, one on a side the height interpolated along the side.
    void Interseca(double xa, double ya, double xb, double yb, std::vector<TPtTerreno>& out);
    // The model's height at (x, y) (invalid outside).
    double Quota(double x, double y);
    const CTri& Tri() const { return tri_; }

private:
    struct TBordo {
        int32_t tri;
        int lato;
    };
    const CTri& tri_;
    std::vector<TBordo> bordi_;
    int32_t partenza_ = -1;
};
