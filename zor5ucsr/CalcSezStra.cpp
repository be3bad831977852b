// The cross sections of a road along its axis.
#include "CalcSezStra.h"

#include "CalcSngSezStra.h"

#include <hostui.h>
#include <zor0util.h>
#include <zor4dgsr.h>

#include <algorithm>
#include <cmath>

namespace {

// Sections closer than this to an arc's middle are replaced by the middle's.
constexpr double kTollMezzeria = 0.001;
// Two points of a section line closer than this are one.
constexpr double kTollPunti = 1e-4;

}  // namespace

void TagliaLineaSezione(CTerrenoSezione& terreno, const std::vector<TPtLineaSez>& linea, CSngPrfl& sez)
{
    sez.vrt.clear();
    std::vector<TPtTerreno> incroci;
    for (std::size_t i = 0; i < linea.size(); ++i) {
        const TPtLineaSez& p = linea[i];
        if (!sez.vrt.empty() && std::fabs(sez.vrt.back().dist - p.o) < kTollPunti) {
            if (sez.vrt.back().tipo == VRT_DERIVATO)
                sez.vrt.pop_back();   // a line point takes the place of a crossing there
            else
                continue;
        }
        TVrtPrfl v;
        v.tipo = VRT_ASSE;
        v.x = p.x;
        v.y = p.y;
        v.z = p.z;
        v.dist = p.o;
        v.nome = p.nome;
        sez.vrt.push_back(std::move(v));
        if (i + 1 == linea.size())
            break;
        const TPtLineaSez& q = linea[i + 1];
        terreno.Interseca(p.x, p.y, q.x, q.y, incroci);
        for (const TPtTerreno& c : incroci) {
            const double o = p.o + c.t * (q.o - p.o);
            if (o - sez.vrt.back().dist < kTollPunti || q.o - o < kTollPunti)
                continue;
            TVrtPrfl d;
            d.tipo = VRT_DERIVATO;
            d.x = c.x;
            d.y = c.y;
            d.z = c.z;
            d.dist = o;
            sez.vrt.push_back(std::move(d));
        }
    }
    sez.RicalcolaQuote();
    sez.lungTot = sez.vrt.empty() ? 0.0 : sez.vrt.back().dist - sez.vrt.front().dist;
}

CCalcSezStra::CCalcSezStra(const CElementiStrada& elementi, const CTri& tri, CPrfl& set, std::size_t indice)
    : elementi_(elementi), tri_(tri), set_(set), strada_(set.Get(indice)), terreno_(tri)
{
    const int testi[7] = {11884, 11885, 11886, 11887, 11888, 11910, 11911};
    for (int i = 0; i < 7; ++i)
        nomi_[i] = DgsrGetString(testi[i]);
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
        DgsrMessageBoxWarning(DgsrGetString(11891) + " " + DgsrGetString(11890), 11889);
        return false;
    }
    if (conSagoma && (strada_->prgt.empty() || strada_->prgt[0].vrt.empty()) &&
        !DgsrMessageQuestionYes(DgsrGetString(11892) + " " + DgsrGetString(11880), 11889))
        return false;
    bool cancella = false;
    int contatore = 0;
    bool ordina = false;
    if (!strada_->sezioni.empty()) {
        cancella = DgsrMessageQuestionYes(DgsrGetString(11883) + " " + DgsrGetString(11882), 11881);
        if (!cancella) {
            contatore = static_cast<int>(strada_->sezioni.size());
            ordina = true;
        }
    }
    COpzCalcSez opz = strada_->opzSez;
    opz.usaSagoma = conSagoma;
    if (!FDlgStraOpzCalcSez(opz))
        return false;
    if (conSagoma && !elementi_.GetSag(opz.nomeSagoma)) {
        DgsrMessageBoxWarning(DgsrGetString(11891) + " " + DgsrGetString(11893), 11889);
        return false;
    }
    if (!(opz.intervallo > PRF_DIST_MIN)) {
        DgsrMessageBoxWarning(DgsrGetString(11891) + " " + DgsrGetString(11912), 11889);
        return false;
    }
    // Every question answered and every check passed: only now does anything change.
    strada_->opzSez = opz;
    if (cancella)
        strada_->CancellaSezDiStrada();
    cancellaEsistenti_ = cancella;
    contatore_ = contatore;
    ordina_ = ordina;
    return true;
}

