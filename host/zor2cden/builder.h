// SPDX-License-Identifier: MIT
// The tool protocol of the CAD engine: the operation a callback reads
// (CLumaOperation), the pick strategy of a selection (CLumaPickPriorStrat) and
// the bases of the interactive tools (CObjectBuilder and the line and polyline
// builders).
//
// A tool is made with new and installs itself with SetNewOB. The engine calls
// the current tool back, reading the current tool again after every callback.
// A tool replaced (or dropped with RestoreDefaultOB) that has not deleted
// itself by the time the callback returns is deleted by the engine; the base
// destructor tells the engine, so every tool is deleted exactly once.
#pragma once

#include <fnd/geom/Point.h>

#include <cstdint>
#include <string>
#include <vector>

class CLumaEng;
using TPnt3 = fnd::geom::PNT_3D;

// The operation an engine callback reads.
class CLumaOperation {
public:
    enum TTipo {
        Nessuna,
        Selezione,
        Linea,
        Punto,
        Polilinea,
        MuoviAttributo,
        RuotaAttributo,
        CalibraGriglia,
        CalibraPunti,
    };
    // The step of the calibration by points: a point is being given, or its
    // coordinates asked for.
    enum TPasso { PassoPunto, PassoDialogo };

    explicit CLumaOperation(TTipo tipo = Nessuna) : tipo_(tipo) {}
    TTipo GetTipo() const { return tipo_; }
    bool IsOperationSelection() const { return tipo_ == Selezione; }
    bool IsOperationLine() const { return tipo_ == Linea; }
    bool IsOperationDrawLine() const { return tipo_ == Linea; }
    bool IsOperationPoint() const { return tipo_ == Punto; }
    bool IsOperationDrawPoint() const { return tipo_ == Punto; }
    bool IsOperationPolyline() const { return tipo_ == Polilinea; }
    bool IsOperationDrawPolyline() const { return tipo_ == Polilinea; }
    bool IsOperationMoveAttrib() const { return tipo_ == MuoviAttributo; }
    bool IsOperationRotateAttrib() const { return tipo_ == RuotaAttributo; }
    bool IsOperationCalibImmGri() const { return tipo_ == CalibraGriglia; }
    bool IsOperationCalibImmPtSp() const { return tipo_ == CalibraPunti; }
    bool IsOperationCalibImPsPnt() const { return tipo_ == CalibraPunti && passo_ == PassoPunto; }
    bool IsOperationCalibImPsDlg() const { return tipo_ == CalibraPunti && passo_ == PassoDialogo; }

    // Asks the engine to end the operation once the current callback returns.
    void finish() { finita_ = true; }
    bool IsFinished() const { return finita_; }
    // 1 + the inputs accepted since the command (or the current line) began.
    int getNoState() const { return stato_; }
    void SetState(int s) { stato_ = s; }
    void SetPasso(TPasso p) { passo_ = p; }

    // Values of the operation by index (0 out of range).
    long getValueLong(int i) const { return i >= 0 && size_t(i) < interi.size() ? interi[size_t(i)] : 0; }
    double getValueDouble(int i) const { return i >= 0 && size_t(i) < reali.size() ? reali[size_t(i)] : 0.0; }
    void SetValueLong(int i, long v);
    void SetValueDouble(int i, double v);
    std::vector<long> interi;
    std::vector<double> reali;

private:
    TTipo tipo_;
    TPasso passo_ = PassoPunto;
    bool finita_ = false;
    int stato_ = 1;
};

// Which entities a selection may pick: bit k-1 of the mask for the kind k of
// the drawing core (1 points, 2 lines, 4 arcs, 8 inserts...; 0 = every kind),
// and whether the pick prefers the entities of the first kind of the mask
// when several lie within the aperture.
class CLumaPickPriorStrat {
public:
    explicit CLumaPickPriorStrat(int mask = 0, bool priority = false) : mask_(mask), priority_(priority) {}
    int GetMask() const { return mask_; }
    bool HasPriority() const { return priority_; }
    bool Accetta(int kind) const
    {
        return kind > 0 && (mask_ == 0 || (kind <= 31 && (mask_ & (1 << (kind - 1))) != 0));
    }

private:
    int mask_;
    bool priority_;
};

