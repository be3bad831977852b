// SPDX-License-Identifier: MIT
#include "lum/core/SmartString.h"

#include "fnd/String.h"

namespace lum::core {

// A null argument compares as an empty string; the comparison ignores case.
bool SmartString::Equal_ci(const char* o) const
{
    return fnd::String::EqualsNoCase(c_str(), o ? o : "");
}

}  // namespace lum::core
