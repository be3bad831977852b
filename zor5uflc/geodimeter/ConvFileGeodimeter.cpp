// SPDX-License-Identifier: MIT
// CConvFileSPECTRA: gathering labels into jobs, stations and points.
#include "ConvFileGeodimeter.h"

#include "UnitaStrum.h"

#include <LibCmp.h>
#include <zor0util.h>

#include <algorithm>
#include <cmath>
#include <numbers>

// Every value starts as VAL_NON_VALIDO, so EstValido tells a value read from the file from one
// never given.
CConvFileSPECTRA::CConvFileSPECTRA(CLibCmp& lib, std::string* nomeFile)
    : CConvGen(lib, nomeFile),
      m_AltStr(VAL_NON_VALIDO),
      m_AltPri(VAL_NON_VALIDO),
      m_Hz(VAL_NON_VALIDO),
      m_V(VAL_NON_VALIDO),
      m_SD(VAL_NON_VALIDO),
      m_Hz2(VAL_NON_VALIDO),
      m_V2(VAL_NON_VALIDO),
      m_VD(VAL_NON_VALIDO),
      m_Pressi(VAL_NON_VALIDO),
      m_Temper(VAL_NON_VALIDO)
{
    AzzeramentoCoord();
}

void CConvFileSPECTRA::AzzeramentoCoord()
{
    m_Nord = m_Est = m_Quota = VAL_NON_VALIDO;
}

void CConvFileSPECTRA::ConversioneLav()
{
    AggiungeJob(m_NomeJob, m_OperJob, std::string(), m_DataJob);
    // Once this is set, ConversionePun adds no job for points, even if a later label 50 or 51 sets
    // m_bJob again.
    m_bJobAggiunto = true;
}

void CConvFileSPECTRA::AzzeramentoSta()
{
    m_NomeSta.clear();
    m_IdenSta.clear();
    m_AltStr = m_Temper = m_Pressi = VAL_NON_VALIDO;
}

void CConvFileSPECTRA::ConversioneSta()
{
    AggiungeSta(m_NomeSta, m_IdenSta, m_AltStr, m_Temper, m_Pressi);
    // Coordinates gathered with the station: it is a known point.
    if (EstValido(m_Est) && EstValido(m_Nord) && !m_NomeSta.empty())
        AggiungeNoto(m_NomeSta, std::string(), m_Est, m_Nord, m_Quota);
    AzzeramentoCoord();
    // The indices of the station just added are kept for AltezzaStrumento; when m_iSta is negative
    // both become -1, and a later label 3 cannot land on an older station.
    m_iJobPropria = m_iSta >= 0 ? m_iJob : -1;
    m_iStaPropria = m_iSta;
    // Cleared after adding, so the next station starts with no name, identification, height or
    // other values.
    AzzeramentoSta();
    m_bSta = false;
}

void CConvFileSPECTRA::AzzeramentoPun()
{
    m_AltPri = m_Hz = m_V = m_SD = m_Hz2 = m_V2 = m_VD = VAL_NON_VALIDO;
    m_CodePun.clear();
    AzzeramentoCoord();
}

void CConvFileSPECTRA::ConversionePun()
{
    // Face II values stand in for the face I ones the point lacks.
    if (!EstValido(m_Hz) && EstValido(m_Hz2))
        m_Hz = m_Hz2 >= 200.0 ? m_Hz2 - 200.0 : m_Hz2 + 200.0;
    // A face II zenith of 300 gives 100; above, a face II reading of 250 gave 50 and one of 84
    // gave 284.
    if (!EstValido(m_V) && EstValido(m_V2))
        m_V = 400.0 - m_V2;
    // A point of plane coordinates (labels 37 and 38, 39 its height) without
    // readings is a known point.
    if (EstValido(m_Est) && EstValido(m_Nord) && !EstValido(m_Hz) && !EstValido(m_V) && !EstValido(m_SD)) {
        AggiungeNoto(m_NomePun, m_CodePun, m_Est, m_Nord, m_Quota);
        return;
    }
    // Points before any station (area files): into the job of this file,
    // never into a job of the book that was there before.
    // A point label followed by nothing of its own (no reading, height or
    // code): nothing to add, and told.
    if (!EstValido(m_Hz) && !EstValido(m_V) && !EstValido(m_SD) && !EstValido(m_AltPri) && m_CodePun.empty() &&
        !EstValido(m_Est) && !EstValido(m_Nord) && m_RigaPun > 0) {
        // Reported with the line and text of the label 5 or 62 that opened the point; m_RigaPun
        // stays 0 until one of those labels has been read.
        Scarta(m_TestoPun, "punto senza letture", m_RigaPun);
        return;
    }
    // The job is added at the first point only if no station has added it yet.
    if (m_bJob && !m_bJobAggiunto) {
        ConversioneLav();
        m_bJob = false;
    }
    if (m_SD == 0.0)
        m_SD = VAL_NON_VALIDO;
    AggiungePun(m_NomePun, m_CodePun, std::string(), m_AltPri, m_SD, m_V, m_Hz);
}

