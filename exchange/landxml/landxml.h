// SPDX-License-Identifier: MIT
// LandXML 1.2 exchange: the points, surfaces (TIN) and alignments of a
// LandXML file as plain data, the reader (on expat, streaming, hostile input
// bounded everywhere) and the writer, and the conversions to and from the
// terrain model (zor3dtcl) and the road file (zor3dtpf).
//
// Plan coordinates are held as x = easting, y = northing (LandXML writes
// "northing easting [elevation]"). Directions read from attributes are
// converted to radians clockwise from north. Metric files only.
#pragma once

#include "exchange_limits.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CTri;
class CCnt;
class CVnc;
class CSngPrfl;

namespace landxml {

inline constexpr double kNone = 1.7e200;   // a missing number (the suite's invalid value)

enum class AngleUnit { Radians, Grads, Degrees, Dms };

struct Xyz {
    double x = 0, y = 0, z = kNone;
};

struct Point {
    std::string name, code;
    Xyz p;
};

struct PointGroup {
    std::string name;
    std::vector<Point> points;
};

struct Surface {
    std::string name;
    std::vector<Xyz> vertices;
    std::vector<std::array<int32_t, 3>> faces;   // indexes into vertices
    std::vector<std::vector<Xyz>> breaklines;
};

enum class ElementKind { Line, Curve, Spiral };

struct Element {
    ElementKind kind = ElementKind::Line;
    Xyz start, end, center, pi;
    bool hasCenter = false, hasPi = false;
    double radius = kNone;                           // Curve
    double length = kNone;
    double radiusStart = kNone, radiusEnd = kNone;   // Spiral; kNone is infinite ("INF")
    int rot = 0;                                     // +1 clockwise (turning right), -1 counter-clockwise
    double dirStart = kNone;                         // radians clockwise from north, when given
};

struct Pvi {
    double station = 0, elevation = 0;
    double curveLength = 0;       // length of the vertical curve at this PVI (0: a plain PVI)
    double circRadius = kNone;    // a CircCurve's radius (kNone: a ParaCurve or a plain PVI)
};

struct Alignment {
    std::string name;
    double staStart = 0;
    double length = kNone;
    std::vector<Element> elements;
    std::string profileName;
    std::vector<Pvi> profile;   // the first ProfAlign of the first Profile
    // The grade lines past that one (further ProfAligns, further Profiles),
    // which a road holds no place for, and their vertices (PVI, ParaCurve,
    // CircCurve), counted so that they are told, not lost unsaid.
    std::size_t otherGradeLines = 0, otherPvis = 0;
    // Why a road file cannot hold this alignment (empty: it can), naming the element.
    std::string refused;
};

// A plan feature (a line of the drawing: an edge, a fence, a kerb) as a chain
// of geometry elements with elevations.
struct PlanFeature {
    std::string name, desc;
    std::vector<Element> elements;
};

struct Document {
    AngleUnit angleUnit = AngleUnit::Radians;
    AngleUnit directionUnit = AngleUnit::Radians;
    int epsg = 0;   // CoordinateSystem epsgCode, 0 when absent
    std::vector<PointGroup> pointGroups;
    std::vector<Surface> surfaces;
    std::vector<Alignment> alignments;
    std::vector<PlanFeature> planFeatures;
    std::size_t skipped = 0;   // unknown elements skipped (each with what it holds)
};

// An angle in `unit` as radians; false for text that is not one.
bool AngleFromText(std::string_view text, AngleUnit unit, double& radians);
// Radians as text in `unit` (shortest exact decimal for radians, grads, degrees).
std::string AngleToText(double radians, AngleUnit unit);

// Reads LandXML from bytes fed by `more` (it fills the buffer and returns how
// many bytes, 0 at the end, -1 on a read error). False with the reason in
// Italian in `err` (line number included where the parser knows it): not
// well formed, truncated, nesting past kMaxDepth, DTD entities, counts past
// the limits, faces naming ids not in the points, ids beyond 64 bits,
// Imperial units, a pntRef naming no CgPoint (or several, or a circle of
// them). A point given by pntRef (a CgPoint, a surface's P, the Start, End,
// Center or PI of an alignment's or plan feature's element) takes the
// coordinates of the CgPoint it names. `doc` is replaced only on success.
bool Read(const std::function<long long(char*, std::size_t)>& more, Document& doc, std::string& err);
bool ReadBytes(std::string_view bytes, Document& doc, std::string& err);
bool ReadFile(const std::string& path, Document& doc, std::string& err);

// The writer. Directions are written clockwise from north in `unit`, which
// the file declares; numbers are the shortest text that reads back exactly.
struct WriteOptions {
    AngleUnit unit = AngleUnit::Grads;
    int epsg = 0;
    std::string date = "2000-01-01", time = "00:00:00";
};
std::string Write(const Document& doc, const WriteOptions& opt);
bool SaveFile(const std::string& path, const Document& doc, const WriteOptions& opt, std::string& err);

// ---------------------------------------------------------------- conversions
// The surface as a terrain model: exactly its vertices and faces (made
// clockwise), neighbours rebuilt; breaklines into `vnc` when given. False
// with the reason when the faces do not form a surface the model can hold.
bool SurfaceToModel(const Surface& s, CTri& tri, CVnc* vnc, std::string& err);
Surface SurfaceFromModel(const std::string& name, const CTri& tri, const CVnc* vnc);

// The alignment as a road (a new profile of kind road: its axis vertices with
// their curves, stations computed, the profile as its grade line; staStart
// becomes the road's station at the axis start, so its stations are the
// file's). False with
// the reason naming the element that a road file cannot hold.
bool AlignmentToRoad(const Alignment& a, CSngPrfl& road, std::string& err);
// The road's axis and grade line as an alignment with its profile.
Alignment AlignmentFromRoad(const CSngPrfl& road);

// Picks the one element named `name`, or the only one when `name` is empty.
// Null with the reason (none, several without a name, no such name).
const Surface* PickSurface(const Document& doc, const std::string& name, std::string& err);
const Alignment* PickAlignment(const Document& doc, const std::string& name, std::string& err);

// True when the bytes start (after blanks and an XML declaration) like a
// LandXML document, or the path ends in ".xml" / ".landxml".
bool LooksLikeLandXml(std::string_view head);
bool IsLandXmlPath(const std::string& path);
// True when `path` ends in `ext` (lower case, with its dot), in any case.
bool HasExtension(const std::string& path, std::string_view ext);

}  // namespace landxml
