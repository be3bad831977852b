// SPDX-License-Identifier: MIT
// The levelling book's interface without a screen, and its scripts.
#include "levelling_ui.h"

#include "terminal.h"

#include <LettoreRighe.h>
#include <RisorseVgDl.h>
#include <zor0util.h>
#include <zor9vgdl.h>

namespace cli {

namespace {
std::vector<std::string_view> Parole(std::string_view riga, std::size_t max)
{
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < riga.size() && out.size() < max) {
        while (i < riga.size() && (riga[i] == ' ' || riga[i] == '\t'))
            ++i;
        if (i >= riga.size())
            break;
        std::size_t j = i;
        if (out.size() + 1 == max) {
            j = riga.size();   // the last takes the rest of the line
        } else {
            while (j < riga.size() && riga[j] != ' ' && riga[j] != '\t')
                ++j;
        }
        out.push_back(riga.substr(i, j - i));
        i = j;
    }
    return out;
}

bool Intero(std::string_view t, long long& v)
{
    return InteroDaTesto(t, v) && v >= 0 && v < kMaxNumeroScriptDlv;
}
}  // namespace

bool LeggeScriptDlv(std::string_view testo, std::vector<TAzioneDlv>& azioni, std::string& errore)
{
    azioni.clear();
    if (testo.size() > kDimMaxScriptDlv) {
        errore = "script troppo lungo";
        return false;
    }
    CLettoreRighe lettore;
    lettore.ApreTesto(testo);
    std::string riga;
    int n = 0;
    auto Errore = [&](const std::string& why) {
        errore = "riga " + std::to_string(n) + ": " + why;
        return false;
    };
    while (lettore.LeggeRiga(riga)) {
        ++n;
        if (!riga.empty() && riga.back() == '\r')
            riga.pop_back();
        std::vector<std::string_view> p = Parole(riga, 8);
        if (p.empty() || p[0][0] == '#')
            continue;
        if (azioni.size() >= kMaxAzioniScriptDlv)
            return Errore("troppe azioni");
        TAzioneDlv a;
        a.riga = n;
        using T = TAzioneDlv::TTipo;
        const std::string_view v = p[0];
        std::size_t numeri = 0;
        if (v == "open" && p.size() == 2 && p[1] == "book") {
            a.tipo = T::ApriLibro;
        } else if (v == "open" && p.size() == 2 && p[1] == "benchmarks") {
            a.tipo = T::ApriCapisaldi;
        } else if (v == "open" && p.size() == 3 && p[1] == "group") {
            a.tipo = T::ApriGruppo;
            if (!Intero(p[2], a.n[0]) || a.n[0] < 1)
                return Errore("gruppo non valido: " + std::string(p[2]));
        } else if (v == "page") {
            a.tipo = T::Pagina;
            numeri = 1;
        } else if (v == "focus") {
            a.tipo = T::Fuoco;
            numeri = 2;
        } else if (v == "select") {
            a.tipo = T::Selezione;
            numeri = 4;
        } else if (v == "cmd") {
            a.tipo = T::Comando;
            numeri = 1;
        } else if (v == "show" && p.size() == 1) {
            a.tipo = T::Mostra;
        } else if (v == "set") {
            a.tipo = T::Cella;
            p = Parole(riga, 4);
            if (p.size() < 3 || !Intero(p[1], a.n[0]) || !Intero(p[2], a.n[1]))
                return Errore("set vuole riga, colonna e testo");
            if (p.size() == 4)
                a.testo = p[3];
        } else if (v == "dialog" && p.size() >= 2) {
            a.tipo = T::Dialogo;
            a.testo = p[1];
            p = Parole(riga, 1000);
            if (p.size() > 100)
                return Errore("troppi campi");
            if (p.size() == 3 && p[2] == "cancel") {
                a.annulla = true;
            } else {
                for (std::size_t i = 2; i < p.size(); ++i) {
                    const std::size_t eq = p[i].find('=');
                    if (eq == std::string_view::npos || eq == 0)
                        return Errore("campo senza '=': " + std::string(p[i]));
                    a.campi.emplace_back(std::string(p[i].substr(0, eq)), std::string(p[i].substr(eq + 1)));
                }
            }
        } else {
            return Errore("azione sconosciuta: " + std::string(riga.substr(0, 60)));
        }
        if (numeri) {
            if (p.size() != numeri + 1)
                return Errore(std::string(v) + " vuole " + std::to_string(numeri) + " numeri");
            for (std::size_t i = 0; i < numeri; ++i)
                if (!Intero(p[i + 1], a.n[i]))
                    return Errore("numero non valido: " + std::string(p[i + 1]));
        }
        azioni.push_back(std::move(a));
    }
    if (lettore.ErroreLettura())
        return Errore(lettore.RigaTroppoLunga() ? "riga troppo lunga" : lettore.Errore());
    return true;
}

int SinkScriptDlv::Show(const hostui::Message& message)
{
    messaggi += Utf8Misto(message.caption) + ": " + Utf8Misto(message.text) + "\n";
    if (message.buttons == hostui::Buttons::YesNo || message.buttons == hostui::Buttons::YesNoCancel) {
        const auto it = risposte_.find("conferma.risposta");
        if (it != risposte_.end())
            return !it->second ? hostui::AnswerCancel : *it->second == "no" ? hostui::AnswerNo : hostui::AnswerYes;
    }
    return hostui::DefaultAnswer(message.buttons);
}

std::optional<std::string> SinkScriptDlv::Ask(const hostui::Question& question)
{
    const bool file = question.key.size() >= 5 && question.key.compare(question.key.size() - 5, 5, ".file") == 0;
    if (file && !consentiFile_)
        return std::nullopt;
    const auto it = risposte_.find(question.key);
    return it == risposte_.end() ? std::nullopt : it->second;
}

