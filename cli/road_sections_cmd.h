// `rilievo road sections`: the cross sections of a road cut from a terrain model.
#pragma once

#include <string>
#include <vector>

namespace cli {
extern const char* const kRoadSectionsHelp;
int RoadSections(const std::vector<std::string>& args);
}  // namespace cli
