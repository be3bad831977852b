// SPDX-License-Identifier: MIT
// The progressive distance of a point along a road's axis.
#include "CalcDistSuStra.h"

double CCalcDistSuStra::CalcolaDistanza(double x, double y) const
{
    double d = 0, o = 0;
    return asse_.Stazione(x, y, d, o) ? d : VAL_NON_VALIDO;
}
