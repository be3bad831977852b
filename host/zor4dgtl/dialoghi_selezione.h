// SPDX-License-Identifier: MIT
// The dialogs of the tools that work on a selection or edit labels, and the
// options of the label restore; questions to the host's message sink like
// every dialog of this library (fields "name=value", see zor4dgtl.h).
#pragma once

#include <zor2cden.h>

#include <string>
#include <vector>

// The options of the label restore, sixteen switches in this order.
struct COpzRipristScritte {
    bool azzeraPosizioni = true;
    bool azzeraRotazioni = true;
    bool azzeraModello = false;
    bool riservato1 = false;
    bool filtro = false;
    bool riservati[3] = {false, false, false};
    // The kinds 1, 2, 3, 6, 8, 9 and 12, in this order.
    bool tipi[7] = {true, true, true, true, true, true, true};
    bool puntiNome = true;
};
static_assert(sizeof(COpzRipristScritte) == 16);

// The new drawing model of the selected symbols. Field: model (the common
// model shown, empty when they differ).
bool FDlgSelezNewModel(std::string& modello, const std::vector<std::string>& modelli, int puntiNome, int tipo2,
                       int tipo8, int tipo12);
// The height of the attributes (1.7e200 shows as empty: they differ). Field: height.
bool FDlgAltAttrib(double& altezza);
// The hachures between two lines. Fields: step long short form (1 triangles,
// 2 two lines) both alternate reverse.
struct TParBarbette {
    int forma = 1;
};
bool FDlgInsertBarbette(double& passo, bool& entrambe, bool& alterna, bool& inverti, double& lunga, double& corta,
                        TParBarbette& par);
// Shows the distance between two points (invalid figures as empty).
void FMostraDistanze(double x1, double y1, double z1, double x2, double y2, double z2, double d, double direzione,
                     double dz, double inclinata);
// The plot options. Fields: x0 y0 scale width height.
bool FDlgEditOpzPlot(TDefPlot& def, bool flag);
