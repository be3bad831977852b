// SPDX-License-Identifier: MIT
// CConvFilePregeo: the PREGEO survey file and its result file, read back.
#include "ConvFilePregeo.h"
#include "StatoLibretto.h"

#include <LibCmp.h>

#include <hostui.h>
#include <zor0util.h>
#include <zor3dtct.h>
#include <zor4dglc.h>

#include <cstring>
#include <unordered_map>
#include <unordered_set>

namespace {
// Texts of the rows 6 that the writer uses to mark jobs, the technical report
// and the census rows.
constexpr std::string_view kLavoro = "Lavoro:";
constexpr std::string_view kOperatore = " - Operatore:";
constexpr std::string_view kStrumento = "Strumento:";
constexpr std::string_view kQuota = "Quota media del rilievo:";
constexpr std::string_view kRelazInizio = "RELAZIONE TECNICA";
constexpr std::string_view kRelazFine = "FINE RELAZIONE TECNICA";
constexpr std::string_view kCensuario = "DATI CENSUARI";

// True when s begins with p; a p longer than s gives false, so substr never runs past the end of
// s.
bool IniziaCon(const std::string& s, std::string_view p)
{
    return s.size() >= p.size() && std::string_view(s).substr(0, p.size()) == p;
}

// A line style is exactly two characters: a colour from N, P, R or V and a line type from C, D, P,
// T or V, in either case. For example "RT" passes, while "R" or "RTX" does not.
bool EstStile(const std::string& s)
{
    return s.size() == 2 && std::strchr("NPRVnprv", s[0]) != nullptr && std::strchr("CDPTVcdptv", s[1]) != nullptr;
}

// Maps each of three known codes to a census group letter, and any other text to 0. The caller
// uses the 0 as false, to tell a group heading from a census data row.
char GruppoDaCodice(const std::string& code)
{
    if (code == "3SPC")
        return 'M';
    if (code == "51FTP")
        return 'F';
    if (code == "M31FU")
        return 'A';
    return 0;
}
}  // namespace

// m_iJob starts at the last job already in the book, or -1 for an empty book. Stations read before
// any job header therefore go to that last job, and a new job is made only when the book has none.
CConvFilePregeo::CConvFilePregeo(CLibCmp& lib, CCts& doc)
    : m_pLib(&lib), m_pDoc(&doc), m_iJob(lib.GetJobArSize() - 1)
{
}

CConvFilePregeo::~CConvFilePregeo() = default;

bool CConvFilePregeo::RichiestaNomeDriveEtPath()
{
    std::string nome;
    if (!FInpNomeFileConvDaPregeo(nome) || nome.empty())
        return false;
    m_NomeFile = nome;
    return m_File.Apre(m_NomeFile);
}

// coordinatesRead is cleared first so that it is false on every failing return, including a
// cancelled dialog.
bool CConvFilePregeo::Importa(bool& coordinatesRead)
{
    coordinatesRead = false;
    if (!RichiestaNomeDriveEtPath())
        return false;
    return Esegui(coordinatesRead);
}

// A null or empty path fails before anything is opened.
bool CConvFilePregeo::Load(const char* path, bool& coordinatesRead)
{
    coordinatesRead = false;
    m_NomeFile = path ? path : "";
    if (m_NomeFile.empty() || !m_File.Apre(m_NomeFile))
        return false;
    return Esegui(coordinatesRead);
}

bool CConvFilePregeo::LeggeUnaRigaPregeo()
{
    return m_File.LeggeRiga(m_Riga);
}

