// SPDX-License-Identifier: MIT
// The RW5 converter: records, units, set-ups and observations.
#include "ConvFileRW5.h"

#include "TestoRiga.h"
#include "UnitaStrum.h"

#include <LibCmp.h>
#include <Sta.h>
#include <zor0util.h>

namespace {
constexpr double kPiede = 0.3048;                  // international foot, m
constexpr double kPiedeUS = 1200.0 / 3937.0;       // US survey foot, m

// Only the ASCII letters count here; Campo uses this to keep a one-letter tag from matching a
// longer tag, so that tag "N" takes the field "N5000.0" but not "NMjob".
bool Lettera(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
}  // namespace

CConvFileRW5::CConvFileRW5(CLibCmp& lib, std::string* nomeFile) : CConvGen(lib, nomeFile) {}

// Lines are read until one sets a refusal. A set-up left pending with only its backsight is added
// at the end. A set-up with neither a backsight nor an observation never reaches
// AggiungeStaSospesa here and is not added.
bool CConvFileRW5::Esegui()
{
    if (!ApreFile(m_File))
        return false;
    while (m_Rifiuto.empty() && LeggeRiga(m_File, m_Riga))
        ConvertiRiga();
    if (!m_Rifiuto.empty()) {
        ChiudeFile(m_File);
        return RifiutaFile(m_Rifiuto);
    }
    if (m_bRif)
        AggiungeStaSospesa();
    return ChiudeFile(m_File);
}

// The fields of the current record are walked in order and the first that matches wins. For
// m_Campi "OP104,N5000,E2000" and tag "N" the result is "5000". A field that is present with an
// empty value gives an empty result with `trovato` true. An absent field also gives an empty
// result, but with `trovato` false.
std::string_view CConvFileRW5::Campo(std::string_view tag, bool* trovato) const
{
    std::string_view r = m_Campi;
    while (!r.empty()) {
        const size_t v = r.find(',');
        std::string_view f = testoriga::Trim(r.substr(0, v));
        r = v == std::string_view::npos ? std::string_view() : r.substr(v + 1);
        // A two-letter tag matches whatever follows it. A one-letter tag matches only when the
        // field ends there or goes on with a character that is not a letter.
        if (f.substr(0, tag.size()) == tag && (f.size() == tag.size() || tag.size() == 2 || !Lettera(f[tag.size()]))) {
            if (trovato)
                *trovato = true;
            return testoriga::Trim(f.substr(tag.size()));
        }
    }
    if (trovato)
        *trovato = false;
    return {};
}

double CConvFileRW5::Angolo(std::string_view testo) const
{
    if (testo.empty())
        return VAL_NON_VALIDO;
    // The angle units in force at the time of the call decide the reading: gon values are read as
    // plain numbers, and degree values are read as DDD.MMSS and converted to gon.
    return m_bGon ? NumeroDaTesto(testo) : GradiSessInGon(testo);
}

double CConvFileRW5::Lunghezza(std::string_view testo) const
{
    const double v = testo.empty() ? VAL_NON_VALIDO : NumeroDaTesto(testo);
    // An invalid value is returned unscaled. For example, "10" read under UN0 gives 10 × 0.3048 =
    // 3.048 m.
    return EstValido(v) ? v * m_Metri : v;
}

void CConvFileRW5::ConvertiRiga()
{
    std::string_view r = testoriga::Trim(m_Riga);
    // A line holding only the character 0x1A is ignored like a blank one, and neither is reported
    // as skipped.
    if (r.empty() || r == "\x1a")
        return;
    const bool nota = r.substr(0, 2) == "--";
    if (nota)
        r.remove_prefix(2);
    // The code runs up to the first comma and the fields run from there up to "--". For
    // "SS,OP1,FP2--corner" this gives code "SS", fields "OP1,FP2" and note "corner". Both views
    // come from the current line's text, so they serve only until the next line is read.
    const size_t v = r.find(',');
    const std::string_view codice = testoriga::Trim(r.substr(0, v));
    std::string_view resto = v == std::string_view::npos ? std::string_view() : r.substr(v + 1);
    const size_t n = resto.find("--");
    m_Campi = resto.substr(0, n);
    m_Nota = n == std::string_view::npos ? std::string_view() : testoriga::Trim(resto.substr(n + 2));
    // Every other note returns here without being reported as skipped.
    if (nota) {
        // A note; the units it states serve a file without a MO record.
        if (codice == "MO" && !m_bMO)
            Unita();
        return;
    }
    // A new job first adds the previous set-up's pending backsight, so the backsight stays in the
    // job it belongs to. The set-up flags are then dropped. Units, instrument height and target
    // height carry over into the new job.
    if (codice == "JB") {
        if (m_bRif)
            AggiungeStaSospesa();
        m_bRif = false;
        AggiungeJob(std::string(Campo("NM")), std::string(), std::string(), std::string(Campo("DT")));
        m_bStaSospesa = false;
        m_bStaConPunti = false;
    } else if (codice == "MO") {
        m_bMO = true;
        Unita();
    } else if (codice == "OC") {
        Stazione();
    } else if (codice == "BK") {
        Riferimento();
    } else if (codice == "LS") {
        Altezze();
    } else if (codice == "SS" || codice == "TR" || codice == "BD" || codice == "BR" || codice == "FD" ||
               codice == "FR") {
        Osservazione();
    } else if (codice == "SP") {
        Coordinate();
    } else {
        // Reported with the line's full text.
        Scarta(m_Riga, "record RW5 non letto");
    }
}

bool CConvFileRW5::Unita()
{
    // Both values are checked before either is taken; an empty one is none.
    const std::string_view un = Campo("UN");
    const std::string_view au = Campo("AU");
    const bool conUn = !un.empty(), conAu = !au.empty();
    // GetNuRighe is the number of the line just read, so the refusal names that line.
    const std::string riga = "riga " + std::to_string(GetNuRighe()) + ": ";
    if (conUn && un != "0" && un != "1" && un != "2") {
        m_Rifiuto = riga + "unità delle distanze \"UN" + std::string(un.substr(0, 20)) +
                    "\" sconosciuta (UN0 piedi, UN1 metri, UN2 piedi US)";
        return false;
    }
    if (conAu && au != "0" && au != "1") {
        m_Rifiuto = riga + "unità degli angoli \"AU" + std::string(au.substr(0, 20)) +
                    "\" sconosciuta (AU0 gradi DDD.MMSS, AU1 gon)";
        return false;
    }
    // An absent or empty field leaves its unit as it was. Without any MO, lengths are therefore
    // feet (m_Metri starts at 0.3048) and angles are DDD.MMSS.
    if (un == "0")
        m_Metri = kPiede;
    else if (un == "1")
        m_Metri = 1.0;
    else if (un == "2")
        m_Metri = kPiedeUS;
    if (au == "0")
        m_bGon = false;
    else if (au == "1")
        m_bGon = true;
    return true;
}

void CConvFileRW5::Stazione()
{
    // A set-up before, of a backsight and nothing else, keeps its station.
    if (m_bRif)
        AggiungeStaSospesa();
    const std::string_view op = Campo("OP");
    if (op.empty()) {
        Scarta(m_Riga, "stazione senza nome");
        return;
    }
    m_NomeSta.assign(op);
    // The set-up's note becomes the station's identification.
    m_IdenSta.assign(m_Nota);
    m_bStaSospesa = true;
    m_bStaConPunti = false;
    // The coordinates of the occupied point: a known point of its name.
    bool conN = false, conE = false;
    const double nord = Lunghezza(Campo("N", &conN));
    const double est = Lunghezza(Campo("E", &conE));
    // With neither N nor E present the set-up is only a station. Having just one of the two makes
    // the line skipped, but the station still stays pending.
    if (!conN && !conE)
        return;
    if (!EstValido(nord) || !EstValido(est)) {
        Scarta(m_Riga, "coordinate della stazione non lette: nord o est mancante o non numerico");
        return;
    }
    AggiungeNoto(m_NomeSta, m_IdenSta, est, nord, Lunghezza(Campo("EL")));
}

void CConvFileRW5::Riferimento()
{
    const std::string_view bp = Campo("BP");
    if (bp.empty()) {
        Scarta(m_Riga, "punto di riferimento senza nome (BP)");
        return;
    }
    // A backsight without its set-up record names the set-up.
    const std::string_view op = Campo("OP");
    // A backsight whose OP repeats the station last added leaves that station in place. In that
    // case the backsight becomes a point of that station at once.
    if (!m_bStaSospesa && !op.empty() && (m_iSta < 0 || op != m_NomeSta)) {
        m_NomeSta.assign(op);
        m_IdenSta.clear();
        m_bStaSospesa = true;
        m_bStaConPunti = false;
    }
    if (m_bRif)
        AggiungeStaSospesa();   // a second backsight: the first one goes with its station
    m_NomeRif.assign(bp);
    m_CodiceRif.assign(m_Nota);
    m_HzRif = Angolo(Campo("BC"));
    const double az = Angolo(Campo("BS"));
    // The azimuth goes into the note with five decimals. For example, 123.45678 gives "azimut
    // 123.45678 gon".
    m_NotaRif = EstValido(az) ? "azimut " + StringDaDouble(az, 0, 5) + " gon" : std::string();
    if (m_bStaSospesa) {
        m_bRif = true;
        return;
    }
    // This is reached only when the station already exists and the backsight is not held for a
    // pending set-up.
    AggiungePun(m_NomeRif, m_CodiceRif, m_NotaRif, m_AltPri, VAL_NON_VALIDO, VAL_NON_VALIDO, m_HzRif);
    m_bStaConPunti = true;
}

// The station has to be added before its backsight point, because points go to the last station
// added. The station takes whatever instrument height is in force at the moment it is added.
void CConvFileRW5::AggiungeStaSospesa()
{
    if (m_bStaSospesa) {
        AggiungeSta(m_NomeSta, m_IdenSta, m_AltStr, VAL_NON_VALIDO, VAL_NON_VALIDO);
        m_bStaSospesa = false;
    }
    if (m_bRif) {
        AggiungePun(m_NomeRif, m_CodiceRif, m_NotaRif, m_AltPri, VAL_NON_VALIDO, VAL_NON_VALIDO, m_HzRif);
        m_bRif = false;
        m_bStaConPunti = true;
    }
}

void CConvFileRW5::Altezze()
{
    bool hi = false, hr = false;
    const double altStr = Lunghezza(Campo("HI", &hi));
    const double altPri = Lunghezza(Campo("HR", &hr));
    // An HR field that is present but not numeric resets the target height to 0.
    if (hr)
        m_AltPri = EstValido(altPri) ? altPri : 0.0;
    // The comparison is exact. Repeating the same HI, or giving none, changes nothing.
    if (!hi || altStr == m_AltStr)
        return;
    m_AltStr = altStr;
    // A pending set-up, or a file that has no station yet, simply picks up the new height when its
    // station is added.
    if (m_bStaSospesa || m_iSta < 0)
        return;
    if (m_bStaConPunti) {
        // A new height under the same set-up: a station of its own.
        m_bStaSospesa = true;
        m_bStaConPunti = false;
    } else if (CSta* s = m_pLib->GetStaAt(m_iJob, m_iSta)) {
        s->SetAltStr(m_AltStr);
    }
}

void CConvFileRW5::Osservazione()
{
    const std::string_view fp = Campo("FP");
    if (fp.empty()) {
        Scarta(m_Riga, "osservazione senza nome del punto");
        return;
    }
    // A set-up that is still pending gets its station (and its backsight) here, before this
    // observation is added.
    AggiungeStaSospesa();
    m_bStaConPunti = true;
    m_Nome.assign(fp);
    m_Codice.assign(m_Nota);
    double sd = Lunghezza(Campo("SD"));
    // A slope distance of exactly zero counts as no distance at all.
    if (sd == 0.0)
        sd = VAL_NON_VALIDO;
    AggiungePun(m_Nome, m_Codice, std::string(), m_AltPri, sd, Angolo(Campo("ZE")), Angolo(Campo("AR")));
}

void CConvFileRW5::Coordinate()
{
    const std::string_view pn = Campo("PN");
    const double nord = Lunghezza(Campo("N"));
    const double est = Lunghezza(Campo("E"));
    // EL is optional; without it the height passes on invalid.
    if (pn.empty() || !EstValido(nord) || !EstValido(est)) {
        Scarta(m_Riga, "punto di coordinate senza nome, nord o est");
        return;
    }
    AggiungeNoto(std::string(pn), std::string(m_Nota), est, nord, Lunghezza(Campo("EL")));
}
