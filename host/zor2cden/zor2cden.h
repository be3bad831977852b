// SPDX-License-Identifier: MIT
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

#include "builder.h"
#include "indice_oggetti.h"

#include <zor0ntfy.h>

#include <cstdint>
#include <functional>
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

struct TImmagineRaster;

// The plot definition: origin of the sheet, scale (1:scala) and sheet size in
// millimetres.
struct TDefPlot {
    double x0 = 0, y0 = 0;
    double scala = 1000;
    double larghezza = 420, altezza = 297;
};

// The engine is also the notification source the tools notify the host through.
class CLumaEng : public ZORNotifySource {
public:
    CLumaEng();
    ~CLumaEng() override;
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
    void ViewZoomExtents() { ++ridisegniVista_; }
    // Object snaps off for the next input.
    void StrumSnapFree() {}
    int NumDrawEnt() const { return disegnate_; }
    int NumDrawBlankEnt() const { return cancellate_; }
    int NumRedrawAllView() const { return ridisegniVista_; }
    // The plot origin: 0, or -1 for an invalid coordinate.
    int SetPlotCoord(double x, double y);

    // The plot definition: 0, or -1 for an invalid origin, -2 for an invalid
    // scale, -3 for an invalid sheet size (the definition is kept as it was).
    TDefPlot& GetDefPlot() { return plot_; }
    int SetPlotCoord();

    // Marks the drawing changed (the first operation the tools call after a change).
    virtual void SetModifiedFlag(bool modified) { modificato_ = modified; }
    bool IsModified() const { return modificato_; }

    // The tool protocol (commands.cpp). SetNewOB installs a tool; a tool
    // replaced is deleted by the engine after the callback under way returns
    // (at once outside a callback) unless it deleted itself.
    void StopExecuteCommand();
    void DeselectAllEnt();
    void SetNewOB(CObjectBuilder* builder);
    void RestoreDefaultOB();
    CObjectBuilder* GetCurrentOB() const { return builder_; }
    // Commands a tool starts; each begins with operationInit.
    void SelectAnEnt(const CLumaPickPriorStrat& strat);
    void DrawLine();
    void DrawPoint();
    void DrawPolyline(bool closed = true);
    void ModifyMoveAttrib();
    void ModifyRotateAttrib();
    void ImageCalibGrid();
    void ImageCalibPtSp();
    bool IsCommandActive() const;
    CLumaOperation* GetOperation() { return IsCommandActive() ? &operazione_ : nullptr; }
    void AllowMultiSelect(bool multi) { multiSel_ = multi; }
    void DontCreateUndo() { senzaUndo_ = true; }
    TPnt3 GetPntSelected() const { return pntSelezionato_; }

    // The selection.
    bool SelectThisEnt(int ent);
    bool IsEntSelected(int ent) const;
    const std::vector<int>& GetSelection() const { return selezione_; }

    // Events of the user (a script plays them): each reaches the current tool
    // through the callbacks, in their order of slots.
    void EventPoint(const TPnt3& p);
    // A pick of an entity: false when the strategy refused it (no entitySelect).
    bool EventPick(int ent);
    // Picks the nearest entity of the strategy's kinds within the aperture
    // (ties to the last drawn); false when there is none.
    bool EventPickAt(double x, double y);
    void EventRButton();
    void EventKey(int c);
    // Enter: completes a polyline, then ends the command.
    void EventEnd();
    // Undoes the last step; false when there is none.
    bool EventUndo();
    void EventMouseMove(double x, double y);

    // Picking (pick.cpp).
    void SetAperture(double r);
    double GetAperture() const { return apertura_; }
    // The nearest placed entity of the kinds of the mask within r of (x, y), 0 when none.
    int PickAt(double x, double y, double r, const CLumaPickPriorStrat& strat);
    // The entity of the given drawing handle (model space and attributes), 0 when none.
    int FindByDxfHandle(std::uint32_t handle);
    std::uint32_t GetDxfHandle(int ent) const;

    // Prompts shown and what the engine counted of the tools.
    void SetPrompt(const std::string& text) { prompt_.push_back(text); }
    void ClearPrompt() { ++promptSenzaOperazione_; }
    const std::vector<std::string>& GetPrompts() const { return prompt_; }
    int NumPromptNoOper() const { return promptSenzaOperazione_; }
    int NumToolsMade() const { return utensiliFatti_; }
    int NumToolsDeleted() const { return utensiliEliminati_; }
    int NumToolsAlive() const { return static_cast<int>(vivi_.size()); }
    // A tool's base tells the engine it was made, or deleted.
    void ToolMade(CObjectBuilder* b);
    void ToolDeleted(CObjectBuilder* b);

    // Undo (undo.cpp): each step drops the entities it created and restores
    // the ones it changed.
    void AddSngCreateCmdToUndo(int ent);
    void AddCreateCmdToUndo(const std::vector<int>& ents);
    void AddChangEntsCmdToUndo(const std::vector<int>& ents);
    bool Undo();
    int GetNoUndo() const;