// Each line goes through ConvertiRiga in file order, because rows 1 and 2 and the text blocks of
// rows 6 depend on the rows before them. The result file is read only after the survey file has
// been read whole and without error.
bool CConvFilePregeo::Esegui(bool& coordinatesRead)
{
    std::string line;
    hostui::ProgressFile avanzamento("lettura del file PREGEO", m_NomeFile);
    while (m_File.LeggeRiga(line)) {
        avanzamento.Riga(line.size());
        ConvertiRiga(line);
    }
    // A read error or a row over the limit: the file was not read whole,
    // and a part of it is no import.
    if (m_File.ErroreLettura()) {
        // A reader that reports an error without a reason still gets a message, so m_Errore is
        // never empty on this path.
        m_Errore = m_File.Errore().empty() ? std::string("errore di lettura") : m_File.Errore();
        m_File.Chiude();
        hostui::MessageBox(hostui::Level::Error,
                           "File PREGEO '" + m_NomeFile + "' non importato (" + m_Errore + ").");
        return false;
    }
    m_File.Chiude();
    // Clears the report and census modes so that they do not leak into a later read with this
    // object.
    m_bRelaz = false;
    m_bCens = false;
    // A missing or unreadable result file does not fail the import; it only leaves coordinatesRead
    // false.
    coordinatesRead = ConversioneFileOut();
    return true;
}

// Splits the text on '\n' and drops a trailing '\r', so both LF and CRLF text read like a file. A
// final line without a newline is still read, and a trailing newline adds no empty line, because
// pos then equals the size and the loop ends.
void CConvFilePregeo::LeggeTesto(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t fine = text.find('\n', pos);
        if (fine == std::string_view::npos)
            fine = text.size();
        std::string line(text.substr(pos, fine - pos));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        ConvertiRiga(line);
        pos = fine + 1;
    }
    m_bRelaz = false;
    m_bCens = false;
}

// Every discarded line is counted, but only the first kScartateTenute are kept, each with its text
// cut to kTestoScartataMax characters, so a large non-PREGEO file cannot grow the list without
// bound.
void CConvFilePregeo::Scarta(const std::string& perche)
{
    ++m_NuScartate;
    if (m_Scartate.size() >= kScartateTenute)
        return;
    TRigaScartata r;
    r.numero = m_nLetta;
    r.testo = m_Riga.substr(0, kTestoScartataMax);
    r.perche = perche;
    m_Scartate.push_back(std::move(r));
}

void CConvFilePregeo::ConvertiRiga(const std::string& line)
{
    // The line counter advances before the blank-line check, so the numbers given to discarded
    // lines match the line numbers of the file.
    ++m_nLetta;
    m_Riga = line;
    if (StringTrimmed(m_Riga).empty())
        return;
    if (m_Riga[0] < '0' || m_Riga[0] > '9') {
        Scarta("riga senza il tipo (una cifra) all'inizio: non è una riga PREGEO");
        return;
    }
    m_iTipoRiga = m_Riga[0] - '0';
    // Only rows whose second character is '|' count as PREGEO-shaped. GetNuRighe relies on this
    // count to tell a PREGEO file from any text that merely starts with digits.
    if (m_Riga.size() >= 2 && m_Riga[1] == '|')
        ++m_nRighe;
    // Field parsing always starts at index 2, which assumes the one-digit type and its '|'. Types
    // with no converter, such as a digit outside 0 to 9 handled here, are ignored silently.
    m_iPos = 2;   // the fields start at the third character
    switch (m_iTipoRiga) {
    case 0: ConversioneRiga0(); break;
    case 1: ConversioneRiga1(); break;
    case 2: ConversioneRiga2(); break;
    case 3: ConversioneRiga3o7('3'); break;
    case 7: ConversioneRiga3o7('7'); break;
    case 4: ConversioneRiga4(); break;
    case 5: ConversioneRiga5(); break;
    case 6: ControllaRiga6(); break;
    case 8: ConversioneRiga8(); break;
    case 9: ConversioneRiga9(); break;
    default: break;
    }
}

// Past the end of the row it returns an empty field. Callers that read more fields than the row
// has therefore get empty strings, which then convert to empty labels or to whatever
// DoubleDaString gives for "".
std::string CConvFilePregeo::SeparaCampoGrezzo()
{
    if (m_iPos >= m_Riga.size())
        return "";
    std::size_t fine = m_Riga.find('|', m_iPos);
    std::string campo;
    if (fine == std::string::npos) {
        // the last field of a row is read even without its separator
        campo = m_Riga.substr(m_iPos);
        m_iPos = m_Riga.size();
    } else {
        campo = m_Riga.substr(m_iPos, fine - m_iPos);
        m_iPos = fine + 1;
    }
    return campo;
}

