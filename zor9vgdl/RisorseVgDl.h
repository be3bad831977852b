// The library's resources kept as data: template ids and the Italian texts
// of its string table.
#pragma once

#include "zor9vgdl_export.h"

#include <string>

inline constexpr int kIdTemplateLibro = 392;
inline constexpr int kIdTemplateGruppo = 393;
inline constexpr int kIdTemplateCapisaldi = 394;
// The name under which the templates find this library's menus and strings.
inline constexpr const char* kRisorseVgDl = "zor9vgdl";

// The text of string n of the library (empty when it has none).
ZOR9VGDL_API const std::string& VgDlGetString(int n);
