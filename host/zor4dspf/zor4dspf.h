// SPDX-License-Identifier: MIT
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
inline constexpr const char* DSPF_LAYER_PUNTI_SEZ = "STRA_PUNTI_SEZ";
inline constexpr const char* DSPF_LAYER_TAB_SEZ = "STRA_TAB_SEZ";
inline constexpr const char* DSPF_LAYER_NOMI_SEZ = "STRA_NOMI_SEZ";
inline constexpr const char* DSPF_LAYER_CARREGGIATA = "STRA_CARREGGIATA";
inline constexpr const char* DSPF_LAYER_BANCHINE = "STRA_BANCHINE";
inline constexpr const char* DSPF_LAYER_SCARPATE = "STRA_SCARPATE";
inline constexpr const char* DSPF_LAYER_ETICHETTE = "STRA_ETICHETTE";
// User types of the plan drawing, one for each kind of element so that each
// can be removed alone (user data: the road, or the section for a section's
// trace and name).
inline constexpr int DSPF_USER_PIANO = 2560;        // the axis
inline constexpr int DSPF_USER_SEZIONE = 2561;      // a section's trace and name
inline constexpr int DSPF_USER_NOMI_RACC = 2562;    // the curves' principal point names
inline constexpr int DSPF_USER_RAGGI = 2563;        // the curve radii
inline constexpr int DSPF_USER_PUNTI_SEZ = 2564;    // the points of the section lines
inline constexpr int DSPF_USER_TAB_SEZ = 2565;      // the sections' tables
inline constexpr int DSPF_USER_NOMI_SEZ = 2566;     // the sections' names
inline constexpr int DSPF_USER_CARREGGIATA = 2567;  // the carriageway's edges
inline constexpr int DSPF_USER_BANCHINE = 2568;     // the shoulders' outer edges
inline constexpr int DSPF_USER_SCARPATE = 2569;     // the slopes' toes
inline constexpr int DSPF_USER_ETICHETTE = 2570;    // the road's and the sections' labels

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
    // The elements of the road's sections: a point at every point of each
    // section line; at the left end of each line a table of its name,
    // progressive distance and ground and project heights at the axis; each
    // name alone; the polylines joining, section after section, the lane
    // edges (carriageway), the edges of the template's core (shoulders), the
    // outer ends of the formation (slope toes); the road's name at the axis
    // start and each section's label at its right end.
    int DisPuntiSezioni();
    int DisTabelleSezioni();
    int DisNomiSezioni();
    int DisCarreggiata();
    int DisBanchine(const CElementiStrada& elementi);
    int DisScarpate();
    int DisEtichette();
    // Removes from the drawing every entity of user type `tipo` that belongs
    // to the road or one of its sections, whoever drew it; how many went.
    int CancellaTipo(int tipo);
    // Removes from the drawing every section trace and name of the road's
    // sections, whoever drew them; how many entities went.
    int CancellaSezioni();
    // Removes every entity this drawer placed.
    int Cancella();
    double AltTesto() const { return altTesto_; }
    void SetAltTesto(double h) { altTesto_ = h > 0 ? h : altTesto_; }

private:
    int Aggiunge(int ent, int tipo = DSPF_USER_PIANO, const void* dato = nullptr);
    int Testo(int layer, double x, double y, const std::string& t, double rot, int tipo, const void* dato = nullptr);
    // Polylines through one offset of every section, split where a section
    // has no such point: offsets from `offset(sez)` (invalid: none).
    template <class F>
    int Bordo(const char* layer, short colore, int tipo, F offset);
    CLumaEng& eng_;
    const CSngPrfl& strada_;
    double passo_ = 0.5;
    double altTesto_ = 2.0;
    std::vector<int> ent_;
};