std::string CConvFilePregeo::SeparaCampo()
{
    return StringTrimmed(SeparaCampoGrezzo());
}

CRig* CConvFilePregeo::GetRigaDiTipo(char type, int value)
{
    for (int i = 0; i < m_pDoc->GetRigArSize(); ++i) {
        CRig* r = m_pDoc->GetRigAt(i);
        if (r->GetTipo() == type && r->GetIntero1() == value)
            return r;
    }
    CRig* r = m_pDoc->AddRig(type);
    r->SetIntero1(value);
    return r;
}

void CConvFilePregeo::ConversioneRiga0()
{
    const std::string data = SeparaCampo();
    // The first field is split as two characters, then two, then the rest. An eight-character
    // field gives 2, 2 and 4 characters. A field shorter than four characters goes whole into the
    // first part, and the other two parts stay empty.
    std::string g, m, a;
    if (data.size() >= 4) {
        g = data.substr(0, 2);
        m = data.substr(2, 2);
        a = data.substr(4);
    } else {
        g = data;
    }
    m_pDoc->SetData(g, m, a);
    m_pDoc->SetProt(SeparaCampo());
    m_pDoc->SetCdCm(SeparaCampo());
    m_pDoc->SetFogl(SeparaCampo());
    m_pDoc->SetMapp(SeparaCampo());
    const std::string tecnico = SeparaCampo();
    // The technician field holds a code, then a blank, then the name. With no blank, the whole
    // field is the code and the name is empty.
    const std::size_t blank = tecnico.find(' ');
    m_pDoc->SetTcnC(StringTrimmed(tecnico.substr(0, blank)));
    m_pDoc->SetTcnN(blank == std::string::npos ? std::string() : StringTrimmed(tecnico.substr(blank + 1)));
    // A known qualification is kept as its code.
    const std::string qualifica = SeparaCampo();
    // A scratch document decodes each code from 1 to 9. When its decoded text equals the field,
    // the digit is stored instead of the text. Otherwise the text is kept as read, and an empty
    // field is never matched.
    CCts prova;
    m_pDoc->SetQualifica(qualifica);
    for (char c = '1'; c <= '9'; ++c) {
        prova.SetQualifica(std::string(1, c));
        if (!qualifica.empty() && prova.GetQualificaDecodif() == qualifica) {
            m_pDoc->SetQualifica(std::string(1, c));
            break;
        }
    }
    m_pDoc->SetNomeProvCompleto(SeparaCampo());
}

void CConvFilePregeo::IntestazioneJob(const std::string& text)
{
    // "Lavoro: NAME - Operatore: OPERATOR DATE"
    std::string resto = text.substr(kLavoro.size());
    // The date is the last blank-separated word after the operator marker. For "Lavoro: P1 -
    // Operatore: OP A B" the name is "P1", the operator "OP A" and the date "B". With no marker,
    // everything after "Lavoro:" is the name.
    std::string nome, oper, data;
    const std::size_t sep = resto.find(kOperatore);
    if (sep == std::string::npos) {
        nome = StringTrimmed(resto);
    } else {
        nome = StringTrimmed(resto.substr(0, sep));
        std::string od = StringTrimmed(resto.substr(sep + kOperatore.size()));
        const std::size_t ultimo = od.rfind(' ');
        if (ultimo == std::string::npos) {
            oper = od;
        } else {
            oper = StringTrimmed(od.substr(0, ultimo));
            data = StringTrimmed(od.substr(ultimo + 1));
        }
    }
    CJob* job = m_pLib->AddJob();
    if (job == nullptr) {
        m_bAggFallita = true;
        m_iJob = -1;
        return;
    }
    job->SetLabels(nome, oper, "", data);
    // The new job becomes current, and no station of it exists yet. The header stays pending until
    // the first row 1, so that "Strumento:" and "Quota" rows of type 6 can still fill this job and
    // its 'L' row.
    m_iJob = m_pLib->GetJobArSize() - 1;
    m_iSta = -1;
    m_bIntestJobPend = true;
    m_pRigL = m_pDoc->AddRig('L');
    // The 'L' row stores the job number from 1, not the index from 0.
    m_pRigL->SetIntero1(m_iJob + 1);
}

