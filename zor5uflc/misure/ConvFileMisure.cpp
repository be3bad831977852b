// CConvFileMisure: reading the INPUT VALUES / PRISM / MEASURE lines.
#include "ConvFileMisure.h"

#include <zor0util.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
constexpr double kPiede = 0.3048;

// Calls f(key, value) for every KEY=VALUE item of a blank-separated text;
// the item "CODE=" takes the rest of the text.
template <class F>
void PerOgniVoce(const std::string& testo, F f)
{
    size_t i = 0;
    while (i < testo.size()) {
        while (i < testo.size() && testo[i] == ' ')
            ++i;
        size_t fine = testo.find(' ', i);
        if (fine == std::string::npos)
            fine = testo.size();
        const size_t uguale = testo.find('=', i);
        if (uguale != std::string::npos && uguale < fine) {
            const std::string chiave = testo.substr(i, uguale - i);
            if (chiave == "CODE")
                fine = testo.size();
            std::string valore = testo.substr(uguale + 1, fine - uguale - 1);
            StringTrimBoth(valore);
            f(chiave, valore);
        }
        i = fine;
    }
}

bool Inizia(const std::string& s, const char* parola, size_t& dopo)
{
    const std::string p(parola);
    if (s.compare(0, p.size(), p) != 0)
        return false;
    dopo = p.size();
    return true;
}
}  // namespace

CConvFileMisure::CConvFileMisure(CLibCmp& lib, std::string* nomeFile) : CConvGen(lib, nomeFile) {}

double CConvFileMisure::InGon(const std::string& testo, Ang unita)
{
    const double v = DoubleDaString(testo);
    if (!EstValido(v) || unita == Ang::Gon)
        return v;
    if (unita == Ang::Gradi)
        return v / 0.9;
    // DDD.MMSS: the minutes are the first two decimals, the seconds the rest
    // (read from the text, not from the binary value).
    std::string t = testo;
    StringTrimBoth(t);
    const bool neg = !t.empty() && t[0] == '-';
    const size_t punto = t.find('.');
    const double gradi = std::fabs(DoubleDaString(t.substr(0, punto)));
    double minuti = 0.0;
    double secondi = 0.0;
    if (punto != std::string::npos) {
        std::string dec = t.substr(punto + 1);
        const size_t cifre = dec.find_first_not_of("0123456789");
        dec.resize(cifre == std::string::npos ? dec.size() : cifre);
        dec.resize(std::max<size_t>(dec.size(), 2), '0');
        minuti = DoubleDaString(dec.substr(0, 2));
        if (dec.size() > 2)
            secondi = DoubleDaString(dec.substr(2, 2) + "." + dec.substr(std::min<size_t>(dec.size(), 4)));
    }
    const double g = EstValido(gradi) ? gradi + minuti / 60.0 + secondi / 3600.0 : 0.0;
    return (neg ? -g : g) / 0.9;
}

double CConvFileMisure::Lunghezza(const std::string& testo) const
{
    const double v = DoubleDaString(testo);
    return m_Piedi && EstValido(v) ? v * kPiede : v;
}

void CConvFileMisure::Stazione(const std::string& items)
{
    std::string nome, iden;
    bool conNome = false;
    std::string ih = "0";
    Ang ang = m_Ang;
    bool piedi = m_Piedi;
    PerOgniVoce(items, [&](const std::string& k, const std::string& v) {
        if (k == "STN") {
            nome = v;
            conNome = true;
        } else if (k == "IH") {
            ih = v;
        } else if (k == "ID") {
            iden = v;
        } else if (k == "ANG") {
            if (v == "GON" || v == "DEG" || v == "DMS")
                ang = v == "GON" ? Ang::Gon : v == "DEG" ? Ang::Gradi : Ang::Sessag;
        } else if (k == "DIST") {
            if (v == "M" || v == "FT")
                piedi = v == "FT";
        }
    });
    if (!conNome || nome.empty())
        return;   // no station: the line is skipped
    m_Ang = ang;
    m_Piedi = piedi;
    AggiungeSta(nome, iden, Lunghezza(ih), VAL_NON_VALIDO, VAL_NON_VALIDO);
}

void CConvFileMisure::Prisma(const std::string& items)
{
    m_AltPrisma = VAL_NON_VALIDO;
    PerOgniVoce(items, [&](const std::string& k, const std::string& v) {
        if (k == "HT")
            m_AltPrisma = Lunghezza(v);
    });
}

void CConvFileMisure::Misura(const std::string& resto)
{
    const size_t b = resto.find(' ');
    const std::string nome = resto.substr(0, b);
    if (nome.empty())
        return;
    double hz = VAL_NON_VALIDO, v = VAL_NON_VALIDO, sd = VAL_NON_VALIDO;
    double alt = m_AltPrisma;
    std::string code;
    if (b != std::string::npos)
        PerOgniVoce(resto.substr(b), [&](const std::string& k, const std::string& val) {
            if (k == "HZ")
                hz = InGon(val, m_Ang);
            else if (k == "V")
                v = InGon(val, m_Ang);
            else if (k == "SD")
                sd = Lunghezza(val);
            else if (k == "HT")
                alt = Lunghezza(val);
            else if (k == "CODE")
                code = val;
        });
    if (sd == 0.0)
        sd = VAL_NON_VALIDO;
    AggiungePun(nome, code, std::string(), alt, sd, v, hz);
}

bool CConvFileMisure::Esegui()
{
    if (!ApreFile(m_File))
        return false;
    AggiungeJobDelFile();
    while (m_File.LeggeRiga(m_Riga)) {
        StringTrimBoth(m_Riga);
        size_t dopo = 0;
        if (Inizia(m_Riga, "INPUT VALUES", dopo))
            Stazione(m_Riga.substr(dopo));
        else if (Inizia(m_Riga, "PRISM", dopo))
            Prisma(m_Riga.substr(dopo));
        else if (Inizia(m_Riga, "MEASURE/", dopo))
            Misura(m_Riga.substr(dopo));
    }
    return ChiudeFile(m_File);
}
