// SPDX-License-Identifier: MIT
// The raster image behind the drawing: its file's bytes (PNG or PGM, kept as
// read), its size in pixels and its placement, the six terms of an ESRI world
// file (x = A·col + B·row + C, y = D·col + E·row + F at the centre of a pixel).
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct TImmagineRaster {
    std::string file;
    std::string byte;
    int larghezza = 0, altezza = 0;
    double t[6] = {1, 0, 0, -1, 0, 0};   // A, D, B, E, C, F
    // The calibration under way: pixel positions and their drawing positions,
    // and the grid (origin, spacing, columns and rows of cells).
    std::vector<double> col, row, x, y;
    double x0 = 0, y0 = 0, dx = 0, dy = 0;
    long colonne = 0, righe = 0;
};

// The pixel position (col, row) of a drawing position under the placement t;
// false when t does not place the image.
bool PixelDaDisegno(const double t[6], double x, double y, double& col, double& row);

// The size of a PNG (from its header chunk) or PGM (P2 or P5) image; false
// for anything else.
bool DimensioniImmagine(std::string_view byte, int& larghezza, int& altezza);
// The name of the world file of an image: the extension's first and last
// letters followed by "w" (image.png: image.pgw), or ".wld" without extension.
std::string NomeWorldFile(const std::string& immagine);
// The six terms of a world file (one number a line, blank lines ignored).
bool LeggeWorldFile(std::string_view testo, double t[6]);
std::string TestoWorldFile(const double t[6]);

// Fits of pixel positions (col, row) to drawing positions (x, y): similarity
// from exactly two pairs, affine by least squares from three or more. False
// when the points do not fix the transformation.
bool FitSimilitudine(const std::vector<double>& col, const std::vector<double>& row, const std::vector<double>& x,
                     const std::vector<double>& y, double t[6]);
bool FitAffine(const std::vector<double>& col, const std::vector<double>& row, const std::vector<double>& x,
               const std::vector<double>& y, double t[6]);
