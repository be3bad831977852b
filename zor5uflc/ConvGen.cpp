// SPDX-License-Identifier: MIT
// CConvGen: appending jobs, stations and points to the field book.
#include "ConvGen.h"
#include "LettoreRighe.h"

#include <LibCmp.h>
#include <Ori.h>
#include <hostui.h>
#include <zor3mgen.h>
#include <zor0util.h>
#include <zor4dglc.h>

#include <algorithm>

// m_iJob starts at the last job already in the book, or -1 for an empty book.
CConvGen::CConvGen(CLibCmp& lib, std::string* nomeFile)
    : m_pNomeFile(nomeFile), m_pConvCod(std::make_unique<CConvCod>()), m_iJob(lib.GetJobArSize() - 1), m_pLib(&lib)
{
}

CConvGen::~CConvGen()
{
    // The warning names the count and quotes at most the first three kept lines. With 5 discarded
    // lines it ends in "; ..." after the third. Nothing is shown unless the reader turned the
    // warning on.
    if (m_bDiceScartate && m_NuScartate > 0) {
        std::string t = std::to_string(m_NuScartate) +
                        (m_NuScartate == 1 ? " riga non importata" : " righe non importate");
        const size_t n = std::min<size_t>(m_Scartate.size(), 3);
        for (size_t i = 0; i < n; ++i)
            t += (i == 0 ? ": " : "; ") + std::string("riga ") + std::to_string(m_Scartate[i].numero) + " \"" +
                 m_Scartate[i].testo + "\" (" + m_Scartate[i].perche + ")";
        if (static_cast<long long>(n) < m_NuScartate)
            t += "; ...";
        hostui::MessageBox(hostui::Level::Warning, t + ".", DglcGetString(IDS_CONV_TITOLO));
    }
    if (m_bAggFallita)
        DglcMessageBoxOkExclam(nullptr, IDS_CONV_AGGIUNTA_FALLITA, IDS_CONV_TITOLO);
    if (m_iAvviso == 1)
        DglcMessageBoxOkExclam(nullptr, IDS_CONV_AVVISO_1, IDS_CONV_TITOLO);
    else if (m_iAvviso == 2)
        DglcMessageBoxOkExclam(nullptr, IDS_CONV_AVVISO_2, IDS_CONV_TITOLO);
}

void CConvGen::AggiungeJob(const std::string& nome, const std::string& oper, const std::string& strum,
                           const std::string& data)
{
    // The current station is dropped even when the job cannot be added, so later points never go
    // to a station of an earlier job.
    m_iSta = -1;
    CJob* job = m_pLib->AddJob();
    if (!job) {
        m_bAggFallita = true;
        m_iJob = -1;
        return;
    }
    job->SetLabels(nome, oper, strum, data);
    // The index is incremented, not recomputed, so it stays the new job's index only while m_iJob
    // was the last job before the call.
    ++m_iJob;
}

bool CConvGen::CreaJobSeManca()
{
    if (m_iJob >= 0)
        return true;
    if (!m_pLib->AddJob()) {
        m_bAggFallita = true;
        m_iSta = -1;
        return false;
    }
    // After a failed AddJob here, m_iJob stays negative, so the next call tries again.
    m_iJob = 0;
    return true;
}

void CConvGen::AggiungeSta(const std::string& nome, const std::string& iden, double altStr, double temper,
                           double pressi)
{
    if (!CreaJobSeManca())
        return;
    CSta* sta = m_pLib->AddSta(m_iJob);
    if (!sta) {
        m_bAggFallita = true;
        m_iSta = -1;
        return;
    }
    sta->SetNome(nome);
    sta->SetIden(m_pConvCod->IdenConvertito(iden));
    sta->SetAltStr(altStr);
    sta->SetTemper(temper);
    sta->SetPressi(pressi);
    sta->TrasfCodOldAlf(true, m_pConvCod->CancCodAlf);
    ++m_NuRecord;
    // AddSta appends: the new station is the last of the current job.
    m_iSta = m_pLib->GetStaArSize(m_iJob) - 1;
}

void CConvGen::AggiungePun(const std::string& nome, const std::string& code, const std::string& note, double altPri,
                           double d0, double d1, double d2)
{
    // A point with no current station gets an unnamed station, created in a job that is itself
    // made if needed.
    if (m_iSta < 0) {
        if (!CreaJobSeManca())
            return;
        if (!m_pLib->AddSta(m_iJob)) {
            m_bAggFallita = true;
            return;
        }
        m_iSta = m_pLib->GetStaArSize(m_iJob) - 1;
    }
    CPun* pun = m_pLib->AddPun(m_iJob, m_iSta);
    if (!pun) {
        m_bAggFallita = true;
        return;
    }
    pun->SetNome(nome);
    pun->SetCode(m_pConvCod->CodeConvertito(code));
    pun->SetNote(note);
    // The drawing attribute is derived from the code as read, before conversion.
    pun->SetAttribDis(m_pConvCod->ModalitaConver(code));
    pun->SetAltPri(altPri);
    pun->SetDtIntAng(d0, d1, d2);
    pun->TrasfCodOldAlf(true, m_pConvCod->CancCodAlf);
    ++m_NuRecord;
}

