// zor2cden — the CAD engine the computation libraries draw into: CLumaEng
// holds a real drawing of the drawing core, and hands out `int` handles
// (0 = none) for its entities, layers, linetypes and styles.
//
// An entity made by a Create... call is unplaced: the engine owns it until
// AddEntToList / AddAndDrawEntToList / AddEntToBlock put it in the drawing,
// or DeleteThisEnt drops it. Each handle carries a user type and a
// pointer-sized user datum. Redraw requests are counted, so tests can see
// what would have been shown. Interactive tools derive from CObjectBuilder;
// driving them by scripted engine events comes with the interactive tools.
#pragma once

#include <fnd/geom/Point.h>
#include <lum/core/Data.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace lum::core {
class CEnt;
class CLayer;
class CLtype;
class CStyle;
}

class CObjectBuilder;
using TPnt3 = fnd::geom::PNT_3D;

class CLumaEng {
public:
    CLumaEng();
    ~CLumaEng();
    CLumaEng(const CLumaEng&) = delete;
    CLumaEng& operator=(const CLumaEng&) = delete;

    lum::core::CData* GetData() const { return data_.get(); }

    // Brackets of a run of changes (nested; the drawing is notified once).
    void BeginEvent();
    void EndEvent();
    int GetEventDepth() const { return eventi_; }

    // Entities, unplaced until placed.
    int CreateLine(int layer, int ltype, short color, const TPnt3& a, const TPnt3& b);
    int CreatePolyline(int layer, int ltype, short color, int curve = 0, int flags = 0);
    bool AddVertex(int polyline, const TPnt3& p);
    bool ClosePolyline(int polyline);
    int CreateText(int layer, int ltype, short color, double x, double y, double z, const std::string& text,
                   int style, double height, double oblique, double widthFactor, double rotation,
                   int justification);
    int CreatePoint(int layer, int ltype, short color, const TPnt3& p);
    bool AddEntToList(int ent);
    bool AddAndDrawEntToList(int ent);
    // Into the named block (false when there is none, or the entity is placed); many at
    // once redefine a block of the drawing once. Returns how many were added.
    bool AddEntToBlock(int ent, const std::string& block);
    int AddEntsToBlock(const std::vector<int>& ents, const std::string& block);
    // Blocks: a new empty block based at base (false when the name is taken or empty), and
    // an unplaced insert of a block (0 when there is none of that name).
    bool AddBlock(const std::string& name, const TPnt3& base = {});
    bool HasBlock(const std::string& name) const;
    int CreateInsert(int layer, int ltype, short color, const std::string& block, const TPnt3& p, double sx = 1.0,
                     double sy = 1.0, double rotation = 0.0);
    // Places many unplaced entities at once (one notification, one growth of
    // model space); returns how many were placed.
    int AddEntsToList(const std::vector<int>& ents);
    // Drops an entity: an unplaced one is destroyed, a placed one leaves the drawing.
    bool DeleteThisEnt(int ent);
    // Drops many at once (placed ones leave model space in one pass); returns how many.
    int DeleteEnts(const std::vector<int>& ents);
    bool IsEntPlaced(int ent) const;

    void SetUserInfoToEnt(int ent, int userType, intptr_t userData);
    int GetUserTypeOfEnt(int ent) const;
    intptr_t GetUserDataOfEnt(int ent) const;

    // Layers, linetypes, colours and styles.
    int SetOrAddLayer(const std::string& name, int ltype, short color, bool on = true, bool frozen = false,
                      bool locked = false);
    void SetLayerPrivate(int layer, bool priv);
    bool IsLayerPrivate(int layer) const;
    int GetNoLayers() const;
    int GetLayer(int i) const;   // the i-th layer of the drawing (0-based), 0 when out of range
    std::string GetLayerName(int layer) const;
    int GetCurrentLayer() const;
    void SetCurrentLayer(int layer);
    short GetColorOfLayer(int layer) const;
    int GetLtypeOfLayer(int layer) const;
    std::string GetLayerNameOfEnt(int ent) const;
    int GetLineTypeContinuous();
    int GetLineTypeByLayer();
    short GetColorByLayer() const { return 256; }
    int GetStyleStandard();
    int GetLineType(const std::string& name);   // 0 when the drawing has none of that name
    double GetDimensText() const { return altTesto_; }
    void SetDimensText(double h) { altTesto_ = h; }
    // The linetype scale, and the linetype used in place of a missing one:
    // the number-th linetype of the drawing, CONTINUOUS when out of range.
    void SetLengthLinTypes(double scale) { scalaTipiLinea_ = scale; }
    double GetLengthLinTypes() const { return scalaTipiLinea_; }
    int ActiveLineType(int number);

    // Reading entities.
    int GetEntKind(int ent) const;   // the drawing core's kind code, 0 for none
    bool IsPoint(int ent) const { return GetEntKind(ent) == 1; }
    bool IsLine(int ent) const { return GetEntKind(ent) == 2; }
    bool IsArc(int ent) const { return GetEntKind(ent) == 4; }
    bool IsInsert(int ent) const { return GetEntKind(ent) == 8; }
    bool GetValPoint(int ent, TPnt3& p) const;
    bool GetValLine(int ent, TPnt3& a, TPnt3& b) const;
    bool GetValArc(int ent, TPnt3& centre, double& radius, double& start, double& end) const;
    bool GetValInsert(int ent, TPnt3& p) const;
    // The vertices of a polyline (false for other kinds).
    bool GetValPolyline(int ent, std::vector<TPnt3>& vertices, bool& closed) const;
    std::string GetTextOfEnt(int ent) const;

