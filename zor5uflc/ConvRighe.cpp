// SPDX-License-Identifier: MIT
// CConvRighe: reading a file line by line into one job.
#include "ConvRighe.h"

#include <zor0util.h>

CConvRighe::CConvRighe(CLibCmp& lib, std::string* nomeFile) : CConvGen(lib, nomeFile) {}

CConvRighe::~CConvRighe() = default;

bool CConvRighe::Esegui()
{
    // Nothing is added to the book when the file cannot be opened.
    if (!ApreFile(m_File))
        return false;
    // A copy: EstraiIlNomeFile works on it, and *m_pNomeFile stays as given.
    std::string nome = *m_pNomeFile;
    EstraiIlNomeFile(nome);
    AggiungeJob(nome, std::string(), std::string(), std::string());
    // m_Fine is tested first, so after FineDati not one more line is read.
    while (!m_Fine && LeggeRiga(m_File, m_RigaLetta))
        if (!m_RigaLetta.empty())
            ConverteRiga(m_RigaLetta);
    return ChiudeFile(m_File);
}

bool CConvRighe::RigaSeguente(std::string& riga)
{
    return LeggeRiga(m_File, riga);
}