void CConvFilePregeo::ConversioneRiga1()
{
    if (m_iJob < 0) {
        // A file without job headers: its stations go to a new job.
        if (m_pLib->AddJob() == nullptr) {
            m_bAggFallita = true;
            return;
        }
        m_iJob = m_pLib->GetJobArSize() - 1;
        m_bIntestJobPend = true;
    }
    // The first station of a job adds one 'S' row with the job number from 1. It also drops
    // m_pRigL, so that later "Strumento:" or "Quota" rows are kept as plain rows 6.
    if (m_bIntestJobPend) {
        m_pDoc->AddRig('S')->SetIntero1(m_iJob + 1);
        m_bIntestJobPend = false;
        m_pRigL = nullptr;
    }
    const std::string nome = SeparaCampo();
    const std::string iden = SeparaCampo();
    CSta* sta = m_pLib->AddSta(m_iJob);
    if (sta == nullptr) {
        m_bAggFallita = true;
        m_iSta = -1;
        return;
    }
    sta->SetNome(nome);
    sta->SetIden(iden);
    // PREGEO rows 1 carry no instrument height, so it is set to 0.
    sta->SetAltStr(0.0);
    m_iSta = m_pLib->GetStaArSize(m_iJob) - 1;
}

void CConvFilePregeo::ConversioneRiga2()
{
    if (m_iJob < 0 || m_iSta < 0) {
        Scarta("punto prima di ogni stazione (riga 1): non letto");
        return;
    }
    const std::string nome = SeparaCampo();
    const double hz = DoubleDaString(SeparaCampo());
    double dist = DoubleDaString(SeparaCampo());
    const std::string code = SeparaCampo();
    // A distance of 0 or a missing distance is stored as not valid, so that the point is not
    // placed at the station itself.
    if (dist == 0.0)
        dist = VAL_NON_VALIDO;
    CPun* pun = m_pLib->AddPun(m_iJob, m_iSta);
    if (pun == nullptr) {
        m_bAggFallita = true;
        return;
    }
    pun->SetNome(nome);
    pun->SetCode(code);
    pun->SetAltPri(0.0);
    // The horizontal angle is the third argument. The middle value is always 100, since rows 2
    // carry only the angle and the distance.
    pun->SetDtIntAng(dist, 100.0, hz);
    pun->TrasfCodOldAlf(true, false);
}

void CConvFilePregeo::ConversioneRiga3o7(char type)
{
    std::vector<std::string> f;
    const std::string conta = SeparaCampo();
    while (m_iPos < m_Riga.size())
        f.push_back(SeparaCampo());
    // A count above 0, no current row, or a current row of the other type starts a new row. A
    // count of 0 or less continues the current row, so a long line written over several file rows
    // becomes one row with all its vertices.
    const int n = IntDaString(conta);
    if (n > 0 || m_pRigVrt == nullptr || m_pRigVrt->GetTipo() != type) {
        m_pRigVrt = m_pDoc->AddRig(type);
        m_iUltimoVrtRigaPrec = -1;
        m_bEtichPrese = false;
    }
    std::size_t nomi = f.size();
    std::string stile;
    // Only type 7 carries a style. The first row of a line may end with a style and three labels,
    // and later rows may end with a style alone. For "A|B|NP|L1|L2|M" the style is "NP", the
    // labels are L1, L2 and M, and the vertices are A and B. For "A|B|C|RT" the vertices A, B and
    // C get colour R and line type T.
    if (type == '7') {
        const std::size_t m = f.size();
        if (!m_bEtichPrese && m >= 5 && EstStile(f[m - 4])) {
            nomi = m - 4;
            stile = f[m - 4];
            m_pRigVrt->SetEtich1(f[m - 3]);
            m_pRigVrt->SetEtich2(f[m - 2]);
            m_pRigVrt->SetEtichMat(f[m - 1]);
            m_pRigVrt->SetIntero1(1);
            m_bEtichPrese = true;
        } else if (m >= 2 && EstStile(f[m - 1])) {
            nomi = m - 1;
            stile = f[m - 1];
        }
    }
    // Without a style, vertices take colour N and line type C.
    const char colore = stile.empty() ? 'N' : stile[0];
    const char tpLinea = stile.empty() ? 'C' : stile[1];
    // The last vertex of the line before carries the style of this line: the
    // writer ends a line on the vertex where the style changes.
    if (CCtsVrt* prec = m_pRigVrt->GetVrtAt(m_iUltimoVrtRigaPrec); prec && !stile.empty()) {
        prec->SetColore(colore);
        prec->SetTpLinea(tpLinea);
    }
    for (std::size_t i = 0; i < nomi; ++i)
        m_pRigVrt->AddVrt(f[i], colore, tpLinea);
    // Remembers the last vertex of this file row, so that the next continuation row can restyle
    // it.
    m_iUltimoVrtRigaPrec = m_pRigVrt->GetVrtArSize() - 1;
}

