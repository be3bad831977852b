// SPDX-License-Identifier: MIT
// dxflib_read FILE: the peer of dxf_read_driver for whole-process comparisons:
// dxflib (Debian's libdxflib-dev) reads the file into plain lists of what it
// hands over (each entity's data kept, as a program that loads a drawing
// keeps it), prints the counts and, on standard error, read_s= as
// dxf_read_driver does.
#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

class Lettore : public DL_CreationAdapter {
public:
    void addLayer(const DL_LayerData& d) override { layers.push_back(d); }
    void addBlock(const DL_BlockData& d) override { blocks.push_back(d); }
    void addPoint(const DL_PointData& d) override { points.push_back(d); }
    void addLine(const DL_LineData& d) override { lines.push_back(d); }
    void addArc(const DL_ArcData& d) override { arcs.push_back(d); }
    void addCircle(const DL_CircleData& d) override { circles.push_back(d); }
    void addPolyline(const DL_PolylineData& d) override { polylines.push_back(d); }
    void addVertex(const DL_VertexData& d) override { vertices.push_back(d); }
    void addInsert(const DL_InsertData& d) override { inserts.push_back(d); }
    void addText(const DL_TextData& d) override { texts.push_back(d); }
    void addAttribute(const DL_AttributeData& d) override { attributes.push_back(d); }
    void add3dFace(const DL_3dFaceData& d) override { faces.push_back(d); }

    std::vector<DL_LayerData> layers;
    std::vector<DL_BlockData> blocks;
    std::vector<DL_PointData> points;
    std::vector<DL_LineData> lines;
    std::vector<DL_ArcData> arcs;
    std::vector<DL_CircleData> circles;
    std::vector<DL_PolylineData> polylines;
    std::vector<DL_VertexData> vertices;
    std::vector<DL_InsertData> inserts;
    std::vector<DL_TextData> texts;
    std::vector<DL_AttributeData> attributes;
    std::vector<DL_3dFaceData> faces;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "uso: dxflib_read FILE\n");
        return 2;
    }
    const auto t0 = std::chrono::steady_clock::now();
    Lettore l;
    DL_Dxf dxf;
    if (!dxf.in(argv[1], &l)) {
        std::fprintf(stderr, "%s: non leggibile\n", argv[1]);
        return 1;
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::fprintf(stderr, "read_s=%.3f\n", s);
    std::printf("layers=%zu blocks=%zu LINE=%zu POINT=%zu CIRCLE=%zu ARC=%zu TEXT=%zu POLYLINE=%zu VERTEX=%zu INSERT=%zu "
                "ATTRIB=%zu 3DFACE=%zu\n",
                l.layers.size(), l.blocks.size(), l.lines.size(), l.points.size(), l.circles.size(), l.arcs.size(),
                l.texts.size(), l.polylines.size(), l.vertices.size(), l.inserts.size(), l.attributes.size(),
                l.faces.size());
    return 0;
}