void CConvFileSPECTRA::ChiudePendenti()
{
    // The station goes first, so a point pending with it is added under the new station.
    if (m_bSta)
        ConversioneSta();
    if (m_bPun) {
        ConversionePun();
        AzzeramentoPun();
    }
}

void CConvFileSPECTRA::PuntoDerivato(const char* prefisso)
{
    if (m_bPun) {
        ConversionePun();
        AzzeramentoPun();
    }
    // Derived names come from the last label 5, never from a label 62: after 5=F1, label 91 adds
    // "CB-F1" with code "qi".
    m_NomePun = prefisso + m_UltimoPun;
    m_CodePun = "qi";
    m_bPun = true;
}

// Files record the station, its reference object and reading, and only then
// the instrument height: a height that comes when no station is gathered
// belongs to the station just added, as long as that one has none.
void CConvFileSPECTRA::AltezzaStrumento(double v)
{
    // This applies only when no station is being gathered and the station this conversion last
    // added is still the book's current one, in the same job.
    if (!m_bSta && m_iStaPropria >= 0 && m_iStaPropria == m_iSta && m_iJobPropria == m_iJob) {
        // A station that already has a height is left as it is; the value then starts gathering a
        // new station.
        if (CSta* sta = m_pLib->GetStaAt(m_iJob, m_iSta); sta && !EstValido(sta->GetAltStr())) {
            sta->SetAltStr(v);
            return;
        }
    }
    m_AltStr = v;
    m_bSta = true;
}

void CConvFileSPECTRA::DistanzaOrizzontale(double hd)
{
    // A distance of 1 mm or less, or none at all, leaves the point open with whatever it has
    // gathered.
    if (!EstValido(hd) || hd <= 0.001)
        return;
    if (!EstValido(m_V) && EstValido(m_V2))
        m_V = 400.0 - m_V2;
    if (EstValido(m_V)) {
        // V is in gon: V = 100 gives sin 1 and SD = HD, V = 50 gives SD = HD / 0.7071; a vertical
        // sight (sine near 0) leaves no slope distance.
        const double s = std::sin(m_V * std::numbers::pi / 200.0);
        m_SD = std::fabs(s) > 1e-9 ? hd / s : VAL_NON_VALIDO;
    } else if (EstValido(m_VD)) {
        // With no zenith, the height difference of label 10 gives both the zenith and the slope
        // distance.
        InclinataDaOrizDisl(hd, m_VD, m_V, m_SD);
    } else {
        m_V = 100.0;
        m_SD = hd;
    }
    // Notice 1 records that a slope distance was computed, to be told at the end of the
    // conversion.
    m_iAvviso = 1;
    ConversionePun();
    AzzeramentoPun();
    m_bPun = false;
}

