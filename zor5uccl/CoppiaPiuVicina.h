// SPDX-License-Identifier: MIT
// The closest pair of the triangulator's vertices, where its sweep starts.
#pragma once

#include <cstdint>
#include <vector>

// The closest pair of the vertices (x, y side by side in xy, at least two):
// their squared distance d2 and indexes i < j. Ties are broken as the scan
// over all pairs (i < j) would: the smallest first index, then the smallest
// second. Through a grid of cells on `thread` threads, or by divide and
// conquer where the cells would crowd; the answer is the same either way.
void TrovaCoppiaPiuVicina(const std::vector<double>& xy, double& d2, int32_t& i, int32_t& j, int thread);
