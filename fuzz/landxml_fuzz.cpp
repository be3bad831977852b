// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the LandXML reader; a document it accepts must be
// written and read back to the same counts, and its surfaces and alignments
// converted (or refused) without harm.
#include <landxml.h>

#include <zor3dtcl.h>
#include <zor3dtpf.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    landxml::Document doc;
    std::string err;
    if (!landxml::ReadBytes(std::string_view(reinterpret_cast<const char*>(data), size), doc, err))
        return 0;
    landxml::Document back;
    if (!landxml::ReadBytes(landxml::Write(doc, {}), back, err) || back.pointGroups.size() != doc.pointGroups.size() ||
        back.surfaces.size() != doc.surfaces.size() || back.alignments.size() != doc.alignments.size() ||
        back.planFeatures.size() != doc.planFeatures.size())
        std::abort();
    for (std::size_t i = 0; i < doc.surfaces.size(); ++i)
        if (back.surfaces[i].faces.size() != doc.surfaces[i].faces.size())
            std::abort();
    for (const auto& s : doc.surfaces) {
        CTri tri;
        CVnc vnc;
        if (landxml::SurfaceToModel(s, tri, &vnc, err) && tri.NumVrt() > 0)
            (void)tri.ZInPunto(tri.Vrt(0).x, tri.Vrt(0).y);
    }
    for (const auto& a : doc.alignments) {
        CSngPrfl road;
        if (landxml::AlignmentToRoad(a, road, err))
            (void)landxml::AlignmentFromRoad(road);
    }
    return 0;
}
