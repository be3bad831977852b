// SPDX-License-Identifier: MIT
// The tools that work on a selection of existing entities or edit labels:
// change of drawing model, label restore, attribute heights, coordinates to
// a file, slope hachures, distance display, label move and rotation, and the
// plot options.
#pragma once

#include "ToolProtocol.h"
#include "zor6ugtl_export.h"

#include <dialoghi_selezione.h>
#include <zor0util.h>
#include <zor2cden.h>

#include <memory>
#include <string>
#include <vector>

class CDisPtNome;

// A selection confirmed with the right mouse button: the engine's selection
// with the tool's pick strategy (its own), the first prompt at the start and
// in state 1, the second after; at the end of the selection Processa runs
// only when confirmed (ending it any other way discards it), then the tool ends.
class ZOR6UGTL_API CObjBuildSelConferma : public CObjectBuilder {
public:
    CObjBuildSelConferma(CLumaEng& eng, int maschera, int primoPrompt, int secondoPrompt);
    CObjBuildSelConferma(const CObjBuildSelConferma& src);
    ~CObjBuildSelConferma() override;
    void Esegui();

    void OnMouseRButtonDown(double x, double y) override;
    void operationInit(CLumaOperation& op) override;
    void operationProgress(CLumaOperation& op) override;
    void operationEnd(CLumaOperation& op) override;

protected:
    virtual void Processa() = 0;

    int confermato_ = 0;
    std::unique_ptr<CLumaPickPriorStrat> strategia_;
    int primoPrompt_, secondoPrompt_;
};

// The base of the tools acting on a selection of named points and survey
// symbols.
class ZOR6UGTL_API CObjBuildBaseSelEntNome : public CObjBuildSelConferma {
public:
    CObjBuildBaseSelEntNome(CLumaEng& eng, CDisPtNome* dis, int primoPrompt, int secondoPrompt)
        : CObjBuildSelConferma(eng, 384, primoPrompt, secondoPrompt), dis_(dis)
    {
    }
    void operationInit(CLumaOperation& op) override;
    void operationProgress(CLumaOperation& op) override;
    bool entitySelect(int ent) override;

    virtual void setTextInit(int op);
    virtual void setTextProgress(int op, short state);
    virtual void ProcessAllEntSel() {}

protected:
    void Processa() override { ProcessAllEntSel(); }

    CDisPtNome* dis_;
};

class ZOR6UGTL_API CObjBuildModifModelloDis : public CObjBuildBaseSelEntNome {
public:
    CObjBuildModifModelloDis(CLumaEng& eng, CDisPtNome* dis) : CObjBuildBaseSelEntNome(eng, dis, 10451, 10452) {}
    bool entitySelect(int ent) override;
    void ProcessAllEntSel() override;
};

class ZOR6UGTL_API CObjBuildRipristScritte : public CObjBuildBaseSelEntNome {
public:
    CObjBuildRipristScritte(CLumaEng& eng, const COpzRipristScritte* opz, CDisPtNome* dis);
    CObjBuildRipristScritte(const CObjBuildRipristScritte& src);
    void ProcessAllEntSel() override;

private:
    std::unique_ptr<COpzRipristScritte> opz_;   // its own copy
};

ZOR6UGTL_API void FObjBuildModifModelloDis(CLumaEng* eng, CDisPtNome* dis);
// Restores the labels of the selection (all: of every entity); returns the
// number of entities restored.
ZOR6UGTL_API int FEseguiRipristScritte(CLumaEng& eng, const COpzRipristScritte* opz, CDisPtNome* dis, bool all);

class ZOR6UGTL_API CObjBuildEditAltAttrib : public CObjBuildSelConferma {
public:
    explicit CObjBuildEditAltAttrib(CLumaEng& eng) : CObjBuildSelConferma(eng, 384, 10445, 10446) {}
    bool entitySelect(int ent) override;
    void ProcessAllAttribSel();

protected:
    void Processa() override { ProcessAllAttribSel(); }

private:
    std::vector<int> inserti_;
};

