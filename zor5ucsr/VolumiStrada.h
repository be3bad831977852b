// SPDX-License-Identifier: MIT
// What the volume reports read of a road and its sections.
#pragma once

#include "CalcVolCass.h"
#include "CalcVolStra.h"
#include "zor5ucsr_export.h"

#include <zor3dtpf.h>

#include <vector>

// The formation line of a section: the code 51..58 vertices of project 0 (or,
// with a road-bed box in project 1, project 0's before the box, the box's,
// project 0's after it), as (offset, project − ground). Empty without a
// project, or when project 0 is not the formation.
ZOR5UCSR_API std::vector<TPtFormaz> TrovaVrtProgAr(const CSngPrfl& sez);
// The sections of a road for the earthwork report; empty for a profile that is
// not a road or has no sections.
ZOR5UCSR_API std::vector<TSezVol> SezioniVolDaStrada(const CSngPrfl& strada);
// The sections of a road for the box report, with the road's grade height at each.
ZOR5UCSR_API std::vector<TSezCass> SezioniCassDaStrada(const CSngPrfl& strada);
