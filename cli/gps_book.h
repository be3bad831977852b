// SPDX-License-Identifier: MIT
// The GPS book of the command line and the comma-separated files of the
// `gps` commands: reading point lists, writing results.
#pragma once

#include "csv.h"

#include <memory>
#include <string>
#include <vector>

class CLibGps;
class COriData;
namespace cogr {
class CLibMap;
struct TSistemaCoord;
}

namespace cli {

// A GPS book with the orientation storage and the coordinate-system archive
// it is built on.
struct GpsBook {
    GpsBook();
    ~GpsBook();
    GpsBook(const GpsBook&) = delete;
    GpsBook& operator=(const GpsBook&) = delete;
    std::unique_ptr<COriData> ori;
    std::unique_ptr<cogr::CLibMap> map;
    std::unique_ptr<CLibGps> lib;
};

// Reading a GPS book locks it against other processes' changes until the
// command ends, as LoadBook does a field book; LoadOrNewGpsBook also when the
// book does not exist yet.
bool LoadGpsBook(GpsBook& book, const std::string& path, std::string& error);
bool LoadOrNewGpsBook(GpsBook& book, const std::string& path, std::string& error);
bool SaveGpsBook(GpsBook& book, const std::string& path, std::string& error);

// The fields of one comma-separated line (no quoting: names and codes hold no
// commas), blanks around each field removed.
std::vector<std::string> CsvFields(const std::string& line);
// A number with "." as decimal point; an empty field is the invalid value.
// False for text that is not a number.
bool CsvNumber(const std::string& field, double& v);
// A number for an output column: `decimals` decimals, empty when invalid.
std::string CsvValue(double v, int decimals);

// Reads the data lines of a comma-separated file (blank lines and lines
// starting with '#' skipped) with their line numbers.
struct CsvRow {
    long long line;
    std::vector<std::string> fields;
};
bool ReadCsv(const std::string& path, std::vector<CsvRow>& rows, std::string& error);

// Loads the common points of any points file (named points) into the book;
// false with the line at fault.
bool LoadCommonPoints(CLibGps& lib, const std::string& path, std::string& error);

}  // namespace cli

namespace cli {
// `rilievo gps fit` and `rilievo gps shift` (gps_fit_cmd.cpp); args after the subcommand.
int GpsFit(const std::vector<std::string>& args);
int GpsShift(const std::vector<std::string>& args);
// The system named on the command line ("EPSG:n" or an archive name), or null
// with a message printed.
const cogr::TSistemaCoord* GpsSystem(const cogr::CLibMap& map, const std::string& name, const char* cmd);
}  // namespace cli
