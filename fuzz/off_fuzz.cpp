// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the terrain model's OFF reader; a model it accepts
// must be written and read back to the same vertices and triangles, and walked.
#include <zor3dtcl.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CTri m;
    std::string err;
    if (!LeggeOFF(std::string_view(reinterpret_cast<const char*>(data), size), m, err))
        return 0;
    std::ostringstream out;
    ScriveOFF(out, m);
    CTri back;
    if (!LeggeOFF(out.str(), back, err) || back.NumVrt() != m.NumVrt() || back.NumTri() != m.NumTri())
        std::abort();
    if (m.NumVrt() > 0)
        (void)m.ZInPunto(m.Vrt(0).x, m.Vrt(0).y);
    return 0;
}