std::vector<CCalcSezStra::TElemento> CCalcSezStra::Elementi() const
{
    std::vector<TElemento> out;
    const std::vector<std::size_t> P = strada_->VrtPrincipali();
    if (P.size() < 2)
        return out;
    double D = 0.0;
    TPt2 prec{strada_->vrt[P[0]].x, strada_->vrt[P[0]].y};
    for (std::size_t i = 1; i < P.size(); ++i) {
        const TVrtPrfl& v = strada_->vrt[P[i]];
        if (v.racc && v.racc->EstCalcolato() && i + 1 < P.size()) {
            const CRaccOriz& r = *v.racc;
            const TPt2 ini = r.IniClotIn();
            const double l = Distanza2pt(prec.x, prec.y, ini.x, ini.y);
            // Pieces of no length are left out.
            if (l > 0.0) {
                out.push_back({0, D, l, prec, ini, nullptr, 0.0, r.LungClotIn() > 0.0 ? "K." : "T."});
                D += l;
            }
            if (r.LungClotIn() > 0.0) {
                out.push_back({1, D, r.LungClotIn(), {}, {}, &r, 0.0, "T."});
                D += r.LungClotIn();
            }
            if (r.LungArco() > 0.0) {
                out.push_back({2, D, r.LungArco(), {}, {}, &r, r.LungClotIn(), "T'."});
                D += r.LungArco();
            }
            if (r.LungClotOut() > 0.0) {
                out.push_back({3, D, r.LungClotOut(), {}, {}, &r, r.LungClotIn() + r.LungArco(), "K'."});
                D += r.LungClotOut();
            }
            prec = r.FinClotOut();
        } else {
            const double l = Distanza2pt(prec.x, prec.y, v.x, v.y);
            if (l > 0.0) {
                out.push_back({0, D, l, prec, {v.x, v.y}, nullptr, 0.0, nullptr});
                D += l;
            }
            prec = {v.x, v.y};
        }
    }
    return out;
}

TPtAsse CCalcSezStra::PuntoSu(const TElemento& e, double locale) const
{
    if (e.racc)
        return e.racc->PuntoA(e.s0 + locale);
    TPtAsse p;
    const double f = e.lung > 0.0 ? locale / e.lung : 0.0;
    p.x = e.a.x + f * (e.b.x - e.a.x);
    p.y = e.a.y + f * (e.b.y - e.a.y);
    p.dir = std::atan2(e.b.y - e.a.y, e.b.x - e.a.x);
    return p;
}

void CCalcSezStra::FaSezione(const TElemento& e, double D, const std::string& etichetta)
{
    const COpzCalcSez& opz = strada_->opzSez;
    if ((UgualeA(D, opz.rangeIni) && !opz.sezAInizio) || (UgualeA(D, opz.rangeFin) && !opz.sezAFine) ||
        D < opz.rangeIni - PRF_DIST_MIN || D > opz.rangeFin + PRF_DIST_MIN)
        return;
    if (strada_->sezioni.size() >= PRF_MAX_PROFILI)
        return;
    const TPtAsse p = PuntoSu(e, D - e.d0);
    // Square to the axis: offsets grow to the right of the direction of travel.
    const double nx = std::sin(p.dir), ny = -std::cos(p.dir);
    std::vector<std::pair<double, std::string>> punti;
    if (sagoma_) {
        punti = {{opz.semiLargSx, nomi_[0]}, {sagoma_->corsie.sx, nomi_[1]}, {0.0, nomi_[2]},
                 {sagoma_->corsie.dx, nomi_[3]}, {opz.semiLargDx, nomi_[4]}};
    } else {
        punti = {{opz.semiLargSx, nomi_[5]}, {0.0, nomi_[2]}, {opz.semiLargDx, nomi_[6]}};
    }
    std::vector<TPtLineaSez> linea;
    for (const auto& [o, nome] : punti) {
        TPtLineaSez q{p.x + o * nx, p.y + o * ny, VAL_NON_VALIDO, o, nome};
        if (o == 0.0)
            q.z = strada_->GetQuotTerAtDist(D);
        if (!EstValido(q.z))
            q.z = terreno_.Quota(q.x, q.y);
        linea.push_back(std::move(q));
    }
    auto sez = std::make_unique<CSngPrfl>();
    ++contatore_;
    sez->nome = "S" + std::to_string(contatore_) + "-" + strada_->nome;
    sez->etichetta = etichetta;
    sez->distProgr = D;
    sez->indice = contatore_;
    sez->opzSez = opz;
    TagliaLineaSezione(terreno_, linea, *sez);
    sez->limIni = opz.semiLargSx;
    sez->limFin = opz.semiLargDx;
    CSngPrfl& s = strada_->AddSezione(std::move(sez));
    ++fatte_;
    if (sagoma_ && CCalcSngSezStra(elementi_, *sagoma_, *strada_, s).CalcSagoma(D))
        ++conSagomaFatte_;
    set_.SetModificato();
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
    const std::vector<TElemento> el = Elementi();
    if (el.empty())
        return false;

    const double intervallo = opz.intervallo;
    const bool principali = opz.sezPuntiPrinc;
    double prossima = opz.distPrima;
    ultimaRegolare_ = -1e300;
    if (std::fabs(opz.distPrima) < 1e-7) {
        prossima = intervallo;
        FaSezione(el.front(), 0.0, "");
        ultimaRegolare_ = 0.0;
    }
    for (const TElemento& e : el) {
        const double fine = e.d0 + e.lung;
        const double mezzo = e.d0 + e.lung / 2.0;
        bool vFatta = !(e.tipo == 2 && principali);
        while (prossima <= fine + 1e-9) {
            if (!vFatta && prossima >= mezzo - kTollMezzeria) {
                FaSezione(e, mezzo, "V.");
                vFatta = true;
                if (std::fabs(prossima - mezzo) <= kTollMezzeria) {
                    ultimaRegolare_ = prossima;
                    prossima += intervallo;
                    continue;
                }
            }
            if (prossima - e.d0 > 0.0) {
                FaSezione(e, prossima, "");
                ultimaRegolare_ = prossima;
            }
            prossima += intervallo;
        }
        if (!vFatta)
            FaSezione(e, mezzo, "V.");
        if (e.nomeFine) {
            if (principali && std::fabs(ultimaRegolare_ - fine) > 1e-9)
                FaSezione(e, fine, e.nomeFine);
            if (opz.modoSpaziatura == 2)
                prossima = fine + intervallo;
        }
    }
    const TElemento& ultimo = el.back();
    const double fine = ultimo.d0 + ultimo.lung;
    if (std::fabs(ultimaRegolare_ - fine) > 1e-9)
        FaSezione(ultimo, fine, "");

    strada_->OrdinaSezioni();
    for (std::size_t i = 0; i < strada_->sezioni.size(); ++i)
        strada_->sezioni[i]->distDaSezPrec =
            i == 0 ? 0.0 : strada_->sezioni[i]->distProgr - strada_->sezioni[i - 1]->distProgr;
    set_.Riordina();
    set_.SetModificato();
    return true;
}

