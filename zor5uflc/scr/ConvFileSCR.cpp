// SPDX-License-Identifier: MIT
// CConvFileSCR: reading the group stream of the block recordings.
#include "scr/ConvFileSCR.h"

#include "UnitaStrum.h"

#include <hostui.h>
#include <zor0util.h>
#include <zor4dglc.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {
struct Gruppo {
    // Kind 0 marks a group character that is not listed; the slot chooses where the group's text
    // is kept within its record.
    int8_t kind = 0;   // 0: no kind, 1 job, 2 station, 3 point, 4 other
    int8_t slot = 0;
};

// The record kind and text slot of each group character 0 to 128.
constexpr std::array<Gruppo, 129> TabellaGruppi()
{
    // All characters of one string share the same kind and slot.
    struct Voce {
        const char* car;
        int8_t kind;
        int8_t slot;
    };
    constexpr Voce voci[] = {
        {"!-;", 1, 0}, {"\".<", 1, 1}, {"#/=", 1, 2}, {"$0>", 1, 3},
        {"'3A", 2, 0}, {"(4B", 2, 1}, {")5C", 2, 2}, {"%1?", 2, 3}, {"&2@", 2, 4},
        {"+7E", 3, 0}, {"*6D", 3, 1}, {"I", 3, 2}, {":H", 3, 3}, {"9G", 3, 4}, {",8F", 3, 5}, {" ", 3, 6},
        {"W", 4, 1}, {"X", 4, 2}, {"Y", 4, 3}, {"Z", 4, 4},
    };
    // Value-initialised, so every character that is not listed gets kind 0.
    std::array<Gruppo, 129> t{};
    // Every listed character is printable ASCII, so each index falls inside the 129 entries.
    for (const Voce& v : voci)
        for (const char* c = v.car; *c; ++c)
            t[static_cast<unsigned char>(*c)] = Gruppo{v.kind, v.slot};
    return t;
}
constexpr std::array<Gruppo, 129> kGruppi = TabellaGruppi();

// `car` is matched against the first character of a point's measurement group, and `forma` selects
// the branch that ConvertiDatiPun follows.
struct Forma {
    char car;
    int forma;
    double f1;   // distance factor
    double f2;   // angle factor
};
// The search in ConvertiDatiPun keeps the last match it finds. Each character appears only once
// here, so at most one entry ever matches.
constexpr Forma kForme[] = {
    {'?', 1, 0.001, 0.0001}, {'(', 21, 0.0001, 0.00001}, {'<', 2, 0.001, 0.0001}, {'\'', 22, 0.0001, 0.00001},
    {'R', 3, 0.001, 0.0001}, {'*', 23, 0.0001, 0.00001}, {'a', 11, 0.001, 0.0001}, {'b', 12, 0.001, 0.0001},
    {'c', 13, 0.001, 0.0001},
};

int16_t Int16(const unsigned char* p)
{
    // A signed 16-bit value is read from two bytes, with the low byte first.
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}

// A number times a factor; invalid stays invalid.
double Per(double v, double f)
{
    return EstValido(v) ? v * f : VAL_NON_VALIDO;
}

// The range [da, a) is clipped to the end of the string, and an empty range gives an invalid
// value. For example, Numero("12345m", 0, 5) reads "12345".
double Numero(const std::string& s, size_t da, size_t a)
{
    if (a == std::string::npos || a > s.size())
        a = s.size();
    if (da >= a)
        return VAL_NON_VALIDO;
    return DoubleDaString(s.substr(da, a - da));
}

// The first "-" or "+" from the second character on, or npos.
size_t Separatore(const std::string& s)
{
    // The search starts at the second character, so a leading sign is not taken as the separator.
    // For example, "-12+34" gives 3.
    return s.size() < 2 ? std::string::npos : s.find_first_of("-+", 1);
}

bool Contiene(const std::string& s, char c)
{
    return s.find(c) != std::string::npos;
}

}  // namespace

// A sexagesimal angle before `fine`: ConversAng, or DDDMMSS for the serial
// downloads (the digits up to the "d").
double CConvFileSCR::Sessag(const std::string& t, size_t fine) const
{
    // When the download does not use DDDMMSS, the text before `fine` goes to ConversAng.
    if (fine == std::string::npos || fine > t.size())
        fine = t.size();
    if (!m_bGradiDDDMMSS)
        return ConversAng(t.substr(0, fine));
    const size_t d = t.find('d');
    if (d < fine)
        fine = d;
    std::string g = t.substr(0, fine);
    // A leading sign is not counted. At least five characters are needed, because the point goes
    // in before the last four. For example, "1234530" becomes "123.4530" and "-1234530" becomes
    // "-123.4530".
    const size_t cifre = g.size() - (g.empty() || (g[0] != '-' && g[0] != '+') ? 0 : 1);
    if (cifre < 5)
        return VAL_NON_VALIDO;
    g.insert(g.size() - 4, 1, '.');
    return GradiSessInGon(g);
}