class ZOR6UGTL_API CObjBuildCoordSuFile : public CObjBuildSelConferma {
public:
    CObjBuildCoordSuFile(CLumaEng& eng, const std::string& nomeFile)
        : CObjBuildSelConferma(eng, 385, 10508, 10509), nomeFile_(nomeFile)
    {
    }
    bool entitySelect(int ent) override;
    // Gathers the selected points and writes the file; false when nothing was written.
    bool Invia();

protected:
    void Processa() override { Invia(); }

private:
    void RitrovaPunGrSel();

    std::string nomeFile_;   // its own copy
    CPoint3dVector punti_;
};
ZOR6UGTL_API void FObjBuildCoordSuFile(CLumaEng* eng, const std::string& nomeFile);

class ZOR6UGTL_API CObjBuildBarbette : public CObjectBuilder {
public:
    explicit CObjBuildBarbette(CLumaEng& eng);
    CObjBuildBarbette(const CObjBuildBarbette& src);
    void Esegui();
    void OnMouseRButtonDown(double x, double y) override;
    void operationInit(CLumaOperation& op) override;
    void operationProgress(CLumaOperation& op) override;
    void operationTerminated(CLumaOperation& op) override;
    bool entitySelect(int ent) override;

private:
    std::unique_ptr<CLumaPickPriorStrat> strategia_;
    int prima_ = 0, seconda_ = 0;
    short selezionate_ = 0;
    bool fatto_ = false;
};

class ZOR6UGTL_API CObjBuildShowDist : public CObjectBuilder {
public:
    explicit CObjBuildShowDist(CLumaEng& eng) : CObjectBuilder(eng) {}
    void Esegui();
    void OnMouseRButtonDown(double x, double y) override;
    void operationInit(CLumaOperation& op) override;
    void operationProgress(CLumaOperation& op) override;
    void operationEnd(CLumaOperation& op) override;
    bool entityCreate(int ent) override;

private:
    int linea_ = 0;
};

// Moves (or rotates) the labels of survey symbols, keeping the shift (or the
// rotation) in the surveyed entity so that the label is drawn there again.
class ZOR6UGTL_API CObjBuildScriEtp : public CObjectBuilder {
public:
    CObjBuildScriEtp(CLumaEng& eng, bool ruota) : CObjectBuilder(eng), ruota_(ruota) {}
    void Esegui();
    void operationInit(CLumaOperation& op) override;
    void operationProgress(CLumaOperation& op) override;
    void operationEnd(CLumaOperation& op) override;
    bool entitySelect(int ent) override;
    void entityModify(int ent) override;
    void entityModified(int ent) override;

private:
    bool Propria(const CLumaOperation& op) const
    {
        return ruota_ ? op.IsOperationRotateAttrib() : op.IsOperationMoveAttrib();
    }
    bool ruota_;
    int attributo_ = 0;
    double x_ = 0, y_ = 0, rot_ = 0;
};

class ZOR6UGTL_API CObjBuildMoveScriEtp : public CObjBuildScriEtp {
public:
    explicit CObjBuildMoveScriEtp(CLumaEng& eng) : CObjBuildScriEtp(eng, false) {}
};

class ZOR6UGTL_API CObjBuildRuotaScriEtp : public CObjBuildScriEtp {
public:
    explicit CObjBuildRuotaScriEtp(CLumaEng& eng) : CObjBuildScriEtp(eng, true) {}
};

ZOR6UGTL_API void FObjBuildMoveScriEtp(CLumaEng* eng);
ZOR6UGTL_API void FObjBuildRuotaScriEtp(CLumaEng* eng);

// Edits the plot options; false when cancelled.
ZOR6UGTL_API bool FModOpzPlot(CLumaEng& eng, bool flag, int numero);

// After a change of how survey symbols or named points are drawn: the
// drawing is marked changed and the engine's source notifies kind 1, code 277.
ZOR6UGTL_API void NotificaModificaDisegno(CLumaEng& eng);
