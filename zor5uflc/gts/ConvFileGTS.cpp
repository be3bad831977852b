// SPDX-License-Identifier: MIT
// Serial downloads: framed or unframed text carrying the SCR group stream.
#include "gts/ConvFileGTS.h"

namespace {
constexpr char kSTX = '\x02';
constexpr char kETX = '\x03';
constexpr char kEOT = '\x04';
constexpr char kCtrlZ = '\x1a';

// The characters skipped before a frame's STX, so line ends and blanks between blocks are never
// read as data.
bool FineRiga(char c)
{
    return c == '\r' || c == '\n' || c == ' ' || c == '\t';
}
}  // namespace

CConvFileGTS::CConvFileGTS(CLibCmp& lib, std::string* nomeFile) : CConvFileSCR(lib, nomeFile)
{
    m_bGradiDDDMMSS = true;
    m_NomeFormato = "uno scarico seriale di stazione totale";
}

int CConvFileGTS::ControlloBlocco(std::string_view testo)
{
    // XOR of unsigned bytes stays within 0 to 255, so it always fits the block's three-digit
    // check.
    unsigned x = 0;
    for (char c : testo)
        x ^= static_cast<unsigned char>(c);
    return static_cast<int>(x);
}

bool CConvFileGTS::ApreSorgente(const std::string& path)
{
    m_In.open(path, std::ios::binary);
    if (!m_In)
        return false;
    m_Tipo = 3;              // heights in metres
    m_AltroFormato = true;   // a new point name closes a point with data
    // Framed when the first character that is not a line end is STX.
    char c = 0;
    // If the file holds only line ends, the stream fails here and the file is taken as unframed.
    while (m_In.get(c) && FineRiga(c)) {
    }
    m_bCornice = m_In && c == kSTX;
    // Reaching end of file sets failbit, so the state is cleared before rewinding for LeggeBlocco.
    m_In.clear();
    m_In.seekg(0);
    return static_cast<bool>(m_In);
}

bool CConvFileGTS::LeggeBlocco(std::string& out)
{
    if (m_bErrore)
        return false;
    if (m_bCornice)
        return LeggeIncorniciato(out);
    char b[kBloccoSCR];
    m_In.read(b, sizeof b);
    const std::streamsize n = m_In.gcount();
    if (m_In.bad()) {
        m_bErrore = true;
        return false;
    }
    // A short last read still counts while it returned bytes; only bad() marks an error, not end
    // of file.
    for (std::streamsize i = 0; i < n; ++i)
        if (b[i] != '\r' && b[i] != '\n' && b[i] != kCtrlZ && b[i] != '\0')
            out.push_back(b[i]);
    return n > 0;
}

bool CConvFileGTS::LeggeIncorniciato(std::string& out)
{
    char c = 0;
    while (m_In.get(c) && FineRiga(c)) {
    }
    // End of file, EOT or Ctrl-Z ends the framed stream normally; only a bad stream is an error.
    if (!m_In || c == kEOT || c == kCtrlZ) {
        m_bErrore = m_In.bad();
        return false;
    }
    const std::string numero = std::to_string(m_NuBlocco + 1);
    if (c != kSTX) {
        m_bErrore = true;
        m_Perche = "blocco " + numero + ": manca l'inizio (STX)";
        return false;
    }
    m_Blocco.clear();
    // Stopping at kMaxBloccoGTS+1 characters leaves c not ETX, so an overlong block is reported as
    // not closed.
    while (m_In.get(c) && c != kETX && m_Blocco.size() <= kMaxBloccoGTS)
        m_Blocco.push_back(c);
    if (c != kETX || m_Blocco.size() < 5) {
        m_bErrore = true;
        m_Perche = "blocco " + numero + ": blocco non chiuso (ETX)";
        return false;
    }
    // A 132-character block gives dati 128: b[128] is the number digit, b[129..131] the check, and
    // the XOR runs over b[0..128].
    const size_t dati = m_Blocco.size() - 4;
    const std::string_view b(m_Blocco);
    // Block 12 must carry '2'.
    const char cifra = static_cast<char>('0' + m_NuBlocco % 10);
    int controllo = 0;
    for (char k : b.substr(dati + 1, 3)) {
        if (k < '0' || k > '9') {
            // -1 never equals an XOR result, so a non-digit check always fails.
            controllo = -1;
            break;
        }
        controllo = controllo * 10 + (k - '0');
    }
    if (b[dati] != cifra || controllo != ControlloBlocco(b.substr(0, dati + 1))) {
        m_bErrore = true;
        m_Perche = "blocco " + numero + ": numero o controllo errato";
        return false;
    }
    ++m_NuBlocco;
    out.append(b.substr(0, dati));
    return true;
}

bool CConvFileGTS::ChiudeSorgente(std::string& perche)
{
    // True means failure; perche may be empty when only the stream went bad.
    const bool errore = m_bErrore || m_In.bad();
    perche = m_Perche;
    m_In.close();
    return errore;
}
