// zor4dspf — drawing of a road in plan through the CAD engine: its axis
// (straights as lines, arcs and clothoids as polylines), the names of the
// curves' principal points and the curve radii.
#pragma once

#include <zor2cden.h>
#include <zor3dtpf.h>

#include <vector>

// Layers of the plan drawing.
inline constexpr const char* DSPF_LAYER_ASSE = "STRA_ASSE";
inline constexpr const char* DSPF_LAYER_NOMI = "STRA_NOMI_RAC";
inline constexpr const char* DSPF_LAYER_RAGGI = "STRA_RAGGI_RAC";
inline constexpr const char* DSPF_LAYER_SEZIONI = "STRA_SEZIONI";
// User type of every entity of the plan drawing (user data: the profile).
inline constexpr int DSPF_USER_PIANO = 2560;
// User type of a section's trace and name (user data: the section).
inline constexpr int DSPF_USER_SEZIONE = 2561;

class CDisPlanStra {
public:
    CDisPlanStra(CLumaEng& eng, const CSngPrfl& strada);
    // Curves are drawn as chords of `passo` metres (0.5 unless set).
    void SetPasso(double passo) { passo_ = passo > 0.01 ? passo : 0.01; }
    // Each returns how many entities it placed.
    int DisAsse();
    int DisNomiRacc();
    int DisRaggi();
    // A cross section's trace in plan: a polyline through the points of its
    // section line (its principal vertices), left to right, and its name at
    // the left end, along the trace. DisSezioni draws every section of the road.
    int DisSezione(const CSngPrfl& sez);
    int DisSezioni();
    // Removes from the drawing every section trace and name of the road's
    // sections, whoever drew them; how many entities went.
    int CancellaSezioni();
    // Removes every entity this drawer placed.
    int Cancella();
    double AltTesto() const { return altTesto_; }
    void SetAltTesto(double h) { altTesto_ = h > 0 ? h : altTesto_; }

private:
    int Aggiunge(int ent, int tipo = DSPF_USER_PIANO, const void* dato = nullptr);
    CLumaEng& eng_;
    const CSngPrfl& strada_;
    double passo_ = 0.5;
    double altTesto_ = 2.0;
    std::vector<int> ent_;
};
