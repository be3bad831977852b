// SPDX-License-Identifier: MIT
// The cross sections of a road along its axis.
#include "CalcSezStra.h"

#include "CalcCorsiaStra.h"
#include "CalcSngSezStra.h"

#include <hostui.h>
#include <zor0util.h>
#include <zor4dgsr.h>
#include <zor4ucpf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Sections closer than this to an arc's middle are replaced by the middle's.
constexpr double kTollMezzeria = 0.001;
// A stretch of the axis the sections walk: an element of the axis, or a part
// of a straight that is a curve's run-in.
enum TipoTratto { TR_RETTIFILO, TR_RACC_IN, TR_CLOT_IN, TR_ARCO, TR_CLOT_OUT, TR_RACC_OUT };
struct TTratto {
    TipoTratto tipo;
    double d0, lung;
};

// The axis elements with every straight cut where a curve's run-in begins
// (the straight's last metres before the curve) or a run-in after a curve
// ends (its first metres): a run-in never takes more than its straight.
std::vector<TTratto> Tratti(const std::vector<TElemAsse>& el)
{
    std::vector<TTratto> out;
    for (std::size_t i = 0; i < el.size(); ++i) {
        const TElemAsse& e = el[i];
        switch (e.tipo) {
        case ELEM_CLOT_IN: out.push_back({TR_CLOT_IN, e.d0, e.lung}); continue;
        case ELEM_ARCO: out.push_back({TR_ARCO, e.d0, e.lung}); continue;
        case ELEM_CLOT_OUT: out.push_back({TR_CLOT_OUT, e.d0, e.lung}); continue;
        default: break;
        }
        const CRaccOriz* prima = i > 0 ? el[i - 1].racc : nullptr;
        const CRaccOriz* dopo = i + 1 < el.size() ? el[i + 1].racc : nullptr;
        const double lOut = prima ? std::min(prima->LungRaccOut(), e.lung) : 0.0;
        const double lIn = dopo ? std::min(dopo->LungRaccIn(), e.lung - lOut) : 0.0;
        if (lOut > 0.0)
            out.push_back({TR_RACC_OUT, e.d0, lOut});
        if (e.lung - lOut - lIn > 0.0)
            out.push_back({TR_RETTIFILO, e.d0 + lOut, e.lung - lOut - lIn});
        if (lIn > 0.0)
            out.push_back({TR_RACC_IN, e.d0 + e.lung - lIn, lIn});
    }
    return out;
}

// The principal point a section at the end of a stretch stands on: the start
// of a curve's clothoid ("K."), run-in ("P.") or arc ("T."), the end of its arc
// ("T'."), exit clothoid ("K'.") or run-in after it ("P'.").
const char* NomeFine(const std::vector<TTratto>& tr, std::size_t i)
{
    switch (tr[i].tipo) {
    case TR_CLOT_IN:
    case TR_RACC_IN:
        return "T.";
    case TR_ARCO:
        return "T'.";
    case TR_CLOT_OUT:
        return "K'.";
    case TR_RACC_OUT:
        return "P'.";
    default:
        break;
    }
    if (i + 1 < tr.size()) {
        switch (tr[i + 1].tipo) {
        case TR_CLOT_IN: return "K.";
        case TR_RACC_IN: return "P.";
        case TR_ARCO: return "T.";
        default: break;
        }
    }
    return nullptr;
}

}  // namespace

CCalcSezStra::CCalcSezStra(const CElementiStrada& elementi, const CDtm& dtm, CPrfl& set, std::size_t indice)
    : elementi_(elementi), set_(set), indice_(indice), strada_(set.Get(indice)), taglio_(dtm)
{
    const int testi[7] = {11884, 11885, 11886, 11887, 11888, 11910, 11911};
    for (int i = 0; i < 7; ++i)
        nomi_[i] = DgsrGetString(testi[i]);
}

void CCalcSezStra::SetDisegno(CLumaEng* eng)
{
    eng_ = eng;
    disegno_.reset();
}