bool FChangeSagToSez(const CElementiStrada& elementi, CPrfl& set, const CTri& tri, CSngPrfl& sez,
                     const std::string& nomeSagoma)
{
    // Nothing changes unless the template and the section's road are there.
    const CSagomaStra* sag = elementi.GetSag(nomeSagoma);
    CSngPrfl* strada = set.Cerca(sez.strada);
    if (!sag || !strada || sez.vrt.empty())
        return false;
    const double wl = sag->corsie.sx, wr = sag->corsie.dx;
    const double o1 = sez.vrt.front().dist, o2 = sez.vrt.back().dist;

    std::vector<TPtLineaSez> linea;
    for (const TVrtPrfl& v : sez.vrt)
        if (v.EstPrincipale())
            linea.push_back({v.x, v.y, v.z, v.dist, v.nome});
    CTerrenoSezione terreno(tri);
    if (linea.size() == 5) {
        const TPtLineaSez& sx = linea[0];
        const TPtLineaSez& asse = linea[2];
        const TPtLineaSez& dx = linea[4];
        const double lSx = Distanza2pt(sx.x, sx.y, asse.x, asse.y);
        const double lDx = Distanza2pt(dx.x, dx.y, asse.x, asse.y);
        // A limit on the axis (o1 or o2 of 0) keeps its lane edge where it is.
        if (o1 != 0.0 && std::fabs(o1 + lSx) < 1e-6) {
            TPtLineaSez& p = linea[1];
            p.x = asse.x + wl * (sx.x - asse.x) / o1;
            p.y = asse.y + wl * (sx.y - asse.y) / o1;
            p.o = wl;
            p.z = terreno.Quota(p.x, p.y);
        }
        if (o2 != 0.0 && std::fabs(o2 - lDx) < 1e-6) {
            TPtLineaSez& p = linea[3];
            p.x = asse.x + wr * (dx.x - asse.x) / o2;
            p.y = asse.y + wr * (dx.y - asse.y) / o2;
            p.o = wr;
            p.z = terreno.Quota(p.x, p.y);
        }
    }
    sez.prgt.clear();
    TagliaLineaSezione(terreno, linea, sez);
    sez.limIni = o1;
    sez.limFin = o2;
    const bool fatta = CCalcSngSezStra(elementi, *sag, *strada, sez).CalcSagoma(sez.distProgr);
    sez.SetModificato();
    set.SetModificato();
    return fatta;
}
