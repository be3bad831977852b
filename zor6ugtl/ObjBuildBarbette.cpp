// SPDX-License-Identifier: MIT
// Slope hachures between two picked lines.
#include "SelezioneTools.h"
#include "zor6ugtl_limits.h"

#include <zor4dgtl.h>
#include <hostui.h>
#include <zor5uccd.h>

// The pick strategy is held through a pointer, so the copy constructor below makes a strategy of
// its own for each copy instead of sharing one.
CObjBuildBarbette::CObjBuildBarbette(CLumaEng& eng)
    : CObjectBuilder(eng), strategia_(std::make_unique<CLumaPickPriorStrat>(kMaskLineeBarbette, true))
{
}

// The copy carries the pick state too: the first and second line, how many are held and whether
// the tool is done.
CObjBuildBarbette::CObjBuildBarbette(const CObjBuildBarbette& src)
    : CObjectBuilder(src), strategia_(std::make_unique<CLumaPickPriorStrat>(*src.strategia_)), prima_(src.prima_),
      seconda_(src.seconda_), selezionate_(src.selezionate_), fatto_(src.fatto_)
{
}

void CObjBuildBarbette::Esegui()
{
    eng_.StopExecuteCommand();
    eng_.DeselectAllEnt();
    eng_.SetNewOB(this);
    // A single pick is started. The two lines arrive one after the other through entitySelect,
    // while this object is the engine's builder.
    eng_.SelectAnEnt(*strategia_);
}

void CObjBuildBarbette::OnMouseRButtonDown(double x, double y)
{
    CLumaOperation* op = eng_.GetOperation();
    // Outside a selection the right click goes to the base. Inside one it ends the selection with
    // fatto_ set, so operationTerminated closes the tool.
    if (!op || !op->IsOperationSelection())
        return CObjectBuilder::OnMouseRButtonDown(x, y);
    op->finish();
    fatto_ = true;
}

void CObjBuildBarbette::operationInit(CLumaOperation& op)
{
    if (!op.IsOperationSelection())
        return CObjectBuilder::operationInit(op);
    allowMultiSelect(false);
    setHelpText(DlumGetString(10481));
}

void CObjBuildBarbette::operationProgress(CLumaOperation& op)
{
    if (!op.IsOperationSelection())
        return CObjectBuilder::operationProgress(op);
    // Prompt 10481 asks for the first line. Prompt 10482 replaces it once one line is held.
    setHelpText(DlumGetString(selezionate_ == 0 ? 10481 : 10482));
}

void CObjBuildBarbette::operationTerminated(CLumaOperation& op)
{
    if (!op.IsOperationSelection())
        return CObjectBuilder::operationTerminated(op);
    // Only a right click or the second pick sets fatto_. A selection that terminates otherwise
    // leaves the tool open.
    if (!fatto_)
        return;
    FineUtensile(this);
}

bool CObjBuildBarbette::entitySelect(int ent)
{
    if (selezionate_ == 0) {
        prima_ = ent;
        selezionate_ = 1;
        return true;
    }
    // The first line picked again is not a second line.
    if (ent == prima_)
        return false;
    seconda_ = ent;
    selezionate_ = 2;
    // These are the values the dialog opens with.
    double passo = 1.0, lunga = 1.0, corta = 0.5;
    bool entrambe = false, alterna = true, inverti = false;
    TParBarbette par;
    if (FDlgInsertBarbette(passo, entrambe, alterna, inverti, lunga, corta, par)) {
        TOpzBarbette opz;
        opz.passo = passo;
        opz.lunga = lunga;
        opz.corta = corta;
        opz.entrambe = entrambe;
        opz.alterna = alterna;
        opz.inverti = inverti;
        // When par.forma is 1 the hachures are triangles; any other shape gives dual lines. n is
        // the number of ticks drawn.
        const int n = par.forma == 1 ? FCreaBarbetteTriangle(eng_, prima_, seconda_, opz)
                                     : FCreaBarbetteDualLine(eng_, prima_, seconda_, opz);
        CRapportoUtensile::Corrente().Pulisci();
        CRapportoUtensile::Corrente().Numero("ticks", n);
        // The drawing is marked modified only when ticks were made. Zero or fewer gives a warning.
        if (n > 0)
            eng_.SetModifiedFlag(true);
        else
            hostui::MessageBox(hostui::Level::Warning, DlumGetString(10459), "Barbette");
    }
    // The selection is finished and the tool marked done whether the dialog was accepted or
    // cancelled.
    if (CLumaOperation* op = eng_.GetOperation())
        op->finish();
    fatto_ = true;
    return false;
}