CLettoreBlocchiSCR::~CLettoreBlocchiSCR()
{
    Chiude();
}

// Any previous file is closed first. The first kBloccoSCR bytes form the header: the block count
// comes from bytes 0–1, marca_ from bytes 4–5 and tipo_ from bytes 6–7. A file shorter than one
// block fails to open.
bool CLettoreBlocchiSCR::Apre(const std::string& path)
{
    Chiude();
    if (path.empty())
        return false;
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_)
        return false;
    unsigned char h[kBloccoSCR];
    if (std::fread(h, 1, sizeof h, file_) != sizeof h) {
        Chiude();
        return false;
    }
    nuBlocchi_ = Int16(h);
    marca_ = static_cast<uint16_t>(Int16(h + 4));
    tipo_ = static_cast<uint16_t>(Int16(h + 6));
    return true;
}

// Every field is reset, so the same reader can be opened again.
void CLettoreBlocchiSCR::Chiude()
{
    if (file_)
        std::fclose(file_);
    file_ = nullptr;
    nuBlocchi_ = letti_ = marca_ = tipo_ = 0;
    fine_ = errore_ = false;
}

bool CLettoreBlocchiSCR::LeggeBlocco(std::string& out)
{
    // Reading stops once nuBlocchi_ blocks have been read after the header, even if the file holds
    // more.
    if (!file_ || fine_ || letti_ >= nuBlocchi_) {
        fine_ = true;
        return false;
    }
    char b[kBloccoSCR];
    const size_t n = std::fread(b, 1, sizeof b, file_);
    ++letti_;
    // A short block is the last one. Its bytes are still appended, and an error is recorded only
    // when the stream reports one.
    if (n < sizeof b) {
        fine_ = true;
        errore_ = std::ferror(file_) != 0;
    }
    // Zero bytes are dropped, so the stream offsets counted by the caller leave them out.
    for (size_t i = 0; i < n; ++i)
        if (b[i] != '\0')
            out.push_back(b[i]);
    return n > 0;
}

CConvFileSCR::CConvFileSCR(CLibCmp& lib, std::string* nomeFile) : CConvGen(lib, nomeFile) {}

// The first character is never read as a digit; it is only checked for a '-'. Reading from the
// end, the last character is seconds, the two before it are minutes, and the characters from index
// 1 up to those are degrees. For example, "+123456" gives 123 + 45/60 + 6/3600 degrees, which is
// then converted to gon. Text of three characters or fewer has no minutes, and text of four or
// fewer has no degrees.
double CConvFileSCR::ConversAng(const std::string& t)
{
    const size_t n = t.size();
    if (n == 0)
        return VAL_NON_VALIDO;
    // Each piece as atoi reads it: no number is 0.
    auto pezzo = [&](size_t da, size_t len) {
        const double v = DoubleDaString(t.substr(da, len));
        return EstValido(v) ? std::fabs(v) : 0.0;
    };
    double gradi = pezzo(n - 1, 1) / 3600.0;
    if (n > 3)
        gradi += pezzo(n - 3, 2) / 60.0;
    if (n > 4)
        gradi += pezzo(1, n - 4);
    if (t[0] == '-')
        gradi = -gradi;
    return AngoloInGon(gradi, TUniAng::Gradi);
}

void CConvFileSCR::ScartaGruppo(char c, std::string_view perche)
{
    // Once kScartateTenute entries are kept, later skipped groups are only counted, and no text is
    // built for them.
    if (GetScartate().size() >= kScartateTenute) {
        Scarta({}, perche, m_BloccoGruppo);   // counted only: no text to build
        return;
    }
    // The group character is put back in front of the trimmed text, so the report shows the group
    // as it was read.
    std::string testo(1, c);
    testo += m_Riga;
    Scarta(testo, perche, m_BloccoGruppo);
}

// m_FineBlocchi holds the stream offset at which each block read so far ends. Ends at or before
// the current absolute position are popped, and the count gives a 1-based block number. Because
// popped ends are gone, positions must only move forward between calls.
long long CConvFileSCR::BloccoCorrente()
{
    const size_t o = m_Base + m_Pos;
    while (!m_FineBlocchi.empty() && m_FineBlocchi.front() <= o) {
        m_FineBlocchi.pop_front();
        ++m_BlocchiPassati;
    }
    return m_BlocchiPassati + 1;
}