// The base of an interactive tool: the engine calls these slots, in this
// order of declaration. A tool ends by calling setHelpTextNoOper,
// DeselectAllEnt, RestoreDefaultOB and deleting itself.
class CObjectBuilder {
public:
    explicit CObjectBuilder(CLumaEng& eng);
    // Tells the engine the tool is gone.
    virtual ~CObjectBuilder();
    virtual void OnMouseMove(double /*x*/, double /*y*/) {}
    virtual void OnMouseRButtonDown(double /*x*/, double /*y*/) {}
    virtual void OnChar(int /*c*/) {}
    virtual void operationInit(CLumaOperation& /*op*/) {}
    virtual void operationProgress(CLumaOperation& /*op*/) {}
    virtual void operationEnd(CLumaOperation& /*op*/) {}
    virtual void operationTerminated(CLumaOperation& /*op*/) {}
    // The engine has made an entity; false: it is not kept.
    virtual bool entityCreate(int /*ent*/) { return true; }
    // A picked entity; false: it does not join the selection.
    virtual bool entitySelect(int /*ent*/) { return true; }
    virtual void entityDelete(int /*ent*/) {}
    // Before and after the engine changes an entity.
    virtual void entityModify(int /*ent*/) {}
    virtual void entityModified(int /*ent*/) {}
    virtual void undoNotice() {}
    virtual void redoNotice() {}
    virtual void undoRedoEndNotice() {}
    // The prompt shown to the user (kept by the engine).
    virtual void setHelpText(const std::string& text);
    virtual void setHelpTextNoOper();

    CLumaEng& GetEng() const { return eng_; }

protected:
    CObjectBuilder(const CObjectBuilder& src);
    CObjectBuilder& operator=(const CObjectBuilder&) = delete;
    // The current operation of the engine allows many entities (or one).
    void allowMultiSelect(bool multi);
    // The entities of the current command are not recorded for undo.
    void dontCreateUndo();
    // The first point picked in the current selection.
    TPnt3 getPntSelected() const;

    CLumaEng& eng_;
};

// The two-click line command's builder: its points are in `punti_`, and the
// line the engine drew in `entDisegnata_` (0 when none). After each line it
// calls DisegnoCompletato.
class CObjectBuilderLine : public CObjectBuilder {
public:
    explicit CObjectBuilderLine(CLumaEng& eng) : CObjectBuilder(eng) {}
    void operationInit(CLumaOperation& op) override;
    void operationProgress(CLumaOperation& op) override;
    bool entityCreate(int ent) override;
    virtual void setTextInit(CLumaOperation& /*op*/) {}
    virtual void setTextProgress(CLumaOperation& /*op*/) {}
    virtual bool IsAlreadySelected(int /*ent*/) const { return false; }
    // The engine has completed the drawing (the line, or the polyline).
    virtual void DisegnoCompletato() {}

    // Starts the engine's command of this builder (the line command).
    virtual void Esegui();

    const std::vector<TPnt3>& GetPunti() const { return punti_; }
    int GetEntDisegnata() const { return entDisegnata_; }
    // Called by the engine with the inputs of the current drawing.
    void SetPunti(std::vector<TPnt3> punti) { punti_ = std::move(punti); }

protected:
    std::vector<TPnt3> punti_;
    int entDisegnata_ = 0;
};

// The polyline command's builder: `numero_` is the integer the tool was made
// with, `chiusa_` whether the outline is closed when completed.
class CObjectBuilderPolyline : public CObjectBuilderLine {
public:
    explicit CObjectBuilderPolyline(CLumaEng& eng, int numero = 0, bool chiusa = true)
        : CObjectBuilderLine(eng), numero_(numero), chiusa_(chiusa)
    {
    }
    void Esegui() override;
    int GetNumero() const { return numero_; }
    bool IsChiusa() const { return chiusa_; }

protected:
    int numero_;
    bool chiusa_;
};
