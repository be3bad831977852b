// SPDX-License-Identifier: MIT
// The raster image: its size from the file's header, its world file, and the
// fits of its placement from known points.
#include "image.h"

#include "engine_internal.h"

#include <file_io.h>
#include <zor0util.h>

#include <cmath>
#include <cstdint>

namespace {
// The largest image side taken, in pixels.
constexpr long long kLatoMaxImmagine = 1000000;

// Each byte is widened through uint8_t before the shift, so a byte of 0x80 or more cannot
// sign-extend into the higher bits; the caller has already checked that i+3 lies inside b.
std::uint32_t BigEndian32(std::string_view b, size_t i)
{
    return (std::uint32_t(std::uint8_t(b[i])) << 24) | (std::uint32_t(std::uint8_t(b[i + 1])) << 16) |
           (std::uint32_t(std::uint8_t(b[i + 2])) << 8) | std::uint32_t(std::uint8_t(b[i + 3]));
}

bool Spazio(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The next whole number of a PGM header (comments from "#" to the line end).
bool NumeroPgm(std::string_view b, size_t& i, long long& v)
{
    // Skips whitespace and "#" comments in any order before a number; a comment runs up to its
    // newline, which the next pass then takes as whitespace.
    while (i < b.size()) {
        if (b[i] == '#') {
            while (i < b.size() && b[i] != '\n')
                ++i;
        } else if (Spazio(b[i])) {
            ++i;
        } else {
            break;
        }
    }
    const size_t inizio = i;
    v = 0;
    // At most nine digits are read, so v stays below 1e9 and cannot overflow; a tenth digit stops
    // the loop and then fails the check below.
    while (i < b.size() && b[i] >= '0' && b[i] <= '9' && i - inizio < 9)
        v = v * 10 + (b[i++] - '0');
    // Succeeds only when at least one digit was read and the number ends at the buffer's end, at
    // whitespace or at a comment, so "640x" fails.
    return i > inizio && (i >= b.size() || Spazio(b[i]) || b[i] == '#');
}
}  // namespace

// Reads only the header: for "P5 640 480 255" the width is 640 and the height 480. Both outputs
// are written only on success.
bool DimensioniImmagine(std::string_view b, int& larghezza, int& altezza)
{
    long long w = 0, h = 0;
    // The 24-byte minimum covers the fixed signature, the header chunk's type at bytes 12–15, and
    // its width and height at bytes 16–23.
    if (b.size() >= 24 && b.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8) && b.substr(12, 4) == "IHDR") {
        w = BigEndian32(b, 16);
        h = BigEndian32(b, 20);
    } else if (b.size() >= 2 && b[0] == 'P' && (b[1] == '2' || b[1] == '5')) {
        size_t i = 2;
        long long maxval = 0;
        // The third number, the largest sample value, is read only to check that it lies in
        // 1..65535.
        if (!NumeroPgm(b, i, w) || !NumeroPgm(b, i, h) || !NumeroPgm(b, i, maxval) || maxval <= 0 || maxval > 65535)
            return false;
    } else {
        return false;
    }
    // Capping each side at a million pixels also keeps both values within int for the casts below.
    if (w <= 0 || h <= 0 || w > kLatoMaxImmagine || h > kLatoMaxImmagine)
        return false;
    larghezza = static_cast<int>(w);
    altezza = static_cast<int>(h);
    return true;
}

std::string NomeWorldFile(const std::string& immagine)
{
    const size_t barra = immagine.find_last_of("/\\");
    const size_t punto = immagine.find_last_of('.');
    // No dot, a dot before the last separator, or a trailing dot all fall back to appending
    // ".wld": "maps.v2/plan" gives "maps.v2/plan.wld", and "a." gives "a..wld".
    if (punto == std::string::npos || (barra != std::string::npos && punto < barra) || punto + 1 >= immagine.size())
        return immagine + ".wld";
    const std::string est = immagine.substr(punto + 1);
    // Keeps the path up to and including the dot, so "a.tif" gives "a.tfw"; a one-letter extension
    // is repeated, and "a.x" gives "a.xxw".
    return immagine.substr(0, punto + 1) + est.front() + est.back() + "w";
}

