// SPDX-License-Identifier: MIT
// CConvFileTcr705: point lines of the coordinate report into known points.
#include "leica/ConvFileTcr705.h"

#include "TestoRiga.h"
#include "UnitaStrum.h"

#include <Job.h>
#include <LibCmp.h>
#include <zor0util.h>

#include <array>

CConvFileTcr705::CConvFileTcr705(CLibCmp& lib, std::string* nomeFile) : CConvRighe(lib, nomeFile) {}

namespace {
bool Inizia(std::string_view s, std::string_view p)
{
    return s.substr(0, p.size()) == p;
}
}  // namespace

// A line without commas: the report's title (its first line), a heading of
// the job, a ruler, the set-up or the end of the report.
void CConvFileTcr705::Intestazione(std::string_view riga)
{
    const std::string_view t = testoriga::Trim(riga);
    if (t.empty() || t.find_first_not_of("- ") == std::string_view::npos || t == "File End." ||
        GetNuRighe() == 1)
        return;
    // The job's headings: "JOB name", "OPERATOR name", "DATE date",
    // "INS. TYPE. type", "INS. NO. serial".
    struct Voce {
        std::string_view etichetta;
        void (CJob::*imposta)(const std::string&);
    };
    static constexpr Voce voci[] = {{"JOB", &CJob::SetNome}, {"OPERATOR", &CJob::SetOper}, {"DATE", &CJob::SetData}};
    for (const Voce& v : voci)
        if (Inizia(t, v.etichetta) && (t.size() == v.etichetta.size() || testoriga::IsBlank(t[v.etichetta.size()]))) {
            if (CJob* job = m_pLib->GetJobAt(m_iJob))
                (job->*v.imposta)(std::string(testoriga::Trim(t.substr(v.etichetta.size()))));
            return;
        }
    if (Inizia(t, "INS. TYPE.") || Inizia(t, "INS. NO.")) {
        // The instrument: its type, then its serial number.
        const bool tipo = Inizia(t, "INS. TYPE.");
        const std::string valore(testoriga::Trim(t.substr(tipo ? 10 : 8)));
        if (CJob* job = m_pLib->GetJobAt(m_iJob)) {
            const std::string prima = job->GetStrum();
            job->SetStrum(prima.empty() ? valore : tipo ? valore + " " + prima : prima + " " + valore);
        }
        return;
    }
    // The set-up under which the report computed the coordinates that
    // follow: the report holds no reading of its own to put under a station.
    if (Inizia(t, "SETUP SN") || Inizia(t, "IH") || Inizia(t, "Orientation Station")) {
        Scarta(riga, "dato della stazione non letto: il rapporto dà solo coordinate già calcolate");
        return;
    }
    Scarta(riga, "riga senza virgole non letta");
}

void CConvFileTcr705::ConverteRiga(const std::string& testo)
{
    const std::string_view riga = testo;
    if (riga.find(',') == std::string_view::npos) {
        Intestazione(riga);
        return;
    }
    // name, east, north, height, code: five fields at most are looked at.
    std::array<std::string_view, 5> campi{};
    size_t n = 0;
    for (size_t i = 0; i <= riga.size() && n < campi.size();) {
        size_t j = n + 1 < campi.size() ? riga.find(',', i) : std::string_view::npos;
        if (j == std::string_view::npos)
            j = riga.size();
        campi[n++] = testoriga::Trim(riga.substr(i, j - i));
        i = j + 1;
    }
    double v[3];
    for (size_t k = 0; k < 3; ++k)
        v[k] = k + 1 < n && !campi[k + 1].empty() ? NumeroDaTesto(campi[k + 1]) : VAL_NON_VALIDO;
    if (n < 4 || campi[0].empty() || !EstValido(v[0]) || !EstValido(v[1]) || !EstValido(v[2])) {
        Scarta(riga, "riga di punto senza nome o senza le tre coordinate");
        return;
    }
    if (campi[1] == "1.00" && campi[2] == "1.00" && campi[3] == "1.00") {
        Scarta(riga, "punto senza coordinate (scritte 1.00, 1.00, 1.00)");
        return;
    }
    // The code ends in a run of "-" that fills its column.
    std::string_view code = campi[4];
    while (!code.empty() && (code.back() == '-' || testoriga::IsBlank(code.back())))
        code.remove_suffix(1);
    AggiungeNoto(std::string(campi[0]), std::string(code), v[0], v[1], v[2]);
}
