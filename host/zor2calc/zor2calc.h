// zor2calc — plane geometry of the terrain and road computations: which side
// of a line a point lies on, the turning order of a triangle, and whether a
// point lies inside a closed contour.
//
// Every decision is exact: the signs come from the exact orientation and
// in-circle tests of zor0util (Orient2dExact, InCircleExact), which this
// library uses and does not repeat.
#pragma once

#include <zor0util.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// 1 when (x, y) lies to the left of the line from (x1, y1) to (x2, y2),
// -1 to the right, 0 on the line (exact).
int SIDE(double x1, double y1, double x2, double y2, double x, double y);

// Puts the triangle's three vertices (coordinates x[i], y[i] and indexes
// idx[i]) in clockwise order by swapping the second and third when they turn
// counter-clockwise. True when it swapped. A flat triangle is left as it is.
bool OrdSensOrarTri(double x[3], double y[3], int32_t idx[3]);

// Where a point lies with respect to a closed contour.
enum class TPosCnt { Fuori = -1, Sul = 0, Dentro = 1 };

// A closed contour indexed for fast point-in-contour tests: its sides are the
// pieces between consecutive stored vertices from the second on (a ring whose
// last vertex repeats the first is closed by that side). Coordinates are
// rounded to 3 decimals, for the contour and for every point asked about. A
// point on a vertex or on a side counts as on the contour; otherwise a ray
// towards +x is cast and the crossings counted (odd: inside), a crossing
// through a vertex counting once when the sides at it lie on opposite sides
// of the ray. Sides are kept in bands of y, so a test reads only the sides
// whose y range holds the point.
class CCntIndice {
public:
    CCntIndice(const double* x, const double* y, size_t n);
    TPosCnt Posizione(double x, double y) const;
    size_t NumLati() const { return x_.empty() ? 0 : x_.size() - 1; }
    // Bounding box of the rounded contour.
    double XMin() const { return xmin_; }
    double XMax() const { return xmax_; }
    double YMin() const { return ymin_; }
    double YMax() const { return ymax_; }

private:
    std::vector<double> x_, y_;          // rounded vertices
    std::vector<uint32_t> inizioFascia_; // per band: first entry in lati_
    std::vector<uint32_t> lati_;         // side k joins vertex k and k+1
    double xmin_ = 0, xmax_ = 0, ymin_ = 0, ymax_ = 0, passo_ = 1;
};

// One-off test of a point against a contour (builds the index each call).
TPosCnt PtInContorno(double x, double y, const double* cx, const double* cy, size_t n);

// Where the straight line through the 3D points (x1, y1, z1) and (x2, y2, z2)
// meets the plane z = a·x + b·y + c: the point in (xi, yi, zi). Direction
// components smaller than 1e-10 in magnitude count as 0. False (outputs
// untouched) when the line runs parallel to the plane.
bool CalcIntersRettaPiano(double x1, double y1, double z1, double x2, double y2, double z2, double a, double b,
                          double c, double& xi, double& yi, double& zi);
