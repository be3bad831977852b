// The SDR converters: records, units and the two layouts.
#include "ConvFileSDR.h"

#include <zor0util.h>

namespace {
constexpr double kPiede = 0.3048;

// Leading zeros of a name dropped; a name of zeros alone keeps one.
std::string SenzaZeri(std::string s)
{
    const size_t p = s.find_first_not_of('0');
    s.erase(0, p == std::string::npos ? (s.empty() ? 0 : s.size() - 1) : p);
    return s;
}

double Numero(const std::string& s)
{
    return DoubleDaString(s);
}
}  // namespace

void CUnitaSDR::LeggeIntestazione(const std::string& riga)
{
    if (riga.size() > 40) {
        switch (riga[40]) {
        case '1': m_GonPerUnita = 400.0 / 360.0; break;
        case '2': m_GonPerUnita = 1.0; break;
        case '4': m_GonPerUnita = 400.0 / 6400.0; break;
        default: break;
        }
    }
    if (riga.size() > 41) {
        if (riga[41] == '1')
            m_bPiedi = false;
        else if (riga[41] == '2')
            m_bPiedi = true;
    }
}

void CUnitaSDR::LeggeStrumento(const std::string& riga)
{
    m_bDaOrizzonte = riga.size() > 50 && riga[50] == '2';
}

double CUnitaSDR::Angolo(double v) const
{
    return EstValido(v) ? v * m_GonPerUnita : v;
}

double CUnitaSDR::Zenit(double v) const
{
    v = Angolo(v);
    return EstValido(v) && m_bDaOrizzonte ? 100.0 - v : v;
}

double CUnitaSDR::Distanza(double v) const
{
    return EstValido(v) && m_bPiedi ? v * kPiede : v;
}

CConvFileSDR::CConvFileSDR(CLibCmp& lib, std::string* nomeFile, bool stazioneKI, bool ignoraCorte)
    : CConvGen(lib, nomeFile), m_bStazioneKI(stazioneKI), m_bIgnoraCorte(ignoraCorte)
{
}

std::string CConvFileSDR::Taglia(const std::string& s, size_t pos, size_t n)
{
    return pos < s.size() ? s.substr(pos, n) : std::string();
}

std::string CConvFileSDR::Rifilato(std::string s)
{
    StringTrimBoth(s);
    return s;
}

void CConvFileSDR::AggiungeJobSospeso()
{
    if (!m_bJob)
        return;
    AggiungeJob(m_NomeJob, std::string(), std::string(), std::string());
    m_bJob = false;
}

void CConvFileSDR::Stazione(const std::string& nome, const std::string& iden, double altStr)
{
    AggiungeJobSospeso();
    AggiungeSta(nome, iden, m_Unita.Distanza(altStr), VAL_NON_VALIDO, VAL_NON_VALIDO);
}

void CConvFileSDR::Osservazione(const std::string& target, const std::string& code, double sd, double v, double hz)
{
    AggiungeJobSospeso();
    if (sd == 0.0)
        sd = VAL_NON_VALIDO;
    AggiungePun(target, code, std::string(), m_AltPri, m_Unita.Distanza(sd), m_Unita.Zenit(v), m_Unita.Angolo(hz));
}

void CConvFileSDR::ConvertiRiga()
{
    if (m_Riga.empty() || (m_bIgnoraCorte && m_Riga.size() < 5))
        return;
    m_Codice.assign(m_Riga, 0, 4);
    StringTrimBoth(m_Codice);
    m_Resto = Taglia(m_Riga, 4);
    const std::string& c = m_Codice;
    if (c == "00NM") {
        m_Unita.LeggeIntestazione(m_Riga);
    } else if (c == "01KI") {
        m_Unita.LeggeStrumento(m_Riga);
    } else if (c == "10NM") {
        m_NomeJob = Rifilato(Taglia(m_Resto, 0, 16));
        m_bJob = true;
    } else if (c == "13TS") {
        m_OraJob = Rifilato(m_Resto);
        if (m_bJob)
            AggiungeJob(m_NomeJob, std::string(), std::string(), m_OraJob);
        m_bJob = false;
    } else if (c == "02TP" || c == "02IC" || (m_bStazioneKI && c == "02KI")) {
        RecordStazione(m_Resto);
    } else if (c == "03NM" || c == "03IC") {
        m_AltPri = m_Unita.Distanza(Numero(m_Resto));
    } else if (c == "09F1" || c == "09F2") {
        RecordOsservazione(m_Resto);
    }
}

bool CConvFileSDR::Esegui()
{
    if (!ApreFile(m_File))
        return false;
    while (m_File.LeggeRiga(m_Riga))
        ConvertiRiga();
    return ChiudeFile(m_File);
}

CConvFileSDR3::CConvFileSDR3(CLibCmp& lib, std::string* nomeFile) : CConvFileSDR(lib, nomeFile, true, true) {}

void CConvFileSDR3::RecordStazione(const std::string& r)
{
    std::string nome, iden;
    double alt = VAL_NON_VALIDO;
    if (!r.empty() && r[0] == ' ' && r.size() >= 74) {
        nome = Taglia(r, 0, 16);
        alt = Numero(Taglia(r, 64, 10));
        iden = Taglia(r, 74);
    } else if (r.size() < 44) {
        nome = Taglia(r, 0, 16);
    } else {
        nome = Taglia(r, 0, 4);
        alt = Numero(Taglia(r, 34, 10));
        iden = Taglia(r, 44);
    }
    Stazione(SenzaZeri(Rifilato(nome)), Rifilato(iden), alt);
}

void CConvFileSDR3::RecordOsservazione(const std::string& r)
{
    if (!r.empty() && r[0] == ' ') {
        const std::string target = SenzaZeri(Rifilato(Taglia(r, 16, 16)));
        const double sd = Numero(Taglia(r, 32, 16));
        const double v = Numero(Taglia(r, 48, 16));
        const double hz = Numero(Taglia(r, 64, 16));
        Osservazione(target, Rifilato(Taglia(r, 80)), sd, v, hz);
    } else {
        std::string t = r;
        StringTrimRight(t);
        const std::string target = SenzaZeri(Rifilato(Taglia(t, 4, 4)));
        const double sd = Numero(Taglia(t, 8, 10));
        const double v = Numero(Taglia(t, 18, 10));
        const double hz = Numero(Taglia(t, 28, 10));
        Osservazione(target, Taglia(t, 38), sd, v, hz);
    }
}

CConvFileSDR2x::CConvFileSDR2x(CLibCmp& lib, std::string* nomeFile) : CConvFileSDR(lib, nomeFile, false, false) {}

// Fixed columns cut first, each field trimmed after: a right-aligned name
// never shifts the columns after it.
void CConvFileSDR2x::RecordStazione(const std::string& r)
{
    Stazione(Rifilato(Taglia(r, 0, 4)), Rifilato(Taglia(r, 44)), Numero(Taglia(r, 34, 10)));
}

void CConvFileSDR2x::RecordOsservazione(const std::string& r)
{
    Osservazione(Rifilato(Taglia(r, 4, 4)), Rifilato(Taglia(r, 38)), Numero(Taglia(r, 8, 10)),
                 Numero(Taglia(r, 18, 10)), Numero(Taglia(r, 28, 10)));
}
