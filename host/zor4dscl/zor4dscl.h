// SPDX-License-Identifier: MIT
// zor4dscl — the drawing of the terrain model into the CAD engine.
//
// Layers (created on first use, private to the model):
//   "DTM_TRIANGOLI"      triangles, closed three-vertex polylines   user type 30
//   "DTM_LINEE_ROTTURA"  breaklines                                 user type 31
//   "DTM_CONTORNI"       boundaries and holes                       user type 32
//   "DTM_CURVE"          contour lines                              user type 20
//   "DTM_DIRETTRICI"     index contour lines                        user type 20
//   "DTM_QUOTE"          contour labels                             user type 21
// A contour is drawn as a polyline sampled along its fitted curve; its
// user datum is the address of its record (TSngCvLv) in the model's store.
#pragma once

#include <zor2cden.h>
#include <zor3dtcl.h>

#include <vector>

inline constexpr int DISDTM_TIPO_CVLV = 20;
inline constexpr int DISDTM_TIPO_QUOTA = 21;
inline constexpr int DISDTM_TIPO_TRI = 30;
inline constexpr int DISDTM_TIPO_VNC = 31;
inline constexpr int DISDTM_TIPO_CNT = 32;

class CDisDtm {
public:
    CDisDtm(CDtm& dtm, CLumaEng& eng) : dtm_(dtm), eng_(eng) {}

    void AddAllTri();
    void DelAllTri();
    void AddAllVnc();
    void DelAllVnc();
    void AddAllCnt();
    void DelAllCnt();
    void AddAllCvLv();   // contours and their labels
    void DelAllCvLv();
    // The labels alone ("pieces" of text along the contours).
    void AddAllSpez();
    void DelAllSpez();
    // Redraws one contour (and its labels).
    void RidisegnaCvLv(const TSngCvLv& c);

    // Points sampled along a stored contour: every interval cut in pieces of
    // at most `passo` (and at least one), the vertices included.
    static void CampionaCvLv(const TSngCvLv& c, double passo, std::vector<TPnt3>& punti);

    const std::vector<int>& EntCvLv() const { return cvlv_; }
    const std::vector<int>& EntQuote() const { return quote_; }
    const std::vector<int>& EntTri() const { return tri_; }

private:
    int Layer(const char* nome, short colore);
    void Cancella(std::vector<int>& h);
    void Piazza(const std::vector<int>& h, size_t da);
    void DisegnaCvLv(const TSngCvLv& c);
    void DisegnaQuote(const TSngCvLv& c);
    bool Direttrice(double livello) const;

    CDtm& dtm_;
    CLumaEng& eng_;
    std::vector<int> tri_, vnc_, cnt_, cvlv_, quote_;
};
