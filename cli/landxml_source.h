// SPDX-License-Identifier: MIT
// The suite's files as LandXML elements, and LandXML files where a command
// takes a terrain model or a road.
#pragma once

#include <landxml.h>

#include <string>

class CDtm;
class CSngPrfl;

namespace cli {

// A field book's file: ".libretto" or ".lib".
bool IsBookPath(const std::string& path);

// Adds what `path` holds to `doc`, named `name`: a field book (IsBookPath: its
// stations and points with plane coordinates), a DXF drawing (".dxf": points,
// 3-D faces as a surface, lines and polylines as plan features; what has no
// place in LandXML counted in `skipped`), a terrain model (an OFF file), a
// profile set (each road as an alignment with its grade line), a LandXML file
// (everything in it), or anything the one points reader takes (points files,
// GPS books). A DXF drawing is read as every command reads one (recovering,
// its repairs told) unless `strictDxf`. False with the reason in `err`.
bool AddLandXmlSource(const std::string& path, const std::string& name, landxml::Document& doc, std::string& err,
                      std::size_t* skipped = nullptr, bool strictDxf = false);

// What an alignment's grade lines past the first (not read) hold, in words:
// "profili oltre il primo non letti: N (vertici: M)".
std::string OtherGradeLinesText(const landxml::Alignment& a);

// The surface of a LandXML file (the only one, or the one named) as the
// terrain model, exactly its faces.
bool LoadLandXmlModel(const std::string& path, const std::string& surface, CDtm& dtm, std::string& err);
// The alignment of a LandXML file (the only one, or the one named) as a road.
bool LoadLandXmlRoad(const std::string& path, const std::string& alignment, CSngPrfl& road, std::string& err);

}  // namespace cli
