// CConvFileTcr705: point lines of the coordinate report into known points.
#include "leica/ConvFileTcr705.h"

#include "TestoRiga.h"
#include "UnitaStrum.h"

#include <zor0util.h>

#include <array>

CConvFileTcr705::CConvFileTcr705(CLibCmp& lib, std::string* nomeFile) : CConvRighe(lib, nomeFile) {}

void CConvFileTcr705::ConverteRiga(const std::string& testo)
{
    const std::string_view riga = testo;
    if (riga.find(',') == std::string_view::npos)
        return;   // headings, set-ups, rulers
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
