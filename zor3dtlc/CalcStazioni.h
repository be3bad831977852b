// SPDX-License-Identifier: MIT
// CCalcStazioni: places and orients the stations of a field book and computes
// the coordinates of their points.
//
// A station gets its coordinates from the known points given (SetNoto) or
// kept in the book (its orientation points with plane coordinates), or,
// when a station already computed observed it as a point, from that
// observation. A station is oriented by the orientation given with its known
// coordinates, else on the first of its observations that sights a point of
// known coordinates (a known point given, or a station already placed); when
// nothing more follows from what is known, the first placed station still
// without orientation is oriented at 0 gon (its readings are then azimuths)
// and the work goes on from there. A station placed by name places every
// station of that name in every job (the same point occupied again); unnamed
// stations are placed only by their place in the book. When nothing of the
// book has known coordinates, the first station is set at E 0, N 0, H 0 with
// orientation 0: a free local frame. Every lookup is by name or place, so the
// work is linear in the size of the book.
#pragma once

#include "zor3dtlc_export.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class CLibCmp;
class CSta;

class ZOR3DTLC_API CCalcStazioni {
public:
    // Known coordinates of a station or of a point stations may sight; Z
    // invalid for a plane computation; Az the orientation correction of the
    // station of that name (azimuth = Az + reading), when given.
    struct TNoto {
        double X;
        double Y;
        double Z;
        std::optional<double> Az;
    };
    // How a station was oriented.
    enum class EOrient { Nessuno, Dato, SuPunto, Zero };
    // The outcome for one station, in book order.
    struct TEsito {
        CSta* Sta = nullptr;
        int Job = 0;
        int Ind = 0;   // the station's position in its job
        bool Coord = false;
        bool Orientata = false;
        EOrient Come = EOrient::Nessuno;
        std::string NomeRif;   // the point it was oriented on (SuPunto)
        bool Locale = false;   // placed in the free local frame
    };

    explicit CCalcStazioni(CLibCmp& lib) : Lib(lib) {}
    CCalcStazioni(const CCalcStazioni&) = delete;
    CCalcStazioni& operator=(const CCalcStazioni&) = delete;

    // Gives (or replaces) the known coordinates of a name.
    void SetNoto(const std::string& nome, const TNoto& noto) { Noti[nome] = noto; }
    // Gives (or replaces) the known coordinates of the station at `posizione`
    // (0-based, in book order: job by job, station by station); they win over
    // those given for its name.
    void SetNotoSta(int posizione, const TNoto& noto) { NotiPos[posizione] = noto; }
    // The number of stations of the book, as SetNotoSta counts them.
    int GetNuSta() const;
    // Voids the coordinates and orientation of every station, then places and
    // orients them and computes every point of an oriented station (relative
    // data and absolute coordinates; 3-D when its station has a height).
    void Calcola();
    const std::vector<TEsito>& GetEsiti() const { return Esiti; }
    // True when the last Calcola found nothing of known coordinates and
    // worked in the free local frame of the first station.
    bool GetSistemaLocale() const { return SistemaLocale; }

private:
    CLibCmp& Lib;
    std::unordered_map<std::string, TNoto> Noti;
    std::unordered_map<int, TNoto> NotiPos;
    std::vector<TEsito> Esiti;
    bool SistemaLocale = false;
};
