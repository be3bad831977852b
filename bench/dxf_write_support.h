// SPDX-License-Identifier: MIT
// What the DXF write benchmark and its driver share: the survey-sized workload built in the
// model (n lines over 50 layers and n / 10 texts) and one save of it.
#pragma once

#include "lum/core/AcadSystemVars.h"
#include "lum/core/Data.h"
#include "lum/core/DataFactory.h"
#include "lum/core/DxfOSaver.h"
#include "lum/core/File.h"
#include "lum/core/EntCollection.h"
#include "lum/core/EntCurves.h"
#include "lum/core/EntPolyline.h"
#include "lum/core/EntText.h"
#include "lum/core/FileStdLib.h"
#include "lum/core/FixedPitchFont.h"
#include "lum/core/Functions.h"

#include <cstdio>
#include <string>
#include <vector>

namespace dxfbench {

// Line i runs from (1500000 + (i mod 1000) 2.5 + 0.125, 4900000 + (i div 1000) 2.5 + 0.375,
// 200 + (i mod 97) 0.25) by (1.75, 0.5 + (i mod 7) 0.25, 0.125) on layer LAYER_kk, kk = i
// mod 50 (colour 1 + kk); text j "P%07d" at (1500000 + (j mod 300) 8 + 0.5, 4900000 +
// (j div 300) 8 + 0.25, 0), height 1.5, rotated (j mod 36) 10 degrees, on layer j mod 50.
// A new drawing with 50 layers prefix_00 to prefix_49 (colours 1 to 50, linetype Continuous),
// the core started.
inline fnd::RefPtr<lum::core::CData> NewDrawing(const char* prefix, std::vector<lum::core::CLayer*>& layers)
{
    using namespace lum::core;
    initCore();
    CFixedPitchFont::RegisterDefault();
    auto data = fnd::RefPtr<CData>::Adopt(CDataFactory().CreateData("bench"));
    CLtype* cont = GetLtypeContinuous(data.get());
    for (int k = 0; k < 50; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "%s_%02d", prefix, k);
        layers.push_back(AddNewLayer(data.get(), name, cont, static_cast<std::uint16_t>(1 + k), 0, 0));
    }
    return data;
}

inline fnd::RefPtr<lum::core::CData> BuildWorkload(long n)
{
    using namespace lum::core;
    std::vector<CLayer*> layers;
    auto data = NewDrawing("LAYER", layers);
    CLtype* cont = GetLtypeContinuous(data.get());
    CEntVectorCollection ents;
    for (long i = 0; i < n; ++i) {
        const double x = 1500000.0 + static_cast<double>(i % 1000) * 2.5 + 0.125;
        const double y = 4900000.0 + static_cast<double>(i / 1000) * 2.5 + 0.375;
        const double z = 200.0 + static_cast<double>(i % 97) * 0.25;
        const fnd::geom::LINE_3D g{{x, y, z}, {x + 1.75, y + 0.5 + static_cast<double>(i % 7) * 0.25, z + 0.125}};
        auto e = fnd::RefPtr<CEntLine>::Adopt(CEntLine::Create(layers[static_cast<std::size_t>(i % 50)], cont, 256, g, 0));
        ents.AddEnt(e.get());
    }
    CStyle* style = GetStyleStandard(data.get());
    for (long j = 0; j < n / 10; ++j) {
        char text[32];
        std::snprintf(text, sizeof text, "P%07ld", j);
        const fnd::geom::PNT_3D p{1500000.0 + static_cast<double>(j % 300) * 8.0 + 0.5,
                                  4900000.0 + static_cast<double>(j / 300) * 8.0 + 0.25, 0.0};
        const TEXT_3D t(text, style, 1.5, 0.0, 1.0, static_cast<double>(j % 36) * 10.0 * 0.017453292519943295, p, 0);
        auto e = fnd::RefPtr<CEntText>::Adopt(CEntText::Create(layers[static_cast<std::size_t>(j % 50)], cont, 256, t, 0));
        ents.AddEnt(e.get());
    }
    AddEnts(data.get(), ents);
    return data;
}

// The contour drawing: n vertices as 2-D polylines of 25 vertices each over 50 layers (straight
// segments, as the terrain model's contours are drawn), polyline k at elevation 200 + (k mod 97)
// 0.25, its vertex v at (1500000 + v 2.5 + 0.125, 4900000 + k 2.5 + (v mod 5) 0.375).
inline constexpr long kContourVertices = 25;
inline fnd::RefPtr<lum::core::CData> BuildContours(long n)
{
    using namespace lum::core;
    std::vector<CLayer*> layers;
    auto data = NewDrawing("CURVE", layers);
    CLtype* cont = GetLtypeContinuous(data.get());
    CEntVectorCollection ents;
    for (long k = 0; k < n / kContourVertices; ++k) {
        const double z = 200.0 + static_cast<double>(k % 97) * 0.25;
        auto e = fnd::RefPtr<CEntPolyline2D>::Adopt(
            CEntPolyline2D::Create(layers[static_cast<std::size_t>(k % 50)], cont, 256, z, 0, 0, 0));
        for (long v = 0; v < kContourVertices; ++v)
            e->AddCtrlPnt({1500000.0 + static_cast<double>(v) * 2.5 + 0.125,
                           4900000.0 + static_cast<double>(k) * 2.5 + static_cast<double>(v % 5) * 0.375},
                          0.0, 0.0, 0.0);
        ents.AddEnt(e.get());
    }
    AddEnts(data.get(), ents);
    return data;
}

// Saves the drawing's model space to path (flags of SaveDXF); the counts of the save.
inline lum::core::CDxfWriteStats Save(const lum::core::CData* data, const std::string& path, unsigned flags = 0)
{
    lum::core::CACADSystemVars vars;
    lum::core::CFileStdLib file(path.c_str(), lum::core::IFile::kWrite);
    lum::core::CDxfWriteStats stats;
    lum::core::SaveDXF(data, &vars, lum::core::GetMainEntCollection(data), file, flags, &stats);
    return stats;
}

// A file that takes every byte and keeps none: a save into it times the writer alone, without
// the kernel's cost of storing the bytes (which grows with the file, and an AC1015 file is larger).
class CDiscardFile final : public lum::core::IFile {
public:
    CDiscardFile() : IFile(fnd::String("scarto"), kWrite) {}
    void Open() override { m_open = true; }
    void Close() override { m_open = false; }
    bool IsOpened() override { return m_open; }
    long Read(char*, long) override { throw IFileIOError(); }
    long Write(const char*, long size) override
    {
        m_bytes += static_cast<unsigned long long>(size);
        return size;
    }
    void ReadLn(char*, long) override { throw IFileIOError(); }
    void WriteLn(const char* text) override { m_bytes += std::char_traits<char>::length(text); }
    unsigned long long Bytes() const { return m_bytes; }

private:
    bool m_open = false;
    unsigned long long m_bytes = 0;
};

// Saves the drawing's model space into a discarding file; the counts of the save and the bytes.
inline lum::core::CDxfWriteStats SaveDiscarded(const lum::core::CData* data, unsigned flags, unsigned long long* bytes)
{
    lum::core::CACADSystemVars vars;
    CDiscardFile file;
    lum::core::CDxfWriteStats stats;
    lum::core::SaveDXF(data, &vars, lum::core::GetMainEntCollection(data), file, flags, &stats);
    *bytes = file.Bytes();
    return stats;
}

}  // namespace dxfbench