void CConvGen::AggiungeNoto(const std::string& nome, const std::string& code, double est, double nord, double quota)
{
    // The name index is rebuilt from scratch when the book has fewer orientation points than were
    // indexed. Otherwise only the points added since the last call are indexed.
    if (m_pLib->GetOriArSize() < m_NotiIndicizzati) {  // the book lost points: index it again
        m_Noti.Svuota();
        m_NotiIndicizzati = 0;
    }
    for (; m_NotiIndicizzati < m_pLib->GetOriArSize(); ++m_NotiIndicizzati)
        m_Noti.Aggiunge(m_pLib->GetOriAt(m_NotiIndicizzati));
    // A name already in the book updates that point's comment and coordinates instead of adding a
    // duplicate. m_NuNoti counts only new points.
    COri* ori = m_Noti.Trova(nome);
    if (!ori) {
        ori = m_pLib->AddOri();
        if (!ori) {
            m_bAggFallita = true;
            return;
        }
        ++m_NuNoti;
        ori->SetNome(nome);
        m_Noti.Aggiunge(ori);
        ++m_NotiIndicizzati;   // the point just added, indexed already
    }
    ori->SetNome(nome);
    ori->SetComm(m_pConvCod->CodeConvertito(code));
    ori->SetCoordX(est);
    ori->SetCoordY(nord);
    // A height that is not valid is stored as not valid, so XY can be valid without Z.
    ori->SetCoordZ(EstValido(quota) ? quota : VAL_NON_VALIDO);
    ori->CalcolaValiditaXYZ();
    ori->TrasfCodOldAlf(true, m_pConvCod->CancCodAlf);
    ++m_NuRecord;
}

void CConvGen::Scarta(std::string_view testo, std::string_view perche, long long numero)
{
    ++m_NuScartate;
    if (m_Scartate.size() >= kScartateTenute)
        return;
    TRigaScartata r;
    // Without an explicit number, the line is taken to be the last one read through LeggeRiga.
    r.numero = numero > 0 ? numero : m_NuRighe;
    r.testo.assign(testo.substr(0, kTestoScartataMax));
    r.perche.assign(perche);
    m_Scartate.push_back(std::move(r));
}

bool CConvGen::ApreFile(CLettoreRighe& file)
{
    if (!m_pNomeFile || m_pNomeFile->empty() || !file.Apre(*m_pNomeFile))
        return false;
    IniziaAvanzamento();
    return true;
}

bool CConvGen::LeggeRiga(CLettoreRighe& file, std::string& riga)
{
    if (!file.LeggeRiga(riga))
        return false;
    AvanzaRiga(riga.size());
    return true;
}

bool CConvGen::ChiudeFile(CLettoreRighe& file)
{
    FineAvanzamento();
    // The error flag and text are read before Chiude, since Chiude clears them.
    const bool errore = file.ErroreLettura();
    const std::string perche = file.Errore();   // Chiude forgets it
    file.Chiude();
    return DiceErroreLettura(errore, perche);
}

void CConvGen::IniziaAvanzamento()
{
    if (m_pNomeFile)
        m_pAvanzamento = std::make_unique<hostui::ProgressFile>("importazione", *m_pNomeFile);
}

void CConvGen::AvanzaRiga(std::size_t bytes)
{
    ++m_NuRighe;
    if (m_pAvanzamento)
        m_pAvanzamento->Riga(bytes);
}

void CConvGen::FineAvanzamento()
{
    m_pAvanzamento.reset();
}

bool CConvGen::DiceErroreLettura(bool errore, const std::string& perche) const
{
    if (errore)
        hostui::MessageBox(hostui::Level::Error,
                           "Errore di lettura del file '" + (m_pNomeFile ? *m_pNomeFile : std::string()) + "'" +
                               (perche.empty() ? std::string() : " (" + perche + ")") +
                               ": file non importato.",
                           DglcGetString(IDS_CONV_TITOLO));
    // True means the read ended without error, so the caller can return this value directly.
    return !errore;
}

bool CConvGen::RifiutaFile(const std::string& perche)
{
    m_Errore = perche;
    hostui::MessageBox(hostui::Level::Error,
                       "File '" + (m_pNomeFile ? *m_pNomeFile : std::string()) + "' non importato: " + perche + ".",
                       DglcGetString(IDS_CONV_TITOLO));
    // Always false, so a reader can return RifiutaFile(...) in one statement. The reason also
    // stays in m_Errore.
    return false;
}
