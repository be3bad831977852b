// The DXF subcommands that write: convert and import.
#pragma once

#include <string>
#include <vector>

namespace cli {

int DxfConvert(const std::vector<std::string>& args);
int DxfImport(const std::vector<std::string>& args);

}  // namespace cli
