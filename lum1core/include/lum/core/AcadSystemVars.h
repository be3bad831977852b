// SPDX-License-Identifier: MIT
// CACADSystemVars — the drawing-wide settings a DXF header carries; read by the loader and
// written by the DXF writer. The host owns it.
#pragma once

#include "lum1core_export.h"

#include "fnd/String.h"
#include "fnd/geom/Point.h"

namespace lum::core {

class CLayer;
class CLtype;
class CStyle;

class LUM1CORE_API CACADSystemVars {
public:
    fnd::geom::PNT_2D limMax;              // $LIMMAX
    fnd::geom::PNT_2D limMin;              // $LIMMIN
    double ltScale = 1.0;                  // $LTSCALE
    double plineWidth = 0.0;               // $PLINEWID
    double elevation = 0.0;                // $ELEVATION
    double thickness = 0.0;                // $THICKNESS
    long lUnits = 2;                       // $LUNITS
    long lPrec = 4;                        // $LUPREC
    double angBase = 0.0;                  // $ANGBASE, radians
    short aUnits = 0;                      // $AUNITS
    bool angDir = false;                   // $ANGDIR
    CLayer* layer = nullptr;               // $CLAYER (not owned)
    CLtype* ltype = nullptr;               // $CELTYPE (not owned)
    CStyle* style = nullptr;               // $TEXTSTYLE (not owned)
    short color = 256;                     // $CECOLOR
    bool orthoMode = false;                // $ORTHOMODE
    bool plineGen = false;                 // $PLINEGEN
    fnd::String ucsName;                   // $UCSNAME
    fnd::geom::PNT_3D ucsOrg;              // $UCSORG
    fnd::geom::VECTOR_3D ucsXDir{1.0, 0.0, 0.0};  // $UCSXDIR
    fnd::geom::VECTOR_3D ucsYDir{0.0, 1.0, 0.0};  // $UCSYDIR
};

}  // namespace lum::core
