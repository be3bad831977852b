// CConvFileColonne: reading the marked fixed-column lines.
#include "ConvFileColonne.h"

#include <zor0util.h>

namespace {
constexpr double kGonPerRad = 63.66197722844561;

struct Colonna {
    size_t da;    // first character, from 0
    size_t len;   // npos: to the end of the line
};
constexpr Colonna kColonne[6] = {{2, 17}, {19, 10}, {29, 10}, {39, 10}, {49, 10}, {59, std::string::npos}};

// Rounded to `scala` (1000: 3 decimals); invalid stays invalid.
double Arrotonda(double v, double scala)
{
    return EstValido(v) ? static_cast<double>(LongRound(v * scala)) / scala : v;
}
}  // namespace

CConvFileColonne::CConvFileColonne(CLibCmp& lib, std::string* nomeFile) : CConvGen(lib, nomeFile) {}

void CConvFileColonne::ConvertiRiga()
{
    if (m_Riga.size() < 2)
        return;   // no marker
    for (int i = 0; i < 6; ++i) {
        // A column past the end of a short line is empty.
        m_F[i] = kColonne[i].da < m_Riga.size() ? m_Riga.substr(kColonne[i].da, kColonne[i].len) : std::string();
        StringTrimBoth(m_F[i]);
    }
    if (m_Riga[0] == '1') {
        AggiungeSta(m_F[0], m_F[5], DoubleDaString(m_F[1]), VAL_NON_VALIDO, VAL_NON_VALIDO);
    } else if (m_Riga[0] == '2') {
        double zen = VAL_NON_VALIDO;
        double sd = VAL_NON_VALIDO;
        // Neither zenith nor slope distance without both distances.
        ZenitDaDislivello(DoubleDaString(m_F[4]), DoubleDaString(m_F[3]), kGonPerRad, zen, sd);
        if (sd == 0.0)
            sd = VAL_NON_VALIDO;
        AggiungePun(m_F[0], m_F[5], std::string(), DoubleDaString(m_F[1]), Arrotonda(sd, 1000.0),
                    Arrotonda(zen, 10000.0), Arrotonda(DoubleDaString(m_F[2]), 10000.0));
    }
}

bool CConvFileColonne::Esegui()
{
    if (!ApreFile(m_File))
        return false;
    AggiungeJobDelFile();
    while (m_File.LeggeRiga(m_Riga))
        ConvertiRiga();
    return ChiudeFile(m_File);
}