bool CCalcSezStra::VerificaInitSez()
{
    return Verifica(true);
}

bool CCalcSezStra::VerificaInitOrto()
{
    return Verifica(false);
}

bool CCalcSezStra::Verifica(bool conSagoma)
{
    if (!strada_)
        return false;
    if (conSagoma && elementi_.sagome.empty()) {
        DgsrMessageBoxWarning(DgsrGetString(11891) + DgsrGetString(11890), 11889);
        return false;
    }
    if (conSagoma && (strada_->prgt.empty() || strada_->prgt[0].vrt.empty()) &&
        !DgsrMessageQuestionYes(DgsrGetString(11880) + DgsrGetString(11892), 11889))
        return false;
    int contatore = 0;
    bool ordina = false;
    if (!strada_->sezioni.empty()) {
        if (DgsrMessageQuestionYes(DgsrGetString(11883), 11881)) {
            // The user agreed: the sections go at once, their drawing first,
            // whatever is answered next.
            if (eng_ != nullptr)
                CDisPlanStra(*eng_, *strada_).CancellaSezioni();
            strada_->CancellaSezDiStrada();
            set_.SetModificato();
        } else {
            contatore = static_cast<int>(strada_->sezioni.size());
            ordina = true;
        }
    }
    COpzCalcSez opz = strada_->opzSez;
    opz.usaSagoma = conSagoma;
    if (!FDlgStraOpzCalcSez(opz))
        return false;
    if (conSagoma && !elementi_.GetSag(opz.nomeSagoma)) {
        DgsrMessageBoxWarning(DgsrGetString(11891) + DgsrGetString(11893), 11889);
        return false;
    }
    if (!(opz.intervallo > PRF_DIST_MIN)) {
        DgsrMessageBoxWarning(DgsrGetString(11891) + DgsrGetString(11912), 11881);
        return false;
    }
    // Every question answered and every check passed: the options are kept.
    strada_->opzSez = opz;
    contatore_ = contatore;
    ordina_ = ordina;
    return true;
}

void CCalcSezStra::FaSezione(const CAsseStrada& asse, double D, const std::string& etichetta)
{
    const COpzCalcSez& opz = strada_->opzSez;
    if ((UgualeA(D, opz.rangeIni) && !opz.sezAInizio) || (UgualeA(D, opz.rangeFin) && !opz.sezAFine) ||
        D < opz.rangeIni - PRF_DIST_MIN || D > opz.rangeFin + PRF_DIST_MIN)
        return;
    if (strada_->sezioni.size() >= PRF_MAX_PROFILI)
        return;
    const TPtAsse p = asse.PuntoAt(D);
    // Square to the axis: offsets grow to the right of the direction of travel.
    const double nx = std::sin(p.dir), ny = -std::cos(p.dir);
    std::vector<std::pair<double, std::string>> punti;
    if (sagoma_) {
        punti = {{opz.semiLargSx, nomi_[0]}, {sagoma_->corsie.sx, nomi_[1]}, {0.0, nomi_[2]},
                 {sagoma_->corsie.dx, nomi_[3]}, {opz.semiLargDx, nomi_[4]}};
    } else {
        punti = {{opz.semiLargSx, nomi_[5]}, {0.0, nomi_[2]}, {opz.semiLargDx, nomi_[6]}};
    }
    std::vector<TPtLinea> linea;
    double ultimo = -HUGE_VAL;
    for (const auto& [o, nome] : punti) {
        // Points of one offset (a limit at a lane edge) are one point.
        if (o <= ultimo)
            continue;
        ultimo = o;
        TPtLinea q{p.x + o * nx, p.y + o * ny, VAL_NON_VALIDO, nome};
        if (o == 0.0)
            q.z = strada_->GetQuotTerAtDist(D);   // the axis keeps the road's ground
        linea.push_back(std::move(q));
    }
    auto sez = std::make_unique<CSngPrfl>();
    ++contatore_;
    sez->nome = "S" + std::to_string(contatore_) + "-" + strada_->nome;
    sez->etichetta = etichetta;
    sez->distProgr = D;
    sez->indice = contatore_;
    sez->opzSez = opz;
    // Only a section made without a template takes the road's named
    // single-profile options: their name, and a copy of the options the set
    // keeps under it for its sheet.
    if (sagoma_) {
        sez->opzSez.nomeOpzSngPrfl.clear();
    } else if (!opz.nomeOpzSngPrfl.empty()) {
        const auto it = set_.opzSngPrfl.find(opz.nomeOpzSngPrfl);
        if (it != set_.opzSngPrfl.end())
            sez->opzDis = it->second;
    }
    sez->vrt = taglio_.Taglia(linea);
    // Offsets from the axis: the line starts at the left half-width.
    for (TVrtPrfl& v : sez->vrt)
        v.dist += opz.semiLargSx;
    sez->lungTot = opz.semiLargDx - opz.semiLargSx;
    sez->RicalcolaQuote();
    sez->limIni = opz.semiLargSx;
    sez->limFin = opz.semiLargDx;
    CSngPrfl& s = strada_->AddSezione(std::move(sez));
    ++fatte_;
    hostui::Progress(DgsrGetString(11881), static_cast<std::int64_t>(D), static_cast<std::int64_t>(lunghezza_));
    if (sagoma_ && CCalcSngSezStra(elementi_, *sagoma_, *strada_, s).CalcSagoma(D))
        ++conSagomaFatte_;
    set_.SetModificato();
    if (eng_ != nullptr) {
        if (!disegno_)
            disegno_ = std::make_unique<CDisPlanStra>(*eng_, *strada_);
        disegnate_ += disegno_->DisSezione(s);
    }
}

