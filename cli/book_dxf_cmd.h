// SPDX-License-Identifier: MIT
// `rilievo book dxf BOOK -o OUT.dxf [--svg OUT.svg]`.
#pragma once

#include <string>
#include <vector>

namespace cli {

int BookDxf(const std::vector<std::string>& args);

}  // namespace cli
