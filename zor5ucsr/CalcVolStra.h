// SPDX-License-Identifier: MIT
// CCalcVolStra: the earthwork report of a road by average end areas, section
// pair by section pair, with the cut and fill blocks of each pair matched.
#pragma once

#include "AreeSezione.h"
#include "ReportStrada.h"
#include "zor5ucsr_export.h"

#include <memory>
#include <string>
#include <vector>

class CSngPrfl;

// A section as the volumes see it: name, progressive distance, distance from
// the previous section, and its formation line.
struct TSezVol {
    std::string nome;
    double distProgr = 0.0;
    double distDaPrec = 0.0;
    std::vector<TPtFormaz> linea;
};

// The volumes of the interval ending at a section (the first section has none):
// cut as a positive number.
struct TVolSez {
    std::string nome;
    double distProgr;
    double sterro;
    double riporto;
};

class ZOR5UCSR_API CCalcVolStra : public CReportStrada {
public:
    // Opens the report template; without it the run does nothing.
    CCalcVolStra(void* finestra, std::vector<TSezVol> sezioni);
    // The sections of a road (none for a profile that is not a road).
    CCalcVolStra(void* finestra, const CSngPrfl& strada);
    ~CCalcVolStra();

    // Writes the report; false when there was no template, no sections to
    // compute or the report could not be written (with GetErrore).
    bool EffettuaCalcolo();

    double GetTotSterro() const { return -totSterro_; }   // positive
    double GetTotRiporto() const { return totRiporto_; }
    const std::vector<TVolSez>& GetVolumiSezioni() const { return volumi_; }

private:
    void CalcoloVolume(int s, const TAreeSez& prec, const TAreeSez& corr, double distanza);

    std::vector<TSezVol> sezioni_;
    double totRiporto_ = 0.0;
    double totSterro_ = 0.0;   // kept negative
    double saldo_ = 0.0;
    std::vector<TVolSez> volumi_;
};
