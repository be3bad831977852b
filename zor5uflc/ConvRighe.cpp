// CConvRighe: reading a file line by line into one job.
#include "ConvRighe.h"

#include <hostui.h>
#include <zor0util.h>
#include <zor4dglc.h>

CConvRighe::CConvRighe(CLibCmp& lib, std::string* nomeFile) : CConvGen(lib, nomeFile) {}

CConvRighe::~CConvRighe() = default;

bool CConvRighe::Esegui()
{
    if (!m_pNomeFile || m_pNomeFile->empty() || !m_File.Apre(*m_pNomeFile))
        return false;
    std::string nome = *m_pNomeFile;
    EstraiIlNomeFile(nome);
    AggiungeJob(nome, std::string(), std::string(), std::string());
    while (m_File.LeggeRiga(m_RigaLetta))
        if (!m_RigaLetta.empty())
            ConverteRiga(m_RigaLetta);
    const bool errore = m_File.ErroreLettura();
    m_File.Chiude();
    if (errore) {
        hostui::MessageBox(hostui::Level::Error,
                           "Errore di lettura del file '" + *m_pNomeFile + "': importati i dati letti fin qui.",
                           DglcGetString(IDS_CONV_TITOLO));
        return false;
    }
    return true;
}
