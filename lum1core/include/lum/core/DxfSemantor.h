// SPDX-License-Identifier: MIT
// IFileDXFISemantor — what the DXF parser and its entity readers call to build a drawing:
// they decide nothing about the drawing themselves. The load and import semantors
// (DxfDataSemantor.h) are the two the library provides.
#pragma once

#include "lum1core_export.h"

#include "fnd/String.h"
#include "fnd/geom/Point.h"

#include <cstdint>

namespace lum::core {

class CACADSystemVars;
class CBlock;
class CBlockFactory;
class CBlockTable;
class CData;
class CEnt;
class CEntCollection;
class CEntFactory;
class CLayer;
class CLtype;
class CLtypeComplexDashSeq;
class CStyle;
class ICADFont;

class LUM1CORE_API IFileDXFISemantor {
public:
    // The error a semantor may raise; the parser reports it as code 14.
    class SemantorError {};

    virtual void UnrecovableError() = 0;
    virtual void Transition() = 0;
    virtual bool ShouldReadHeaders() = 0;
    virtual CACADSystemVars* GetVars() = 0;
    virtual bool ShouldRespectHandles() = 0;
    virtual void CreateLayer(const fnd::String& name, CLtype* ltype, short color, long flags) = 0;
    virtual void CreateLayer0(CLtype* ltype, short color, long flags) = 0;
    virtual void CreateLayerXRef(const fnd::String& xref, const fnd::String& name, CLtype* ltype,
                                 short color, long flags) = 0;
    virtual void CreateLtype(const fnd::String& name, const fnd::String& desc,
                             CLtypeComplexDashSeq& dashes, long flags) = 0;
    virtual void CreateLtypeXRef(const fnd::String& xref, const fnd::String& name,
                                 const fnd::String& desc, CLtypeComplexDashSeq& dashes, long flags) = 0;
    virtual void CreateStyle(const fnd::String& name, const ICADFont* font, double height, double width,
                             double oblique, double lastHeight, long flags) = 0;
    virtual void CreateStyleStandard(const ICADFont* font, double height, double width, double oblique,
                                     double lastHeight, long flags) = 0;
    virtual void CreateUcs(const fnd::String& name, const fnd::geom::PNT_3D& origin,
                           const fnd::geom::VECTOR_3D& xAxis, const fnd::geom::VECTOR_3D& yAxis,
                           long flags) = 0;
    virtual void CreateBlock(const fnd::String& name, const fnd::geom::PNT_3D& base, long flags,
                             CEntCollection& ents) = 0;
    virtual void CreateBlockXRef(const fnd::String& name, const fnd::String& path,
                                 const fnd::geom::PNT_3D& base, long flags) = 0;
    virtual CBlock* CreateBlockHurried(const fnd::String& name, long isHatch) = 0;
    virtual void RemoveBlockForHatchDescription(CBlock* block) = 0;
    virtual void Add(CEnt* ent) = 0;
    virtual CLtype* GetLtype(const fnd::String& name) = 0;
    virtual CLtype* GetLtypeByLayer() = 0;
    virtual CLayer* GetLayer(const fnd::String& name) = 0;
    virtual CStyle* GetStyle(const fnd::String& name) = 0;
    virtual CStyle* GetStyleStandard() = 0;
    virtual CBlock* GetBlock(const fnd::String& name) = 0;
    virtual CBlockFactory* GetBlockFactory() = 0;
    virtual CBlockTable* GetBlockTable() = 0;
    virtual CEntFactory* GetEntFactory() = 0;
    // Every entity handle the file gives (group 5, when handles are respected) and the
    // file's $HANDSEED: items the semantor makes itself take handles above them. A handle
    // given twice may raise the model's CHandleAlreadyUsedException.
    virtual void NoteFileHandle(std::uint32_t /*handle*/) {}
    virtual void NoteHandleSeed(std::uint32_t /*seed*/) {}
    // For the recovering reading: whether a handle is still free (NoteFileHandle would take
    // it).
    virtual bool IsFileHandleFree(std::uint32_t /*handle*/) { return true; }
    // The drawing being built, for the hatch block maker (null when there is none).
    virtual CData* GetData() { return nullptr; }

    virtual ~IFileDXFISemantor() = default;
};

}  // namespace lum::core