bool CCalcSezStra::CalcolaSezioni()
{
    if (!strada_)
        return false;
    COpzCalcSez& opz = strada_->opzSez;
    // An interval that would never move the next section on is refused at once.
    if (!(opz.intervallo > PRF_DIST_MIN) || !EstValido(opz.intervallo) || !EstValido(opz.distPrima))
        return false;
    sagoma_ = nullptr;
    if (opz.usaSagoma) {
        sagoma_ = elementi_.GetSag(opz.nomeSagoma);
        if (!sagoma_)
            return false;
        opz.semiLargSx = std::min(opz.semiLargSx, sagoma_->corsie.sx);
        opz.semiLargDx = std::max(opz.semiLargDx, sagoma_->corsie.dx);
    }
    strada_->ForceStrada();
    CCalcCorsiaStra(set_, indice_).SettaSpecificheCorsia();
    const CAsseStrada asse(*strada_);
    const std::vector<TElemAsse>& el = asse.Elementi();
    if (el.empty())
        return false;
    lunghezza_ = asse.Lunghezza();

    const double intervallo = opz.intervallo;
    const bool principali = opz.sezPuntiPrinc;
    double prossima = opz.distPrima;
    ultimaRegolare_ = -1e300;
    if (std::fabs(opz.distPrima) < 1e-7) {
        prossima = intervallo;
        FaSezione(asse, 0.0, "");
        ultimaRegolare_ = 0.0;
    }
    const std::vector<TTratto> tratti = Tratti(el);
    for (std::size_t i = 0; i < tratti.size(); ++i) {
        const TTratto& e = tratti[i];
        const double fine = e.d0 + e.lung;
        const double mezzo = e.d0 + e.lung / 2.0;
        bool vFatta = !(e.tipo == TR_ARCO && principali);
        while (prossima <= fine + 1e-9) {
            if (!vFatta && prossima >= mezzo - kTollMezzeria) {
                FaSezione(asse, mezzo, "V.");
                vFatta = true;
                if (std::fabs(prossima - mezzo) <= kTollMezzeria) {
                    ultimaRegolare_ = prossima;
                    prossima += intervallo;
                    continue;
                }
            }
            if (prossima - e.d0 > 0.0) {
                FaSezione(asse, prossima, "");
                ultimaRegolare_ = prossima;
            }
            prossima += intervallo;
        }
        if (!vFatta)
            FaSezione(asse, mezzo, "V.");
        if (const char* nome = NomeFine(tratti, i)) {
            if (principali && std::fabs(ultimaRegolare_ - fine) > 1e-9)
                FaSezione(asse, fine, nome);
            if (opz.modoSpaziatura == 2)
                prossima = fine + intervallo;
        }
    }
    const double fine = asse.Lunghezza();
    if (std::fabs(ultimaRegolare_ - fine) > 1e-9)
        FaSezione(asse, fine, "");

    hostui::Progress(DgsrGetString(11881), static_cast<std::int64_t>(lunghezza_), static_cast<std::int64_t>(lunghezza_));
    strada_->OrdinaSezioni();
    for (std::size_t i = 0; i < strada_->sezioni.size(); ++i)
        strada_->sezioni[i]->distDaSezPrec =
            i == 0 ? 0.0 : strada_->sezioni[i]->distProgr - strada_->sezioni[i - 1]->distProgr;
    set_.Riordina();
    set_.SetModificato();
    set_.Notify(PRF_NOTIFICA_TIPO, PRF_NOTIFICA_MODIFICATO, nullptr);
    if (eng_ != nullptr)
        eng_->RedrawAllView();   // the road shown again with its new sections
    return true;
}

