// `rilievo road volumes`: the earthwork report of a road's sections.
#pragma once

#include <string>
#include <vector>

namespace cli {
extern const char* const kRoadVolumesHelp;
int RoadVolumes(const std::vector<std::string>& args);
}  // namespace cli
