// SPDX-License-Identifier: MIT
// CConvFileLeica1200: the sections of the System 1200 export.
#include "leica/ConvFileLeica1200.h"

#include "TestoRiga.h"
#include "UnitaStrum.h"

#include <Job.h>
#include <LibCmp.h>
#include <zor0util.h>

#include <array>
#include <cmath>
#include <numbers>

namespace {
// The blank-separated words of a row, the first `n` of them; how many.
template <size_t N>
size_t Parole(std::string_view s, std::array<std::string_view, N>& out)
{
    size_t n = 0;
    size_t i = 0;
    while (n < N) {
        while (i < s.size() && testoriga::IsBlank(s[i]))
            ++i;
        if (i >= s.size())
            break;
        const size_t a = i;
        while (i < s.size() && !testoriga::IsBlank(s[i]))
            ++i;
        out[n++] = s.substr(a, i - a);
    }
    return n;
}
// The units an export may write its angles in, in the order tried.
constexpr TUniAng kUnita[] = {TUniAng::GradiSess, TUniAng::Gon, TUniAng::Gradi};
// How far a printed HD or dH may stand from the one worked out from SD and V
// (both rounded to the millimetre, and hi and hr for dH).
constexpr double kTollHD = 0.0015;
constexpr double kTollDH = 0.0025;
}  // namespace

CConvFileLeica1200::CConvFileLeica1200(CLibCmp& lib, std::string* nomeFile)
    : CConvRighe(lib, nomeFile), m_AltSta(VAL_NON_VALIDO)
{
}

void CConvFileLeica1200::Misura(std::string_view riga, std::string_view t)
{
    std::array<std::string_view, 7> p{};
    const size_t n = Parole(t, p);
    const double sd = n > 3 ? NumeroDaTesto(p[3]) : VAL_NON_VALIDO;
    const double hd = n > 4 ? NumeroDaTesto(p[4]) : VAL_NON_VALIDO;
    const double dh = n > 5 ? NumeroDaTesto(p[5]) : VAL_NON_VALIDO;
    const double hr = n > 6 ? NumeroDaTesto(p[6]) : VAL_NON_VALIDO;
    if (n < 4 || p[0].empty()) {
        Scarta(riga, "misura senza nome o senza Hz, V e SD");
        return;
    }
    // The units in which this row's zenith angle agrees with its HD and dH.
    bool accordo[std::size(kUnita)] = {};
    int quante = 0;
    const bool verificabile = EstValido(sd) && sd > 0.0 && EstValido(hd);
    for (size_t u = 0; verificabile && u < std::size(kUnita); ++u) {
        const double v = AngoloDaTesto(p[2], kUnita[u]);
        if (!EstValido(v))
            continue;
        const double r = v * std::numbers::pi / 200.0;
        bool ok = std::fabs(sd * std::fabs(std::sin(r)) - hd) <= kTollHD;   // face II too
        if (ok && EstValido(dh) && EstValido(m_AltSta) && EstValido(hr))
            ok = std::fabs(sd * std::cos(r) + m_AltSta - hr - dh) <= kTollDH;
        accordo[u] = ok;
        quante += ok ? 1 : 0;
    }
    if (m_iUnita < 0) {
        if (quante != 1) {
            Scarta(riga, "misura non letta: l'unità degli angoli non è ancora riconoscibile");
            return;
        }
        for (size_t u = 0; u < std::size(kUnita); ++u)
            if (accordo[u])
                m_iUnita = static_cast<int>(u);
    } else if (verificabile && !accordo[m_iUnita]) {
        Scarta(riga, "misura incoerente: HD e dH non tornano con SD e V");
        return;
    }
    const TUniAng u = kUnita[m_iUnita];
    if (!m_bStaAggiunta) {
        AggiungeSta(m_NomeSta, std::string(), m_AltSta, VAL_NON_VALIDO, VAL_NON_VALIDO);
        m_bStaAggiunta = true;
    }
    AggiungePun(std::string(p[0]), std::string(), std::string(), hr, EstValido(sd) && sd > 0.0 ? sd : VAL_NON_VALIDO,
                AngoloDaTesto(p[2], u), AngoloDaTesto(p[1], u));
}

