// SPDX-License-Identifier: MIT
// The CXF reader: header, objects counted record by record, EOF.
#include "catasto_limits.h"
#include "cxf.h"

#include <zor0util.h>

#include <cmath>
#include <string>

namespace catasto {
namespace {

std::string Riga(long long n)
{
    return "riga " + std::to_string(n) + ": ";
}

std::string_view Senza(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Reads the records of one object. A field that cannot be read marks the
// object damaged (it is then skipped, its extent being known); a count that
// cannot be read stops the file, since the object's extent is lost with it.
class Lettura {
public:
    explicit Lettura(CLettoreRighe& righe) : righe_(righe) {}

    // The next record; false at the end of the file (or on a read error).
    bool Prossima()
    {
        if (!righe_.LeggeRiga(riga_))
            return false;
        return true;
    }
    const std::string& Testo() const { return riga_; }
    long long Numero() const { return righe_.GetNuRiga(); }
    bool ErroreLettura() const { return righe_.ErroreLettura(); }
    const std::string& Errore() const { return righe_.Errore(); }

    // Object fields. Each answers false only when the file ended.
    bool Carattere(std::string& out)
    {
        if (!Campo())
            return false;
        out = riga_;
        return true;
    }
    bool Intero(long long& v, const char* cosa)
    {
        if (!Campo())
            return false;
        if (!InteroDaTesto(riga_, v)) {
            Guasto(std::string(cosa) + " non è un numero intero: '" + std::string(Senza(riga_)) + "'");
            v = 0;
        }
        return true;
    }
    bool Reale(double& v, const char* cosa)
    {
        if (!Campo())
            return false;
        if (!DoubleDaTesto(riga_, v) || !(std::fabs(v) <= kMaxValore)) {
            Guasto(std::string(cosa) + " non è un numero: '" + std::string(Senza(riga_)) + "'");
            v = 0;
        }
        return true;
    }
    bool Punto2(Punto& p, const char* cosa)
    {
        return Reale(p.x, cosa) && Reale(p.y, cosa);
    }
    // A count: a whole number in [0, max], or the file is refused.
    bool Conteggio(long long& v, long long max, const char* cosa)
    {
        if (!Campo())
            return false;
        if (!InteroDaTesto(riga_, v) || v < 0 || v > max) {
            fatale_ = Riga(Numero()) + cosa + " non valido: '" + std::string(Senza(riga_)) + "' (da 0 a " +
                      std::to_string(max) + ")";
            return false;
        }
        return true;
    }
    bool Vertici(long long n, std::vector<Punto>& out)
    {
        out.clear();
        for (long long i = 0; i < n; ++i) {
            Punto p;
            if (!Punto2(p, "una coordinata di vertice"))
                return false;
            out.push_back(p);
        }
        return true;
    }

    void Guasto(const std::string& motivo)
    {
        if (guasto_.empty())
            guasto_ = Riga(Numero()) + motivo;
    }
    void Inizia() { guasto_.clear(); }
    const std::string& Guasto() const { return guasto_; }
    const std::string& Fatale() const { return fatale_; }

private:
    bool Campo() { return righe_.LeggeRiga(riga_); }

    CLettoreRighe& righe_;
    std::string riga_;
    std::string guasto_;
    std::string fatale_;
};

bool Chiuso(const std::vector<Punto>& v, std::size_t da, std::size_t n)
{
    return v[da].x == v[da + n - 1].x && v[da].y == v[da + n - 1].y;
}

// Rings of a BORDO: the outer one and each island with at least 3 vertices, closed.
std::string ControllaAnelli(const Bordo& b)
{
    long long isole = 0;
    for (long long n : b.isole) {
        if (n < 0)
            return "un'isola con un numero di vertici negativo (" + std::to_string(n) + ")";
        isole += n;
    }
    const long long totale = static_cast<long long>(b.vertici.size());
    if (isole > totale)
        return "le isole hanno " + std::to_string(isole) + " vertici, il bordo " + std::to_string(totale) + " in tutto";
    std::size_t da = 0;
    for (std::size_t k = 0; k <= b.isole.size(); ++k) {
        const long long n = k == 0 ? totale - isole : b.isole[k - 1];
        const std::string anello = k == 0 ? std::string("il contorno esterno") : "l'isola " + std::to_string(k);
        if (n < 3)
            return anello + " ha " + std::to_string(n) + " vertici (almeno 3)";
        if (!Chiuso(b.vertici, da, static_cast<std::size_t>(n)))
            return anello + (k == 0 ? " non è chiuso" : " non è chiusa") + " (il primo e l'ultimo vertice differiscono)";
        da += static_cast<std::size_t>(n);
    }
    return {};
}

class LettoreCxf {
public:
    LettoreCxf(CLettoreRighe& righe, Foglio& f) : in_(righe), f_(f) {}

    bool Legge(std::string& err)
    {
        if (!Intestazione(err))
            return false;
        while (in_.Prossima()) {
            const long long riga = in_.Numero();
            std::string_view kw = Senza(in_.Testo());
            bool esterno = false;
            if (!kw.empty() && kw.back() == '\\') {
                esterno = true;
                kw.remove_suffix(1);
            }
            std::string oggetto(kw);
            if (oggetto == "EOF" && !esterno) {
                f_.eof = true;
                f_.rigaEof = riga;
                while (in_.Prossima())
                    ++f_.righeDopoEof;
                if (in_.ErroreLettura())
                    ++f_.righeDopoEof;   // the line over the limit, after EOF: ignored too
                return true;
            }
            in_.Inizia();
            bool completo = false;
            if (oggetto == "BORDO")
                completo = LeggeBordo(riga);
            else if (oggetto == "TESTO")
                completo = LeggeTesto(riga, esterno);
            else if (oggetto == "SIMBOLO")
                completo = LeggeSimbolo(riga, esterno);
            else if (oggetto == "FIDUCIALE")
                completo = LeggeFiduciale(riga, esterno);
            else if (oggetto == "LINEA")
                completo = LeggeLinea(riga, esterno);
            else if (oggetto == "RIFERIMENTO_RASTER")
                completo = LeggeRaster(riga);
            else if (oggetto == "LIBRETTO")
                completo = LeggeLibretto(riga);
            else {
                err = Riga(riga) + "atteso un oggetto (BORDO, TESTO, SIMBOLO, FIDUCIALE, LINEA) o EOF, trovato '" +
                      std::string(Senza(in_.Testo())) + "'";
                return false;
            }
            if (!in_.Fatale().empty()) {
                err = in_.Fatale();
                return false;
            }
            if (in_.ErroreLettura()) {
                err = in_.Errore();
                return false;
            }
            if (!completo) {
                // The file ended inside the object: it is skipped, the file has no EOF.
                Scarta(riga, oggetto, "il file finisce prima della fine dell'oggetto (riga " +
                                          std::to_string(in_.Numero()) + ")");
                return true;
            }
        }
        if (in_.ErroreLettura()) {
            err = in_.Errore();
            return false;
        }
        return true;
    }

private:
    bool Intestazione(std::string& err)
    {
        auto manca = [&](const char* cosa) {
            err = in_.ErroreLettura() ? in_.Errore()
                                      : Riga(in_.Numero() + 1) + "manca " + cosa + " dell'intestazione del foglio";
            return false;
        };
        if (!in_.Prossima())
            return manca("il tipo di mappa");
        f_.intestazione = in_.Testo();
        const std::string tipo(Senza(in_.Testo()));
        if (tipo == "MAPPA")
            f_.tipo = TipoMappa::Mappa;
        else if (tipo == "MAPPA FONDIARIO")
            f_.tipo = TipoMappa::MappaFondiario;
        else if (tipo == "QUADRO D'UNIONE" || tipo == "QUADRO D\x92UNIONE")
            f_.tipo = TipoMappa::QuadroUnione;
        else {
            err = Riga(1) + "non è un foglio CXF: la prima riga è '" + tipo +
                  "' (attesi MAPPA, MAPPA FONDIARIO o QUADRO D'UNIONE)";
            return false;
        }
        if (!in_.Prossima())
            return manca("il nome della mappa");
        f_.nome = std::string(Senza(in_.Testo()));
        f_.nomeDecodificato = DecodificaNome(f_.nome);
        if (!in_.Prossima())
            return manca("la scala");
        if (!DoubleDaTesto(in_.Testo(), f_.scala) || !(std::fabs(f_.scala) <= kMaxValore)) {
            err = Riga(in_.Numero()) + "la scala non è un numero: '" + std::string(Senza(in_.Testo())) + "'";
            return false;
        }
        return true;
    }

    void Scarta(long long riga, const std::string& oggetto, const std::string& motivo)
    {
        ++f_.nuScarti;
        if (f_.scarti.size() < kMaxScartiElencati)
            f_.scarti.push_back({riga, oggetto, motivo});
    }
    // Keeps a complete object, or counts it skipped when a field was damaged.
    template <class T>
    bool Tiene(std::vector<T>& dove, T&& x, const char* oggetto)
    {
        if (in_.Guasto().empty())
            dove.push_back(std::move(x));
        else
            Scarta(x.riga, oggetto, in_.Guasto());
        return true;
    }

    bool LeggeBordo(long long riga)
    {
        Bordo b;
        b.riga = riga;
        long long nIsole = 0, nVertici = 0;
        if (!in_.Carattere(b.codice) || !in_.Intero(b.dimensione, "la dimensione del testo") ||
            !in_.Reale(b.angolo, "l'angolo") || !in_.Punto2(b.etichetta, "la posizione del codice") ||
            !in_.Punto2(b.interno, "il punto interno") ||
            !in_.Conteggio(nIsole, kMaxIsole, "il numero di isole") ||
            !in_.Conteggio(nVertici, kMaxVertici, "il numero di vertici"))
            return false;
        b.codice = std::string(Senza(b.codice));
        for (long long i = 0; i < nIsole; ++i) {
            long long n = 0;
            if (!in_.Intero(n, "il numero di vertici di un'isola"))
                return false;
            b.isole.push_back(n);
        }
        if (!in_.Vertici(nVertici, b.vertici))
            return false;
        if (in_.Guasto().empty()) {
            const std::string anelli = ControllaAnelli(b);
            if (!anelli.empty()) {
                Scarta(riga, "BORDO", Riga(riga) + "bordo '" + b.codice + "': " + anelli);
                return true;
            }
        }
        b.classe = ClasseDaCodice(b.codice, f_.nome, f_.tipo);
        return Tiene(f_.bordi, std::move(b), "BORDO");
    }

    bool LeggeTesto(long long riga, bool esterno)
    {
        Testo t;
        t.riga = riga;
        t.esterno = esterno;
        if (!in_.Carattere(t.testo) || !in_.Intero(t.dimensione, "la dimensione del testo") ||
            !in_.Reale(t.angolo, "l'angolo") || !in_.Punto2(t.posizione, "la posizione"))
            return false;
        return Tiene(f_.testi, std::move(t), "TESTO");
    }

    bool LeggeSimbolo(long long riga, bool esterno)
    {
        Simbolo s;
        s.riga = riga;
        s.esterno = esterno;
        if (!in_.Intero(s.codice, "il codice del simbolo") || !in_.Reale(s.angolo, "l'angolo") ||
            !in_.Punto2(s.posizione, "la posizione"))
            return false;
        return Tiene(f_.simboli, std::move(s), "SIMBOLO");
    }

    bool LeggeFiduciale(long long riga, bool esterno)
    {
        Fiduciale p;
        p.riga = riga;
        p.esterno = esterno;
        if (!in_.Carattere(p.numero) || !in_.Intero(p.simbolo, "il codice del simbolo") ||
            !in_.Punto2(p.posizione, "la posizione") || !in_.Punto2(p.rappresentazione, "il punto del numero"))
            return false;
        p.numero = std::string(Senza(p.numero));
        return Tiene(f_.fiduciali, std::move(p), "FIDUCIALE");
    }

    bool LeggeLinea(long long riga, bool esterno)
    {
        Linea l;
        l.riga = riga;
        l.esterno = esterno;
        long long n = 0;
        if (!in_.Intero(l.tratto, "il tipo di tratto") || !in_.Conteggio(n, kMaxVertici, "il numero di vertici") ||
            !in_.Vertici(n, l.vertici))
            return false;
        return Tiene(f_.linee, std::move(l), "LINEA");
    }

    bool LeggeRaster(long long riga)
    {
        std::string nome;
        std::vector<Punto> angoli;
        if (!in_.Carattere(nome) || !in_.Vertici(4, angoli))
            return false;
        if (in_.Guasto().empty())
            ++f_.riferimentiRaster;
        else
            Scarta(riga, "RIFERIMENTO_RASTER", in_.Guasto());
        return true;
    }

    bool LeggeLibretto(long long riga)
    {
        std::string protocollo;
        long long tratto = 0, n = 0;
        std::vector<Punto> v;
        if (!in_.Carattere(protocollo) || !in_.Intero(tratto, "il tipo di tratto") ||
            !in_.Conteggio(n, kMaxVertici, "il numero di vertici") || !in_.Vertici(n, v))
            return false;
        if (in_.Guasto().empty())
            ++f_.libretti;
        else
            Scarta(riga, "LIBRETTO", in_.Guasto());
        return true;
    }

    Lettura in_;
    Foglio& f_;
};

bool Legge(CLettoreRighe& righe, Foglio& foglio, std::string& err)
{
    foglio = Foglio{};
    righe.SetLunghezzaMax(kMaxLunghezzaRecord);
    LettoreCxf l(righe, foglio);
    return l.Legge(err);
}

}  // namespace

bool LeggeCxf(const std::string& path, Foglio& foglio, std::string& err)
{
    CLettoreRighe righe;
    if (!righe.Apre(path)) {
        err = righe.Errore();
        return false;
    }
    return Legge(righe, foglio, err);
}

bool LeggeCxfTesto(std::string_view testo, Foglio& foglio, std::string& err)
{
    CLettoreRighe righe;
    righe.ApreTesto(testo);
    return Legge(righe, foglio, err);
}

}  // namespace catasto
