// SPDX-License-Identifier: MIT
// zor5dssp — profile and section sheets drawn through the CAD engine: the sheet of one
// longitudinal profile or cross section with its ground line, projects, comments and table
// of rows (CDisSezPrfl); previews of road templates, ditches and walls; the radius marks and
// tables of a project's vertical curves and the comments at a road's labelled sections.
//
// Sheet units are millimetres: a point at distance d (a section: offset) and height z lies
// at ((d - first) / h, (z - datum) / v), h and v the options' metres per millimetre along
// and across; the datum line starts at the origin and the rows lie below it.
#pragma once

#include "zor5dssp_export.h"

#include <OpzSngPrfl.h>
#include <zor3dtpf.h>

#include <cstdint>
#include <string>
#include <vector>

class CLumaEng;

// User types of the sheet's entities: erasing a sheet removes those from kPrflUtenteMin to
// kPrflUtenteMax, both included.
inline constexpr int kPrflUtenteFoglio = 256;
inline constexpr int kPrflUtenteProgetto = 768;
inline constexpr int kPrflUtenteScritta = 1024;
inline constexpr int kPrflUtenteCommento = 1280;
inline constexpr int kPrflUtenteMin = 256;
inline constexpr int kPrflUtenteMax = 2304;
// Distances closer than this are the same on a sheet.
inline constexpr double kPrflTolleranza = 0.006;
// A filled arc is this many concentric arcs; a whole turn this many steps.
inline constexpr int kPrflArchiPieni = 20;
inline constexpr int kPrflPassiGiro = 50;

// The pieces of a plan angle as the table writes them: in gon the integer part, then after a
// small "g" the decimals without the leading zero; in degrees the whole degrees, then after a
// small "o" minutes and seconds, two digits each. The angle is rounded before it is split
// (to the decimals, or to whole seconds), a negative angle keeps its sign even when its
// integer part is 0, and no part ever reaches 60 minutes or seconds.
struct TTestiAngolo {
    std::string gonIntero, gonDecimali, gradi, primiSecondi;
};
ZOR5DSSP_API TTestiAngolo TestiAngoloPlan(double gon, int decimali);

// A progressive distance as "k+mmm": whole kilometres, "+", the metres to the metre in three
// digits (1234.4 gives "1+234"); empty for a value that is not finite or beyond 1e12.
ZOR5DSSP_API std::string TestoProgressiva(double d);

// Text width on a sheet: (n - 0.3333) x height for n characters.
ZOR5DSSP_API double LargTesto(const std::string& testo, double altezza);

class ZOR5DSSP_API CDisSezPrfl {
public:
    // The sheet of prf with its options; into the block `blocco` (which must exist) when
    // asked to draw into a block.
    CDisSezPrfl(CSngPrfl& prf, const COpzSngPrfl& opz, CLumaEng& eng, std::string blocco = {});

    // False when a scale factor is not above 0: then nothing is ever drawn.
    bool EstValido() const { return valido_; }
    // Draws the whole sheet; false (nothing drawn) when the scales are not valid.
    bool DisAllEntDis(bool inBlocco = false);
    // Removes every placed entity whose user type lies in 256..2304.
    void DelAllEntDis();
    bool RicreaAllEntDis(bool inBlocco = false);
    // One comment (index i of the profile's comments); only kind 71 is drawn.
    void DisSngCommento(const TComment& c, std::size_t i, bool disegnaOra);
    // One free text of the rows (index i of the options' texts), in the first row that
    // shows its type; false when none does.
    bool DisSngScrittaP(const TScrittaP& s, std::size_t i);

    double X(double d) const { return (d - prf_.limIni) * invH_; }
    double Y(double z) const { return (z - prf_.quotaRif) * invV_; }
    // Width factors of horizontal and vertical texts: the ratio of the sheet's units along
    // and across, 1 on a sheet in millimetres both ways.
    double LargTxtOriz() const { return largOriz_; }
    double LargTxtVert() const { return largVert_; }
    int LayerBase(int i) const { return layerBase_[static_cast<std::size_t>(i)]; }
    int LayerPrgt(int i) const { return layerPrgt_[static_cast<std::size_t>(i)]; }
    bool ValoreNeiLimiti(double d) const;
    bool ValoreEntroILimiti(double d) const;
    // The top of the sheet (sheet y).
    double Cima() const { return cima_; }

private:
    friend class CFincatura;
    void SetLayerSngPrfl();
    // Primitives: each marks what it makes and puts it in the drawing or the block.
    int Linea(double x1, double y1, double x2, double y2, int ltype = 0);
    void Rettangolo(double x1, double y1, double x2, double y2, bool pieno = false);
    void IniGnrcPoly(int ltype = 0);
    void AddGnrcPoly(double x, double y);
    int FineGnrcPoly(bool chiusa = false);
    int TestoOriz(double x, double y, const std::string& t, double alt, int giust);
    int TestoVert(double x, double y, const std::string& t, double alt, int giust);
    void Arco(double xc, double yc, double r, double a0, double a1, bool pieno);
    void Piazza(int ent);

    void DisCornice();
    void DisScale();
    void DisScriPrimaPag();
    void DisSimboliQuota();
    void DisTicVertProfilo();
    void DisTicVertProgetti();
    void DisProfilo();
    void DisProgetti();
    void DisSngProgetto(std::size_t p);
    void DisCommenti();
    void DisAsseSagoma();
    int TipoLineaTratteggiata(const char* nome, double scala, int numero);

