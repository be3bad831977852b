// SPDX-License-Identifier: MIT
// zor3dtcl — the terrain model: vertices and triangles (CTri), breaklines
// (CVnc), hole and boundary contours (CCnt), the triangulation and contour
// options (COpzTri, COpzCvLv), the contour store (CCvLv), the model CDtm that
// holds them all, the tension-spline evaluator and the model's OFF files.
//
// Triangles are kept clockwise, each with the indexes of its three
// neighbours: neighbour k lies across the side from vertex k to vertex k+1
// (-1 on the outer edge of the model). Heights may be invalid (1.7e200).
#pragma once

#include <PuntiFile.h>
#include <file_io.h>
#include <zor0util.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Limits of the model's readers (OFF files, point and polyline lists).
inline constexpr int32_t DTM_MAX_VERTICI = 50'000'000;
inline constexpr int32_t DTM_MAX_TRIANGOLI = 2 * DTM_MAX_VERTICI;
inline constexpr size_t DTM_MAX_TOKEN = 64;        // characters of one number
// Coordinates beyond this magnitude are refused by the readers: they leave the
// exact predicates room and are far from any plane grid.
inline constexpr double DTM_MAX_COORD = 1e9;

// A vertex: the coordinates of a point as the points reader gives them
// (x east, y north, z the height, VAL_NON_VALIDO when there is none).
using TCoVrt = TCoordPunto;

struct TTriangolo {
    std::array<int32_t, 3> v{};              // vertex indexes, clockwise
    std::array<int32_t, 3> adj{-1, -1, -1};  // adj[k]: across v[k]-v[k+1]
};

// A triangle as the computations read it: the fourth vertex repeats the
// first, so that side k joins vertex k and vertex k+1.
struct TVrtTri {
    double x[4] = {}, y[4] = {}, z[4] = {};
};

class CTri {
public:
    void Annulla();
    int32_t NumVrt() const { return static_cast<int32_t>(vrt_.size()); }
    int32_t NumTri() const { return static_cast<int32_t>(tri_.size()); }
    const TCoVrt& Vrt(int32_t i) const { return vrt_[static_cast<size_t>(i)]; }
    const TTriangolo& Tri(int32_t i) const { return tri_[static_cast<size_t>(i)]; }
    std::vector<TCoVrt>& Vertici() { return vrt_; }
    const std::vector<TCoVrt>& Vertici() const { return vrt_; }
    std::vector<TTriangolo>& Triangoli() { return tri_; }
    const std::vector<TTriangolo>& Triangoli() const { return tri_; }
    // Appends a vertex; its source is unknown (-1).
    int32_t AddVrt(double x, double y, double z);
    // What each vertex was made from, beside the vertices (no stored layout
    // of the model, such as OFF, carries it): whoever makes the vertices out
    // of a list of points sets one entry a vertex (UnisciPuntiInVrt: the
    // index in that list of the vertex's first point). Empty when unknown, as
    // for a model read from a file; whoever drops vertices drops their
    // entries too.
    std::vector<int32_t>& Sorgenti() { return sorg_; }
    const std::vector<int32_t>& Sorgenti() const { return sorg_; }
    // The source of vertex v, -1 when unknown.
    int32_t Sorgente(int32_t v) const
    {
        return sorg_.size() == vrt_.size() && v >= 0 && v < NumVrt() ? sorg_[static_cast<size_t>(v)] : -1;
    }
    // Adds a triangle (made clockwise); neighbours are set by CalcolaAdiacenze.
    int32_t AddTri(int32_t a, int32_t b, int32_t c);
    // Rebuilds every neighbour index from the sides the triangles share.
    // False when a side is shared by more than two triangles or two
    // triangles run a side the same way (the triangles do not form a surface).
    bool CalcolaAdiacenze();
    void GetTVrtTri(int32_t t, TVrtTri& out) const;

    // The triangle under (x, y), found by walking across neighbours from
    // `partenza` (any triangle; -1 for the first); -1 outside the model.
    // A point on a side or vertex gives one of the triangles there.
    int32_t TrovaTri(double x, double y, int32_t partenza = -1) const;
    // The height of the model at (x, y) by the plane of its triangle;
    // invalid outside the model or when a vertex height is invalid.
    double ZInPunto(double x, double y, int32_t partenza = -1) const;

private:
    std::vector<TCoVrt> vrt_;
    std::vector<TTriangolo> tri_;
    std::vector<int32_t> sorg_;   // empty, or one entry a vertex
};

