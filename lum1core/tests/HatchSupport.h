// SPDX-License-Identifier: MIT
// Helpers of the hatch tests: the entities of a hatch block as plain geometry, and a
// drawing with a sink that records the messages the generator shows.
#pragma once

#include "TestFiles.h"
#include "TestSupport.h"

#include "hostui.h"
#include "lum/core/Block.h"
#include "lum/core/EntCurves.h"
#include "lum/core/EntVisitor.h"
#include "lum/core/Hatch.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace lumtest {

using fnd::geom::LINE_3D;
using fnd::geom::PNT_3D;

struct HatchGeometry {
    std::vector<LINE_3D> lines;
    std::vector<PNT_3D> dots;
    double Length() const
    {
        double l = 0;
        for (const LINE_3D& s : lines)
            l += std::hypot(s.end.x - s.start.x, s.end.y - s.start.y);
        return l;
    }
};

inline HatchGeometry Geometry(const CBlock* block)
{
    HatchGeometry g;
    CEntIterator it = block->GetCollection().GetIterator();
    while (CEnt* e = it.GetNext()) {
        if (CEntLine* l = CastLine(e))
            g.lines.push_back(l->GetLine());
        else if (CEntPnt* p = CastPnt(e))
            g.dots.push_back(p->GetPnt());
    }
    return g;
}

// Runs one of the oracle scripts of the test data folder under /usr/bin/python3 (where
// Debian's modules load); its standard output, and whether it ran to a clean end.
inline bool RunOracle(const std::string& script, const std::string& input, std::string& out)
{
    const std::string cmd = "/usr/bin/python3 " + rtest::DataPath(script) + (input.empty() ? "" : " < " + input);
    std::FILE* pipe = ::popen(cmd.c_str(), "r");
    if (!pipe)
        return false;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe))
        out.append(buf, n);
    return ::pclose(pipe) == 0;
}

class HatchTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        sink = std::make_unique<hostui::RecordingSink>();
        scoped = std::make_unique<hostui::ScopedSink>(*sink);
    }
    void TearDown() override
    {
        scoped.reset();
        sink.reset();
        DataTest::TearDown();
    }
    // The hatch of a boundary, or null; its geometry in out.
    bool Hatch(const char* pattern, double scale, double angle, const std::vector<PNT_3D>& boundary,
               HatchGeometry& out)
    {
        const HATCH_TYPE* t = GetHatch(fnd::String(pattern));
        EXPECT_NE(t, nullptr) << pattern;
        auto b = RefPtr<CBlock>::Adopt(CreateHatch("*PAT1", *t, scale, angle, boundary, data.get()));
        out = b ? Geometry(b.get()) : HatchGeometry{};
        return b.get() != nullptr;
    }
    std::size_t Failures() const
    {
        return std::count_if(sink->messages.begin(), sink->messages.end(),
                             [](const hostui::Message& m) { return m.text.find("hatching ha fallito") != std::string::npos; });
    }

    std::unique_ptr<hostui::RecordingSink> sink;
    std::unique_ptr<hostui::ScopedSink> scoped;
};

}  // namespace lumtest
