// SPDX-License-Identifier: MIT
// zor5stcd — the drawing tools' files and reports: the coordinate file of
// selected points, the area report of an outlined polygon and the polar
// coordinates report of points seen from a station. Reports are filled from
// the templates "rpt/area.qdt" and "rpt/copol.qdt" (zor4stam); the figures
// they print stay readable after Esegui.
#pragma once

#include <zor0util.h>

#include <string>
#include <vector>

using HWND = void*;
class CEgn;

// The coordinate file: one line a point, "name;x;y;z;code" with 3 decimals,
// an invalid coordinate left empty; written by the one safe save.
class CCreaGenFileCoord {
public:
    CCreaGenFileCoord(const std::vector<CEgn*>& punti, std::string nomeFile);
    bool FCreaFileCoordinate();
    const std::string& GetErrore() const { return errore_; }

private:
    std::vector<CEgn*> punti_;
    std::string nomeFile_;
    std::string errore_;
};

// The area report of a polygon (its zero-length sides merged): vertices,
// perimeter (closing side included) and area from the first vertex.
class CPrtArea {
public:
    CPrtArea(const CPoint3dVector& vertici, HWND owner, std::string nomeFile);
    // Computes the figures and writes the report (false, with a message, when
    // it cannot be written; the figures are computed in any case).
    bool Esegui();
    double GetArea() const { return area_; }
    double GetPerimetro() const { return perimetro_; }
    int GetNoVertici() const { return vertici_.GetNoPoits(); }

private:
    CPoint3dVector vertici_;
    std::string nomeFile_;
    double area_ = 0, perimetro_ = 0;
};

// One row of the polar report: a point seen from the station.
struct TRigaPolare {
    std::string nome;
    double x, y, z;
    double distanza;    // horizontal distance from the station
    double direzione;   // gon, clockwise from north
    double dislivello;  // z - station z; invalid when either is
};

// The polar coordinates report: the last point of the list is the station,
// the others are reported from it in their order.
class CPrtCoPol {
public:
    CPrtCoPol(const CPoint3dVector& punti, HWND owner, std::string nomeFile);
    bool Esegui();
    const std::vector<TRigaPolare>& GetRighe() const { return righe_; }

private:
    CPoint3dVector punti_;
    std::string nomeFile_;
    std::vector<TRigaPolare> righe_;
};