void CConvFilePregeo::ConversioneRiga4()
{
    CRig* r = m_pDoc->AddRig('4');
    r->SetEtich1(SeparaCampo());
    r->SetEtich2(SeparaCampo());
    r->SetReale2(DoubleDaString(SeparaCampo()));
    r->SetEtichMat(SeparaCampo());
}

void CConvFilePregeo::ConversioneRiga5()
{
    CRig* r = m_pDoc->AddRig('5');
    r->SetEtich1(SeparaCampo());
    r->SetReale1(DoubleDaString(SeparaCampo()));
    r->SetReale2(DoubleDaString(SeparaCampo()));
    r->SetEtichMat(SeparaCampo());
}

void CConvFilePregeo::ControllaRiga6()
{
    // The start of the field is kept so that a census data row can be read again from its first
    // field.
    const std::size_t inizio = m_iPos;
    const std::string raw = SeparaCampoGrezzo();
    const std::string testo = StringTrimmed(raw);
    if (m_bCens) {
        // Inside the census block, a group code switches the group for the rows that follow and
        // adds it once to the document's group order. Any other row is a census row of the current
        // group, read again from its first field.
        if (char g = GruppoDaCodice(testo)) {
            m_cGruppoCens = g;
            if (m_pDoc->GetOrdineCens().find(g) == std::string::npos)
                m_pDoc->SetOrdineCens(m_pDoc->GetOrdineCens() + g);
            return;
        }
        m_iPos = inizio;
        ConversioneRigaCens(testo);
        return;
    }
    // Report lines are kept untrimmed until the end marker, so their indentation after the first
    // blank is kept. The end marker is compared whole, so it is not mistaken for the start marker.
    if (m_bRelaz) {
        if (testo == kRelazFine)
            m_bRelaz = false;
        else
            ConversioneRigaRelaz(raw);
        return;
    }
    // No end marker closes the census block, so every row 6 after its heading is read as census
    // data. The block is reset only when the read ends.
    if (testo == kRelazInizio) {
        m_bRelaz = true;
    } else if (IniziaCon(testo, kCensuario)) {
        m_bCens = true;
    } else if (IniziaCon(testo, kLavoro)) {
        IntestazioneJob(testo);
    } else if (IniziaCon(testo, kStrumento) && m_pRigL && m_bIntestJobPend) {
        if (CJob* job = m_pLib->GetJobAt(m_iJob))
            job->SetStrum(StringTrimmed(testo.substr(kStrumento.size())));
    } else if (IniziaCon(testo, kQuota) && m_pRigL && m_bIntestJobPend) {
        m_pRigL->SetReale1(DoubleDaString(testo.substr(kQuota.size())));
    } else {
        ConversioneRiga6(testo);
    }
}

void CConvFilePregeo::ConversioneRiga6(const std::string& text)
{
    m_pDoc->AddRig('6')->SetEtichMat(text);
}