// Each group is the text up to an underscore, and its first character is the group character. For
// each group it returns true with m_Riga set; it returns false once the stream is used up.
bool CConvFileSCR::SelezionaUnGruppoCaratteri()
{
    for (;;) {
        // Keep the consumed front from growing without bound.
        if (m_Pos > 4096 && m_Pos * 2 > m_Buf.size()) {
            m_Buf.erase(0, m_Pos);
            m_Base += m_Pos;
            m_Pos = 0;
        }
        const char* base = m_Buf.data();
        const size_t n = m_Buf.size() - m_Pos;
        const char* p = base + m_Pos;
        const char* u = static_cast<const char*>(std::memchr(p, '_', n));
        const size_t lenU = u ? static_cast<size_t>(u - p) : n;
        // Only a backquote that comes before the next underscore counts.
        const char* q = static_cast<const char*>(std::memchr(p, '`', lenU));
        if (q) {
            if (q == p) {
                ++m_Pos;   // a backquote first: dropped
            } else {
                // The text from the second character through the backquote goes.
                const size_t iq = static_cast<size_t>(q - base);
                // The group character is copied onto the backquote and reading resumes from there.
                // For example, "Xabc`def_" is read as "Xdef_". Any cut bytes lie within the
                // dropped stretch, so they join m_Base.
                m_Buf[iq] = *p;
                m_Pos = iq;
            }
            m_Lungo = false;
            m_Base += m_Tagliati;   // m_Pos is past the cut, if any
            m_Tagliati = 0;
            continue;
        }
        if (!u) {
            // A group that has no underscore yet and is already too long keeps only its first
            // character. The bytes dropped are counted so that block numbers stay right, and
            // m_Lungo has it reported once its underscore arrives.
            if (n > kMaxGruppoSCR) {
                // Already too long for a group: only its first character matters
                // (a later backquote may still shorten it).
                m_Tagliati += m_Buf.size() - (m_Pos + 1);
                m_Buf.resize(m_Pos + 1);
                m_Lungo = true;
            }
            const size_t prima = m_Buf.size();
            if (m_Fine || !LeggeBlocco(m_Buf)) {
                m_Fine = true;   // what is left has no underscore: no group
                const std::string_view resto(m_Buf.data() + m_Pos, m_Buf.size() - m_Pos);
                // Trailing whitespace without an underscore is not reported.
                if (resto.find_first_not_of(" \t\r\n") != std::string_view::npos)
                    Scarta(resto, "testo dopo l'ultimo gruppo, senza il trattino basso che lo chiude",
                           BloccoCorrente());
                m_Pos = m_Buf.size();
                return false;
            }
            // The end offset of each block is counted in appended bytes, which matches the offsets
            // BloccoCorrente compares.
            m_Letti += m_Buf.size() - prima;
            m_FineBlocchi.push_back(m_Letti);
            AvanzaRiga(kBloccoSCR - 1);
            continue;
        }
        // A lone underscore is an empty group and is skipped.
        if (lenU == 0) {
            ++m_Pos;
            continue;
        }
        if (m_Lungo || lenU > kMaxGruppoSCR) {
            Scarta(std::string_view(p, lenU),
                   "gruppo più lungo di " + std::to_string(kMaxGruppoSCR) + " caratteri, non letto", BloccoCorrente());
            m_Pos += lenU + 1;   // an overlong group is dropped whole
            m_Lungo = false;
            m_Base += m_Tagliati;
            m_Tagliati = 0;
            continue;
        }
        // The block is taken before m_Pos moves on, so the group is reported in the block where it
        // starts.
        m_BloccoGruppo = BloccoCorrente();
        m_Riga.assign(p + 1, lenU - 1);
        StringTrimBoth(m_Riga);
        const unsigned char c = static_cast<unsigned char>(*p);
        m_Pos += lenU + 1;
        // A character at 129 or above gets kind 0, the same as any unlisted one.
        const Gruppo g = c < kGruppi.size() ? kGruppi[c] : Gruppo{};
        if (g.kind != 0) {
            m_GruppoTrovato = true;
            RicevutaRiga(g.kind, g.slot);
            // W, X, Y and Z groups are still passed to RicevutaRiga, so one of them closes a
            // pending record before it is reported.
            if (g.kind == 4)
                ScartaGruppo(static_cast<char>(c), "gruppo W, X, Y o Z: non letto");
        } else {
            ScartaGruppo(static_cast<char>(c), "gruppo di tipo sconosciuto");
        }
        return true;
    }
}