    std::vector<std::size_t> VrtDisegnabili() const;

    CSngPrfl& prf_;
    const COpzSngPrfl& opz_;
    CLumaEng& eng_;
    std::string blocco_;
    bool valido_ = false, inBlocco_ = false;
    double invH_ = 1, invV_ = 1, largOriz_ = 1, largVert_ = 1, cima_ = 0;
    int layerBase_[7] = {};
    int layerPrgt_[10] = {};
    int layer_ = 0;           // the layer of the element being drawn
    int utente_ = kPrflUtenteFoglio;
    intptr_t dato_ = 0;
    int poly_ = 0, polyPunti_ = 0;
    std::vector<int> nuove_;  // made and waiting to be placed
};

// Previews of road elements into model space or a given block.
class ZOR5DSSP_API CDisElemStraBase {
public:
    CDisElemStraBase(const CElementiStrada& el, CLumaEng& eng);
    virtual ~CDisElemStraBase() = default;
    // The block previews go into (it must exist) when drawing into a block.
    void SetBlocco(std::string nome) { blocco_ = std::move(nome); }
    bool DisAllEntDis(bool inBlocco);
    bool RicreaAllEntDis(bool inBlocco);
    // Removes nothing: a preview keeps no list of what it drew, so a redraw into model space
    // adds to what is there; the caller empties the block (or the drawing) it shows.
    void DelAllEntDis();

protected:
    virtual bool Disegna() = 0;
    void DisLine(double x1, double y1, double x2, double y2, int layer);
    void DisContorno(const std::vector<TPtSez>& pts, int layer);
    void DisVector(double x0, double y0, const std::vector<TPtSez>& pts, int layer);
    const CElementiStrada& el_;
    CLumaEng& eng_;
    int layer_[7] = {};

private:
    std::string blocco_;
    bool inBlocco_ = false;
};

class ZOR5DSSP_API CDisSagomeStra : public CDisElemStraBase {
public:
    CDisSagomeStra(const CElementiStrada& el, const CSagomaStra& s, CLumaEng& eng) : CDisElemStraBase(el, eng), s_(s) {}

private:
    bool Disegna() override;
    void DisSagoma(int k);
    const CSagomaStra& s_;
};

class ZOR5DSSP_API CDisFossi : public CDisElemStraBase {
public:
    CDisFossi(const CElementiStrada& el, const CFossi& f, CLumaEng& eng) : CDisElemStraBase(el, eng), f_(f) {}

private:
    bool Disegna() override;
    const CFossi& f_;
};

class ZOR5DSSP_API CDisMuri : public CDisElemStraBase {
public:
    CDisMuri(const CElementiStrada& el, const CMuri& m, CLumaEng& eng) : CDisElemStraBase(el, eng), m_(m) {}

private:
    bool Disegna() override;
    const CMuri& m_;
};

// The annotations of a profile's project p, drawn on the profile's sheet.
class ZOR5DSSP_API CDisRagRacVert {
public:
    CDisRagRacVert(const CDisSezPrfl& foglio, const CSngPrfl& prf, const COpzSngPrfl& opz, std::size_t p, CLumaEng& eng)
        : foglio_(foglio), prf_(prf), opz_(opz), p_(p), eng_(eng) {}
    // The radius marks of every vertical curve; how many curves got them.
    int Disegna();

private:
    const CDisSezPrfl& foglio_;
    const CSngPrfl& prf_;
    const COpzSngPrfl& opz_;
    std::size_t p_;
    CLumaEng& eng_;
};

class ZOR5DSSP_API CDisTabRacVert {
public:
    CDisTabRacVert(const CDisSezPrfl& foglio, const CSngPrfl& prf, const COpzSngPrfl& opz, std::size_t p, CLumaEng& eng)
        : foglio_(foglio), prf_(prf), opz_(opz), p_(p), eng_(eng) {}
    // A table at every vertical curve that has room for one; how many were drawn.
    int Disegna();

private:
    const CDisSezPrfl& foglio_;
    const CSngPrfl& prf_;
    const COpzSngPrfl& opz_;
    std::size_t p_;
    CLumaEng& eng_;
};

class ZOR5DSSP_API CAddCommAtRacO {
public:
    CAddCommAtRacO(CSngPrfl& strada, CDisSezPrfl& foglio) : strada_(strada), foglio_(foglio) {}
    // A comment at every section with a label; how many were added.
    int Aggiungi();

private:
    CSngPrfl& strada_;
    CDisSezPrfl& foglio_;
};

class ZOR5DSSP_API CCalcElemProgetto {
public:
    CCalcElemProgetto(CSngPrfl& prf, const COpzSngPrfl& opz, CDisSezPrfl& foglio, std::size_t p, CLumaEng& eng)
        : prf_(prf), opz_(opz), foglio_(foglio), p_(p), eng_(eng) {}
    // Asks which annotations to make (the flags are the proposal) and makes them; false
    // when the choice was cancelled.
    bool ScegliElementi(bool raggi, bool tabelle, bool commenti);

private:
    CSngPrfl& prf_;
    const COpzSngPrfl& opz_;
    CDisSezPrfl& foglio_;
    std::size_t p_;
    CLumaEng& eng_;
};