// Breaklines: polylines whose segments the triangulation keeps as sides.
class CVnc {
public:
    void Annulla() { pol_.clear(); }
    void AddPolilinea(std::vector<TCoVrt> vrt) { pol_.push_back(std::move(vrt)); }
    size_t NumPolilinee() const { return pol_.size(); }
    const std::vector<TCoVrt>& Polilinea(size_t i) const { return pol_[i]; }
    size_t NumSegmenti() const;

private:
    std::vector<std::vector<TCoVrt>> pol_;
};

// A set of closed contours (holes, or boundaries). Each is stored closed: its
// last vertex repeats its first, so its sides run between consecutive stored
// vertices from the second on.
class CCnt {
public:
    void Annulla() { cnt_.clear(); }
    // Stores the ring, closing it when its last vertex is not its first.
    // Rings of fewer than three distinct vertices are refused (false).
    bool AddContorno(std::vector<TCoVrt> vrt);
    size_t NumContorni() const { return cnt_.size(); }
    const std::vector<TCoVrt>& Contorno(size_t i) const { return cnt_[i]; }

private:
    std::vector<std::vector<TCoVrt>> cnt_;
};

// Triangulation options. The six kind switches follow the drawing's survey
// entity kinds 1, 2, 3, 12, 8, 9 in that order.
struct COpzTri {
    static constexpr int TIPI[6] = {1, 2, 3, 12, 8, 9};
    bool tipo[6] = {true, true, true, true, true, true};
    bool usaVnc = true;             // breaklines as constraints
    bool filtraVrtFuoriCnt = false; // drop vertices outside the boundaries
    bool filtraVrtInBuchi = false;  // drop vertices inside holes
    bool filtraTriFuoriCnt = false; // drop triangles outside the boundaries
    bool filtraTriInBuchi = false;  // drop triangles inside holes
    void GetDaIni();
    bool SetInIni() const;
};

// Contour options, section "OPZ-CVLV" of the settings file.
struct COpzCvLv {
    double equidistanza = 1.0;        // step between levels
    double intervDirettrici = 5.0;    // index-contour interval
    double tensione = -1.0;           // sigma; negative: end directions estimated
    int decimali = 1;                 // decimals of the label text
    double altTesto = 1.0;            // label text height
    bool verificaSpline = false;      // compare each contour with the level below
    void GetDaIni();
    bool SetInIni() const;
};

// A vertex of a stored contour. Coordinates stay double (single precision
// would move a vertex at national-grid offsets by decimetres); the fitted
// curve's terms, chord and extents are single precision.
struct TVrtPol {
    int16_t tipo = 1;      // 1 plain vertex; 2 a label lies on the interval ending here
    int16_t posEtic = -1;  // -1, or the label start in hundredths of that interval
    double x = 0, y = 0;
    float xpp = 0, ypp = 0;          // second-derivative terms of the curve
    float corda = 0;                 // chord to the next vertex (0 for the last)
    float estX = 0, estY = 0;        // largest x and y extents of the interval
};

struct TSngCvLv {
    double livello = 0, sigma = 0, sigmaP = 0;
    std::vector<TVrtPol> vrt;
    bool Chiusa() const
    {
        return vrt.size() >= 3 && vrt.front().x == vrt.back().x && vrt.front().y == vrt.back().y;
    }
};

// The contour store. Records keep their place (pointers stay valid) until
// AnnullaTutto.
class CCvLv {
public:
    TSngCvLv* NuovoCvLv(double livello, double sigma, double sigmaP);
    void AddVrtAdUlt(const TVrtPol& v);   // appends to the newest contour
    void AnnullaTutto() { cvlv_.clear(); }
    size_t NumCvLv() const { return cvlv_.size(); }
    TSngCvLv& CvLv(size_t i) { return *cvlv_[i]; }
    const TSngCvLv& CvLv(size_t i) const { return *cvlv_[i]; }

private:
    std::vector<std::unique_ptr<TSngCvLv>> cvlv_;
};