bool FChangeSagToSez(const CElementiStrada& elementi, CPrfl& set, const CDtm& dtm, CSngPrfl& sez,
                     const std::string& nomeSagoma)
{
    // Nothing changes unless the template and the section's road are there.
    const CSagomaStra* sag = elementi.GetSag(nomeSagoma);
    CSngPrfl* strada = set.Cerca(sez.strada);
    if (!sag || !strada || sez.vrt.empty())
        return false;
    const double wl = sag->corsie.sx, wr = sag->corsie.dx;
    const double o1 = sez.vrt.front().dist, o2 = sez.vrt.back().dist;

    std::vector<TVrtPrfl*> linea;
    for (TVrtPrfl& v : sez.vrt)
        if (v.EstPrincipale())
            linea.push_back(&v);
    if (linea.size() == 5) {
        const TVrtPrfl& sx = *linea[0];
        const TVrtPrfl& asse = *linea[2];
        const TVrtPrfl& dx = *linea[4];
        const double lSx = Distanza2pt(sx.x, sx.y, asse.x, asse.y);
        const double lDx = Distanza2pt(dx.x, dx.y, asse.x, asse.y);
        // A limit on the axis (o1 or o2 of 0) keeps its lane edge where it is.
        if (o1 != 0.0 && std::fabs(o1 + lSx) < 1e-6) {
            TVrtPrfl& p = *linea[1];
            p.x = asse.x + wl * (sx.x - asse.x) / o1;
            p.y = asse.y + wl * (sx.y - asse.y) / o1;
            p.z = dtm.tri.ZInPunto(p.x, p.y);
        }
        if (o2 != 0.0 && std::fabs(o2 - lDx) < 1e-6) {
            TVrtPrfl& p = *linea[3];
            p.x = asse.x + wr * (dx.x - asse.x) / o2;
            p.y = asse.y + wr * (dx.y - asse.y) / o2;
            p.z = dtm.tri.ZInPunto(p.x, p.y);
        }
    }
    sez.prgt.clear();
    CCalcPrfl(set, dtm).RicalcolaSngPrfl(sez);
    sez.limIni = o1;
    sez.limFin = o2;
    CCalcSngSezStra(elementi, *sag, *strada, sez).CalcSagoma(sez.distProgr);
    sez.SetModificato();
    set.SetModificato();
    sez.Notify(PRF_NOTIFICA_TIPO, PRF_NOTIFICA_MODIFICATO, nullptr);
    return false;
}