bool LeggeWorldFile(std::string_view testo, double t[6])
{
    double v[6];
    int n = 0;
    size_t i = 0;
    while (i < testo.size()) {
        size_t j = testo.find('\n', i);
        if (j == std::string_view::npos)
            j = testo.size();
        std::string_view riga = testo.substr(i, j - i);
        // When j is the text's size, i passes the end and the loop stops; a last line without a
        // newline is still read.
        i = j + 1;
        bool vuota = true;
        for (char c : riga)
            vuota = vuota && Spazio(c);
        if (vuota)
            continue;
        // A seventh non-blank line, or any line that is not a number, rejects the whole file and
        // leaves t untouched.
        if (n == 6 || !DoubleDaTesto(riga, v[n]))
            return false;
        ++n;
    }
    if (n != 6)
        return false;
    for (int k = 0; k < 6; ++k)
        t[k] = v[k];
    return true;
}

// Writes six lines in the same order as t, so LeggeWorldFile reads back exactly what this writes.
std::string TestoWorldFile(const double t[6])
{
    std::string s;
    for (int k = 0; k < 6; ++k)
        s += TestoDaDouble(t[k]) + "\n";
    return s;
}

bool FitSimilitudine(const std::vector<double>& col, const std::vector<double>& row, const std::vector<double>& x,
                     const std::vector<double>& y, double t[6])
{
    if (col.size() != 2 || row.size() != 2 || x.size() != 2 || y.size() != 2)
        return false;
    // x = a·col − b·row' + tx, y = b·col + a·row' + ty with row' = −row (rows
    // grow downwards): solved from the differences of the two pairs.
    const double dc = col[1] - col[0], dr = -(row[1] - row[0]);
    const double dx = x[1] - x[0], dy = y[1] - y[0];
    // Worked example: pixels (0,0) and (10,0) mapped to (100,50) and (120,50) give dc=10, dr=0,
    // dx=20, dy=0 and q=100, so a=2 and b=0, and t becomes {2,0,0,−2,100,50}; column 10 then maps
    // to x=2·10+100=120.
    const double q = dc * dc + dr * dr;
    // Two coinciding pixel points give q=0 and no fit; the negated test also rejects NaN.
    if (!(q > 0) || !std::isfinite(q))
        return false;
    const double a = (dx * dc + dy * dr) / q;
    const double b = (dy * dc - dx * dr) / q;
    // In world-file terms, with row' = −row: x = a·col + b·row + C, y = b·col − a·row + F.
    t[0] = a;
    t[1] = b;
    t[2] = b;
    t[3] = -a;
    t[4] = x[0] - a * col[0] - b * row[0];
    t[5] = y[0] - b * col[0] + a * row[0];
    for (int k = 0; k < 6; ++k)
        if (!std::isfinite(t[k]))
            return false;
    return true;
}

namespace {
// Solves the 3×3 system m·s = v (partial pivoting); false when singular.
bool Risolvi3(double m[3][3], double v[3], double s[3])
{
    double a[3][4];
    double scala = 0;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            a[i][j] = m[i][j];
            scala = std::max(scala, std::fabs(m[i][j]));
        }
        a[i][3] = v[i];
    }
    // The pivot threshold below is relative to the largest entry, so an all-zero matrix is
    // rejected here at once.
    if (!(scala > 0))
        return false;
    // Gauss–Jordan elimination: each pivot column is cleared in every other row, above and below,
    // which leaves a diagonal system.
    for (int c = 0; c < 3; ++c) {
        int p = c;
        for (int i = c + 1; i < 3; ++i)
            if (std::fabs(a[i][c]) > std::fabs(a[p][c]))
                p = i;
        // A pivot below 1e-13 of the largest entry counts as zero, which rejects matrices that are
        // singular or nearly so.
        if (std::fabs(a[p][c]) <= scala * 1e-13)
            return false;
        for (int j = 0; j < 4; ++j)
            std::swap(a[c][j], a[p][j]);
        for (int i = 0; i < 3; ++i) {
            if (i == c)
                continue;
            const double f = a[i][c] / a[c][c];
            for (int j = c; j < 4; ++j)
                a[i][j] -= f * a[c][j];
        }
    }
    // Each diagonal entry is a pivot that passed the check above, so it is nonzero.
    for (int i = 0; i < 3; ++i)
        s[i] = a[i][3] / a[i][i];
    return true;
}
}  // namespace

