// SPDX-License-Identifier: MIT
// Patterns outside the table: the solid fill, and the patterns a drawing defines with its own
// lines, turned into pattern units and kept for the life of the process.
#include "lum/core/Hatch.h"

#include "HatchLimits.h"

#include <cmath>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace lum::core {

namespace {
namespace lim = hatch_limits;

constexpr double kInch = 25.4;  // drawing units of one pattern unit at scale 1
constexpr std::size_t kDashes = sizeof(HATCH_LINE::dashes) / sizeof(double);

struct FilePattern {
    std::string name;
    std::vector<HATCH_LINE> lines;
    HATCH_TYPE type{};
};

struct Store {
    std::mutex lock;
    std::deque<FilePattern> patterns;  // stable addresses
    std::unordered_map<std::string, const HATCH_TYPE*> byKey;
};

Store& TheStore()
{
    static Store store;
    return store;
}

// Splits a line's dashes into lines of kDashes elements at most that draw the same: each draws
// a run of the elements, the others turned into one gap before and one after it.
void Split(const HATCH_LINE& unit, const std::vector<double>& dashes, std::vector<HATCH_LINE>& out)
{
    if (dashes.size() <= kDashes) {
        HATCH_LINE l = unit;
        for (std::size_t k = 0; k < dashes.size(); ++k)
            l.dashes[k] = dashes[k];
        l.dashCount = static_cast<std::uint32_t>(dashes.size());
        out.push_back(l);
        return;
    }
    double total = 0.0;
    for (const double d : dashes)
        total += std::fabs(d);
    double before = 0.0;
    std::size_t i = 0;
    while (i < dashes.size()) {
        HATCH_LINE l = unit;
        std::uint32_t n = 0;
        // A gap before the run, joined to the run's own first gap.
        double lead = -before;
        while (i < dashes.size() && dashes[i] < 0.0) {
            lead += dashes[i];
            before += -dashes[i];
            ++i;
        }
        if (lead < 0.0)
            l.dashes[n++] = lead;
        // The run, leaving room for the gap after it.
        std::size_t runEnd = i;
        while (runEnd < dashes.size() && n + (runEnd - i) < kDashes - 1)
            ++runEnd;
        for (; i < runEnd; ++i) {
            l.dashes[n++] = dashes[i];
            before += std::fabs(dashes[i]);
        }
        const double after = total - before;
        if (after > 0.0) {
            if (l.dashes[n - 1] < 0.0)
                l.dashes[n - 1] -= after;
            else
                l.dashes[n++] = -after;
        }
        l.dashCount = n;
        out.push_back(l);
    }
}

std::string Key(const fnd::String& name, const std::vector<HATCH_LINE>& lines)
{
    std::string key = name.FoldCase().str();
    key.push_back('\0');
    for (const HATCH_LINE& l : lines) {
        const double v[] = {l.angle, l.baseX, l.baseY, l.offsetAlong, l.offsetAcross};
        key.append(reinterpret_cast<const char*>(v), sizeof v);
        key.append(reinterpret_cast<const char*>(l.dashes), l.dashCount * sizeof(double));
        key.push_back(static_cast<char>(l.dashCount));
    }
    return key;
}
}  // namespace

const HATCH_TYPE& GetSolidHatch()
{
    static constexpr HATCH_TYPE kSolid{"SOLID", "Solid fill", nullptr, 0};
    return kSolid;
}

const HATCH_TYPE* GetFileHatch(const fnd::String& name, const std::vector<HATCH_FILE_LINE>& lines,
                               double scale, double angle)
{
    if (lines.empty() || lines.size() > lim::kMaxFilePatternLines || !(scale > 0.0))
        return nullptr;
    const double s = scale * kInch;
    const double ct = std::cos(angle), st = std::sin(angle);
    if (!std::isfinite(s) || !std::isfinite(ct) || !std::isfinite(st))
        return nullptr;
    std::vector<HATCH_LINE> units;
    for (const HATCH_FILE_LINE& f : lines) {
        if (f.dashes.size() > lim::kMaxFilePatternDashes)
            return nullptr;
        // Back to pattern units: the base turned back by the hatch's rotation, the offset taken
        // along and across the line's own direction, every length over the scale.
        const double cp = std::cos(f.angle), sp = std::sin(f.angle);
        HATCH_LINE u{};
        u.angle = f.angle - angle;
        u.baseX = (ct * f.baseX + st * f.baseY) / s;
        u.baseY = (ct * f.baseY - st * f.baseX) / s;
        u.offsetAlong = (f.offsetX * cp + f.offsetY * sp) / s;
        u.offsetAcross = (f.offsetY * cp - f.offsetX * sp) / s;
        std::vector<double> dashes(f.dashes);
        for (double& d : dashes)
            d /= s;
        bool finite = std::isfinite(u.angle) && std::isfinite(u.baseX) && std::isfinite(u.baseY) &&
                      std::isfinite(u.offsetAlong) && std::isfinite(u.offsetAcross);
        for (const double d : dashes)
            finite = finite && std::isfinite(d);
        if (!finite)
            return nullptr;
        Split(u, dashes, units);
    }
    std::string key = Key(name, units);
    Store& store = TheStore();
    std::lock_guard<std::mutex> guard(store.lock);
    if (const auto it = store.byKey.find(key); it != store.byKey.end())
        return it->second;
    if (store.patterns.size() >= lim::kMaxFilePatterns)
        return nullptr;
    FilePattern& p = store.patterns.emplace_back();
    p.name = name.str();
    p.lines = std::move(units);
    p.type = HATCH_TYPE{p.name.c_str(), p.name.c_str(), p.lines.data(),
                        static_cast<std::uint32_t>(p.lines.size())};
    store.byKey.emplace(std::move(key), &p.type);
    return &p.type;
}

}  // namespace lum::core
