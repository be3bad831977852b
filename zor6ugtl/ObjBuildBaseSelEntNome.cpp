// SPDX-License-Identifier: MIT
// The selection base of the tools on named points and survey symbols, the
// change of drawing model and the label restore.
#include "SelezioneTools.h"

#include <Egn.h>
#include <zor3dsgn.h>
#include <zor4dgtl.h>

#include <cstdint>

namespace {
CEgn* EgnDi(CLumaEng& eng, int ent)
{
    // The entity's user data is taken as the CEgn it holds. Callers test the result for null
    // before using it.
    return reinterpret_cast<CEgn*>(eng.GetUserDataOfEnt(ent));
}
}  // namespace

void NotificaModificaDisegno(CLumaEng& eng)
{
    eng.SetModifiedFlag(true);
    // Each tool in this file that changes the drawing ends here: the modified flag is set and
    // notification 1/277 is sent.
    eng.Notify(1, 277, nullptr);
}

CObjBuildSelConferma::CObjBuildSelConferma(CLumaEng& eng, int maschera, int primoPrompt, int secondoPrompt)
    : CObjectBuilder(eng), strategia_(std::make_unique<CLumaPickPriorStrat>(maschera, false)),
      primoPrompt_(primoPrompt), secondoPrompt_(secondoPrompt)
{
}

// The strategy is copied into a new object, so each builder owns its own.
CObjBuildSelConferma::CObjBuildSelConferma(const CObjBuildSelConferma& src)
    : CObjectBuilder(src), confermato_(src.confermato_),
      strategia_(std::make_unique<CLumaPickPriorStrat>(*src.strategia_)), primoPrompt_(src.primoPrompt_),
      secondoPrompt_(src.secondoPrompt_)
{
}

CObjBuildSelConferma::~CObjBuildSelConferma() = default;

void CObjBuildSelConferma::Esegui()
{
    eng_.StopExecuteCommand();
    eng_.DeselectAllEnt();
    eng_.SetNewOB(this);
    eng_.SelectAnEnt(*strategia_);
}

void CObjBuildSelConferma::OnMouseRButtonDown(double x, double y)
{
    CLumaOperation* op = eng_.GetOperation();
    if (!op || !op->IsOperationSelection())
        return CObjectBuilder::OnMouseRButtonDown(x, y);
    // Only a right click confirms. A selection that ends without one reaches operationEnd
    // unprocessed.
    confermato_ = 1;
    op->finish();
}

void CObjBuildSelConferma::operationInit(CLumaOperation& op)
{
    if (!op.IsOperationSelection())
        return CObjectBuilder::operationInit(op);
    setHelpText(DlumGetString(primoPrompt_));
}

void CObjBuildSelConferma::operationProgress(CLumaOperation& op)
{
    if (!op.IsOperationSelection())
        return CObjectBuilder::operationProgress(op);
    // The engine's selection state 1 shows the first prompt, and every later state shows the
    // second.
    setHelpText(DlumGetString(op.getNoState() == 1 ? primoPrompt_ : secondoPrompt_));
}

void CObjBuildSelConferma::operationEnd(CLumaOperation& op)
{
    if (!op.IsOperationSelection())
        return CObjectBuilder::operationEnd(op);
    if (confermato_)
        Processa();
    // The tool ends here whether or not Processa ran.
    FineUtensile(this);
}

void CObjBuildBaseSelEntNome::operationInit(CLumaOperation& op)
{
    if (!op.IsOperationSelection())
        return CObjectBuilder::operationInit(op);
    setTextInit(static_cast<int>(op.GetTipo()));
}

void CObjBuildBaseSelEntNome::operationProgress(CLumaOperation& op)
{
    if (!op.IsOperationSelection())
        return CObjectBuilder::operationProgress(op);
    setTextProgress(static_cast<int>(op.GetTipo()), static_cast<short>(op.getNoState()));
}

bool CObjBuildBaseSelEntNome::entitySelect(int ent)
{
    // Only named points are accepted, in either the graphic form or the named-entity form.
    return eng_.IsPtGrafName(ent) || eng_.IsPtNameEntities(ent);
}

void CObjBuildBaseSelEntNome::setTextInit(int /*op*/)
{
    setHelpText(DlumGetString(primoPrompt_));
}

void CObjBuildBaseSelEntNome::setTextProgress(int /*op*/, short state)
{
    setHelpText(DlumGetString(state == 1 ? primoPrompt_ : secondoPrompt_));
}

// ---- Change of drawing model ----

bool CObjBuildModifModelloDis::entitySelect(int ent)
{
    const int k = eng_.GetUserTypeOfEnt(ent) & 15;
    // Only the low four bits of the user type are compared. For example, a user type of 28 gives
    // 28 & 15 = 12 and is accepted as a symbol.
    return eng_.IsPtGrafName(ent) || k == 2 || k == 8 || k == 12;
}

