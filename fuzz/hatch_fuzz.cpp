// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the hatch generator: a pattern (one of the table, or a family made
// from the bytes), the scale and angle as raw doubles, and a boundary of vertices (small
// integers, or raw doubles). Inputs whose work the generator would refuse anyway, or that
// would make more than a few thousand scan lines, are cut short here to keep runs fast.
#include <hostui.h>
#include <lum/core/Block.h>
#include <lum/core/Data.h>
#include <lum/core/DataFactory.h>
#include <lum/core/Functions.h>
#include <lum/core/Hatch.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

class Bytes {
public:
    Bytes(const uint8_t* d, size_t n) : m_d(d), m_n(n) {}
    size_t Left() const { return m_n - m_i; }
    uint8_t Byte() { return m_i < m_n ? m_d[m_i++] : 0; }
    double Double()
    {
        uint64_t bits = 0;
        for (int k = 0; k < 8; ++k)
            bits = bits << 8 | Byte();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }

private:
    const uint8_t* m_d;
    size_t m_n, m_i = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace lum::core;
    static hostui::RecordingSink sink;
    static const bool once = [] {
        hostui::SetSink(&sink);
        initCore();
        return true;
    }();
    (void)once;
    sink.messages.clear();

    Bytes in(data, size);
    const uint8_t mode = in.Byte();
    HATCH_LINE custom{};
    HATCH_TYPE own{"FUZZ", "fuzz", &custom, 1};
    const HATCH_TYPE* pattern = GetHatch(static_cast<long>(in.Byte() % kHatchPatternCount));
    if (mode & 1) {
        custom.angle = in.Double();
        custom.baseX = in.Double();
        custom.baseY = in.Double();
        custom.offsetAlong = in.Double();
        custom.offsetAcross = in.Double();
        custom.dashCount = in.Byte() % 8;  // past 6 on purpose
        for (double& d : custom.dashes)
            d = static_cast<int8_t>(in.Byte()) / 16.0;
        pattern = &own;
    }
    double scale = (mode & 2) ? in.Double() : 0.05 + in.Byte() / 64.0;
    const double angle = (mode & 4) ? in.Double() : in.Byte() / 40.0;
    std::vector<fnd::geom::PNT_3D> boundary;
    const double ox = (mode & 16) ? 1.5e6 : 0.0, oy = (mode & 16) ? 4.9e6 : 0.0;
    while (in.Left() > 0 && boundary.size() < 4096) {
        if (mode & 8)
            boundary.push_back({in.Double(), in.Double(), in.Double()});
        else
            boundary.push_back({ox + static_cast<int8_t>(in.Byte()), oy + static_cast<int8_t>(in.Byte()), 0.0});
    }
    // Keep each run short: at most a few thousand lines per family over a 256-unit box.
    double across = INFINITY, pattern_len = INFINITY;
    for (unsigned i = 0; i < pattern->lineCount; ++i) {
        const HATCH_LINE& l = pattern->lines[i];
        across = std::fmin(across, std::fabs(l.offsetAcross));
        double t = 0;
        for (unsigned k = 0; k < std::min<std::uint32_t>(l.dashCount, 6); ++k)
            t += std::fabs(l.dashes[k]);
        if (l.dashCount)
            pattern_len = std::fmin(pattern_len, t);
    }
    if (!(mode & 8) && std::isfinite(scale) && scale > 0 &&
        (across * scale * 25.4 < 0.1 || pattern_len * scale * 25.4 < 0.1))
        return 0;
    if ((mode & 8) && !(mode & 2))
        scale = 1e6;  // raw coordinates: only huge spacings stay cheap, the limits do the rest

    auto d = fnd::RefPtr<CData>::Adopt(CDataFactory().CreateData("fuzz"));
    auto block = fnd::RefPtr<CBlock>::Adopt(CreateHatch("*PAT1", *pattern, scale, angle, boundary, d.get()));
    if (block && block->GetNoEnts() > 3'000'000)
        __builtin_trap();
    return 0;
}
