// SPDX-License-Identifier: MIT
// The point construction tools: a point by angle and distance from a
// reference line, a point by offsets along and across it, named points at
// picked positions, evenly spaced named points along a line or an arc, and
// the polar coordinates report from a station to picked points.
#pragma once

#include "ToolProtocol.h"
#include "zor6ugtl_export.h"

#include <zor0util.h>
#include <zor2cden.h>

#include <string>
#include <vector>

class CDisPtNome;
using HWND = void*;

// Points from a reference line drawn with the engine's line command; after
// each line the dialog asks for points until it is cancelled.
class ZOR6UGTL_API CObjBuildPtRifLinea : public CObjectBuilderLine {
public:
    void setTextInit(CLumaOperation& op) override;
    void setTextProgress(CLumaOperation& op) override;
    void DisegnoCompletato() override;
    void operationEnd(CLumaOperation& op) override;

protected:
    CObjBuildPtRifLinea(CLumaEng& eng, CDisPtNome* dis, int promptInit, int promptStato1, int promptFuori);
    CObjBuildPtRifLinea(const CObjBuildPtRifLinea&) = default;
    // The dialog: false when cancelled.
    virtual bool Dialogo(double& v1, double& v2, double& z, std::string& nome) = 0;
    // The point from P1, P2 and the two values: false when it cannot be made.
    virtual bool Calcola(double x1, double y1, double x2, double y2, double v1, double v2, double& x,
                         double& y) = 0;

    CDisPtNome* dis_;

private:
    int promptInit_, promptStato1_, promptFuori_;
};

class ZOR6UGTL_API CObjBuildPtAngDist : public CObjBuildPtRifLinea {
public:
    CObjBuildPtAngDist(CLumaEng& eng, CDisPtNome* dis);
    CObjBuildPtAngDist(const CObjBuildPtAngDist&) = default;

protected:
    bool Dialogo(double& v1, double& v2, double& z, std::string& nome) override;
    bool Calcola(double x1, double y1, double x2, double y2, double v1, double v2, double& x, double& y) override;
};

class ZOR6UGTL_API CObjBuildPtSquadro : public CObjBuildPtRifLinea {
public:
    CObjBuildPtSquadro(CLumaEng& eng, CDisPtNome* dis);
    CObjBuildPtSquadro(const CObjBuildPtSquadro&) = default;

protected:
    bool Dialogo(double& v1, double& v2, double& z, std::string& nome) override;
    bool Calcola(double x1, double y1, double x2, double y2, double v1, double v2, double& x, double& y) override;
};

// Named points at positions given with the engine's point command; a point
// already there proposes its name and code.
class ZOR6UGTL_API CObjBuildPtGrafConNome : public CObjectBuilder {
public:
    CObjBuildPtGrafConNome(CLumaEng& eng, int opzRicerca, CDisPtNome* dis);
    CObjBuildPtGrafConNome(const CObjBuildPtGrafConNome&) = default;
    void Esegui();
    void operationInit(CLumaOperation& op) override;
    void operationProgress(CLumaOperation& op) override;
    void operationEnd(CLumaOperation& op) override;
    bool entityCreate(int ent) override;

private:
    int opzRicerca_;
    CDisPtNome* dis_;
};

// Evenly spaced named points along a picked line or arc: at k times the
// spacing from the end nearer to the pick, neither end included.
class ZOR6UGTL_API CObjBuildPtSuLinArc : public CObjectBuilder {
public:
    CObjBuildPtSuLinArc(CLumaEng& eng, CDisPtNome* dis);
    CObjBuildPtSuLinArc(const CObjBuildPtSuLinArc&) = default;
    void Esegui();
    void operationInit(CLumaOperation& op) override;
    void operationProgress(CLumaOperation& op) override;
    void operationEnd(CLumaOperation& op) override;
    bool entitySelect(int ent) override;
    void OnMouseRButtonDown(double x, double y) override;
    const CLumaPickPriorStrat& GetStrategia() const { return strategia_; }

private:
    void DistribuisciSuLinea();
    void DistribuisciSuArco();
    void AggiungiSngPunto(double x, double y, double z, long k);

    CDisPtNome* dis_;
    bool selezionato_ = false;
    int entita_ = 0;
    TPnt3 pick_{};
    double passo_ = 1.0;
    int numerazione_ = 0;
    std::string prefisso_ = "Tp";
    CLumaPickPriorStrat strategia_{10, false};
};

// The polar coordinates report: the first picked point is the station, the
// others are reported from it; a right button confirms.
class ZOR6UGTL_API CObjBuildCoorPol : public CObjectBuilder {
public:
    CObjBuildCoorPol(CLumaEng& eng, HWND owner, std::string nomeFile);
    CObjBuildCoorPol(const CObjBuildCoorPol&) = default;
    ~CObjBuildCoorPol() override;
    void Esegui();
    void operationInit(CLumaOperation& op) override;
    void operationProgress(CLumaOperation& op) override;
    void operationEnd(CLumaOperation& op) override;
    bool entitySelect(int ent) override;
    void OnMouseRButtonDown(double x, double y) override;
    const CLumaPickPriorStrat& GetStrategia() const { return strategia_; }

private:
    bool AddPtOrNamedPt(int ent);
    void TogliLineeTemporanee();
    void Calcola();

    HWND owner_;
    std::string nomeFile_;   // a copy: the caller's text may go
    CPoint3dVector punti_;
    std::vector<int> lineeTemp_;
    std::vector<int> selezionati_;
    double sx_ = VAL_NON_VALIDO, sy_ = VAL_NON_VALIDO, sz_ = VAL_NON_VALIDO;
    std::string nomeStazione_;
    bool stazione_ = false;
    bool confermato_ = false;
    CLumaPickPriorStrat strategia_{385, false};
};