void CConvFilePregeo::ConversioneRigaRelaz(const std::string& raw)
{
    // The writer puts one blank before the text and pads it with blanks.
    std::string s = raw;
    if (!s.empty() && s[0] == ' ')
        s.erase(0, 1);
    StringTrimRight(s);
    m_pDoc->AddRelaz(s);
}

void CConvFilePregeo::ConversioneRigaCens(const std::string& /*first*/)
{
    CCensRig* c = m_pDoc->AddCensRig(m_cGruppoCens);
    c->Operazione = SeparaCampo();
    c->OrigPrinc = SeparaCampo();
    c->SubOrig = SeparaCampo();
    c->IdProvv = SeparaCampo();
    c->IdDef = SeparaCampo();
    const std::string sup = SeparaCampo();
    // A nine-character surface splits into 5, 2 and 2 characters. For example "001234567" gives
    // "00123", "45" and "67". Any other length is kept whole in Ettari.
    if (sup.size() == 9) {
        c->Ettari = sup.substr(0, 5);
        c->Are = sup.substr(5, 2);
        c->Centiare = sup.substr(7, 2);
    } else {
        c->Ettari = sup;
    }
    c->Natura = SeparaCampo();
    // Group 'A' rows end with an annotation code, quality, class and annotation text. The other
    // groups end with provisional lots, definitive lots, quality and class.
    if (m_cGruppoCens == 'A') {
        c->CodAnnot = SeparaCampo();
        c->Qualita = SeparaCampo();
        c->Classe = SeparaCampo();
        c->TestoAnnot = SeparaCampo();
    } else {
        c->LottiProvv = SeparaCampo();
        c->LottiDef = SeparaCampo();
        c->Qualita = SeparaCampo();
        c->Classe = SeparaCampo();
    }
}

void CConvFilePregeo::ConversioneRiga8()
{
    // Only the first row 8 adds the single '8' marker row to the document. Every row 8 adds its
    // own orientation point to the book.
    if (m_bPrimoFiduc) {
        m_pDoc->AddRig('8');
        m_bPrimoFiduc = false;
    }
    COri* o = m_pLib->AddOri();
    if (o == nullptr) {
        m_bAggFallita = true;
        return;
    }
    o->SetNome(SeparaCampo());
    // The file gives Y before X.
    o->SetCoordY(DoubleDaString(SeparaCampo()));
    o->SetCoordX(DoubleDaString(SeparaCampo()));
    const std::string att = SeparaCampo();
    // An empty reliability field leaves the point's reliability as the book sets it.
    if (!att.empty())
        o->SetAttendib(IntDaString(att));
    o->SetComm(SeparaCampo());
    o->CalcolaValiditaXYZ();
}

void CConvFilePregeo::ConversioneRiga9()
{
    CRig* r = m_pDoc->AddRig('9');
    r->SetReale1(DoubleDaString(SeparaCampo()));
    r->SetIntero1(IntDaString(SeparaCampo()));
    r->SetIntero2(IntDaString(SeparaCampo()));
    r->SetEtich1(SeparaCampo());
    std::string ver = SeparaCampo();
    // A "-G" suffix on the version is dropped before conversion. For example "7.52-G" reads as
    // 7.52.
    if (ver.size() >= 2 && ver.compare(ver.size() - 2, 2, "-G") == 0)
        ver.resize(ver.size() - 2);
    const double v = DoubleDaString(ver);
    r->SetReale2(v);
    // From version 7.52 on, with UgualeA taking up rounding, the row has one more label field
    // before the matrix label. A version below that, or one that is not a number, reads the next
    // field as the matrix label.
    if (EstValido(v) && (v > 7.52 || UgualeA(v, 7.52)))
        r->SetEtich2(SeparaCampo());
    r->SetEtichMat(SeparaCampo());
}

