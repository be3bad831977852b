// SPDX-License-Identifier: MIT
// CEntFactory — the factory of entities: one copy and one construction operation per
// entity kind, each forwarding to the kind's static Create. One reference for the caller.
#pragma once

#include "lum1core_export.h"

#include "EntFwd.h"

#include "fnd/RefCounter.h"
#include "fnd/geom/Curve.h"

#include <cstdint>
#include <vector>

namespace lum::core {

// These classes are only named here: the factory takes them by pointer or reference, so their full
// definitions are not needed.
class CBlock;
class CData;
class CLayer;
class CLtype;
class IBlock;
// TEXT_3D is declared as a class in lum::core and not as a fnd::geom type.
class TEXT_3D;
struct HATCH_TYPE;

// A reference-counted factory whose operations are all virtual, so a derived factory can replace
// how any kind is made or copied.
class LUM1CORE_API CEntFactory : public fnd::IRefCounter {
public:
    using PNT_3D = fnd::geom::PNT_3D;
    // The only public way to get a factory, because the constructor is protected.
    static CEntFactory* Create();
    fnd::String ToString() const override { return "CEntFactory"; }

    // Each kind has a copy operation that takes the source entity and a construction operation
    // that takes layer, linetype, colour, the geometry and the handle.
    virtual CEntPnt* CreateEntPnt(const CEntPnt* src);
    virtual CEntPnt* CreateEntPnt(CLayer* l, CLtype* t, std::uint16_t c, const PNT_3D& p, std::uint32_t h);
    virtual CEntLine* CreateEntLine(const CEntLine* src);
    virtual CEntLine* CreateEntLine(CLayer* l, CLtype* t, std::uint16_t c, const fnd::geom::LINE_3D& g, std::uint32_t h);
    virtual CEntCircle* CreateEntCircle(const CEntCircle* src);
    virtual CEntCircle* CreateEntCircle(CLayer* l, CLtype* t, std::uint16_t c, const fnd::geom::CIRCLE_3D& g, std::uint32_t h);
    virtual CEntArc* CreateEntArc(const CEntArc* src);
    virtual CEntArc* CreateEntArc(CLayer* l, CLtype* t, std::uint16_t c, const fnd::geom::ARC_3D& g, std::uint32_t h);
    // Converts a line: the result is an open plain polyline from the line's start to its end, on
    // the line's layer, linetype and colour.
    virtual CEntPolyline3D* CreateEntPolyline3D(const CEntLine* src);
    virtual CEntPolyline3D* CreateEntPolyline3D(const CEntPolyline3D* src);
    // Starts with no control points; curve selects the curve type and flags the polyline flags.
    virtual CEntPolyline3D* CreateEntPolyline3D(CLayer* l, CLtype* t, std::uint16_t c, std::uint16_t curve,
                                                std::uint32_t flags, std::uint32_t h);
    virtual CEntPolyline2D* CreateEntPolyline2D(const CEntPolyline2D* src);
    // The elevation is the plane height at which the 2-D vertices lie.
    virtual CEntPolyline2D* CreateEntPolyline2D(CLayer* l, CLtype* t, std::uint16_t c, double elevation,
                                                std::uint16_t curve, std::uint32_t flags, std::uint32_t h);
    virtual CEntText* CreateEntText(const CEntText* src);
    virtual CEntText* CreateEntText(CLayer* l, CLtype* t, std::uint16_t c, const TEXT_3D& text, std::uint32_t h);
    virtual CEntAttdef* CreateEntAttdef(const CEntAttdef* src);
    virtual CEntAttdef* CreateEntAttdef(CLayer* l, CLtype* t, std::uint16_t c, const TEXT_3D& text,
                                        const fnd::String& value, const fnd::String& prompt,
                                        std::uint32_t flags, std::uint32_t h);
    // The construction overload takes its counts as rows then cols, but its spacings as colSpacing
    // then rowSpacing, so the two pairs come in opposite orders.
    virtual CEntInsert* CreateEntInsert(const CEntInsert* src);
    // Row count before column count.
    virtual CEntInsert* CreateEntInsert(CLayer* l, CLtype* t, std::uint16_t c, IBlock* block, const PNT_3D& p,
                                        double sx, double sy, double sz, double rotate, std::uint16_t rows,
                                        std::uint16_t cols, double colSpacing, double rowSpacing, std::uint32_t h);
    virtual CEntAttrib* CreateEntAttrib(const CEntAttrib* src);
    // Builds an attribute from an attribute definition and a value string instead of from separate
    // fields.
    virtual CEntAttrib* CreateEntAttrib(const CEntAttdef* def, const fnd::String& value);
    virtual CEntAttrib* CreateEntAttrib(CLayer* l, CLtype* t, std::uint16_t c, const TEXT_3D& text,
                                        const fnd::String& tag, std::uint32_t flags, std::uint32_t h);
    // Copying a hatch needs the data, because the copy gets its own "*PAT<n>" block with clones of
    // the source block's entities.
    virtual CEntHatch* CreateEntHatch(CData* data, const CEntHatch* src);
    // The block is made by the installed hatch block maker; the result is null when no maker is
    // set or when the maker fails.
    virtual CEntHatch* CreateEntHatch(CLayer* l, CLtype* t, std::uint16_t c, const fnd::String& blockName,
                                      const HATCH_TYPE* pattern, double scale, double rotate,
                                      const std::vector<PNT_3D>& points, CData* data, std::uint32_t h);
    // The block is used as given unless another hatch already holds it; in that case the hatch is
    // put over a copy of the block.
    virtual CEntHatch* CreateEntHatch(CLayer* l, CLtype* t, std::uint16_t c, CBlock* block,
                                      const HATCH_TYPE* pattern, double scale, double rotate,
                                      const std::vector<PNT_3D>& points, std::uint32_t h);
    virtual CEnt3DFace* CreateEnt3DFace(const CEnt3DFace* src);
    // The corners parameter decays to a pointer, so the compiler does not check that four points
    // are passed.
    virtual CEnt3DFace* CreateEnt3DFace(CLayer* l, CLtype* t, std::uint16_t c, const PNT_3D corners[4],
                                        std::uint32_t flags, std::uint32_t h);
    virtual CEntEllipse* CreateEntEllipse(const CEntEllipse* src);
    virtual CEntEllipse* CreateEntEllipse(CLayer* l, CLtype* t, std::uint16_t c,
                                          const fnd::geom::ARCELLIPSE_3D& g, std::uint32_t h);

protected:
    // Protected, so a factory is made only through Create or by a derived factory.
    CEntFactory() = default;
};

}  // namespace lum::core
