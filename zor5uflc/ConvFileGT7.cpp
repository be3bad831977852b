// SPDX-License-Identifier: MIT
// CConvFileGT7: reading GTS-7 records into jobs, stations and points.
#include "ConvFileGT7.h"
#include "TestoRiga.h"
#include "UnitaStrum.h"

#include <hostui.h>
#include <zor0util.h>
#include <zor4dglc.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {
using testoriga::IsBlank;

// Blank or empty after trimming: a missing value.
bool Vuoto(const std::string& s)
{
    // An empty string also counts as blank.
    for (char c : s)
        if (!IsBlank(c))
            return false;
    return true;
}
}  // namespace

CConvFileGT7::CConvFileGT7(CLibCmp& lib, std::string* nomeFile)
    : CConvGen(lib, nomeFile),
      m_LastAltPri(VAL_NON_VALIDO),
      m_LastHz(VAL_NON_VALIDO),
      m_LastV(VAL_NON_VALIDO),
      m_LastSD(VAL_NON_VALIDO)
{
}

CConvFileGT7::~CConvFileGT7() = default;

bool CConvFileGT7::OpenFile()
{
    return ApreFile(m_File);
}

// Splits a line at its first blank into the tag and the trimmed rest: "STN A1,1.5,X" gives tag
// "STN" and fields "A1,1.5,X". Returns false at the end of the file.
bool CConvFileGT7::LeggeUnaRigaGTS7()
{
    std::string& riga = m_RigaLetta;
    if (!LeggeRiga(m_File, riga))
        return false;
    size_t blank = 0;
    while (blank < riga.size() && !IsBlank(riga[blank]))
        ++blank;
    m_Tag.assign(riga, 0, blank);
    if (blank < riga.size())
        m_Riga.assign(riga, blank + 1);
    else
        m_Riga.clear();
    StringTrimBoth(m_Riga);
    return true;
}

// Fields are comma-separated and not trimmed. The last field takes everything left, and later
// calls return "".
std::string CConvFileGT7::SeparaCampo()
{
    std::string campo;
    const size_t comma = m_Riga.find(',');
    if (comma == std::string::npos) {
        campo.swap(m_Riga);
        m_Riga.clear();
    } else {
        campo.assign(m_Riga, 0, comma);
        m_Riga.erase(0, comma + 1);
    }
    return campo;
}

// Empties all slots of m_S, which hold the pending job, station or point fields between records.
void CConvFileGT7::AnnullaCampi()
{
    for (std::string& s : m_S)
        s.clear();
}

// In gon mode, or for a blank field, the text passes through unchanged.
std::string CConvFileGT7::Angolo(const std::string& campo) const
{
    if (!m_bGradi || Vuoto(campo))
        return campo;
    // A value that is no DDD.MMSS number must not pass for gon.
    const double gon = GradiSessInGon(campo);
    return EstValido(gon) ? TestoDaDouble(gon) : std::string("?");
}

// Feet become metres only when UNITS chose F. Text that does not parse is kept as it is.
std::string CConvFileGT7::Distanza(const std::string& campo) const
{
    if (!m_bPiedi || Vuoto(campo))
        return campo;
    const double v = DoubleDaString(campo);
    return EstValido(v) ? TestoDaDouble(LunghezzaInMetri(v, TUniLun::Piedi)) : campo;
}

double CConvFileGT7::NumDistanza(const std::string& campo) const
{
    return DoubleDaString(Distanza(campo));
}

// Slot 0 comes from JOB, 1 from NAME, 2 from INST and 3 from DATE.
void CConvFileGT7::SalvaRigaL()
{
    AggiungeJob(m_S[0], m_S[1], m_S[2], m_S[3]);
    AnnullaCampi();
    m_bJob = false;
}

