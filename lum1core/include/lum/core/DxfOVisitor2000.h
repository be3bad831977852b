// SPDX-License-Identifier: MIT
// CFileDXFOVisitorAC1015 — writes one entity per visit as AC1015 (R2000) records: every record
// with its handle, its owner and its subclass markers; plain polylines as LWPOLYLINE with
// their bulges and widths, curve-fitted and non-planar ones as POLYLINE with VERTEX records,
// ellipses as ELLIPSE and hatches as HATCH entities (boundary rings and the pattern's lines in
// drawing units) instead of an insert of their block.
#pragma once

#include "lum1core_export.h"

#include "lum/core/DxfOVisitor.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lum::core {

class CLayer;
class CLtype;

class LUM1CORE_API CFileDXFOVisitorAC1015 : public CFileDXFOVisitor {
public:
    // Handles: the entities' own when keepHandles, else (and for those without one, and for
    // vertices and sequence ends) the next of `next`, which the visitor advances.
    CFileDXFOVisitorAC1015(const CData* data, CFileDXFOWriter& writer, bool flatten, bool keepHandles,
                           unsigned long& next);
    // The handle of the block record that owns what is written next.
    void SetOwner(unsigned long owner);

    // A record kind as written: its 0 group followed by the code line of its handle, and its
    // subclass marker group.
    struct Record {
        std::string_view head, subclass;
    };

    using CFileDXFOVisitor::visit;
    void visit(CEnt3DFace& e) override;
    void visit(CEntHatch& e) override;
    void visit(CEntInsert& e) override;
    void visit(CEntAttdef& e) override;
    void visit(CEntText& e) override;
    void visit(CEntPolyline2D& e) override;
    void visit(CEntPolyline3D& e) override;
    void visit(CEntEllipse& e) override;
    void visit(CEntArc& e) override;
    void visit(CEntCircle& e) override;
    void visit(CEntLine& e) override;
    void visit(CEntPnt& e) override;

private:
    unsigned long NextHandle() { return m_next++; }
    // 0 kind, handle, owner, AcDbEntity with layer, linetype and colour, then the subclass;
    // returns the handle written.
    unsigned long Head(CEnt& e, const Record& record, unsigned long owner);
    unsigned long Head(CEnt& e, const Record& record) { return Head(e, record, m_owner); }
    // Thickness and extrusion, where the subclass keeps them.
    void Tail(CEnt& e);
    void Extrusion(const CEnt& e);
    void Seqend(CEnt& e, unsigned long owner);
    void Text(const TEXT_3D& text, const char* value);
    void TextAlign(const TEXT_3D& text, long vertCode);
    // One entity of a polyline as an LWPOLYLINE when lw, else as POLYLINE and VERTEX records.
    void Lw(CEnt& e, const Poly& poly, const std::vector<double>& bulges);
    void Heavy(CEnt& e, const Poly& poly);

    bool m_keepHandles;
    unsigned long& m_next;
    unsigned long m_owner = 0;
    // The layer group and the linetype group (none for by layer) of the entity, formatted once
    // for each pair of layer and linetype met.
    const std::string& LayerGroups(const CEnt& e);

    // The owner and AcDbEntity groups as written for the current owner.
    std::string m_ownerGroups;
    // An open table of the pairs met (a power of two of slots, at most half of them taken):
    // each taken slot holds 1 + the index of its groups in m_groups.
    struct GroupSlot {
        const CLayer* layer = nullptr;
        const CLtype* ltype = nullptr;
        std::uint32_t groups = 0;
    };
    std::vector<GroupSlot> m_slots;
    std::vector<std::string> m_groups;
};

}  // namespace lum::core
