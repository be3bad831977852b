// The height of the attributes of selected inserts.
#include "SelezioneTools.h"

#include <zor4dgtl.h>

CObjBuildEditAltAttrib::CObjBuildEditAltAttrib(CLumaEng& eng)
    : CObjectBuilder(eng), strategia_(std::make_unique<CLumaPickPriorStrat>(384, false))
{
}

CObjBuildEditAltAttrib::CObjBuildEditAltAttrib(const CObjBuildEditAltAttrib& src)
    : CObjectBuilder(src), inserti_(src.inserti_), confermato_(src.confermato_),
      strategia_(std::make_unique<CLumaPickPriorStrat>(*src.strategia_))
{
}

void CObjBuildEditAltAttrib::Esegui()
{
    eng_.StopExecuteCommand();
    eng_.DeselectAllEnt();
    eng_.SetNewOB(this);
    eng_.SelectAnEnt(*strategia_);
}

void CObjBuildEditAltAttrib::OnMouseRButtonDown(double x, double y)
{
    CLumaOperation* op = eng_.GetOperation();
    if (!op || !op->IsOperationSelection())
        return CObjectBuilder::OnMouseRButtonDown(x, y);
    confermato_ = 1;
    op->finish();
}

void CObjBuildEditAltAttrib::operationInit(CLumaOperation& op)
{
    if (!op.IsOperationSelection())
        return CObjectBuilder::operationInit(op);
    setHelpText(DlumGetString(10445));
}

void CObjBuildEditAltAttrib::operationProgress(CLumaOperation& op)
{
    if (!op.IsOperationSelection())
        return CObjectBuilder::operationProgress(op);
    setHelpText(DlumGetString(op.getNoState() == 1 ? 10445 : 10446));
}

void CObjBuildEditAltAttrib::operationEnd(CLumaOperation& op)
{
    if (!op.IsOperationSelection())
        return CObjectBuilder::operationEnd(op);
    if (confermato_)
        ProcessAllAttribSel();
    FineUtensile(this);
}

bool CObjBuildEditAltAttrib::entitySelect(int ent)
{
    return eng_.GetUserTypeOfEnt(ent) == 0 && !eng_.IsPtGrafName(ent);
}

void CObjBuildEditAltAttrib::ProcessAllAttribSel()
{
    inserti_.clear();
    double comune = VAL_NON_VALIDO;
    bool trovato = false;
    for (CLumaEntIterator it(eng_, false); *it; ++it) {
        const int ent = *it;
        if (!eng_.IsInsert(ent))
            continue;
        inserti_.push_back(ent);
        for (int i = 0; i < eng_.GetNoAttrib(ent); ++i) {
            const double h = eng_.GetHeightAttrib(eng_.GetAttribNo(ent, i));
            if (!trovato)
                comune = h;
            else if (!UgualeA(comune, h))
                comune = VAL_NON_VALIDO;
            trovato = true;
        }
    }
    if (!trovato || !FDlgAltAttrib(comune))
        return;
    CGuardiaEventi guardia(eng_);
    std::vector<int> attributi;
    for (int ent : inserti_)
        for (int i = 0; i < eng_.GetNoAttrib(ent); ++i)
            attributi.push_back(eng_.GetAttribNo(ent, i));
    eng_.AddChangEntsCmdToUndo(attributi);
    for (int ent : inserti_) {
        eng_.DrawBlankEnt(ent);
        for (int i = 0; i < eng_.GetNoAttrib(ent); ++i)
            eng_.SetHeightAttrib(eng_.GetAttribNo(ent, i), comune);
        eng_.DrawEnt(ent);
    }
    eng_.SetModifiedFlag(true);
}
