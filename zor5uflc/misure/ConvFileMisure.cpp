// SPDX-License-Identifier: MIT
// CConvFileMisure: reading the INPUT VALUES / PRISM / MEASURE lines.
#include "misure/ConvFileMisure.h"

#include <zor0util.h>

namespace {
// Calls f(key, value) for every KEY=VALUE item of a blank-separated text;
// the item "CODE=" takes the rest of the text.
template <class F>
void PerOgniVoce(const std::string& testo, F f)
{
    // Walks the text item by item. For "STN=A1 IH=1.5 CODE=wall top" it calls f("STN","A1"), then
    // f("IH","1.5"), then f("CODE","wall top"), because CODE moves the item's end to the end of
    // the text.
    size_t i = 0;
    while (i < testo.size()) {
        while (i < testo.size() && testo[i] == ' ')
            ++i;
        size_t fine = testo.find(' ', i);
        if (fine == std::string::npos)
            fine = testo.size();
        const size_t uguale = testo.find('=', i);
        // The '=' must fall inside the current item; an item with none, such as "PC", is passed
        // over without a call.
        if (uguale != std::string::npos && uguale < fine) {
            const std::string chiave = testo.substr(i, uguale - i);
            if (chiave == "CODE")
                fine = testo.size();
            std::string valore = testo.substr(uguale + 1, fine - uguale - 1);
            StringTrimBoth(valore);
            f(chiave, valore);
        }
        // The blank at `fine`, if any, is skipped at the top of the next round.
        i = fine;
    }
}

// A string shorter than the word does not compare equal, so it returns false; `dopo` is written
// only on a match.
bool Inizia(const std::string& s, const char* parola, size_t& dopo)
{
    const std::string p(parola);
    if (s.compare(0, p.size(), p) != 0)
        return false;
    dopo = p.size();
    return true;
}
}  // namespace

CConvFileMisure::CConvFileMisure(CLibCmp& lib, std::string* nomeFile) : CConvRighe(lib, nomeFile) {}

double CConvFileMisure::Lunghezza(const std::string& testo) const
{
    return LunghezzaInMetri(DoubleDaString(testo), m_Lun);
}

void CConvFileMisure::Stazione(const std::string& items)
{
    std::string nome, iden;
    bool conNome = false;
    std::string ih = "0";
    // ANG and DIST go into local copies first. They take hold for the following lines only if the
    // line names a station, since the return below comes before they are stored.
    TUniAng ang = m_Ang;
    TUniLun lun = m_Lun;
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
                ang = v == "GON" ? TUniAng::Gon : v == "DEG" ? TUniAng::Gradi : TUniAng::GradiSess;
        } else if (k == "DIST") {
            if (v == "M" || v == "FT")
                lun = v == "FT" ? TUniLun::Piedi : TUniLun::Metri;
        }
    });
    if (!conNome || nome.empty())
        return;   // no station: the line is skipped
    m_Ang = ang;
    m_Lun = lun;
    // IH is read after m_Lun has taken this line's DIST, whatever the order of the items. So "IH=5
    // DIST=FT" gives 5 feet, and a missing IH gives height 0.
    AggiungeSta(nome, iden, Lunghezza(ih), VAL_NON_VALIDO, VAL_NON_VALIDO);
}

void CConvFileMisure::Prisma(const std::string& items)
{
    // Each PRISM line resets the height, so a PRISM without HT leaves later points with no valid
    // target height.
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
    // An HT on a MEASURE line overrides the prism height for that point only.
    double alt = m_AltPrisma;
    std::string code;
    if (b != std::string::npos)
        PerOgniVoce(resto.substr(b), [&](const std::string& k, const std::string& val) {
            if (k == "HZ")
                hz = AngoloDaTesto(val, m_Ang);
            else if (k == "V")
                v = AngoloDaTesto(val, m_Ang);
            else if (k == "SD")
                sd = Lunghezza(val);
            else if (k == "HT")
                alt = Lunghezza(val);
            else if (k == "CODE")
                code = val;
        });
    // A zero slope distance is taken as not measured.
    if (sd == 0.0)
        sd = VAL_NON_VALIDO;
    AggiungePun(nome, code, std::string(), alt, sd, v, hz);
}

void CConvFileMisure::ConverteRiga(const std::string& riga)
{
    // Trimming lets lines with leading blanks still match their word; the point name starts right
    // after the slash of "MEASURE/".
    m_Testo = riga;
    StringTrimBoth(m_Testo);
    size_t dopo = 0;
    if (Inizia(m_Testo, "INPUT VALUES", dopo))
        Stazione(m_Testo.substr(dopo));
    else if (Inizia(m_Testo, "PRISM", dopo))
        Prisma(m_Testo.substr(dopo));
    else if (Inizia(m_Testo, "MEASURE/", dopo))
        Misura(m_Testo.substr(dopo));
}