    // Inserts, attributes and blocks (attrib.cpp).
    // Defines a block (empty) when missing; false for an empty name.
    bool DefineBlock(const std::string& name);
    int CreateInsert(int layer, const std::string& block, const TPnt3& p, double scale = 1.0, double rotation = 0.0);
    // Appends an attribute to an insert (placed or not); its handle, 0 on failure.
    int AddAttrib(int insert, const std::string& tag, const std::string& value, const TPnt3& p, double height,
                  double rotation = 0.0);
    int GetNoAttrib(int insert) const;
    int GetAttribNo(int insert, int i);
    bool GetValAttrib(int attrib, TPnt3& p, double& rotation, std::string& text) const;
    bool SetValAttrib(int attrib, const TPnt3& p, double rotation);
    double GetHeightAttrib(int attrib) const;   // 1.7e200 for no attribute
    bool SetHeightAttrib(int attrib, double height);
    // The insert an attribute belongs to, 0 when none.
    int GetInsertOfAttrib(int attrib);
    std::string GetBlockName(int insert) const;
    void SetBlockUserType(const std::string& block, int userType);
    int GetBlockUserType(const std::string& block) const;
    int GetBlockUserTypeOfEnt(int insert) const;
    // A named point's drawing: an insert of a block of user type 4096.
    bool IsPtGrafName(int ent) const;
    // An entity of a surveyed point (user type of a survey kind with data).
    bool IsPtNameEntities(int ent) const;
    bool IsPointOrNamedBlock(int ent) const;
    // Position, name (attribute 0) and code (attribute 2) of an insert with attributes.
    bool GetValPtNameGeneric(int ent, TPnt3& p, std::string& name, std::string& code);
    // The name and code of a named point within tolXY in plan and tolZ in
    // height (an invalid Z matches any); option 0: named points, 1: also
    // survey symbols. False when none.
    bool SearchNameOfPtNearTo(int option, double x, double y, double z, double tolXY, double tolZ,
                              std::string& name, std::string& code);

    // The raster image behind the drawing (image.cpp): PNG or PGM, placed by
    // the six terms of an ESRI world file.
    bool ImageLoad(const std::string& path);
    std::string GetImageFileName() const;
    bool HasImage() const;
    // Pixel size of the image (0 without one).
    int GetImageWidth() const;
    int GetImageHeight() const;
    // The world file's terms A, D, B, E, C, F.
    bool GetImageTransform(double t[6]) const;
    void SetImageTransform(const double t[6]);
    // Copies the image to path and writes its world file beside it.
    bool ImageSave(const std::string& path);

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
    CIndiceOggetti perOggetto_;
    int eventi_ = 0;
    int layerCorrente_ = 0;
    double altTesto_ = 2.5;
    double scalaTipiLinea_ = 1.0;
    double plotX_ = 0, plotY_ = 0;
    int disegnate_ = 0, cancellate_ = 0, ridisegniVista_ = 0;
    CObjectBuilder* builder_ = nullptr;

    // The tool protocol's state.
    void Richiama(const std::function<void(CObjectBuilder&)>& chiamata);
    void Spazza();
    void ChiudiOperazione();
    void AvviaOperazione(CLumaOperation::TTipo tipo);
    void CompletaDisegno();
    void PuntoCalibrazione(const TPnt3& p);
    void ConcludiCalibrazione();
    TDefPlot plot_;
    bool modificato_ = false;
    CLumaOperation operazione_;
    unsigned serie_ = 0;   // grows with every operation started
    unsigned generazione_ = 0;   // grows with every change of model space
    CLumaPickPriorStrat strategia_;
    bool multiSel_ = true;
    bool senzaUndo_ = false;
    bool chiusa_ = true;
    std::vector<TPnt3> inputs_;
    TPnt3 pntSelezionato_{};
    int attributoInModifica_ = 0;
    std::vector<int> selezione_;
    std::vector<CObjectBuilder*> vivi_;
    int chiamate_ = 0;
    int utensiliFatti_ = 0, utensiliEliminati_ = 0;
    std::vector<std::string> prompt_;
    int promptSenzaOperazione_ = 0;
    double apertura_ = 0.5;
    struct Indice;
    std::unique_ptr<Indice> indice_;
    struct Passo;
    std::vector<Passo> undo_;
    std::unordered_map<std::string, int> tipiBlocco_;
    std::unique_ptr<TImmagineRaster> immagine_;
};

// Walks the placed entities of model space in drawing order: all of them, or
// (false) the selected ones.
class CLumaEntIterator {
public:
    CLumaEntIterator(CLumaEng& eng, bool all = true);
    int operator*() const;          // the current handle, 0 at the end
    CLumaEntIterator& operator++();
    void remove();                  // deletes the current entity and advances

private:
    CLumaEng& eng_;
    std::vector<int> handles_;
    size_t i_ = 0;
};