// Slots 3 and 4 go on as temperature and pressure; CampoSTN itself fills only slots 0 to 2.
void CConvFileGT7::SalvaRigaS()
{
    // A station without instrument height was measured with it at 0.
    const double altStr = Vuoto(m_S[2]) ? 0.0 : DoubleDaString(m_S[2]);
    AggiungeSta(m_S[0], m_S[1], altStr, DoubleDaString(m_S[3]), DoubleDaString(m_S[4]));
    AnnullaCampi();
    m_bSta = false;
}

// Keeps the saved point in the m_Last fields so that a later OFFSET record can derive a displaced
// point from it. Slot 3 is Hz, 4 is V, 5 is slope distance and 6 is the note.
void CConvFileGT7::SalvaRigaP()
{
    m_LastNome = m_S[0];
    m_LastCode = m_S[1];
    m_LastNote = m_S[6];
    m_LastAltPri = Vuoto(m_S[2]) ? 0.0 : DoubleDaString(m_S[2]);
    m_LastSD = DoubleDaString(m_S[5]);
    m_LastV = DoubleDaString(m_S[4]);
    m_LastHz = DoubleDaString(m_S[3]);
    m_bPunScritto = true;
    AggiungePun(m_LastNome, m_LastCode, m_LastNote, m_LastAltPri, m_LastSD, m_LastV, m_LastHz);
    AnnullaCampi();
    m_bPun = false;
}

// Each Flush saves its pending record only when its flag is set; Esegui calls all three at the end
// so that the last record is not lost.
void CConvFileGT7::FlushJob()
{
    if (m_bJob)
        SalvaRigaL();
}

void CConvFileGT7::FlushSta()
{
    if (m_bSta)
        SalvaRigaS();
}

void CConvFileGT7::FlushPun()
{
    if (m_bPun)
        SalvaRigaP();
}

// A second angle or distance record for the same target saves the current observation and carries
// name, code and target height over to the next one.
void CConvFileGT7::NuovaOsservazione()
{
    const std::string nome = m_S[0];
    const std::string code = m_S[1];
    const std::string alt = m_S[2];
    SalvaRigaP();
    m_S[0] = nome;
    m_S[1] = code;
    m_S[2] = alt;
}

// A second JOB while a job name is held saves the earlier job first. Text up to the first
// backslash is dropped, so "A\B" gives "B".
void CConvFileGT7::CampoJOB()
{
    FlushSta();
    FlushPun();
    if (!m_S[0].empty())
        SalvaRigaL();
    std::string campo = SeparaCampo();
    if (const size_t bs = campo.find('\\'); bs != std::string::npos)
        campo.erase(0, bs + 1);
    m_S[0] = campo;
    m_bJob = true;
}

// A repeated DATE, NAME or INST field likewise starts a new job.
void CConvFileGT7::CampoDATE()
{
    FlushSta();
    FlushPun();
    if (!m_S[3].empty())
        SalvaRigaL();
    m_S[3] = SeparaCampo();
    m_bJob = true;
}

void CConvFileGT7::CampoNAME()
{
    FlushSta();
    FlushPun();
    if (!m_S[1].empty())
        SalvaRigaL();
    m_S[1] = SeparaCampo();
    m_bJob = true;
}

void CConvFileGT7::CampoINST()
{
    FlushSta();
    FlushPun();
    if (!m_S[2].empty())
        SalvaRigaL();
    m_S[2] = SeparaCampo();
    m_bJob = true;
}

// Letters other than M/F for distance or G/D for angle leave the current setting as it is.
void CConvFileGT7::CampoUNITS()
{
    std::string dist = SeparaCampo();
    std::string ang = SeparaCampo();
    StringTrimBoth(dist);
    StringTrimBoth(ang);
    StringToUpper(dist);
    StringToUpper(ang);
    if (dist == "M")
        m_bPiedi = false;
    else if (dist == "F")
        m_bPiedi = true;
    if (ang == "G")
        m_bGradi = false;
    else if (ang == "D")
        m_bGradi = true;
}

