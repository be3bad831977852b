// SPDX-License-Identifier: MIT
// The polar coordinates report from a station to picked points.
#include "PtCostruzione.h"
#include "zor6ugtl_limits.h"

#include <zor4dgtl.h>
#include <zor5stcd.h>

#include <algorithm>

namespace {
constexpr int kPromptStazione = 10427, kPromptPrimo = 10428, kPromptAltri = 10429;
}

CObjBuildCoorPol::CObjBuildCoorPol(CLumaEng& eng, HWND owner, std::string nomeFile)
    : CObjectBuilder(eng), owner_(owner), nomeFile_(std::move(nomeFile))
{
}

CObjBuildCoorPol::~CObjBuildCoorPol()
{
    // Destruction removes any temporary lines still drawn, so a tool dropped mid-selection leaves
    // none behind.
    TogliLineeTemporanee();
}

void CObjBuildCoorPol::Esegui()
{
    eng_.StopExecuteCommand();
    eng_.DeselectAllEnt();
    eng_.SetNewOB(this);
    eng_.SelectAnEnt(strategia_);
}

void CObjBuildCoorPol::operationInit(CLumaOperation& op)
{
    if (!op.IsOperationSelection())
        return;
    // Only one entity can be picked until the station is taken. AddPtOrNamedPt then turns multiple
    // selection on.
    allowMultiSelect(false);
    setHelpText(DlumGetString(kPromptStazione));
}

void CObjBuildCoorPol::operationProgress(CLumaOperation& op)
{
    if (!op.IsOperationSelection())
        return;
    if (!stazione_)
        setHelpText(DlumGetString(kPromptStazione));
    else
    {
        // The station is the selection's first input: the points' state 1
        // is the engine's state 2, reached as soon as the station is taken.
        const int stato = op.getNoState() - 1;
        setHelpText(DlumGetString(stato == 1 ? kPromptPrimo : kPromptAltri));
    }
}

bool CObjBuildCoorPol::AddPtOrNamedPt(int ent)
{
    // An entity picked twice is refused, the station included.
    if (std::find(selezionati_.begin(), selezionati_.end(), ent) != selezionati_.end())
        return false;
    TPnt3 p;
    std::string nome;
    // A point gives its position. An insert gives its insertion point and, if it has attributes,
    // the first one's text as its name. Any other entity is refused.
    if (eng_.IsPoint(ent)) {
        if (!eng_.GetValPoint(ent, p))
            return false;
    } else if (eng_.IsInsert(ent)) {
        if (!eng_.GetValInsert(ent, p))
            return false;
        if (eng_.GetNoAttrib(ent) > 0) {
            TPnt3 q;
            double rot = 0;
            // If the attribute cannot be read, the point stays unnamed.
            if (!eng_.GetValAttrib(eng_.GetAttribNo(ent, 0), q, rot, nome))
                nome.clear();
        }
    } else {
        return false;
    }
    selezionati_.push_back(ent);
    // The first entity accepted becomes the station. It gets no line and is not added to punti_.
    if (!stazione_) {
        sx_ = p.x;
        sy_ = p.y;
        sz_ = p.z;
        nomeStazione_ = nome;
        stazione_ = true;
        allowMultiSelect(true);
        return true;
    }
    punti_.AddPoint(p.x, p.y, p.z, nome, std::string());
    // A temporary line is drawn at Z 0 from the station to each later point, marked with
    // kTipoEntTemporanea and kept for removal.
    const int h = eng_.CreateLine(eng_.GetCurrentLayer(), eng_.GetLineTypeByLayer(), eng_.GetColorByLayer(),
                                  TPnt3{sx_, sy_, 0}, TPnt3{p.x, p.y, 0});
    if (h && eng_.AddAndDrawEntToList(h)) {
        eng_.SetUserInfoToEnt(h, kTipoEntTemporanea, 0);
        eng_.SelectThisEnt(h);
        lineeTemp_.push_back(h);
    } else if (h) {
        // A line that could not be added is deleted. The point itself stays taken.
        eng_.DeleteThisEnt(h);
    }
    return true;
}

bool CObjBuildCoorPol::entitySelect(int ent)
{
    return AddPtOrNamedPt(ent);
}

void CObjBuildCoorPol::OnMouseRButtonDown(double, double)
{
    // A right click confirms only during a selection. Elsewhere it is ignored.
    if (CLumaOperation* op = eng_.GetOperation(); op && op->IsOperationSelection()) {
        confermato_ = true;
        op->finish();
    }
}

void CObjBuildCoorPol::TogliLineeTemporanee()
{
    for (int h : lineeTemp_) {
        // Each line is blanked on screen before it is deleted.
        eng_.DrawBlankEnt(h);
        eng_.DeleteThisEnt(h);
    }
    lineeTemp_.clear();
}

void CObjBuildCoorPol::Calcola()
{
    // The temporary lines go before the checks, so a cancelled run also leaves none.
    eng_.DeselectAllEnt();
    TogliLineeTemporanee();
    // The report needs a confirmation, a station and at least one point.
    if (!confermato_ || !stazione_ || punti_.GetNoPoits() < 1)
        return;
    // The station is appended after all the points, so it is the last entry CPrtCoPol receives.
    punti_.AddPoint(sx_, sy_, sz_, nomeStazione_, std::string());
    CPrtCoPol prt(punti_, owner_, nomeFile_);
    prt.Esegui();
    CRapportoUtensile& r = CRapportoUtensile::Corrente();
    r.Testo("station", nomeStazione_);
    r.Punti("station_point", {TPnt3{sx_, sy_, sz_}});
    std::string righe = "[";
    // The JSON array is built by hand, and only the first object has no leading comma. For
    // example, two rows give "[{...},{...}]".
    for (size_t i = 0; i < prt.GetRighe().size(); ++i) {
        const TRigaPolare& p = prt.GetRighe()[i];
        righe += (i ? ",{" : "{") + CRapportoUtensile::JsonTesto("name") + ":" + CRapportoUtensile::JsonTesto(p.nome) +
                 ",\"distance\":" + CRapportoUtensile::JsonNumero(p.distanza) +
                 ",\"direction\":" + CRapportoUtensile::JsonNumero(p.direzione) +
                 ",\"height_difference\":" + CRapportoUtensile::JsonNumero(p.dislivello) + "}";
    }
    r.Json("points", righe + "]");
}

void CObjBuildCoorPol::operationEnd(CLumaOperation& op)
{
    if (!op.IsOperationSelection())
        return;
    // The result is computed before FineUtensile ends the tool.
    Calcola();
    FineUtensile(this);
}
