// SPDX-License-Identifier: MIT
// Text fields of the comma-separated files the commands write.
#pragma once

#include <string>

namespace cli {

// The field as written in a CSV line: quoted (with quotes doubled) when it
// holds a comma, a quote or a line end; as it is otherwise.
std::string CsvText(const std::string& s);

}  // namespace cli