void CObjBuildModifModelloDis::ProcessAllEntSel()
{
    CGuardiaEventi guardia(eng_);
    std::vector<int> puntiNome, simboli;
    int n2 = 0, n8 = 0, n12 = 0;
    std::string comune;
    bool primo = true;
    for (CLumaEntIterator it(eng_, false); *it; ++it) {
        const int ent = *it;
        if (!eng_.IsEntSelected(ent))
            continue;
        TPnt3 p;
        // An entity with no insertion point is skipped. It is neither counted nor changed, and it
        // does not affect the common model.
        if (!eng_.GetValInsert(ent, p))
            continue;
        const std::string modello = ModelloDaNomeBlocco(eng_.GetBlockName(ent));
        // comune keeps the model shared by every entity. It is cleared at the first difference, so
        // for models "A", "A", "B" the dialog opens with an empty model.
        if (primo)
            comune = modello;
        else if (modello != comune)
            comune.clear();
        primo = false;
        // Named-point blocks are changed through dis_. Every other entity is treated as a symbol
        // and gets its model set through its CEgn.
        if (eng_.GetBlockUserTypeOfEnt(ent) == kTipoBloccoPtNome) {
            puntiNome.push_back(ent);
        } else {
            const int k = eng_.GetUserTypeOfEnt(ent) & 15;
            // Each comparison adds 0 or 1, counting the symbols of kinds 2, 8 and 12 for the
            // dialog.
            n2 += k == 2;
            n8 += k == 8;
            n12 += k == 12;
            simboli.push_back(ent);
        }
    }
    // The dialog opens only when at least one entity was taken and dis_ is present.
    if (!primo && dis_) {
        std::string scelto = comune;
        if (FDlgSelezNewModel(scelto, dis_->GetOpzListNew(), int(puntiNome.size()), n2, n8, n12)) {
            for (int ent : puntiNome)
                dis_->ModifyEntWithNewModel(ent, scelto);
            for (int ent : simboli)
                if (CEgn* egn = EgnDi(eng_, ent))
                    egn->SetAttribDis(scelto);
            CRapportoUtensile& r = CRapportoUtensile::Corrente();
            r.Pulisci();
            r.Testo("model", scelto);
            r.Numero("named_points", static_cast<double>(puntiNome.size()));
            r.Numero("symbols", static_cast<double>(simboli.size()));
        }
    }
    // The notification goes out even when nothing was taken or the dialog was cancelled.
    NotificaModificaDisegno(eng_);
}

void FObjBuildModifModelloDis(CLumaEng* eng, CDisPtNome* dis)
{
    // With no engine nothing is created. Otherwise the builder is made on the heap and Esegui
    // registers it as the engine's builder; it is not freed here.
    if (!eng)
        return;
    (new CObjBuildModifModelloDis(*eng, dis))->Esegui();
}

// ---- Label restore ----

CObjBuildRipristScritte::CObjBuildRipristScritte(CLumaEng& eng, const COpzRipristScritte* opz, CDisPtNome* dis)
    : CObjBuildBaseSelEntNome(eng, dis, 10453, 10454),
      opz_(std::make_unique<COpzRipristScritte>(opz ? *opz : COpzRipristScritte()))
{
}

// The options are copied into a new object, so each builder owns its own.
CObjBuildRipristScritte::CObjBuildRipristScritte(const CObjBuildRipristScritte& src)
    : CObjBuildBaseSelEntNome(src), opz_(std::make_unique<COpzRipristScritte>(*src.opz_))
{
}

void CObjBuildRipristScritte::ProcessAllEntSel()
{
    // all is false, so only the selected entities are restored.
    FEseguiRipristScritte(eng_, opz_.get(), dis_, false);
}

int FEseguiRipristScritte(CLumaEng& eng, const COpzRipristScritte* opzioni, CDisPtNome* dis, bool all)
{
    // A null options pointer is replaced by default options.
    const COpzRipristScritte opz = opzioni ? *opzioni : COpzRipristScritte();
    // Each kTipi[i] pairs with opz.tipi[i]. For example, tipi[4] enables kind 8 and tipi[5]
    // enables kind 9.
    static constexpr int kTipi[7] = {1, 2, 3, 6, 8, 9, 12};
    int fatti = 0;
    {
        CGuardiaEventi guardia(eng);
        std::vector<int> puntiNome;
        for (CLumaEntIterator it(eng, all); *it; ++it) {
            const int ent = *it;
            // When all is true every entity is processed, not only the selected ones.
            if (!all && !eng.IsEntSelected(ent))
                continue;
            // Named points are put aside and restored through dis after the loop, not through
            // CEgn.
            if (eng.IsPtGrafName(ent)) {
                puntiNome.push_back(ent);
                continue;
            }
            const int k = eng.GetUserTypeOfEnt(ent) & 15;
            // Without a filter every kind is taken. With a filter, kind 9 is taken only when
            // tipi[5] is set.
            bool preso = !opz.filtro;
            for (int i = 0; opz.filtro && i < 7; ++i)
                preso = preso || (k == kTipi[i] && opz.tipi[i]);
            CEgn* egn = EgnDi(eng, ent);
            if (!preso || !egn)
                continue;
            if (opz.azzeraPosizioni)
                egn->AnnullaShiftS();
            if (opz.azzeraRotazioni)
                egn->AnnullaDifRotS();
            if (opz.azzeraModello)
                egn->SetAttribDis("");
            // Every symbol taken is counted, even when no reset flag is set.
            ++fatti;
        }
        // Named points are restored only when dis exists and either no filter is set or the filter
        // includes named points. fatti grows by what AnnullaModificheEnt returns.
        if (dis && (!opz.filtro || opz.puntiNome))
            for (int ent : puntiNome)
                fatti += dis->AnnullaModificheEnt(ent, opz.azzeraPosizioni, opz.azzeraRotazioni, opz.azzeraModello);
    }
    // The event guard's scope closes before the notification and the report.
    NotificaModificaDisegno(eng);
    CRapportoUtensile::Corrente().Pulisci();
    CRapportoUtensile::Corrente().Numero("restored", fatti);
    return fatti;
}