void CConvFileSCR::RicevutaRiga(int kind, int slot)
{
    // The pending record is closed in three cases: its kind changes, its slot is already filled,
    // or, in a non-standard file, a new point name arrives after point data.
    if ((m_Kind != 0 && m_Kind != kind) || !m_S[slot].empty() ||
        (kind == 3 && slot == 0 && m_AltroFormato && m_PunVisto))
        ConvertiRiga();
    m_Kind = kind;
    if (kind == 3 && slot == 6) {
        m_NuovaDist = m_NuovoZen = m_NuovoHz = VAL_NON_VALIDO;
        if (!ConvertiDatiPun(m_Riga))
            ScartaGruppo(' ', "misura di forma sconosciuta: non letta");
        // A measurement that would overwrite a value already held closes the pending point first.
        // The new values then start the next point, which has its text slots cleared.
        if ((EstValido(m_Dist) && EstValido(m_NuovaDist)) || (EstValido(m_Zen) && EstValido(m_NuovoZen)) ||
            (EstValido(m_Hz) && EstValido(m_NuovoHz)))
            ConvertiRiga();
        if (EstValido(m_NuovaDist))
            m_Dist = m_NuovaDist;
        if (EstValido(m_NuovoZen))
            m_Zen = m_NuovoZen;
        if (EstValido(m_NuovoHz))
            m_Hz = m_NuovoHz;
    } else {
        m_S[slot] = m_Riga;
    }
    if (kind == 3)
        m_PunVisto = true;
}

bool CConvFileSCR::ConvertiDatiPun(std::string t)
{
    // An empty measurement reads nothing but is not reported.
    if (t.empty())
        return true;   // nothing to read
    const Forma* forma = nullptr;
    for (const Forma& f : kForme)
        if (f.car == t[0])
            forma = &f;
    if (!forma)
        return false;
    t.erase(0, 1);
    const int fm = forma->forma;
    // A 'g' anywhere means the angles are gon numbers scaled by f2; a 'd' means sexagesimal angles
    // read by Sessag.
    const bool gon = Contiene(t, 'g');
    const bool angoli = gon || Contiene(t, 'd');

    if (fm == 1 || fm == 21 || fm == 3 || fm == 23 || fm == 13) {
        const size_t m = t.find('m');
        const size_t f = t.find('f');
        // A 'm' marks metres and an 'f' marks feet; when both occur, 'm' is used. For example,
        // "12345m" with f1 of 0.001 gives 12.345 m. The text through the marker is removed before
        // the angles are read.
        if (m != std::string::npos || f != std::string::npos) {
            const size_t pos = m != std::string::npos ? m : f;
            m_NuovaDist = Per(Numero(t, 0, pos), m != std::string::npos ? forma->f1 : forma->f1 * PIEDE_IN_METRI);
            t.erase(0, pos + 1);
        }
        // Forms 1 and 21 with no angle marker after the distance hold a distance only.
        if ((fm == 1 || fm == 21) && !Contiene(t, 'd') && !Contiene(t, 'g'))
            return true;
    }
    switch (fm) {
    case 1: case 21: case 3: case 23: {
        const bool g = Contiene(t, 'g');
        if (!g && !Contiene(t, 'd'))
            break;
        const size_t s = Separatore(t);
        if (s == std::string::npos)
            break;
        if (g) {
            m_NuovoZen = Per(Numero(t, 0, s), forma->f2);
            // The horizontal reading runs from past the separator up to the next 'g'.
            const size_t ig = t.find('g', s + 1);
            m_NuovoHz = Per(Numero(t, s + 1, ig), forma->f2);
        } else {
            m_NuovoZen = Sessag(t, s);
            m_NuovoHz = Sessag(t.substr(s + 1), std::string::npos);
        }
        break;
    }
    case 2: case 22: {
        if (!angoli)
            break;
        const size_t s = Separatore(t);
        if (s == std::string::npos)
            break;
        m_NuovoZen = gon ? Per(Numero(t, 0, s), forma->f2) : Sessag(t, s);
        t.erase(0, s + 1);
        // A second separator ends the horizontal reading. Without one, it ends at the unit marker.
        size_t s2 = Separatore(t);
        if (s2 == std::string::npos)
            s2 = t.find(gon ? 'g' : 'd');
        m_NuovoHz = gon ? Per(Numero(t, 0, s2), forma->f2) : Sessag(t, s2);
        break;
    }
    case 11:
    case 12: {
        // Form 11 holds only a horizontal reading and form 12 holds only a zenith angle. Form 13
        // falls to the default case and keeps just its distance.
        double& dest = fm == 11 ? m_NuovoHz : m_NuovoZen;
        if (gon)
            dest = Per(Numero(t, 0, t.find('g')), forma->f2);
        else if (angoli)
            dest = Sessag(t, t.find('d'));
        break;
    }
    default:
        break;
    }
    // For example, a horizontal distance of 10 m at zenith 50 gon gives 10 / sin(π/4) ≈ 14.142 m.
    // A zenith above 200 is mirrored first, and m_iAvviso is set for every distance converted this
    // way.
    if ((fm == 3 || fm == 23) && EstValido(m_NuovaDist) && EstValido(m_NuovoZen)) {
        // A horizontal distance: turned into the slope distance. A sight
        // straight up or down has none.
        const double z = m_NuovoZen >= 200.0 ? 400.0 - m_NuovoZen : m_NuovoZen;
        const double s = std::sin(z * PI_DIECI_CIFRE / 200.0);
        if (z == 0.0 || z == 200.0 || s == 0.0) {
            m_NuovaDist = VAL_NON_VALIDO;
        } else {
            m_NuovaDist /= s;
            m_iAvviso = 1;
        }
    }
    // Any known form returns true, even when it yielded no value.
    return true;
}

