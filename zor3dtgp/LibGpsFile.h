// SPDX-License-Identifier: MIT
// The GPS book on disk: the 5-byte header, the tag "GPS" and the version
// (int16), then the book record at that version.
#pragma once

#include "zor3dtgp_export.h"

#include <string>

class CLibGps;

inline constexpr const char* TAG_LIBRO_GPS = "GPS";

// Writes the book at the current version through a temporary file beside
// `path`, renamed over it only when everything was written. False with an
// Italian message in `errore`.
ZOR3DTGP_API bool SalvaLibGpsInFile(CLibGps& lib, const std::string& path, std::string& errore);
// Reads a book file, appending its groups and taking its options and its
// coordinate systems; on failure the book is unchanged.
ZOR3DTGP_API bool LeggeLibGpsDaFile(CLibGps& lib, const std::string& path, std::string& errore);
