// SPDX-License-Identifier: MIT
// The peer of tin_driver for timing: CGAL's Delaunay_triangulation_2 on the
// same points file (benchmark only; the libraries never link CGAL). Prints
// points= vertices= triangles=.
#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    using K = CGAL::Exact_predicates_inexact_constructions_kernel;
    if (argc != 2)
        return 2;
    FILE* f = std::fopen(argv[1], "r");
    if (!f)
        return 1;
    std::vector<K::Point_2> p;
    double x, y, z;
    while (std::fscanf(f, "%lf %lf %lf", &x, &y, &z) == 3)
        p.emplace_back(x, y);
    std::fclose(f);
    CGAL::Delaunay_triangulation_2<K> dt(p.begin(), p.end());
    std::printf("points=%zu vertices=%zu triangles=%zu\n", p.size(), dt.number_of_vertices(), dt.number_of_faces());
    return 0;
}
