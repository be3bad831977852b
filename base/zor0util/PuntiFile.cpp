// SPDX-License-Identifier: MIT
// The one reader of points files.
#include "PuntiFile.h"

#include "LettoreRighe.h"
#include "file_io.h"
#include "zor0util.h"

#include <algorithm>
#include <array>
#include <deque>
#include <filesystem>
#include <cmath>
#include <cstring>
#include <exception>
#include <iterator>
#include <system_error>
#include <thread>
#include <tuple>

namespace {

enum class ESep { Blank, Virgola, PuntoEVirgola };
enum ECol { kNome, kEst, kNord, kQuota, kCodice, kColonne };

std::string_view Pulito(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The fields of one line into `f` (reused from line to line), as views of
// the line; a quoted field with doubled quotes is unescaped into `memo`,
// which keeps it until the next line.
void Campi(std::string_view riga, ESep sep, std::vector<std::string_view>& f, std::deque<std::string>& memo)
{
    f.clear();
    memo.clear();
    if (sep == ESep::Blank) {
        // Every byte of a number or a name is above ' ': one test for most.
        auto blank = [](char ch) { return static_cast<unsigned char>(ch) <= ' ' && (ch == ' ' || ch == '\t' || ch == '\r'); };
        size_t p = 0;
        while (p < riga.size()) {
            while (p < riga.size() && blank(riga[p]))
                ++p;
            size_t q = p;
            while (q < riga.size() && !blank(riga[q]))
                ++q;
            if (q > p)
                f.push_back(riga.substr(p, q - p));
            p = q;
        }
        return;
    }
    const char c = sep == ESep::Virgola ? ',' : ';';
    size_t p = 0;
    for (;;) {
        size_t q = p;
        while (q < riga.size() && (riga[q] == ' ' || riga[q] == '\t'))
            ++q;
        if (q < riga.size() && riga[q] == '"') {
            // Quoted: up to the closing quote, "" standing for one quote.
            ++q;
            const size_t inizio = q;
            std::string* campo = nullptr;   // made only when a doubled quote needs it
            while (q < riga.size()) {
                if (riga[q] == '"') {
                    if (q + 1 < riga.size() && riga[q + 1] == '"') {
                        if (!campo)
                            campo = &memo.emplace_back(riga.substr(inizio, q - inizio));
                        *campo += '"';
                        q += 2;
                        continue;
                    }
                    break;
                }
                if (campo)
                    *campo += riga[q];
                ++q;
            }
            f.push_back(campo ? std::string_view(*campo) : riga.substr(inizio, q - inizio));
            if (q < riga.size())
                ++q;   // the closing quote
            const size_t e = riga.find(c, q);
            p = e == std::string_view::npos ? riga.size() + 1 : e + 1;
        } else {
            const size_t e = riga.find(c, p);
            const size_t fine = e == std::string_view::npos ? riga.size() : e;
            f.push_back(Pulito(riga.substr(p, fine - p)));
            p = fine + 1;
        }
        if (p > riga.size())
            break;
    }
}

std::string Minuscolo(std::string_view s)
{
    std::string r(s);
    for (char& ch : r)
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    return r;
}

int Colonna(std::string_view nome)
{
    const std::string n = Minuscolo(Pulito(nome));
    if (n == "nome" || n == "name" || n == "id")
        return kNome;
    if (n == "est" || n == "e" || n == "x")
        return kEst;
    if (n == "nord" || n == "n" || n == "y")
        return kNord;
    if (n == "quota" || n == "h" || n == "z")
        return kQuota;
    if (n == "codice" || n == "code" || n == "descrizione" || n == "description")
        return kCodice;
    return -1;
}

// A run of digits at `q` appended to `numero` (numero * 10^k plus the run's value,
// modulo 2^64); returns where the run ends.
inline const char* Cifre(const char* q, const char* fine, uint64_t& numero)
{
    uint64_t m = numero;   // held here, not through the reference, in the loop
    for (unsigned d; q < fine && (d = static_cast<unsigned char>(*q) - 48u) <= 9; ++q)
        m = m * 10 + d;
    numero = m;
    return q;
}

// The plain decimals nearly every points file is made of ("1503698.129",
// "-12", "0.5": an optional sign, digits with at most one point inside, 15
// digits at most) as a whole number divided by a power of ten. Both are
// exact in a double and the quotient is correctly rounded, so the value is
// the one DoubleDaTesto gives, bit for bit; anything else (exponents, a
// point at either end, more digits, blanks) is left to it.
//
// PrefissoDecimale reads such a decimal at `p`, stopping at the first byte
// that is neither a digit nor (once) a point, and moves `p` past it; false
// when what it read is no plain decimal.
inline bool PrefissoDecimale(const char*& p, const char* fine, double& v)
{
    static constexpr double kDieci[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* q = p;
    const bool meno = q < fine && *q == '-';
    q += q < fine && (*q == '-' || *q == '+');
    // Unsigned arithmetic: a run of digits too long wraps harmlessly and is
    // refused below by its length.
    uint64_t m = 0;
    const char* const intere = q;
    q = Cifre(q, fine, m);
    const ptrdiff_t nIntere = q - intere;
    ptrdiff_t nDecimali = 0;
    if (q < fine && *q == '.') {
        const char* const decimali = ++q;
        q = Cifre(q, fine, m);
        nDecimali = q - decimali;
        if (nDecimali == 0)
            return false;   // a point at the end
    }
    if (nIntere == 0 || nIntere + nDecimali > 15)
        return false;
    const double r = nDecimali > 0 ? static_cast<double>(m) / kDieci[nDecimali] : static_cast<double>(m);
    v = meno ? -r : r;
    p = q;
    return true;
}

bool DecimaleSemplice(std::string_view s, double& v)
{
    const char* p = s.data();
    const char* const fine = p + s.size();
    return PrefissoDecimale(p, fine, v) && p == fine;
}

// A number; in a semicolon list "12,5" is 12.5 (rewritten in `tmp`).
bool Numero(std::string_view s, ESep sep, double& v, std::string& tmp)
{
    if (DecimaleSemplice(s, v))
        return true;
    if (sep == ESep::PuntoEVirgola && s.find(',') != std::string_view::npos && s.find('.') == std::string_view::npos) {
        tmp.assign(s);
        std::replace(tmp.begin(), tmp.end(), ',', '.');
        return DoubleDaTesto(tmp, v);
    }
    return DoubleDaTesto(s, v);
}

std::string Citato(std::string_view s)
{
    return "\"" + std::string(s.substr(0, 40)) + "\"";
}

bool Blank(char ch)
{
    return static_cast<unsigned char>(ch) <= ' ' && (ch == ' ' || ch == '\t' || ch == '\r');
}

// A point as read from one line: the name and code are views of the line
// (or of the reader's unquoted copy), valid until the next line.
struct TLetto {
    std::string_view nome, codice;
    double e = 0, n = 0, h = VAL_NON_VALIDO;
};

void Metti(TPuntiFile& out, const TLetto& p)
{
    out.punti.push_back({std::string(p.nome), p.e, p.n, p.h, std::string(p.codice)});
}

void Metti(TCoordPunti& out, const TLetto& p)
{
    out.punti.push_back({p.e, p.n, p.h});
}

// Reads the lines of a points file into `TOut` (TPuntiFile, or TCoordPunti
// for the coordinates alone).
template <typename TOut>
class CLettorePunti {
public:
    // `byte`: the size of the text when known (0 otherwise), from which the
    // list is sized once at the first point instead of growing by copies.
    CLettorePunti(TOut& out, uintmax_t byte) : out_(out), byte_(byte) {}

    // One line; false with err when it is at fault.
    bool Riga(long long numero, std::string_view riga, std::string& err)
    {
        const std::string_view r = Pulito(riga);
        if (r.empty() || r.front() == '#')
            return true;
        // Once the layout is set, a plain line (2-5 fields, plain decimals,
        // no quotes, within the limits) is read here; any other line, read
        // below, gets the same point or the message.
        if (!out_.intestazione && forma_ != EForma::DaDecidere && !out_.punti.empty() &&
            out_.punti.size() < kMaxPuntiFile) {
            TLetto p;
            if (Semplice(r, p)) {
                Aggiunge(p);
                return true;
            }
        }
        numero_ = numero;
        if (primaRiga_) {
            primaRiga_ = false;
            sep_ = r.find(';') != std::string_view::npos   ? ESep::PuntoEVirgola
                   : r.find(',') != std::string_view::npos ? ESep::Virgola
                                                            : ESep::Blank;
            Campi(r, sep_, f_, memo_);
            if (Intestazione(err))
                return err.empty();
        } else {
            Campi(r, sep_, f_, memo_);
        }
        if (out_.punti.size() >= kMaxPuntiFile) {
            err = "Troppi punti (al massimo " + std::to_string(kMaxPuntiFile) + ")";
            return false;
        }
        if (out_.punti.empty() && byte_ > 0) {
            // As many lines as the first one's length says, a quarter more;
            // a longer list grows as usual.
            const uintmax_t righe = byte_ / (riga.size() + 1);
            out_.punti.reserve(static_cast<size_t>(std::min<uintmax_t>(righe + righe / 4 + 16, kRiservaMax)));
        }
        TLetto p;
        if (!(out_.intestazione ? ConIntestazione(p, err) : SenzaIntestazione(p, err)))
            return false;
        Aggiunge(p);
        return true;
    }

    // True once the first data line has set how every other line is read
    // (separator, header and columns, or the layout without header).
    bool Deciso() const { return !primaRiga_ && (out_.intestazione || forma_ != EForma::DaDecidere); }
    // Reads the following lines as `da` reads its own: for a piece of the
    // text that starts after `da`'s first data line.
    void ComeDopo(const CLettorePunti& da)
    {
        primaRiga_ = false;
        forma_ = da.forma_;
        sep_ = da.sep_;
        col_ = da.col_;
        out_.intestazione = da.out_.intestazione;
    }

private:
    // A plain line (see Riga) into `p`; false leaves it to the general reading.
    bool Semplice(std::string_view r, TLetto& p)
    {
        if (sep_ == ESep::Blank && forma_ == EForma::Numeri) {
            // "E N [H]": each number read where it stands, with no split.
            double v[3];
            int k = 0;
            const char* q = r.data();
            const char* const fine = q + r.size();
            for (;;) {
                if (k == 3 || !PrefissoDecimale(q, fine, v[k]))
                    return false;
                ++k;
                if (q == fine)
                    break;
                if (!Blank(*q))
                    return false;
                while (Blank(*q))   // r ends with no blank: q stays short of fine
                    ++q;
            }
            if (k < 2)
                return false;
            return Coordinate(v[0], v[1], p) && (k < 3 || Quota(v[2], p));
        }
        std::array<std::string_view, 5> f;
        size_t k = 0;
        if (sep_ == ESep::Blank) {
            size_t i = 0;
            while (i < r.size()) {
                size_t j = i;
                while (j < r.size() && !Blank(r[j]))
                    ++j;
                if (k == f.size())
                    return false;
                f[k++] = r.substr(i, j - i);
                while (j < r.size() && Blank(r[j]))
                    ++j;
                i = j;
            }
        } else {
            const char c = sep_ == ESep::Virgola ? ',' : ';';
            size_t i = 0;
            for (;;) {
                const size_t e = r.find(c, i);
                const std::string_view campo = Pulito(r.substr(i, e == std::string_view::npos ? r.size() - i : e - i));
                if (k == f.size() || (!campo.empty() && campo.front() == '"'))
                    return false;
                f[k++] = campo;
                if (e == std::string_view::npos)
                    break;
                i = e + 1;
            }
        }
        double e = 0, n = 0;
        if (forma_ == EForma::Numeri) {
            if (k < 2 || k > 3 || !DecimaleSemplice(f[0], e) || !DecimaleSemplice(f[1], n) || !Coordinate(e, n, p))
                return false;
            return k < 3 || AltezzaSemplice(f[2], p);
        }
        // "name,E,N[,H[,code]]"; three fields whose name looks like a
        // mistyped number are left to the general reading.
        if (k < 3 || (k == 3 && NumeroStorpiato(f[0])))
            return false;
        if (!DecimaleSemplice(f[1], e) || !DecimaleSemplice(f[2], n) || !Coordinate(e, n, p))
            return false;
        if (k >= 4 && !AltezzaSemplice(f[3], p))
            return false;
        p.nome = f[0];
        if (k == 5)
            p.codice = f[4];
        return true;
    }

    static bool Coordinate(double e, double n, TLetto& p)
    {
        if (!(std::fabs(e) <= kMaxCoordPunti) || !(std::fabs(n) <= kMaxCoordPunti))
            return false;
        p.e = e;
        p.n = n;
        return true;
    }

    // A plain height (15 digits at most: never the invalid marker).
    static bool Quota(double z, TLetto& p)
    {
        if (!(std::fabs(z) <= kMaxCoordPunti))
            return false;
        p.h = z;
        return true;
    }

    static bool AltezzaSemplice(std::string_view s, TLetto& p)
    {
        if (s.empty() || s == "-")
            return true;   // no height
        double z = 0;
        return DecimaleSemplice(s, z) && Quota(z, p);
    }

    // True when the fields are a header (err set when it lacks E or N).
    bool Intestazione(std::string& err)
    {
        bool nota = false;
        for (const std::string_view c : f_) {
            double v = 0;
            if (Numero(c, sep_, v, tmp_))
                return false;
            nota = nota || Colonna(c) >= 0;
        }
        if (!nota)
            return false;
        col_.fill(-1);
        for (size_t i = 0; i < f_.size(); ++i)
            if (const int c = Colonna(f_[i]); c >= 0 && col_[static_cast<size_t>(c)] < 0)
                col_[static_cast<size_t>(c)] = static_cast<int>(i);
        out_.intestazione = true;
        if (col_[kEst] < 0 || col_[kNord] < 0)
            err = Pfx() + "l'intestazione non ha le colonne est e nord";
        return true;
    }

    std::string_view Campo(int c) const
    {
        const int i = col_[static_cast<size_t>(c)];
        return i >= 0 && static_cast<size_t>(i) < f_.size() ? f_[static_cast<size_t>(i)] : std::string_view();
    }

    // "Riga N: ", made only for a message.
    std::string Pfx() const { return "Riga " + std::to_string(numero_) + ": "; }

    bool ConIntestazione(TLetto& p, std::string& err)
    {
        p.nome = Campo(kNome);
        p.codice = Campo(kCodice);
        return Coord(Campo(kEst), Campo(kNord), Campo(kQuota), p, err);
    }

    // A field that is meant as a number and is not one ("1512.3.4", "-12..5"):
    // digits and points only, after an optional sign. Never taken as a name.
    static bool NumeroStorpiato(std::string_view s)
    {
        size_t i = !s.empty() && (s[0] == '+' || s[0] == '-') ? 1 : 0;
        bool cifra = false;
        for (; i < s.size(); ++i) {
            if (s[i] >= '0' && s[i] <= '9')
                cifra = true;
            else if (s[i] != '.')
                return false;
        }
        return cifra;
    }

    // Without a header the first data line sets the layout of every line:
    // "E N [H]" when it is two or three numbers, "name,E,N[,H[,code]]"
    // otherwise. A line that does not fit it is refused, never read the
    // other way: a mistyped east on a line of numbers is no point name.
    bool SenzaIntestazione(TLetto& p, std::string& err)
    {
        const std::string_view vuoto;
        const size_t k = f_.size();
        double v = 0;
        const bool numero = Numero(f_[0], sep_, v, tmp_);
        if (k > 5) {
            err = Pfx() + "troppi valori";
            return false;
        }
        if (!numero && k <= 3 && NumeroStorpiato(f_[0])) {
            err = Pfx() + "numero non valido " + Citato(f_[0]);
            return false;
        }
        if (forma_ == EForma::DaDecidere)
            forma_ = !numero || k >= 4 ? EForma::Nomi : EForma::Numeri;
        if (forma_ == EForma::Numeri) {
            if (!numero) {
                err = Pfx() + "numero non valido " + Citato(f_[0]) + " (le righe sono E N [H])";
                return false;
            }
            if (k < 2 || k > 3) {
                err = Pfx() + "attesi E N [H], come nella prima riga";
                return false;
            }
            return Coord(f_[0], f_[1], k == 3 ? f_[2] : vuoto, p, err);
        }
        if (k < 3) {
            err = Pfx() + "attesi nome,E,N[,H[,codice]], come nella prima riga";
            return false;
        }
        p.nome = f_[0];
        if (k == 5)
            p.codice = f_[4];
        return Coord(f_[1], f_[2], k >= 4 ? f_[3] : vuoto, p, err);
    }

    bool Coord(std::string_view e, std::string_view n, std::string_view h, TLetto& p, std::string& err)
    {
        for (auto [testo, dest, cosa] : {std::tuple{&e, &p.e, "est"}, std::tuple{&n, &p.n, "nord"}}) {
            if (testo->empty()) {
                err = Pfx() + "manca la coordinata " + cosa;
                return false;
            }
            if (!Numero(*testo, sep_, *dest, tmp_)) {
                err = Pfx() + "numero non valido " + Citato(*testo);
                return false;
            }
            if (!(std::fabs(*dest) <= kMaxCoordPunti)) {
                err = Pfx() + "coordinata " + cosa + " fuori dai limiti";
                return false;
            }
        }
        p.h = VAL_NON_VALIDO;
        if (h.empty() || h == "-")
            return true;
        double z = 0;
        if (!Numero(h, sep_, z, tmp_)) {
            err = Pfx() + "numero non valido " + Citato(h);
            return false;
        }
        if (std::fabs(z) >= LIM_NON_VALIDO)
            return true;
        if (std::fabs(z) > kMaxCoordPunti) {
            err = Pfx() + "quota fuori dai limiti";
            return false;
        }
        p.h = z;
        return true;
    }

    void Aggiunge(const TLetto& p)
    {
        out_.senzaQuota += !EstValido(p.h);
        Metti(out_, p);
    }

    // The layout of the lines of a file without header.
    enum class EForma { DaDecidere, Numeri, Nomi };

    static constexpr uintmax_t kRiservaMax = 1u << 24;
    TOut& out_;
    uintmax_t byte_ = 0;
    bool primaRiga_ = true;
    EForma forma_ = EForma::DaDecidere;
    ESep sep_ = ESep::Blank;
    std::array<int, kColonne> col_{};
    std::vector<std::string_view> f_;   // the fields of the line, views of it or of memo_
    std::deque<std::string> memo_;
    std::string tmp_;
    long long numero_ = 0;
};

template <typename TOut>
bool Legge(CLettoreRighe& in, uintmax_t byte, TOut& out, std::string& err)
{
    TOut letti;
    CLettorePunti<TOut> lp(letti, byte);
    in.SetLunghezzaMax(kMaxRigaPunti);
    std::string_view riga;
    while (in.LeggeRiga(riga))
        if (!lp.Riga(in.GetNuRiga(), riga, err))
            return false;
    if (in.ErroreLettura()) {
        err = in.Errore();
        return false;
    }
    out = std::move(letti);
    err.clear();
    return true;
}
// The threads a reading of `byte` bytes uses: `thread` when 1 or more (at
// most kMaxThreadPunti), otherwise one per core for a text of
// kMinByteParallelo or more, one below.
int ThreadLettura(int thread, uintmax_t byte)
{
    if (thread >= 1)
        return std::min(thread, kMaxThreadPunti);
    if (byte < kMinByteParallelo)
        return 1;
    const unsigned c = std::thread::hardware_concurrency();
    return c == 0 ? 1 : static_cast<int>(std::min<unsigned>(c, kMaxThreadPunti));
}

// The text cut into up to `pezzi` pieces of about equal size, each ending
// just after a line feed (or at the end of the text), so that no line, and
// no CR LF pair, is split; the pieces' starts, and the end, in `taglio`.
void Taglia(std::string_view text, int pezzi, std::vector<size_t>& taglio)
{
    taglio.assign(1, 0);
    for (int k = 1; k < pezzi; ++k) {
        const size_t da = std::max(taglio.back(), text.size() / static_cast<size_t>(pezzi) * static_cast<size_t>(k));
        const void* lf = da < text.size() ? std::memchr(text.data() + da, '\n', text.size() - da) : nullptr;
        if (!lf)
            break;
        const size_t t = static_cast<size_t>(static_cast<const char*>(lf) - text.data()) + 1;
        if (t < text.size())
            taglio.push_back(t);
    }
    taglio.push_back(text.size());
}

// The text read in pieces on threads, the points joined in order. Each line
// is read as on one thread once the first data line has set the layout, so
// the points are the same. On anything but a clean reading of every piece
// (a fault, too many points in all, no data line in the first piece) the
// text is read again on one thread, whose message names the right line.
template <typename TOut>
bool LeggeAPezzi(std::string_view text, int thread, TOut& out, std::string& err)
{
    std::vector<size_t> taglio;
    Taglia(text, thread, taglio);
    const size_t pezzi = taglio.size() - 1;
    auto unThread = [&] {
        CLettoreRighe in;
        in.ApreTesto(text);
        return Legge(in, text.size(), out, err);
    };
    if (pezzi <= 1)
        return unThread();
    // The first piece is read on this thread up to its first data line; the
    // others are then handed out with that layout. The first piece sizes its
    // list for the whole text, the others are appended to it.
    std::vector<TOut> letti(pezzi);
    std::vector<CLettoreRighe> in(pezzi);
    std::vector<std::string> errori(pezzi);
    std::vector<char> ok(pezzi, 1);
    for (size_t k = 0; k < pezzi; ++k) {
        in[k].ApreTesto(text.substr(taglio[k], taglio[k + 1] - taglio[k]));
        in[k].SetLunghezzaMax(kMaxRigaPunti);
    }
    std::vector<CLettorePunti<TOut>> lp;
    lp.reserve(pezzi);
    lp.emplace_back(letti[0], text.size());
    for (size_t k = 1; k < pezzi; ++k)
        lp.emplace_back(letti[k], taglio[k + 1] - taglio[k]);
    std::string_view riga;
    while (!lp[0].Deciso() && in[0].LeggeRiga(riga))
        if (!lp[0].Riga(in[0].GetNuRiga(), riga, errori[0]))
            return unThread();
    if (!lp[0].Deciso())
        return unThread();
    for (size_t k = 1; k < pezzi; ++k)
        lp[k].ComeDopo(lp[0]);
    auto leggePezzo = [&](size_t k) {
        std::string_view r;
        while (in[k].LeggeRiga(r))
            if (!lp[k].Riga(in[k].GetNuRiga(), r, errori[k])) {
                ok[k] = 0;
                return;
            }
        ok[k] = !in[k].ErroreLettura();
    };
    std::vector<std::exception_ptr> eccezioni(pezzi);
    {
        std::vector<std::jthread> altri;
        std::vector<size_t> senzaThread;
        for (size_t k = 1; k < pezzi; ++k) {
            try {
                altri.emplace_back([&, k] {
                    try {
                        leggePezzo(k);
                    } catch (...) {
                        eccezioni[k] = std::current_exception();
                    }
                });
            } catch (const std::system_error&) {
                senzaThread.push_back(k);   // no thread to be had: read here after the first
            }
        }
        try {
            leggePezzo(0);
            for (const size_t k : senzaThread)
                leggePezzo(k);
        } catch (...) {
            eccezioni[0] = std::current_exception();
        }
    }   // joined here
    for (const auto& e : eccezioni)
        if (e)
            std::rethrow_exception(e);
    size_t totale = 0;
    for (size_t k = 0; k < pezzi; ++k) {
        if (!ok[k])
            return unThread();
        totale += letti[k].punti.size();
    }
    if (totale > kMaxPuntiFile)
        return unThread();
    TOut r = std::move(letti[0]);
    r.punti.reserve(totale);
    for (size_t k = 1; k < pezzi; ++k) {
        r.punti.insert(r.punti.end(), std::make_move_iterator(letti[k].punti.begin()),
                       std::make_move_iterator(letti[k].punti.end()));
        r.senzaQuota += letti[k].senzaQuota;
        letti[k] = {};
    }
    out = std::move(r);
    err.clear();
    return true;
}

template <typename TOut>
bool LeggeFile(const std::string& path, TOut& out, std::string& err, int thread)
{
    std::error_code ec;
    const uintmax_t byte = std::filesystem::file_size(path, ec);
    const int nThread = ThreadLettura(thread, ec ? 0 : byte);
    if (nThread > 1 && !ec && byte <= kDimMaxFileIntero) {
        // Read whole with one call and cut into pieces; a file that cannot be
        // read so is read line by line below, which says why.
        std::string testo, errore;
        if (LeggeFileIntero(path, testo, errore))
            return LeggeAPezzi(testo, nThread, out, err);
    }
    CLettoreRighe in;
    if (!in.Apre(path)) {
        err = in.Errore();
        return false;
    }
    return Legge(in, ec ? 0 : byte, out, err);
}

}  // namespace

bool LeggePuntiTesto(std::string_view text, TPuntiFile& out, std::string& err, int thread)
{
    return LeggeAPezzi(text, ThreadLettura(thread, text.size()), out, err);
}

bool LeggePuntiTesto(std::string_view text, TCoordPunti& out, std::string& err, int thread)
{
    return LeggeAPezzi(text, ThreadLettura(thread, text.size()), out, err);
}

bool LeggeFilePuntiTesto(const std::string& path, TPuntiFile& out, std::string& err, int thread)
{
    return LeggeFile(path, out, err, thread);
}

bool LeggeFilePuntiTesto(const std::string& path, TCoordPunti& out, std::string& err, int thread)
{
    return LeggeFile(path, out, err, thread);
}
