// SPDX-License-Identifier: MIT
// The triangulator against CGAL's Delaunay and constrained Delaunay
// triangulations (test oracle only; the libraries never link CGAL).
#include "TinCheck.h"
#include "TriangolaDtm.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using K = CGAL::Exact_predicates_inexact_constructions_kernel;
using Vb = CGAL::Triangulation_vertex_base_with_info_2<int32_t, K>;
using Dt = CGAL::Delaunay_triangulation_2<K, CGAL::Triangulation_data_structure_2<Vb>>;
using CFb = CGAL::Constrained_triangulation_face_base_2<K>;
using Cdt = CGAL::Constrained_Delaunay_triangulation_2<K, CGAL::Triangulation_data_structure_2<Vb, CFb>,
                                                       CGAL::Exact_predicates_tag>;
using Terne = std::vector<std::array<int32_t, 3>>;

// Offsets that place every point at easting and northing values of seven integer digits. The
// triangulator therefore runs on coordinates of the size these test names call Gauss-Boaga.
constexpr double E = 1500000.0, N = 4900000.0;

// Turns a CGAL triangulation into a canonical list of triangles. Each finite face becomes its
// three vertex infos sorted ascending, and then the whole list is sorted. Two triangulations with
// the same triangles compare equal whatever their face order or vertex rotation. Faces at infinity
// are left out.
template <typename T>
Terne Facce(const T& t)
{
    Terne r;
    for (auto f = t.finite_faces_begin(); f != t.finite_faces_end(); ++f) {
        std::array<int32_t, 3> v{f->vertex(0)->info(), f->vertex(1)->info(), f->vertex(2)->info()};
        std::sort(v.begin(), v.end());
        r.push_back(v);
    }
    std::sort(r.begin(), r.end());
    return r;
}

// Inserts every vertex of m into a CGAL Delaunay triangulation, paired with its index i as the
// vertex info. The faces CGAL returns therefore use the same vertex numbering as the CTri.
Terne DelaunayCgal(const CTri& m)
{
    std::vector<std::pair<K::Point_2, int32_t>> p;
    for (int32_t i = 0; i < m.NumVrt(); ++i)
        p.emplace_back(K::Point_2(m.Vrt(i).x, m.Vrt(i).y), i);
    Dt dt(p.begin(), p.end());
    return Facce(dt);
}

// Draws a value uniformly from [base, base + lato) and rounds it to 0.001. For example, base
// 1500000 plus a draw of 123.45678 gives 1500123.457.
double Casuale3(std::mt19937_64& rng, double base, double lato)
{
    std::uniform_real_distribution<double> u(0, lato);
    return std::round((base + u(rng)) * 1000) / 1000;
}

TEST(Cgal, RandomSetsAtGaussBoagaOffsetsGiveItsTriangles)
{
    // The fixed seed makes every run build the same three sets of 20000 points in a 4000 m square.
    std::mt19937_64 rng(42);
    for (int prova = 0; prova < 3; ++prova) {
        std::vector<TCoVrt> punti;
        for (int i = 0; i < 20000; ++i)
            punti.push_back({Casuale3(rng, E, 4000), Casuale3(rng, N, 4000), 100});
        CDtm d;
        UnisciPuntiInVrt(punti, d.tri);
        // ASSERT stops the test here, so the triangle sets are never compared after a failed
        // triangulation.
        ASSERT_EQ(TriangolaDtm(d).risultato, TRI_OK);
        EXPECT_EQ(tincheck::Terne(d.tri), DelaunayCgal(d.tri));
        tincheck::Verifica(d.tri);
    }
}

