// SPDX-License-Identifier: MIT
// Points files: the one reader of the point lists every command takes
// (terrain models, volumes, roads, tools, common points of a GPS fit).
//
// A points file is text, one point a line; blank lines and lines starting
// with '#' are skipped. The separator is found on the first data line: a ';'
// makes a semicolon list (where "12,5" is also read as 12.5), a ',' a comma
// list (fields may be quoted, with quotes doubled), otherwise blanks and tabs.
//
// A first line whose fields are names of columns is a header: "nome"/"name"/
// "id", "est"/"e"/"x", "nord"/"n"/"y", "quota"/"h"/"z", "codice"/"code"/
// "descrizione"/"description" in any order and case (other columns are ignored); est and
// nord are required. Without a header, the first data line sets the layout of
// all: two or three numbers make every line E N [H]; a first field that is
// not a number, or four or more fields, make every line name,E,N[,H[,code]]
// (a name may be made of digits). A line that does not fit the layout is
// refused; a first field of digits and points that is no number ("1512.3.4")
// is a bad number, never a name.
//
// An empty height, "-" or a value not less than 8.5e199 is a point without
// height (VAL_NON_VALIDO). Anything else that is not a number, a line with too
// few fields, coordinates beyond kMaxCoordPunti, a line longer than
// kMaxRigaPunti or more than kMaxPuntiFile points stop the reading with an
// Italian message naming the line (counted from 1, header and blank lines
// included).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t kMaxRigaPunti = 64 * 1024;
inline constexpr std::size_t kMaxPuntiFile = 50'000'000;
inline constexpr double kMaxCoordPunti = 1e9;
// A text of this many bytes or more is read on every core when the threads
// are left to choose; the most threads a reading starts.
inline constexpr std::size_t kMinByteParallelo = std::size_t(1) << 20;
inline constexpr int kMaxThreadPunti = 16;

struct TPuntoFile {
    std::string nome;
    double e = 0, n = 0;
    double h = 1.7e200;   // VAL_NON_VALIDO when the file gives no height
    std::string codice;
};

struct TPuntiFile {
    std::vector<TPuntoFile> punti;
    std::size_t senzaQuota = 0;   // points whose height is missing or invalid
    bool intestazione = false;    // the file had a header line
};

// The coordinates of a point alone, for the readers that need no names: a
// third of a TPuntoFile's size, and the terrain model's vertex (TCoVrt), so
// that the points read become its vertices without a copy.
struct TCoordPunto {
    double x = 0, y = 0;   // east, north
    double z = 1.7e200;    // VAL_NON_VALIDO when the file gives no height
};

struct TCoordPunti {
    std::vector<TCoordPunto> punti;
    std::size_t senzaQuota = 0;
    bool intestazione = false;
};

// Reads the points of a text held in memory. On failure `out` is unchanged
// and `err` says which line and why.
//
// `thread`: 1 reads on the caller's thread; N more cuts the text at line
// ends into N pieces read on N threads and joined in order; 0 (the default)
// one thread per core for a text of kMinByteParallelo bytes or more. The
// points, their order and every message are the same whatever the count.
bool LeggePuntiTesto(std::string_view text, TPuntiFile& out, std::string& err, int thread = 0);
// The same reading (the same lines refused with the same messages) keeping
// only the coordinates; names and codes are read and dropped.
bool LeggePuntiTesto(std::string_view text, TCoordPunti& out, std::string& err, int thread = 0);
// The same for a file: read whole when it is read on more than one thread,
// line by line otherwise.
bool LeggeFilePuntiTesto(const std::string& path, TPuntiFile& out, std::string& err, int thread = 0);
bool LeggeFilePuntiTesto(const std::string& path, TCoordPunti& out, std::string& err, int thread = 0);