// The fields come in the order name, instrument height, code. A non-empty name, height or code
// saves the station held so far.
void CConvFileGT7::CampoSTN()
{
    FlushJob();
    FlushPun();
    if (!m_S[0].empty() || !m_S[2].empty() || !m_S[1].empty())
        SalvaRigaS();
    m_S[0] = SeparaCampo();
    m_S[2] = Distanza(SeparaCampo());
    m_S[1] = SeparaCampo();
    m_bSta = true;
}

// A backsight carries only name and target height, with no code.
void CConvFileGT7::CampoBS()
{
    FlushJob();
    FlushSta();
    if (!m_S[0].empty() || !m_S[2].empty())
        SalvaRigaP();
    m_S[0] = SeparaCampo();
    m_S[2] = Distanza(SeparaCampo());
    m_bPun = true;
}

void CConvFileGT7::CampoFS()
{
    FlushJob();
    FlushSta();
    if (!m_S[0].empty() || !m_S[2].empty() || !m_S[1].empty())
        SalvaRigaP();
    m_S[0] = SeparaCampo();
    m_S[2] = Distanza(SeparaCampo());
    m_S[1] = SeparaCampo();
    m_bPun = true;
}

void CConvFileGT7::CampoHV()
{
    FlushJob();
    FlushSta();
    if (!m_S[3].empty() || !m_S[4].empty())
        NuovaOsservazione();
    m_S[3] = Angolo(SeparaCampo());
    m_S[4] = Angolo(SeparaCampo());
    m_bPun = true;
}

void CConvFileGT7::CampoSD()
{
    FlushJob();
    FlushSta();
    if (!m_S[3].empty() || !m_S[4].empty() || !m_S[5].empty())
        NuovaOsservazione();
    m_S[3] = Angolo(SeparaCampo());
    m_S[4] = Angolo(SeparaCampo());
    m_S[5] = Distanza(SeparaCampo());
    m_bPun = true;
}

// The horizontal and vertical distances become a zenith angle and a slope distance. If either of
// them is missing, both slots are cleared.
void CConvFileGT7::CampoHD()
{
    FlushJob();
    FlushSta();
    if (!m_S[3].empty() || !m_S[4].empty() || !m_S[5].empty())
        NuovaOsservazione();
    m_S[3] = Angolo(SeparaCampo());
    const double hd = NumDistanza(SeparaCampo());
    const double vd = NumDistanza(SeparaCampo());
    double zenith = VAL_NON_VALIDO;
    double slope = VAL_NON_VALIDO;
    if (InclinataDaOrizDisl(hd, vd, zenith, slope, TRegolaZenit::PiDieciCifre)) {
        m_S[4] = StringDaDouble(zenith, 0, 6);
        m_S[5] = StringDaDouble(slope, 0, 6);
    } else {
        // Without both distances there is neither angle nor slope distance.
        m_S[4].clear();
        m_S[5].clear();
    }
    m_bPun = true;
    m_iAvviso = 1;
}