// The terrain model.
class CDtm {
public:
    CDtm();
    void Annulla();   // empties triangles, vertices and contours (keeps options)
    CTri tri;
    CVnc vnc;
    CCnt buchi;       // holes
    CCnt contorni;    // boundaries
    COpzTri opzTri;
    COpzCvLv opzCvLv;
    CCvLv cvlv;
    // Display switches: triangles, breaklines, contour lines, boundaries and holes.
    bool visTri = false, visVnc = false, visCvLv = false, visCnt = false;
    bool IsModificato() const { return modificato_; }
    void SetModificato(bool m = true) { modificato_ = m; }

private:
    bool modificato_ = false;
};

// e^x, saturating instead of overflowing (x above 700 gives e^700).
double EsponenteDi(double x);
// 1/x; invalid (1.7e200) for x = 0.
double InversoDi(double x);

// One coordinate of Cline's planar curve under tension at parameter t of an
// interval of length h with tension sp (the fitted σ′): f0, f1 are the values
// at the interval's ends and pp0, pp1 their second-derivative terms. Stable
// for any tension (large σ′·h tends to the chord); invalid for h ≤ 0, t
// outside [0, h], a negative or non-finite tension, or invalid input.
double TrovaSngValSpline(double h, double t, double sp, double f0, double f1, double pp0, double pp1);
// What a second-derivative term of 1 adds to the curve at distance u from the
// far end of an interval of length h under tension sp (0 ≤ u ≤ h, sp ≥ 0):
// TrovaSngValSpline is pp0·T(h − t) + pp1·T(t) plus the chord. For sampling
// many points of one interval at once.
double TermineSpline(double h, double u, double sp);
// TermineSpline for many u on one interval: what depends on h and sp alone
// is computed once, and every value is exactly TermineSpline's.
class CTermineSpline {
public:
    CTermineSpline(double h, double sp);
    double operator()(double u) const;
    // out[i] = (*this)(u[i]) for i < n, bit for bit, the values taken together.
    void Valori(const double* u, double* out, size_t n) const;

private:
    static constexpr int kTermini = 10;   // terms of the series for a small tension
    double h_, s_, b_;
    bool serie_;
    double hsb_ = 0, ph_[kTermini]{}, ps_[kTermini]{}, fatt_[kTermini]{};   // series: h·sinh(b)/b and per term
    double den_ = 0, s2_ = 0;                                             // exponentials: 1 − e^(−2b), s²
};

// OFF files of the model: "OFF", then "vertices triangles edges", one
// "x y z" line per vertex and one "3 i j k" line per triangle (0-based).
// '#' starts a comment to the end of the line. Reading is bounded: counts
// beyond the limits or beyond what the bytes can hold, unknown tokens, faces
// other than triangles, indexes out of range and non-finite or huge
// coordinates are refused with an Italian message in `err`; the model is
// changed only on success.
bool LeggeOFF(std::string_view bytes, CTri& tri, std::string& err);
bool LeggeFileOFF(const std::string& path, CTri& tri, std::string& err);
void ScriveOFF(std::ostream& out, const CTri& tri);
// Saves the model as an OFF file through the one safe save (zor0util's
// SalvaFileSicuro): the old file stays as it was on any failure.
bool SalvaFileOFF(const std::string& path, const CTri& tri, std::string& err);

// Polyline lists, read as hostile input. Lines end with LF or CRLF; '#'
// starts a comment; numbers take '.' as decimal point and are separated by
// blanks, tabs, commas or semicolons. Lines longer than DTM_MAX_RIGA, more
// than DTM_MAX_VERTICI vertices, non-finite values and coordinates beyond
// DTM_MAX_COORD are refused with an Italian message naming the line.
inline constexpr size_t DTM_MAX_RIGA = 4096;
// Polylines: one "x y [z]" vertex a line, a blank line between polylines.
bool LeggePolilinee(std::string_view bytes, std::vector<std::vector<TCoVrt>>& pol, std::string& err);
// Files are read whole with zor0util's LeggeFileIntero (file_io.h).

// The points of a points file (read by zor0util's one points reader,
// PuntiFile.h) as vertices, in the file's order: all of them (a point without
// height keeps an invalid height), or only those with a height.
void VerticiDaPunti(const TPuntiFile& punti, std::vector<TCoVrt>& vrt, bool soloConQuota);
// The coordinates alone are taken over as they are, those without height
// dropped in place when asked.
void VerticiDaPunti(TCoordPunti&& punti, std::vector<TCoVrt>& vrt, bool soloConQuota);
