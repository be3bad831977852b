// The coordinates of selected points written to a file.
#include "SelezioneTools.h"

#include <Egn.h>
#include <zor4dgtl.h>
#include <zor5stcd.h>

CObjBuildCoordSuFile::CObjBuildCoordSuFile(CLumaEng& eng, const std::string& nomeFile)
    : CObjectBuilder(eng), nomeFile_(nomeFile), strategia_(std::make_unique<CLumaPickPriorStrat>(385, false))
{
}

CObjBuildCoordSuFile::CObjBuildCoordSuFile(const CObjBuildCoordSuFile& src)
    : CObjectBuilder(src), confermato_(src.confermato_), nomeFile_(src.nomeFile_), punti_(src.punti_),
      strategia_(std::make_unique<CLumaPickPriorStrat>(*src.strategia_))
{
}

void CObjBuildCoordSuFile::Esegui()
{
    eng_.StopExecuteCommand();
    eng_.DeselectAllEnt();
    eng_.SetNewOB(this);
    eng_.SelectAnEnt(*strategia_);
}

void CObjBuildCoordSuFile::OnMouseRButtonDown(double x, double y)
{
    CLumaOperation* op = eng_.GetOperation();
    if (!op || !op->IsOperationSelection())
        return CObjectBuilder::OnMouseRButtonDown(x, y);
    confermato_ = 1;
    op->finish();
}

void CObjBuildCoordSuFile::operationInit(CLumaOperation& op)
{
    if (!op.IsOperationSelection())
        return CObjectBuilder::operationInit(op);
    setHelpText(DlumGetString(10508));
}

void CObjBuildCoordSuFile::operationProgress(CLumaOperation& op)
{
    if (!op.IsOperationSelection())
        return CObjectBuilder::operationProgress(op);
    setHelpText(DlumGetString(op.getNoState() == 1 ? 10508 : 10509));
}

void CObjBuildCoordSuFile::operationEnd(CLumaOperation& op)
{
    if (!op.IsOperationSelection())
        return CObjectBuilder::operationEnd(op);
    if (confermato_)
        Invia();
    FineUtensile(this);
}

bool CObjBuildCoordSuFile::entitySelect(int ent)
{
    return eng_.IsPointOrNamedBlock(ent);
}

void CObjBuildCoordSuFile::RitrovaPunGrSel()
{
    punti_.DeleteAllPoints();
    for (CLumaEntIterator it(eng_, false); *it; ++it) {
        TPnt3 p;
        std::string nome, codice;
        if (eng_.GetValPoint(*it, p))
            punti_.AddPoint(p.x, p.y, p.z, "", "");   // a plain point has no name nor code
        else if (eng_.GetValPtNameGeneric(*it, p, nome, codice))
            punti_.AddPoint(p.x, p.y, p.z, nome, codice);
    }
}

bool CObjBuildCoordSuFile::Invia()
{
    RitrovaPunGrSel();
    if (punti_.GetNoPoits() == 0)
        return false;
    std::vector<std::unique_ptr<CEgn>> egn;
    std::vector<CEgn*> lista;
    for (int i = 0; i < punti_.GetNoPoits(); ++i) {
        auto e = std::make_unique<CEgn>();
        e->SetCoordX(punti_.GetXcoordAt(i));
        e->SetCoordY(punti_.GetYcoordAt(i));
        e->SetCoordZ(punti_.GetZcoordAt(i));
        e->SetNome(punti_.GetNameAt(i));
        e->SetSecScri(punti_.GetCodeAt(i));
        lista.push_back(e.get());
        egn.push_back(std::move(e));
    }
    CCreaGenFileCoord file(lista, nomeFile_);
    return file.FCreaFileCoordinate();
}

void FObjBuildCoordSuFile(CLumaEng* eng, const std::string& nomeFile)
{
    if (!eng)
        return;
    (new CObjBuildCoordSuFile(*eng, nomeFile))->Esegui();
}
