// SPDX-License-Identifier: MIT
// The table of rows under a profile: every row kind and type the sheet knows.
#pragma once

#include "zor5dssp.h"

#include <limits>
#include <string>

class CFincatura {
public:
    explicit CFincatura(CDisSezPrfl& f);
    void DisFincatura();
    bool DisScrittaInRiga(const TScrittaP& s, std::size_t i, const CSngFincatura& r);

private:
    void DisRiga(const CSngFincatura& r);
    // Overlap: a label whose left end lies beyond the last drawn label's right end.
    bool ControlSovrScri(double x, double mezza);
    bool ScrittaInSpazio(double largh, double spazio) const;
    void TestoVerticaleConTic(double x, const std::string& t);
    void TicAttraverso(double x);
    std::string Num(double v) const { return StringDaDouble(v, 0, dec_); }

    void Numerazione();
    void Quote();
    void DistanzeParziali();
    void DistanzeProgressive();
    void Marche(double passo);
    void MarcheProgressive(double passo);
    void Nomi();
    void ScritteLibere(int tipo, bool differenza);
    void AngoliPlan();
    void AndamentoPlan();
    void Sezioni();
    void ProgNumerazione(const CPrgt& g);
    void ProgQuote(const CPrgt& g);
    void ProgParziali(const CPrgt& g);
    void ProgProgressive(const CPrgt& g);
    void ProgDislivelli(const CPrgt& g);
    void ProgDifferenze(const CPrgt& g);
    void ProgPendenze(const CPrgt& g, std::size_t p);
    void ProgVariazioni(const CPrgt& g);
    void ProgAree(std::size_t p);
    // A centesimal angle: whole gon, a small raised "g", the decimals; from x at
    // baseline y, text height t. Returns the right end.
    double TestoGon(double x, double y, const TTestiAngolo& a, double t);
    static double LargGon(const TTestiAngolo& a, double t);
    int DecimaliRiga(int kind, int type, int prog, int def) const;

    CDisSezPrfl& f_;
    const CSngPrfl& prf_;
    const COpzSngPrfl& opz_;
    int dec_ = 2;
    double top_ = 0, bot_ = 0, mid_ = 0;
    double fine_ = -std::numeric_limits<double>::infinity();
};
