// SPDX-License-Identifier: MIT
// `rilievo road sheet` and `rilievo road preview`: the sheets of a road's profile and
// sections, and previews of its templates, ditches and walls, as DXF (and SVG).
#pragma once

#include <string>
#include <vector>

namespace cli::road {

int Sheet(const std::vector<std::string>& args);
int Preview(const std::vector<std::string>& args);

}  // namespace cli::road
