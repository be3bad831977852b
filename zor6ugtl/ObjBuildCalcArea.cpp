// SPDX-License-Identifier: MIT
// The area report of an outlined polygon.
#include "AreaTools.h"

#include <hostui.h>
#include <zor2calc.h>
#include <zor4dgtl.h>
#include <zor5stcd.h>

namespace {
constexpr int kPromptInit = 10424, kPromptStato1 = 10425, kPromptFuori = 10426;
constexpr int kTitolo = 10426, kMsgContornoIntrecciato = 10466;
}

CPoint3dVector PoligonoDaVertici(const std::vector<TPnt3>& vertici)
{
    CPoint3dVector p;
    for (const TPnt3& v : vertici)
        p.AddPoint(v.x, v.y, 0.0, std::string(), std::string());
    // The vertices are flattened to Z 0 with empty names, and sides of zero length are merged away
    // before the outline is used.
    return PoligonoSenzaLatiNulli(p);
}

bool ContornoRifiutato(const CPoint3dVector& poligono, int idTitolo)
{
    // An outline that does not cross itself passes with no message. Otherwise the tool's report is
    // cleared before the error is shown.
    if (!PoligonoSiInterseca(poligono))
        return false;
    CRapportoUtensile::Corrente().Pulisci();
    hostui::MessageBox(hostui::Level::Error, DlumGetString(kMsgContornoIntrecciato), DlumGetString(idTitolo));
    return true;
}

CObjBuildCalcArea::CObjBuildCalcArea(CLumaEng& eng, int numero, HWND owner, std::string nomeFile)
    : CObjectBuilderPolyline(eng, numero, true), owner_(owner), nomeFile_(std::move(nomeFile))
{
}

void CObjBuildCalcArea::setTextInit(CLumaOperation& op)
{
    // The polyline prompt is shown during the outline. Prompt kPromptFuori is shown during any
    // other operation.
    setHelpText(DlumGetString(op.IsOperationPolyline() ? kPromptInit : kPromptFuori));
}

void CObjBuildCalcArea::setTextProgress(CLumaOperation& op)
{
    if (!op.IsOperationPolyline())
        setHelpText(DlumGetString(kPromptFuori));
    else
        setHelpText(DlumGetString(op.getNoState() == 1 ? kPromptStato1 : kPromptInit));
}

void CObjBuildCalcArea::DisegnoCompletato()
{
    // The base is completed first. The outline is then read from punti_.
    CObjectBuilderPolyline::DisegnoCompletato();
    const CPoint3dVector poligono = PoligonoDaVertici(punti_);
    // A self-crossing outline produces no area report, and the cleared report stays empty.
    if (ContornoRifiutato(poligono, kTitolo))
        return;
    // The report values are read back from CPrtArea after Esegui has run.
    CPrtArea prt(poligono, owner_, nomeFile_);
    prt.Esegui();
    CRapportoUtensile& r = CRapportoUtensile::Corrente();
    r.Pulisci();
    r.Numero("area", prt.GetArea());
    r.Numero("perimeter", prt.GetPerimetro());
    r.Numero("vertices", prt.GetNoVertici());
}

void CObjBuildCalcArea::operationEnd(CLumaOperation& op)
{
    // The tool ends only when a polyline operation ends.
    if (op.IsOperationPolyline())
        FineUtensile(this);
}
