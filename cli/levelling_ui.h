// SPDX-License-Identifier: MIT
// The levelling book's interface without a screen: a book in a project tree
// with the document manager, its views opened by node, and the scripts of
// user actions that `rilievo levelling run` replays on them.
#pragma once

#include <zor3dtdl.h>
#include <zor7vdoc.h>
#include <zor8vggn.h>

#include <hostui.h>

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CNodoLibDlv;
class CStellViewGridDlv;

namespace cli {

// A script is at most this long, and holds at most this many actions.
inline constexpr std::size_t kDimMaxScriptDlv = std::size_t(16) << 20;
inline constexpr std::size_t kMaxAzioniScriptDlv = 1000000;
// Rows, columns, groups and commands named in a script stay below this.
inline constexpr long long kMaxNumeroScriptDlv = 100000000;

// One line of a script.
struct TAzioneDlv {
    enum class TTipo { ApriLibro, ApriCapisaldi, ApriGruppo, Pagina, Fuoco, Selezione, Cella, Comando, Dialogo, Mostra };
    TTipo tipo = TTipo::Mostra;
    int riga = 0;                 // the line of the script
    long long n[4] = {0, 0, 0, 0};
    std::string testo;            // the cell's text (UTF-8), the dialog's name
    std::vector<std::pair<std::string, std::string>> campi;   // the dialog's k=v; empty: cancelled
    bool annulla = false;
};

// Reads a script: one action a line, blank lines and lines starting with '#'
// skipped. False with the line at fault in `errore`.
bool LeggeScriptDlv(std::string_view testo, std::vector<TAzioneDlv>& azioni, std::string& errore);

// The answers a script gives the dialogs, and the messages shown, printed.
class SinkScriptDlv : public hostui::IMessageSink {
public:
    explicit SinkScriptDlv(bool consentiFile) : consentiFile_(consentiFile) {}
    int Show(const hostui::Message& message) override;
    std::optional<std::string> Ask(const hostui::Question& question) override;
    void Imposta(const TAzioneDlv& dialogo);
    std::string messaggi;   // what was shown, a line each (UTF-8)

private:
    std::map<std::string, std::optional<std::string>> risposte_;
    bool consentiFile_;
};

// A book in a project tree, with the windows open on its nodes.
class SessioneDlv {
public:
    explicit SessioneDlv(CLibDlv& libro);
    ~SessioneDlv();
    SessioneDlv(const SessioneDlv&) = delete;
    SessioneDlv& operator=(const SessioneDlv&) = delete;

    bool Pronta() const { return nodo_ != nullptr; }
    CNodoLibDlv* NodoLibro() const { return nodo_; }
    ZORTreeWnd& Albero() { return albero_; }
    // Opens the view of the book (-1), of the benchmarks (-2) or of group g; null when there is none.
    CStellViewGridDlv* Apri(int cosa);
    CStellViewGridDlv* Attiva() const;
    // Closes the view's window.
    void Chiudi(CStellViewGridDlv* vista);
    // The node's label and every page of the view, as text (UTF-8).
    std::string Mostra(const CStellViewGridDlv& vista);
    // Replays the actions; false at the first that failed, with why in `errore`.
    // A disabled command is reported in `messaggi`, not run.
    bool Esegui(const std::vector<TAzioneDlv>& azioni, SinkScriptDlv& sink, std::string& errore);

private:
    CLibDlv& libro_;
    ZORTreeWnd albero_;
    CStellDocManager finestre_;
    CNodoLibDlv* nodo_ = nullptr;
};

}  // namespace cli