// Grids, lines and rings have many equally valid Delaunay triangulations, so only the triangle
// count is compared. The count is fixed by the vertices and the hull, not by which diagonal is
// chosen.
TEST(Cgal, GridsCollinearSetsAndDuplicatesGiveItsCount)
{
    struct Caso {
        const char* what;
        std::vector<TCoVrt> punti;
    };
    std::vector<Caso> casi;
    {
        Caso g{"200 x 150 grid at 4 m", {}};
        for (int j = 0; j < 150; ++j)
            for (int i = 0; i < 200; ++i)
                g.punti.push_back({E + 4 * i, N + 4 * j, 0});
        casi.push_back(std::move(g));
    }
    {
        Caso c{"lines of collinear points", {}};
        for (int k = 0; k < 20; ++k)
            for (int i = 0; i < 100; ++i)
                c.punti.push_back({E + 0.5 * i + 0.125 * k, N + 3 * k + 0.25 * i, 0});
        casi.push_back(std::move(c));
    }
    {
        std::mt19937_64 rng(5);
        Caso d{"duplicates merged", {}};
        for (int i = 0; i < 5000; ++i) {
            const TCoVrt p{Casuale3(rng, E, 300), Casuale3(rng, N, 300), 1};
            d.punti.push_back(p);
            // Every third point gets a twin 0.2 mm east and 0.1 mm south with z 2. The CGAL count
            // is built from d.tri after merging, so the twins count only once if UnisciPuntiInVrt
            // merges them.
            if (i % 3 == 0)
                d.punti.push_back({p.x + 0.0002, p.y - 0.0001, 2});
        }
        casi.push_back(std::move(d));
    }
    {
        Caso r{"a ring of co-circular points and its centre", {}};
        const int64_t rr = 5 * 5 * 13 * 13;   // many integer points on the circle x² + y² = 5² · 13²
        for (int64_t x = -65; x <= 65; ++x)
            for (int64_t y = -65; y <= 65; ++y)
                if (x * x + y * y == rr)
                    r.punti.push_back({E + x, N + y, 0});
        r.punti.push_back({E, N, 0});
        casi.push_back(std::move(r));
    }
    for (const auto& c : casi) {
        CDtm d;
        UnisciPuntiInVrt(c.punti, d.tri);
        ASSERT_EQ(TriangolaDtm(d).risultato, TRI_OK) << c.what;
        EXPECT_EQ(static_cast<size_t>(d.tri.NumTri()), DelaunayCgal(d.tri).size()) << c.what;
        tincheck::Verifica(d.tri);
    }
}

TEST(Cgal, BreaklinesGiveItsConstrainedDelaunayTriangulation)
{
    std::mt19937_64 rng(7);
    std::vector<TCoVrt> punti;
    for (int i = 0; i < 6000; ++i)
        punti.push_back({Casuale3(rng, E, 1000), Casuale3(rng, N, 1000), 0});
    CDtm d;
    // Breaklines: 12 wavy polylines across the area that never meet.
    std::vector<std::vector<TCoVrt>> linee;
    for (int k = 0; k < 12; ++k) {
        std::vector<TCoVrt> l;
        for (int i = 0; i <= 80; ++i) {
            // The x values step 12.5 m over 81 points, which covers 1000 m. They are rounded to
            // 0.001 like Casuale3, so the vertices keep these exact values for the search further
            // down.
            const double x = std::round((E + 12.5 * i) * 1000) / 1000;
            // Base lines are 80 m apart and sway by at most 25 m each, so neighbouring lines stay
            // at least 80 − 50 = 30 m apart.
            const double y = std::round((N + 40 + 80 * k + 25 * std::sin(i * 0.3 + k)) * 1000) / 1000;
            l.push_back({x, y, 0});
            // The polyline points are also added as survey points, so every breakline end becomes
            // a vertex.
            punti.push_back({x, y, 0});
        }
        linee.push_back(l);
    }
    UnisciPuntiInVrt(punti, d.tri);
    for (auto& l : linee)
        d.vnc.AddPolilinea(l);
    const TEsitoTri r = TriangolaDtm(d);
    ASSERT_EQ(r.risultato, TRI_OK);
    // 12 polylines of 80 segments each give 960 constraints.
    EXPECT_EQ(r.vincoli, 12 * 80);
    EXPECT_EQ(r.vincoliMancanti, 0);

    Cdt cdt;
    std::vector<Cdt::Vertex_handle> vh;
    // The vertices are inserted in index order, with each one's info set to its CTri index, so
    // Facce compares like with like.
    for (int32_t i = 0; i < d.tri.NumVrt(); ++i) {
        vh.push_back(cdt.insert(K::Point_2(d.tri.Vrt(i).x, d.tri.Vrt(i).y)));
        vh.back()->info() = i;
    }
    std::set<tincheck::Lato> vincoli;
    for (const auto& l : linee)
        for (size_t i = 1; i < l.size(); ++i) {
            int32_t a = -1, b = -1;
            // A linear search matches both segment ends by exact coordinates and stops once both
            // are found. The match depends on the rounding done above.
            for (int32_t v = 0; v < d.tri.NumVrt() && (a < 0 || b < 0); ++v) {
                if (d.tri.Vrt(v).x == l[i - 1].x && d.tri.Vrt(v).y == l[i - 1].y)
                    a = v;
                if (d.tri.Vrt(v).x == l[i].x && d.tri.Vrt(v).y == l[i].y)
                    b = v;
            }
            ASSERT_GE(a, 0);
            ASSERT_GE(b, 0);
            // The same segment is imposed on CGAL's constrained triangulation and recorded for the
            // check made by Verifica.
            cdt.insert_constraint(vh[size_t(a)], vh[size_t(b)]);
            vincoli.insert(tincheck::L(a, b));
        }
    // Both triangulations must have exactly the same triangles, not merely the same count.
    EXPECT_EQ(tincheck::Terne(d.tri), Facce(cdt));
    tincheck::Verifica(d.tri, vincoli);
}

}  // namespace
