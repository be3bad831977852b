// CCalcSezStra: the cross sections of a road — at a regular interval along the
// axis and at the principal points of its curves, each cut from the terrain
// model and, with a template, fitted with it. FChangeSagToSez gives one
// section another template.
#pragma once

#include "TerrenoSezione.h"
#include "zor5ucsr_export.h"

#include <zor3dtcl.h>
#include <zor3dtpf.h>

#include <string>
#include <vector>

// A point of a section line: plan position, height, offset from the axis and name.
struct TPtLineaSez {
    double x, y, z;
    double o;
    std::string nome;
};

// Cuts the ground of a section along its line: the line's points (kind 1)
// and the crossings with the triangle sides between them (kind 2), by offset.
ZOR5UCSR_API void TagliaLineaSezione(CTerrenoSezione& terreno, const std::vector<TPtLineaSez>& linea, CSngPrfl& sez);

class ZOR5UCSR_API CCalcSezStra {
public:
    CCalcSezStra(const CElementiStrada& elementi, const CTri& tri, CPrfl& set, std::size_t indice);

    // Checks and options for sections with a template: false, nothing
    // changed, when refused. Existing sections are deleted only after every
    // question and check has passed.
    bool VerificaInitSez();
    // The same for plain sections.
    bool VerificaInitOrto();
    // The run; false when the options cannot make sections (an interval not
    // above 0.006), nothing changed.
    bool CalcolaSezioni();

    int NumSezioniFatte() const { return fatte_; }
    int NumSezioniConSagoma() const { return conSagomaFatte_; }

private:
    struct TElemento {
        int tipo;        // 0 straight, 1 entry clothoid, 2 arc, 3 exit clothoid
        double d0, lung;
        TPt2 a, b;       // a straight's ends
        const CRaccOriz* racc;
        double s0;       // distance of the element's start from the curve's start
        const char* nomeFine;   // principal point at the element's end (or null)
    };
    bool Verifica(bool conSagoma);
    std::vector<TElemento> Elementi() const;
    TPtAsse PuntoSu(const TElemento& e, double locale) const;
    void FaSezione(const TElemento& e, double D, const std::string& etichetta);

    const CElementiStrada& elementi_;
    const CTri& tri_;
    CPrfl& set_;
    CSngPrfl* strada_;
    CTerrenoSezione terreno_;
    const CSagomaStra* sagoma_ = nullptr;
    bool conSagoma_ = false;
    bool cancellaEsistenti_ = false;
    bool ordina_ = false;
    int contatore_ = 0;
    int fatte_ = 0;
    int conSagomaFatte_ = 0;
    std::string nomi_[7];
    double ultimaRegolare_ = -1e300;
};

// Gives an existing section the template `nomeSagoma`: the lane edges of a
// five-point section line move to the template's lane widths, the ground is
// cut again and the template fitted. False, the section unchanged, when the
// template or the section's road is not there; true when the template was fitted.
ZOR5UCSR_API bool FChangeSagToSez(const CElementiStrada& elementi, CPrfl& set, const CTri& tri, CSngPrfl& sez,
                                  const std::string& nomeSagoma);
