// CConvFileLeica1200: the sections of the System 1200 export.
#include "leica/ConvFileLeica1200.h"

#include "TestoRiga.h"
#include "UnitaStrum.h"

#include <zor0util.h>

#include <array>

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
}  // namespace

CConvFileLeica1200::CConvFileLeica1200(CLibCmp& lib, std::string* nomeFile) : CConvRighe(lib, nomeFile) {}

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
    // Section titles, their rulers and the job's lines close the rows.
    if (t == "Points" || t == "Lines" || t == "TPS Station" || t == "TPS Measurements" || t == "Job" ||
        t.find_first_not_of("-+") == std::string_view::npos || t.find(':') != std::string_view::npos ||
        t.find("Data Export") != std::string_view::npos) {
        m_Sezione = TSezione::Nessuna;
        return;
    }
    switch (m_Sezione) {
    case TSezione::Nessuna:
        Scarta(riga, "riga fuori da una tabella dell'esportazione");
        return;
    case TSezione::Misure:
        Scarta(riga, "misura non letta: il file non dichiara l'unità degli angoli");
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
}