bool CConvFilePregeo::ConversioneFileOut()
{
    // Coordinates are looked up only when there is a job and either an explicit result file or a
    // survey file name to derive one from. Text read through LeggeTesto has neither.
    if (m_iJob < 0 || (m_NomeFile.empty() && m_NomeFileOut.empty()))
        return false;
    CLettoreRighe out;
    if (!m_NomeFileOut.empty()) {
        if (!out.Apre(m_NomeFileOut))
            return false;
    } else {
        // The characters from the last dot of nome onward are cut from the end of the full path,
        // and ".out", then ".OUT", is tried. With a path ending in "a.dat" and nome "a.dat", four
        // characters are cut before ".out" is added.
        std::string base = m_NomeFile;
        std::string nome = m_NomeFile;
        EstraiIlNomeFile(nome);
        const std::size_t punto = nome.rfind('.');
        if (punto != std::string::npos)
            base.resize(base.size() - (nome.size() - punto));
        if (!out.Apre(base + ".out") && !out.Apre(base + ".OUT"))
            return false;
    }

    // Names of the current job's stations and points, and of the orientation points.
    std::unordered_map<std::string, std::vector<CEgn*>> stazioni, punti;
    for (int i = 0; i < m_pLib->GetStaArSize(m_iJob); ++i) {
        CSta* s = m_pLib->GetStaAt(m_iJob, i);
        stazioni[s->GetNome()].push_back(s);
        for (int k = 0; k < m_pLib->GetPunArSize(m_iJob, i); ++k) {
            CPun* p = m_pLib->GetPunAt(m_iJob, i, k);
            punti[p->GetNome()].push_back(p);
        }
    }
    std::unordered_set<std::string> ori;
    for (int i = 0; i < m_pLib->GetOriArSize(); ++i)
        ori.insert(m_pLib->GetOriAt(i)->GetNome());

    bool letto = false;
    std::string line;
    while (out.LeggeRiga(line)) {
        std::vector<std::string> f;
        std::size_t i = 0;
        // Up to three tokens are taken, separated by runs of blanks, tabs or '|'. Lines with fewer
        // tokens, or whose second and third tokens are not valid numbers, are skipped as headings.
        while (i < line.size() && f.size() < 3) {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '|'))
                ++i;
            std::size_t j = i;
            while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '|')
                ++j;
            if (j > i)
                f.push_back(line.substr(i, j - i));
            i = j;
        }
        if (f.size() < 3)
            continue;
        const double x = DoubleDaString(f[1]);
        const double y = DoubleDaString(f[2]);
        if (!EstValido(x) || !EstValido(y))
            continue;
        if (auto it = stazioni.find(f[0]); it != stazioni.end()) {
            for (CEgn* e : it->second) {
                // Entries that already have valid XY are left unchanged, so later lines cannot
                // overwrite them.
                if (e->EstValidoXY())
                    continue;
                auto* s = static_cast<CSta*>(e);
                s->SetCoordX(x);
                s->SetCoordY(y);
                // A station given coordinates here has its stored azimuth cleared, so that it is
                // not used with the new position.
                s->SetAnCoAz(VAL_NON_VALIDO);
                s->CalcolaValiditaXYZ();
                letto = true;
            }
        }
        if (auto it = punti.find(f[0]); it != punti.end()) {
            for (CEgn* e : it->second) {
                if (e->EstValidoXY())
                    continue;
                e->SetCoordX(x);
                e->SetCoordY(y);
                e->CalcolaValiditaXYZ();
                // A point whose name is also an orientation point is marked as such; any other
                // point is marked as a computed point.
                if (ori.count(f[0]))
                    e->SetCodeOR(true);
                else
                    e->SetCodePO(true);
                letto = true;
            }
        }
    }
    return letto;
}

bool FImportFilePregeo(CLibCmp& lib, CCts& doc, bool& coordinatesRead)
{
    // The book's state is taken before reading, so that a cancelled or failed read is undone in
    // the book.
    CStatoLibretto prima(lib);
    CConvFilePregeo conv(lib, doc);
    if (conv.Importa(coordinatesRead))
        return true;
    prima.Ripristina();
    return false;
}

bool FLoadFilePregeo(CLibCmp& lib, CCts& doc, const char* fileName, bool& coordinatesRead)
{
    CStatoLibretto prima(lib);
    CConvFilePregeo conv(lib, doc);
    if (conv.Load(fileName, coordinatesRead))
        return true;
    prima.Ripristina();
    return false;
}