double CConvFileSCR::Altezza(const std::string& testo) const
{
    const double h = DoubleDaString(testo);
    // Types 3, 4 and 7 record heights in metres. All other types record millimetres, so "1500"
    // gives 1.5 m.
    const bool metri = m_Tipo == 3 || m_Tipo == 4 || m_Tipo == 7;
    return metri ? h : Per(h, 0.001);
}

void CConvFileSCR::ConvertiRiga()
{
    // When no kind is set yet, nothing is added and the slots are only cleared.
    switch (m_Kind) {
    case 1:
        AggiungeJob(m_S[0], m_S[1], m_S[2], m_S[3]);
        break;
    case 2:
        AggiungeSta(m_S[0], m_S[1], Altezza(m_S[2]), DoubleDaString(m_S[3]), DoubleDaString(m_S[4]));
        break;
    case 3: {
        // A value taken from a measurement group wins over the text slot of the same quantity.
        const double d = EstValido(m_Dist) ? m_Dist : DoubleDaString(m_S[2]);
        const double z = EstValido(m_Zen) ? m_Zen : DoubleDaString(m_S[3]);
        const double hz = EstValido(m_Hz) ? m_Hz : DoubleDaString(m_S[4]);
        AggiungePun(m_S[0], m_S[1], std::string(), Altezza(m_S[5]), d, z, hz);
        break;
    }
    default:
        break;
    }
    // Every slot and measured value is reset, so each record starts empty.
    for (std::string& s : m_S)
        s.clear();
    m_Dist = m_Zen = m_Hz = VAL_NON_VALIDO;
    m_PunVisto = false;
}

bool CConvFileSCR::ApreSorgente(const std::string& path)
{
    if (!m_File.Apre(path))
        return false;
    m_Tipo = m_File.GetTipo();
    // m_AltroFormato makes RicevutaRiga split points on each new name, and makes Esegui refuse a
    // file that has no recognised group.
    m_AltroFormato = !m_File.EstStandard();
    return true;
}

bool CConvFileSCR::LeggeBlocco(std::string& out)
{
    return m_File.LeggeBlocco(out);
}

// The reason argument is left untouched; only the read-error flag is returned.
bool CConvFileSCR::ChiudeSorgente(std::string&)
{
    const bool errore = m_File.ErroreLettura();
    m_File.Chiude();
    return errore;
}

bool CConvFileSCR::Esegui()
{
    if (!m_pNomeFile || !ApreSorgente(*m_pNomeFile))
        return false;
    IniziaAvanzamento();
    while (SelezionaUnGruppoCaratteri()) {
    }
    // Flushes the last record, which no later group has closed.
    ConvertiRiga();
    FineAvanzamento();
    std::string perche;
    const bool errore = ChiudeSorgente(perche);
    if (!DiceErroreLettura(errore, perche))
        return false;
    // Groups of a standard recording are always accepted, even when none was recognised.
    if (m_AltroFormato && !m_GruppoTrovato) {
        // Not a recording: what it holds are no groups to list.
        SetDiceScartate(false);
        hostui::MessageBox(hostui::Level::Warning,
                           "Il file '" + *m_pNomeFile + "' non è " + m_NomeFormato + ": nessun dato riconosciuto.",
                           DglcGetString(IDS_CONV_TITOLO));
        return false;
    }
    return true;
}