void SinkScriptDlv::Imposta(const TAzioneDlv& dialogo)
{
    const std::string prefisso = dialogo.testo + ".";
    for (auto it = risposte_.lower_bound(prefisso); it != risposte_.end() && it->first.rfind(prefisso, 0) == 0;)
        it = risposte_.erase(it);
    if (dialogo.annulla)
        return;
    for (const auto& [k, v] : dialogo.campi)
        risposte_[prefisso + k] = Cp1252(v);
}

SessioneDlv::SessioneDlv(CLibDlv& libro) : libro_(libro), finestre_(albero_)
{
    if (FCreateNodeVgDl(static_cast<CStellNode*>(albero_.GetRoot()), &libro_))
        nodo_ = dynamic_cast<CNodoLibDlv*>(albero_.GetRoot()->GetChildAt(albero_.GetRoot()->GetChildCount() - 1));
    albero_.AggiornaEtichette();
}

SessioneDlv::~SessioneDlv() = default;

CStellViewGridDlv* SessioneDlv::Apri(int cosa)
{
    if (!nodo_)
        return nullptr;
    ZORTreeNode* n = cosa == -1 ? static_cast<ZORTreeNode*>(nodo_)
                     : cosa == -2 ? static_cast<ZORTreeNode*>(nodo_->GetNodoCapSld())
                                  : static_cast<ZORTreeNode*>(nodo_->GetNodoGruppo(cosa));
    if (!n)
        return nullptr;
    albero_.PostOpenNode(n, -1);
    return dynamic_cast<CStellViewGridDlv*>(finestre_.GetView(n));
}

void SessioneDlv::Chiudi(CStellViewGridDlv* vista)
{
    if (vista && vista->GetNode())
        finestre_.NodoChiuso(vista->GetNode());
}

CStellViewGridDlv* SessioneDlv::Attiva() const
{
    return dynamic_cast<CStellViewGridDlv*>(finestre_.GetVistaAttiva());
}

std::string SessioneDlv::Mostra(const CStellViewGridDlv& vista)
{
    albero_.AggiornaEtichette();
    const ZORTreeNode* n = vista.GetNode();
    return Utf8Misto((n ? n->GetText() : std::string()) + "\n" + vista.Rendering());
}

bool SessioneDlv::Esegui(const std::vector<TAzioneDlv>& azioni, SinkScriptDlv& sink, std::string& errore)
{
    hostui::ScopedSink scoped(sink);
    using T = TAzioneDlv::TTipo;
    for (const TAzioneDlv& a : azioni) {
        auto Errore = [&](const std::string& why) {
            errore = "riga " + std::to_string(a.riga) + ": " + why;
            return false;
        };
        CStellViewGridDlv* v = Attiva();
        CStellPropPageGrid* pagina = v && v->GetSheet() ? v->GetSheet()->GetActivePage() : nullptr;
        const int n0 = static_cast<int>(a.n[0]), n1 = static_cast<int>(a.n[1]);
        switch (a.tipo) {
        case T::ApriLibro:
        case T::ApriCapisaldi:
        case T::ApriGruppo:
            if (!Apri(a.tipo == T::ApriLibro ? -1 : a.tipo == T::ApriCapisaldi ? -2 : n0 - 1))
                return Errore(a.tipo == T::ApriGruppo ? "il libretto ha " + std::to_string(libro_.GetLivArSize()) + " gruppi"
                                                      : "vista non disponibile");
            break;
        case T::Dialogo:
            sink.Imposta(a);
            break;
        case T::Mostra:
            if (!v)
                return Errore("nessuna vista aperta");
            sink.messaggi += Mostra(*v);
            if (pagina && pagina->GetGridCtrl().IsValid(pagina->GetGridCtrl().GetFocusCell()))
                sink.messaggi += "fuoco " + std::to_string(pagina->GetGridCtrl().GetFocusCell().row) + " " +
                                 std::to_string(pagina->GetGridCtrl().GetFocusCell().col) + "\n";
            break;
        default:
            if (!pagina)
                return Errore("nessuna vista aperta");
            if (a.tipo == T::Pagina) {
                if (!v->GetSheet()->SetActivePage(n0 - 1))
                    return Errore("la vista ha " + std::to_string(v->GetSheet()->GetPageCount()) + " pagine");
            } else if (a.tipo == T::Fuoco) {
                pagina->GetGridCtrl().SetFocusCell(n0, n1);
                if (!pagina->GetGridCtrl().IsValid(pagina->GetGridCtrl().GetFocusCell()))
                    return Errore("cella fuori dalla tabella");
            } else if (a.tipo == T::Selezione) {
                pagina->GetGridCtrl().SetSelectedRange(n0, n1, static_cast<int>(a.n[2]), static_cast<int>(a.n[3]));
                if (!pagina->GetGridCtrl().GetSelectedCellRange().IsValid())
                    return Errore("selezione fuori dalla tabella");
            } else if (a.tipo == T::Cella) {
                if (!pagina->OnEndEditCell(n0, n1, Cp1252(a.testo)))
                    return Errore("la cella " + std::to_string(n0) + "," + std::to_string(n1) + " non accetta '" + a.testo + "'");
            } else if (a.tipo == T::Comando) {
                if (!v->IsCommandEnabled(n0))
                    sink.messaggi += "comando " + std::to_string(n0) + " disabilitato\n";
                else
                    v->OnCmdMsg(n0, nullptr);
            }
        }
        albero_.AggiornaEtichette();
    }
    return true;
}

}  // namespace cli
