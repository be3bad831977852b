// SPDX-License-Identifier: MIT
// CCalcSezStra: the cross sections of a road — at a regular interval along the
// axis and at the principal points of its curves, each cut from the terrain
// model and, with a template, fitted with it. FChangeSagToSez gives one
// section another template.
#pragma once

#include "zor5ucsr_export.h"

#include <zor3dtcl.h>
#include <zor3dtpf.h>
#include <zor4dspf.h>
#include <zor4ucpf.h>

#include <memory>

#include <string>
#include <vector>

class ZOR5UCSR_API CCalcSezStra {
public:
    CCalcSezStra(const CElementiStrada& elementi, const CDtm& dtm, CPrfl& set, std::size_t indice);

    // Checks and options for sections with a template: false, nothing
    // changed, when refused. Existing sections are deleted only after every
    // question and check has passed.
    bool VerificaInitSez();
    // The same for plain sections.
    bool VerificaInitOrto();
    // The run; false when the options cannot make sections (an interval not
    // above 0.006), nothing changed.
    bool CalcolaSezioni();

    // Draws every section the run makes in plan through `eng` (none: not
    // drawn); the engine must outlive the run.
    void SetDisegno(CLumaEng* eng);
    int NumEntitaDisegnate() const { return disegnate_; }

    int NumSezioniFatte() const { return fatte_; }
    int NumSezioniConSagoma() const { return conSagomaFatte_; }

private:
    bool Verifica(bool conSagoma);
    void FaSezione(const CAsseStrada& asse, double D, const std::string& etichetta);

    const CElementiStrada& elementi_;
    CPrfl& set_;
    std::size_t indice_;
    CSngPrfl* strada_;
    CTagliaPrfl taglio_;   // one cutter for every section of the run
    const CSagomaStra* sagoma_ = nullptr;
    bool ordina_ = false;
    int contatore_ = 0;
    int fatte_ = 0;
    int conSagomaFatte_ = 0;
    CLumaEng* eng_ = nullptr;
    std::unique_ptr<CDisPlanStra> disegno_;
    int disegnate_ = 0;
    std::string nomi_[7];
    double ultimaRegolare_ = -1e300;
    double lunghezza_ = 0.0;   // of the axis, for the progress
};

// Gives an existing section the template `nomeSagoma`: the lane edges of a
// five-point section line move to the template's lane widths, the ground is
// cut again and the template fitted. The section is unchanged when the
// template or the section's road is not there. The result is false in every
// case: the caller reads the section (its template name, its projects).
ZOR5UCSR_API bool FChangeSagToSez(const CElementiStrada& elementi, CPrfl& set, const CDtm& dtm, CSngPrfl& sez,
                                  const std::string& nomeSagoma);