bool CConvFileSPECTRA::LeggeUnita(const std::string& valore)
{
    // The value must be exactly four decimal digits, as in "2112": third digit 1 for metres,
    // fourth digit 2 for DDD.MMSS; the first two are checked only for being digits.
    if (valore.size() != 4 || !std::all_of(valore.begin(), valore.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    switch (valore[2]) {
    case '1': m_UniLun = TUniLun::Metri; break;
    case '2': m_UniLun = TUniLun::Piedi; break;
    default: return false;
    }
    switch (valore[3]) {
    case '1': m_UniAng = TUniAng::Gon; break;
    case '2': m_UniAng = TUniAng::GradiSess; break;
    case '3': m_UniAng = TUniAng::Gradi; break;
    case '4': m_UniAng = TUniAng::Mil; break;
    default: return false;
    }
    return true;
}

// Gon and metres are read as they always were (DoubleDaString), whatever
// else the text holds.
double CConvFileSPECTRA::Angolo(const std::string& valore) const
{
    // Gon values skip AngoloDaTesto and go straight through DoubleDaString.
    return m_UniAng == TUniAng::Gon ? DoubleDaString(valore) : AngoloDaTesto(valore, m_UniAng);
}

double CConvFileSPECTRA::Lunghezza(const std::string& valore) const
{
    return LunghezzaInMetri(DoubleDaString(valore), m_UniLun);
}

void CConvFileSPECTRA::ConvertiRiga()
{
    // The label is what comes before the first "=", and the value is what follows it, trimmed; a
    // blank line without "=" is passed over silently.
    const size_t uguale = m_Riga.find('=');
    if (uguale == std::string::npos) {
        if (!StringTrimmed(m_Riga).empty())
            Scarta(m_Riga, "riga senza \"=\": non è un'etichetta con il suo valore");
        return;
    }
    const int label = IntDaString(m_Riga.substr(0, uguale));
    std::string valore = m_Riga.substr(uguale + 1);
    StringTrimBoth(valore);
    switch (label) {
    case 2:
        // A point of coordinates gathered before the station is complete.
        if (m_bPun && EstValido(m_Est) && EstValido(m_Nord) && !EstValido(m_Hz) && !EstValido(m_V) &&
            !EstValido(m_SD)) {
            // The point is closed before the station begins, or ConversioneSta would take the
            // point's coordinates as the station's own.
            ConversionePun();
            AzzeramentoPun();
            m_bPun = false;
        }
        // A job still being gathered is added before its first station.
        if (m_bJob) {
            ConversioneLav();
            m_bJob = false;
        }
        m_NomeSta = valore;
        m_bSta = true;
        break;
    case 3:
        AltezzaStrumento(Lunghezza(valore));
        break;
    case 4:
        (m_bSta ? m_IdenSta : m_CodePun) = valore;
        break;
    case 5:
        ChiudePendenti();
        AzzeramentoCoord();   // those after a point's readings were its own
        m_NomePun = valore;
        m_UltimoPun = valore;
        m_bPun = true;
        // The line and its text are kept so that a point that stays empty can be reported with
        // them.
        m_RigaPun = GetNuRighe();
        m_TestoPun = m_Riga;
        break;
    case 6:
        m_AltPri = Lunghezza(valore);
        m_bPun = true;
        break;
    case 7:
    case 24:
        m_Hz = Angolo(valore);
        m_bPun = true;
        break;
    case 8:
    case 25:
        m_V = Angolo(valore);
        m_bPun = true;
        break;
    case 17:
        m_Hz2 = Angolo(valore);
        m_bPun = true;
        break;
    case 18:
        m_V2 = Angolo(valore);
        m_bPun = true;
        break;
    case 10:
        m_VD = Lunghezza(valore);
        m_bPun = true;
        break;
    case 11:
        DistanzaOrizzontale(Lunghezza(valore));
        break;
    case 9:
        m_SD = Lunghezza(valore);
        ConversionePun();
        AzzeramentoPun();
        m_bPun = false;
        break;
    case 21:
        m_Hz = Angolo(valore);
        ConversionePun();
        // Name, code and target height are kept, so a measurement that follows adds a second point
        // of the same name, as the DT.job sample shows.
        m_Hz = m_V = m_SD = VAL_NON_VALIDO;
        m_bPun = false;
        break;
    case 23:
        // An unknown unit stops reading, because Esegui's loop ends once m_Rifiuto holds text.
        if (!LeggeUnita(valore))
            m_Rifiuto = "riga " + std::to_string(GetNuRighe()) + ": unità \"" + valore.substr(0, 20) +
                        "\" dell'etichetta 23 non riconosciuta (quattro cifre: la terza le distanze, 1 metri, 2 "
                        "piedi; la quarta gli angoli, 1 gon, 2 gradi DDD.MMSS, 3 gradi decimali, 4 mil)";
        break;
    case 37:
        m_Nord = Lunghezza(valore);
        break;
    case 38:
        m_Est = Lunghezza(valore);
        break;
    case 39:
        m_Quota = Lunghezza(valore);
        break;
    case 50:
        m_NomeJob = valore;
        m_bJob = true;
        break;
    case 51:
        m_DataJob = valore;
        m_bJob = true;
        break;
    case 53:
        m_OperJob = valore;
        ConversioneLav();
        m_bJob = false;
        break;
    case 62:
        ChiudePendenti();
        AzzeramentoCoord();
        m_NomePun = valore;
        m_bPun = true;
        m_RigaPun = GetNuRighe();
        m_TestoPun = m_Riga;
        break;
    case 91: PuntoDerivato("CB-"); break;
    case 92: PuntoDerivato("CA-"); break;
    case 93: PuntoDerivato("CM-"); break;
    case 94: PuntoDerivato("FG-"); break;
    default:
        Scarta(m_Riga, "etichetta " + std::to_string(label) + " non letta");
        break;
    }
}

bool CConvFileSPECTRA::Esegui()
{
    if (!ApreFile(m_File))
        return false;
    // The job defaults to the file's name without its folder, as the samples' "DT.job" shows; a
    // label 50 replaces it.
    m_NomeJob = *m_pNomeFile;
    EstraiIlNomeFile(m_NomeJob);
    while (m_Rifiuto.empty() && LeggeRiga(m_File, m_Riga))
        ConvertiRiga();
    if (!m_Rifiuto.empty()) {
        ChiudeFile(m_File);
        // A refused file is closed without adding what is still pending.
        return RifiutaFile(m_Rifiuto);
    }
    ChiudePendenti();
    return ChiudeFile(m_File);
}
