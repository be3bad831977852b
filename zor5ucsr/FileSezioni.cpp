// SPDX-License-Identifier: MIT
// Reader of the sections file, hostile input: one line reader, bounded
// counts, lengths and values, every line consumed.
#include "FileSezioni.h"

#include "zor5ucsr_limits.h"

#include <zor0util.h>

#include <cmath>

namespace {

// The blank-separated fields of a line, up to a '#'.
void Campi(std::string_view riga, std::vector<std::string_view>& campi)
{
    // The fields are views into riga, so they stay valid only until riga is read again. A '#' ends
    // the line even in the middle of a field.
    campi.clear();
    std::size_t i = 0;
    while (i < riga.size()) {
        const char ch = riga[i];
        if (ch == '#')
            break;
        if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\f' || ch == '\v') {
            ++i;
            continue;
        }
        const std::size_t inizio = i;
        while (i < riga.size() && riga[i] != ' ' && riga[i] != '\t' && riga[i] != '\r' && riga[i] != '\f' &&
               riga[i] != '\v' && riga[i] != '#')
            ++i;
        campi.push_back(riga.substr(inizio, i - inizio));
    }
}

bool Numero(std::string_view campo, double& v)
{
    // A number that parses but exceeds kMaxValoreSezioni in magnitude is rejected like text that
    // does not parse.
    return DoubleDaTesto(campo, v) && std::fabs(v) <= kMaxValoreSezioni;
}

class CLettura {
public:
    CLettura(TFileSezioni& out, std::string& errore) : out_(out), errore_(errore) {}

    // Blank and comment-only lines are skipped. The first bad line stops reading, with its line
    // number in the message. A read failure and a file without sections are errors too.
    bool Leggi(CLettoreRighe& lettore)
    {
        std::string riga;
        std::vector<std::string_view> campi;
        while (lettore.LeggeRiga(riga)) {
            ++nRiga_;
            Campi(riga, campi);
            if (!campi.empty() && !Riga(campi))
                return false;
        }
        if (lettore.ErroreLettura())
            return Errore(lettore.Errore());
        if (out_.sezioni.empty()) {
            errore_ = "nessuna sezione nel file";
            return false;
        }
        return true;
    }

private:
    bool Errore(const std::string& testo)
    {
        errore_ = "riga " + std::to_string(nRiga_) + ": " + testo;
        return false;
    }

    bool Riga(const std::vector<std::string_view>& c)
    {
        // Each SEZ line opens both a volume section and a box section at the same distance, which
        // keeps sezioni and cassonetti index-parallel. Distances must strictly increase. Example:
        // 100 then 120 gives distDaPrec 20.
        if (c[0] == "SEZ") {
            double d = 0.0;
            if (c.size() != 3 || !Numero(c[2], d))
                return Errore("attese SEZ NOME PROGRESSIVA");
            if (c[1].size() > kLunghezzaMaxNomeSez)
                return Errore("nome di sezione troppo lungo");
            if (out_.sezioni.size() >= kMaxSezioniFile)
                return Errore("troppe sezioni");
            if (!out_.sezioni.empty() && !(d > out_.sezioni.back().distProgr))
                return Errore("progressiva non crescente");
            TSezVol s;
            s.nome = std::string(c[1]);
            s.distProgr = d;
            s.distDaPrec = out_.sezioni.empty() ? 0.0 : d - out_.sezioni.back().distProgr;
            out_.sezioni.push_back(std::move(s));
            TSezCass cass;
            cass.distProgr = d;
            out_.cassonetti.push_back(std::move(cass));
            return true;
        }
        // Grade points may appear before or between sections, with strictly increasing distance.
        if (c[0] == "ASSE") {
            double d = 0.0, z = 0.0;
            if (c.size() != 3 || !Numero(c[1], d) || !Numero(c[2], z))
                return Errore("attese ASSE PROGRESSIVA QUOTA");
            if (!out_.asse.empty() && !(d > out_.asse.back().x))
                return Errore("progressiva non crescente");
            return Conta() && (out_.asse.push_back({d, z}), true);
        }
        // All the remaining kinds of line are points of the last opened section.
        if (out_.sezioni.empty())
            return Errore("punto prima della prima riga SEZ");
        if (c[0] == "PRG" || c[0] == "CAS") {
            double x = 0.0, z = 0.0;
            if (c.size() != 3 || !Numero(c[1], x) || !Numero(c[2], z))
                return Errore("attese " + std::string(c[0]) + " DISTANZA QUOTA");
            std::vector<TPtQuota>& linea =
                c[0] == "PRG" ? out_.cassonetti.back().formazione : out_.cassonetti.back().cassonetto;
            // Equal offsets are accepted, so a line can step vertically; only a decrease is
            // refused.
            if (!linea.empty() && x < linea.back().x)
                return Errore("distanze non in ordine da sinistra a destra");
            if (linea.size() >= kMaxPuntiSezione)
                return Errore("troppi punti nella sezione");
            // The point is appended only when the file-wide count still allows it.
            return Conta() && (linea.push_back({x, z}), true);
        }
        // "*" keeps the height invalid, VAL_NON_VALIDO, for a point without a value.
        double x = 0.0, h = VAL_NON_VALIDO;
        if (c.size() != 2 || !Numero(c[0], x) || (c[1] != "*" && !Numero(c[1], h)))
            return Errore("attese DISTANZA DIFFERENZA");
        std::vector<TPtFormaz>& linea = out_.sezioni.back().linea;
        if (!linea.empty() && x < linea.back().x)
            return Errore("distanze non in ordine da sinistra a destra");
        if (linea.size() >= kMaxPuntiSezione)
            return Errore("troppi punti nella sezione");
        return Conta() && (linea.push_back({x, h}), true);
    }

    bool Conta()
    {
        // The counter is incremented before the test, so exactly kMaxPuntiFileSezioni points pass
        // and the next one fails. SEZ lines do not count.
        if (++punti_ > kMaxPuntiFileSezioni)
            return Errore("troppi punti nel file");
        return true;
    }

    TFileSezioni& out_;
    std::string& errore_;
    long long nRiga_ = 0;
    std::size_t punti_ = 0;
};

bool Concludi(bool ok, TFileSezioni& out)
{
    // On failure the partial result is discarded, while errore keeps its message.
    if (!ok)
        out = TFileSezioni{};
    return ok;
}

}  // namespace

bool LeggeTestoSezioni(std::string_view testo, TFileSezioni& out, std::string& errore)
{
    out = TFileSezioni{};
    CLettoreRighe lettore;
    lettore.ApreTesto(testo);
    CLettura lettura(out, errore);
    return Concludi(lettura.Leggi(lettore), out);
}

bool LeggeFileSezioni(const std::string& path, TFileSezioni& out, std::string& errore)
{
    // When the file cannot be opened, the reader's error is returned without a line number.
    out = TFileSezioni{};
    CLettoreRighe lettore;
    if (!lettore.Apre(path)) {
        errore = lettore.Errore();
        return false;
    }
    CLettura lettura(out, errore);
    return Concludi(lettura.Leggi(lettore), out);
}