// A row of the Job section, "label : value": the job's name, creator,
// instrument (type and serial number) and date.
void CConvFileLeica1200::DatoLavoro(std::string_view riga, std::string_view t)
{
    const size_t dp = t.find(':');
    if (dp == std::string_view::npos) {
        Scarta(riga, "riga del lavoro senza \":\"");
        return;
    }
    std::string_view etichetta = testoriga::Trim(t.substr(0, dp));
    std::string_view valore = testoriga::Trim(t.substr(dp + 1));
    // "Date/Time:<tab>: value": the label's own colon, then the column's.
    if (!valore.empty() && valore.front() == ':')
        valore = testoriga::Trim(valore.substr(1));
    CJob* job = m_pLib->GetJobAt(m_iJob);
    const std::string v(valore);
    if (etichetta == "Job") {
        if (job)
            job->SetNome(v);
    } else if (etichetta == "Creator") {
        if (job)
            job->SetOper(v);
    } else if (etichetta == "Date/Time" || etichetta == "Date") {
        if (job)
            job->SetData(v);
    } else if (etichetta == "Instrument Type" || etichetta == "Serial No.") {
        if (job) {
            const std::string prima = job->GetStrum();
            job->SetStrum(prima.empty()                    ? v
                          : etichetta == "Instrument Type" ? v + " " + prima
                                                           : prima + " " + v);
        }
    } else {
        Scarta(riga, "dato del lavoro non letto");
    }
}

void CConvFileLeica1200::ConverteRiga(const std::string& testo)
{
    const std::string_view riga = testo;
    const std::string_view t = testoriga::Trim(riga);
    if (t.empty())
        return;
    // A heading line of columns opens the rows of its section.
    if (t.starts_with("Point ID") || t.starts_with("Station ID")) {
        if (t.find(" Hz ") != std::string_view::npos)
            m_Sezione = TSezione::Misure;
        else if (t.starts_with("Station ID"))
            m_Sezione = TSezione::Stazioni;
        else if (t.find("Line ID") != std::string_view::npos)
            m_Sezione = TSezione::Linee;
        else if (t.find(" E ") != std::string_view::npos && t.find(" N ") != std::string_view::npos)
            m_Sezione = TSezione::Punti;
        else
            m_Sezione = TSezione::Nessuna;
        return;
    }
    // Section titles, the rulers under them and the export's frame close the
    // rows (the Job section's ruler comes between its title and its rows).
    if (t.find_first_not_of("-") == std::string_view::npos && m_Sezione == TSezione::Lavoro)
        return;
    if (t == "Points" || t == "Lines" || t == "TPS Station" || t == "TPS Measurements" ||
        t.find_first_not_of("-+") == std::string_view::npos || t.find("Data Export") != std::string_view::npos) {
        m_Sezione = TSezione::Nessuna;
        return;
    }
    if (t == "Job") {
        m_Sezione = TSezione::Lavoro;
        return;
    }
    switch (m_Sezione) {
    case TSezione::Lavoro:
        DatoLavoro(riga, t);
        return;
    case TSezione::Nessuna:
        Scarta(riga, "riga fuori da una tabella dell'esportazione");
        return;
    case TSezione::Misure:
        Misura(riga, t);
        return;
    case TSezione::Punti:
    case TSezione::Linee:
    case TSezione::Stazioni:
        break;
    }
    std::array<std::string_view, 9> p{};
    const size_t n = Parole(t, p);
    const double e = n > 1 ? NumeroDaTesto(p[1]) : VAL_NON_VALIDO;
    const double nord = n > 2 ? NumeroDaTesto(p[2]) : VAL_NON_VALIDO;
    const double h = n > 3 ? NumeroDaTesto(p[3]) : VAL_NON_VALIDO;
    if (n < 3 || !EstValido(e) || !EstValido(nord)) {
        Scarta(riga, "punto senza nome o senza est e nord");
        return;
    }
    // Points: the code after the class; Lines: before the line's id and code.
    std::string_view code;
    if (m_Sezione == TSezione::Punti && n == 6)
        code = p[5];
    else if (m_Sezione == TSezione::Linee && n == 8)
        code = p[5];
    AggiungeNoto(std::string(p[0]), std::string(code), e, nord, h);
    if (m_Sezione == TSezione::Stazioni) {
        m_NomeSta.assign(p[0]);
        m_AltSta = n > 4 ? NumeroDaTesto(p[4]) : VAL_NON_VALIDO;
        m_bStaAggiunta = false;
    }
}