// Flushes the pending point first, so the m_Last fields describe it. A new point is then derived
// with along-sight offset a, lateral offset b and vertical offset c. For example, SD 10, V 100, a
// 1, b 0, c 0 gives x 11, z 0, h 11, SD 11 and V 100.
void CConvFileGT7::CampoOFFSET()
{
    FlushJob();
    FlushSta();
    FlushPun();
    const double a = NumDistanza(SeparaCampo());
    const double b = NumDistanza(SeparaCampo());
    const double c = NumDistanza(SeparaCampo());
    if (!m_bPunScritto)
        return;   // nothing to displace yet

    double sd = VAL_NON_VALIDO;
    double v = VAL_NON_VALIDO;
    double hz = m_LastHz;
    const bool misure = EstValido(m_LastSD) && EstValido(m_LastV) && EstValido(a) && EstValido(b) && EstValido(c);
    if (misure) {
        const double alfa = m_LastV * PI_DIECI_CIFRE / 200.0;
        const double x = std::sin(alfa) * m_LastSD + a;
        const double z = std::cos(alfa) * m_LastSD + c;
        const double h = std::sqrt(x * x + b * b);
        sd = std::sqrt(h * h + z * z);
        v = h == 0.0 ? 100.0 : 100.0 - std::atan(z / h) * 200.0 / PI_DIECI_CIFRE;
        // For a second-face reading (V of 200 or more), the zenith angle is mirrored.
        if (m_LastV >= 200.0)
            v = 400.0 - v;
        if (b != 0.0) {
            const double dir = x == 0.0 ? (b > 0.0 ? 100.0 : -100.0) : std::atan(b / x) * 200.0 / PI_DIECI_CIFRE;
            hz = EstValido(m_LastHz) ? LimiteAng0_400(dir + m_LastHz) : VAL_NON_VALIDO;
        }
    } else if (!EstValido(b) || b != 0.0) {
        hz = VAL_NON_VALIDO;
    }
    m_LastNome = "*" + m_LastNome;
    m_LastSD = sd;
    m_LastV = v;
    m_LastHz = hz;
    // The m_Last fields now hold the derived point, and m_bPunScritto stays true, so a following
    // OFFSET displaces this point again.
    AggiungePun(m_LastNome, m_LastCode, std::string(), m_LastAltPri, m_LastSD, m_LastV, m_LastHz);
    m_bPun = false;
    AnnullaCampi();
}

// A second note saves the current point before starting the next one.
void CConvFileGT7::CampoNOTE()
{
    FlushJob();
    FlushSta();
    if (!m_S[6].empty())
        SalvaRigaP();
    m_S[6] = SeparaCampo();
    m_bPun = true;
}

// Returns false only for an unknown tag. ATMOS, BKB and CTL are accepted and ignored.
bool CConvFileGT7::EseguiRecord()
{
    const std::string& t = m_Tag;
    if (t == "JOB")
        CampoJOB();
    else if (t == "DATE")
        CampoDATE();
    else if (t == "NAME")
        CampoNAME();
    else if (t == "INST")
        CampoINST();
    else if (t == "UNITS")
        CampoUNITS();
    else if (t == "STN")
        CampoSTN();
    else if (t == "BS")
        CampoBS();
    else if (t == "FS" || t == "SS")
        CampoFS();
    else if (t == "HV")
        CampoHV();
    else if (t == "SD")
        CampoSD();
    else if (t == "HD")
        CampoHD();
    else if (t == "OFFSET")
        CampoOFFSET();
    else if (t == "NOTE")
        CampoNOTE();
    else if (t == "ATMOS" || t == "BKB" || t == "CTL")
        ;   // known, nothing to keep
    else
        return false;
    return true;
}

// The file is accepted when the first tag starts with GT, AP, GM or FC, or when the second line is
// a known record, which is then executed. An accepted first line is not executed.
bool CConvFileGT7::Esegui()
{
    if (!OpenFile())
        return false;
    bool formato = false;
    if (LeggeUnaRigaGTS7()) {
        const std::string_view tag = m_Tag;
        formato = tag.starts_with("GT") || tag.starts_with("AP") || tag.starts_with("GM") || tag.starts_with("FC");
        // A first line naming the field software: the file is GTS-7 when
        // the next line is already one of its records.
        if (!formato && LeggeUnaRigaGTS7())
            formato = EseguiRecord();
    }
    if (!formato) {
        m_File.Chiude();
        hostui::MessageBox(hostui::Level::Warning,
                           "Il file '" + *m_pNomeFile + "' non è un file GTS-7: nessun dato importato.",
                           DglcGetString(IDS_CONV_TITOLO));
        return false;
    }
    // Unknown tags in the body are skipped and do not stop the reading.
    while (LeggeUnaRigaGTS7())
        EseguiRecord();
    FlushJob();
    FlushSta();
    FlushPun();
    return ChiudeFile(m_File);
}
