// SPDX-License-Identifier: MIT
// Limits of the PREGEO writer's readers.
#pragma once

#include <cstddef>

// The largest PREGEO archive updated: a larger file is not an archive of ours.
inline constexpr std::size_t kDimMaxArchivioPregeo = std::size_t(256) << 20;