// Collinear points make the normal matrix singular, so the fit fails however many points there
// are; three points in general position are fitted exactly.
bool FitAffine(const std::vector<double>& col, const std::vector<double>& row, const std::vector<double>& x,
               const std::vector<double>& y, double t[6])
{
    const size_t n = col.size();
    if (n < 3 || row.size() != n || x.size() != n || y.size() != n)
        return false;
    // Normal equations on coordinates taken from their centroid, for accuracy.
    double mc = 0, mr = 0, mx = 0, my = 0;
    for (size_t i = 0; i < n; ++i) {
        mc += col[i];
        mr += row[i];
        mx += x[i];
        my += y[i];
    }
    mc /= double(n);
    mr /= double(n);
    mx /= double(n);
    my /= double(n);
    // With the coordinates centred, the sums of col−mc and row−mr are zero, so the constant term
    // separates from the two slopes and the sums stay small.
    double m[3][3] = {}, vx[3] = {}, vy[3] = {};
    for (size_t i = 0; i < n; ++i) {
        const double r[3] = {col[i] - mc, row[i] - mr, 1.0};
        for (int a = 0; a < 3; ++a) {
            for (int b = 0; b < 3; ++b)
                m[a][b] += r[a] * r[b];
            vx[a] += r[a] * (x[i] - mx);
            vy[a] += r[a] * (y[i] - my);
        }
    }
    double m2[3][3];
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b)
            m2[a][b] = m[a][b];
    double sx[3], sy[3];
    if (!Risolvi3(m, vx, sx) || !Risolvi3(m2, vy, sy))
        return false;
    // The x solution gives A and B, and the y solution gives D and E, in the A, D, B, E, C, F
    // order of t; C and F undo the centring, as in C = mx + s₂ − A·mc − B·mr.
    t[0] = sx[0];
    t[2] = sx[1];
    t[4] = mx + sx[2] - sx[0] * mc - sx[1] * mr;
    t[1] = sy[0];
    t[3] = sy[1];
    t[5] = my + sy[2] - sy[0] * mc - sy[1] * mr;
    for (int k = 0; k < 6; ++k)
        if (!std::isfinite(t[k]))
            return false;
    return true;
}

// immagine_ is replaced only after the file is read and its size is known, so on any failure the
// previous image stays.
bool CLumaEng::ImageLoad(const std::string& path)
{
    auto im = std::make_unique<TImmagineRaster>();
    std::string errore;
    if (!LeggeFileIntero(path, im->byte, errore) || !DimensioniImmagine(im->byte, im->larghezza, im->altezza))
        return false;
    im->file = path;
    // Without a world file the image lies on the first quadrant, a pixel a unit.
    im->t[5] = im->altezza - 0.5;
    im->t[4] = 0.5;
    std::string testo;
    double t[6];
    // A missing or unreadable world file silently keeps the default placement.
    if (LeggeFileIntero(NomeWorldFile(path), testo, errore, 4096) && LeggeWorldFile(testo, t))
        for (int k = 0; k < 6; ++k)
            im->t[k] = t[k];
    immagine_ = std::move(im);
    RedrawAllView();
    return true;
}

std::string CLumaEng::GetImageFileName() const
{
    return immagine_ ? immagine_->file : std::string();
}

bool CLumaEng::HasImage() const
{
    return immagine_ != nullptr;
}

int CLumaEng::GetImageWidth() const
{
    return immagine_ ? immagine_->larghezza : 0;
}

int CLumaEng::GetImageHeight() const
{
    return immagine_ ? immagine_->altezza : 0;
}

bool CLumaEng::GetImageTransform(double t[6]) const
{
    if (!immagine_)
        return false;
    for (int k = 0; k < 6; ++k)
        t[k] = immagine_->t[k];
    return true;
}

// A single non-finite term leaves the whole placement unchanged.
void CLumaEng::SetImageTransform(const double t[6])
{
    if (!immagine_)
        return;
    for (int k = 0; k < 6; ++k)
        if (!std::isfinite(t[k]))
            return;
    for (int k = 0; k < 6; ++k)
        immagine_->t[k] = t[k];
}

// The image bytes are written as they were read, and the world file takes its name from the new
// path; file changes only when both writes succeed.
bool CLumaEng::ImageSave(const std::string& path)
{
    if (!immagine_ || path.empty())
        return false;
    std::string errore;
    if (!SalvaFileSicuro(path, immagine_->byte, errore))
        return false;
    if (!SalvaFileSicuro(NomeWorldFile(path), TestoWorldFile(immagine_->t), errore))
        return false;
    immagine_->file = path;
    return true;
}
