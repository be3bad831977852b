// The model-space entities of a DXF drawing as plain geometry.
#include "dxf_entities.h"

#include "dxf_convert_cmd.h"
#include "dxf_summary.h"

#include "fnd/String.h"
#include "lum/core/AcadSystemVars.h"
#include "lum/core/Data.h"
#include "lum/core/DataFactory.h"
#include "lum/core/DxfLoad.h"
#include "lum/core/DxfParser.h"
#include "lum/core/Ent3DFace.h"
#include "lum/core/EntCurves.h"
#include "lum/core/EntPolyline.h"
#include "lum/core/EntText.h"
#include "lum/core/FileStdLib.h"
#include "lum/core/FixedPitchFont.h"
#include "lum/core/Functions.h"
#include "lum/core/Layer.h"

namespace cli {

bool LoadDxfItems(const std::string& path, std::vector<DxfItem>& items, std::size_t& skipped, std::string& err,
                  bool strict)
{
    using namespace lum::core;
    auto data = NewDrawing(path);
    CACADSystemVars vars;
    try {
        if (!ReadDrawingDxf(data.get(), &vars, path, false, strict ? DxfReading::kStrict : DxfReading::kRecover, &err))
            return false;
    } catch (const std::exception& e) {
        err = e.what();
        return false;
    }
    skipped = 0;
    auto item = [&](const CEnt* e, DxfItem::Kind k) -> DxfItem& {
        DxfItem& d = items.emplace_back();
        d.kind = k;
        d.layer = e->GetLayer() ? Cp1252ToUtf8(e->GetLayer()->GetName().str()) : "0";
        return d;
    };
    auto add = [](DxfItem& d, const fnd::geom::PNT_3D& p) { d.xyz.insert(d.xyz.end(), {p.x, p.y, p.z}); };
    auto poly = [&](const CEnt* e, bool closed, auto&& vertex, unsigned n) {
        DxfItem& d = item(e, DxfItem::Kind::Polyline);
        d.closed = closed;
        d.xyz.reserve(3 * std::size_t(n));
        for (unsigned i = 0; i < n; ++i)
            add(d, vertex(i));
    };
    CEntIterator it = GetMainEntCollection(data.get()).GetIterator();
    while (CEnt* e = it.GetNext()) {
        switch (e->GetType()) {
        case 1: add(item(e, DxfItem::Kind::Point), static_cast<const CEntPnt*>(e)->GetPnt()); break;
        case 2: {
            const auto& l = static_cast<const CEntLine*>(e)->GetLine();
            DxfItem& d = item(e, DxfItem::Kind::Line);
            add(d, l.start);
            add(d, l.end);
            break;
        }
        case 5: {
            const auto* p = static_cast<const CEntPolyline3D*>(e);
            poly(e, p->IsClosed(), [&](unsigned i) { return p->GetPathVertex(i)->GetPnt(); }, p->GetNoPathVertex());
            break;
        }
        case 12: {
            const auto* p = static_cast<const CEntPolyline2D*>(e);
            poly(
                e, p->IsClosed(),
                [&](unsigned i) {
                    const auto& q = p->GetPathVertex(i)->GetPnt();
                    return fnd::geom::PNT_3D{q.x, q.y, p->GetHeight()};
                },
                p->GetNoPathVertex());
            break;
        }
        case 11: {
            // A face's fourth corner repeats the third for a triangle.
            const auto* f = static_cast<const CEnt3DFace*>(e);
            DxfItem& d = item(e, DxfItem::Kind::Face);
            for (unsigned i = 0; i < 4; ++i) {
                const fnd::geom::PNT_3D& p = f->GetVertexPos(i);
                if (i == 3 && p.x == d.xyz[6] && p.y == d.xyz[7] && p.z == d.xyz[8])
                    break;
                add(d, p);
            }
            break;
        }
        case 6: {
            const auto& t = static_cast<const CEntText*>(e)->GetText();
            const auto& c = t.GetContext();
            DxfItem& d = item(e, DxfItem::Kind::Text);
            add(d, t.GetPoint());
            d.text = Cp1252ToUtf8(c.GetString().str());
            d.height = c.GetHeight();
            d.rotation = c.GetRotate() * 57.29577951308232;
            break;
        }
        default: ++skipped; break;
        }
    }
    return true;
}

}  // namespace cli