    // Redraws (counted).
    void DrawEnt(int ent);
    void DrawBlankEnt(int ent);
    void RedrawAllView() { ++ridisegniVista_; }
    int NumDrawEnt() const { return disegnate_; }
    int NumDrawBlankEnt() const { return cancellate_; }
    int NumRedrawAllView() const { return ridisegniVista_; }
    // The plot origin: 0, or -1 for an invalid coordinate.
    int SetPlotCoord(double x, double y);

    // The tool protocol.
    void StopExecuteCommand();
    void DeselectAllEnt();
    void SetNewOB(CObjectBuilder* builder) { builder_ = builder; }
    void RestoreDefaultOB() { builder_ = nullptr; }
    CObjectBuilder* GetCurrentOB() const { return builder_; }

    // The handle of a drawing entity (given one on first request).
    int HandleOf(lum::core::CEnt* ent);
    lum::core::CEnt* EntOf(int handle) const;

private:
    friend class CLumaEntIterator;
    struct Voce;
    int Nuova(Voce v);
    Voce* Trova(int handle);
    const Voce* Trova(int handle) const;
    lum::core::CLayer* Layer(int h) const;
    lum::core::CLtype* Ltype(int h) const;
    lum::core::CStyle* Style(int h) const;
    int HandleOfItem(void* item, int kind);

    fnd::RefPtr<lum::core::CData> data_;
    std::vector<Voce> voci_;
    std::unordered_map<const void*, int> perOggetto_;
    int eventi_ = 0;
    int layerCorrente_ = 0;
    double altTesto_ = 2.5;
    double scalaTipiLinea_ = 1.0;
    double plotX_ = 0, plotY_ = 0;
    int disegnate_ = 0, cancellate_ = 0, ridisegniVista_ = 0;
    CObjectBuilder* builder_ = nullptr;
};

// Walks the placed entities of model space in drawing order.
class CLumaEntIterator {
public:
    CLumaEntIterator(CLumaEng& eng, bool flag = true);
    int operator*() const;          // the current handle, 0 at the end
    CLumaEntIterator& operator++();
    void remove();                  // deletes the current entity and advances

private:
    CLumaEng& eng_;
    std::vector<int> handles_;
    size_t i_ = 0;
};

// The operation an engine callback reads.
class CLumaOperation {
public:
    enum TTipo { Selezione, Linea, Punto, Polilinea };
    explicit CLumaOperation(TTipo tipo = Selezione) : tipo_(tipo) {}
    bool IsOperationSelection() const { return tipo_ == Selezione; }
    bool IsOperationLine() const { return tipo_ == Linea; }
    bool IsOperationPoint() const { return tipo_ == Punto; }
    bool IsOperationPolyline() const { return tipo_ == Polilinea; }
    void finish() { finita_ = true; }
    bool IsFinished() const { return finita_; }
    int getNoState() const { return stato_; }
    void SetState(int s) { stato_ = s; }
    long getValueLong(int i) const { return i >= 0 && size_t(i) < interi.size() ? interi[size_t(i)] : 0; }
    double getValueDouble(int i) const { return i >= 0 && size_t(i) < reali.size() ? reali[size_t(i)] : 0.0; }
    std::vector<long> interi;
    std::vector<double> reali;

private:
    TTipo tipo_;
    bool finita_ = false;
    int stato_ = 0;
};

class CLumaPickPriorStrat {};

// The base of an interactive tool: the engine calls these slots, in this
// order of declaration. A tool ends by calling setHelpTextNoOper,
// DeselectAllEnt, RestoreDefaultOB and deleting itself.
class CObjectBuilder {
public:
    explicit CObjectBuilder(CLumaEng& eng) : eng_(eng) {}
    virtual ~CObjectBuilder() = default;
    virtual void OnMouseMove(double /*x*/, double /*y*/) {}
    virtual void OnMouseRButtonDown(double /*x*/, double /*y*/) {}
    virtual void OnChar(int /*c*/) {}
    virtual void operationInit(CLumaOperation& /*op*/) {}
    virtual void operationProgress(CLumaOperation& /*op*/) {}
    virtual void operationEnd(CLumaOperation& /*op*/) {}
    virtual void operationTerminated(CLumaOperation& /*op*/) {}
    virtual void entityCreate(int /*ent*/) {}
    virtual bool entitySelect(int /*ent*/) { return true; }
    virtual void entityDelete(int /*ent*/) {}
    virtual void entityModify(int /*ent*/) {}
    virtual void entityModified(int /*ent*/) {}
    virtual void undoNotice() {}
    virtual void redoNotice() {}
    virtual void undoRedoEndNotice() {}
    virtual void setHelpText() {}
    virtual void setHelpTextNoOper() {}

protected:
    CLumaEng& eng_;
};

class CObjectBuilderLine : public CObjectBuilder {
public:
    using CObjectBuilder::CObjectBuilder;
    virtual void setTextInit() {}
    virtual void setTextProgress() {}
    virtual bool IsAlreadySelected(int /*ent*/) const { return false; }
    virtual void DisegnoCompletato() {}
};

class CObjectBuilderPolyline : public CObjectBuilderLine {
public:
    using CObjectBuilderLine::CObjectBuilderLine;
};
