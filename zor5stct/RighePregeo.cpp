// SPDX-License-Identifier: MIT
// The PREGEO row pieces that need only numbers and texts.
#include "RighePregeo.h"

#include <zor0util.h>
#include <zor3dtct.h>

#include <cstring>

namespace pregeo {

// Padding or cutting keeps the leftmost characters: AddZero("7", 3) gives "007", and
// AddZero("1234", 3) gives "123".
std::string AddZero(const std::string& text, int width)
{
    // A zero or negative width gives an empty field, so the conversion to size_t below never sees
    // a negative value.
    if (width <= 0)
        return "";
    std::size_t w = static_cast<std::size_t>(width);
    if (text.size() >= w)
        return text.substr(0, w);
    return std::string(w - text.size(), '0') + text;
}

// With width 4, "AB" becomes "AB  " when right is true and "  AB" when it is false. Longer text is
// cut to its first width characters, as in AddZero.
std::string AddSpace(const std::string& text, int width, bool right)
{
    if (width <= 0)
        return "";
    std::size_t w = static_cast<std::size_t>(width);
    if (text.size() >= w)
        return text.substr(0, w);
    std::string pad(w - text.size(), ' ');
    return right ? text + pad : pad + text;
}

std::string SenzaSeparatori(const std::string& text)
{
    std::string s = text;
    // Each character is replaced one for one, so the length never changes here.
    for (char& c : s) {
        if (c == '|')
            c = '/';
        else if (c == '\r' || c == '\n')
            c = ' ';
    }
    return s;
}

std::string TestoPulito(const std::string& text)
{
    // Separators are replaced before trimming, so a line break at either end becomes a blank and
    // is then trimmed away.
    std::string s = SenzaSeparatori(text);
    StringTrimBoth(s);
    return s;
}

std::string NomeConvertito(const std::string& name)
{
    std::string s = TestoPulito(name);
    // The PF check runs on the upper-cased text, so "pf120034" also becomes "PF12/0034". Names of
    // any other length are only cleaned and upper-cased.
    StringToUpper(s);
    if (s.size() == 8 && s[0] == 'P' && s[1] == 'F')
        s.insert(4, "/");
    return s;
}

std::string NumeroOAsterischi(double v, int decimals)
{
    // Validity is decided by EstValido alone; an invalid value gives the fixed "***" whatever the
    // decimals.
    return EstValido(v) ? StringDaDouble(v, 0, decimals) : std::string("***");
}

std::vector<std::string> SpezzaRigaRelaz(const std::string& line, std::size_t width)
{
    std::vector<std::string> out;
    std::string rest = line;
    // A width of zero is raised to one, so each pass removes at least one character and the loop
    // ends.
    if (width == 0)
        width = 1;
    while (rest.size() > width) {
        // rfind starting at width also finds a blank just past the last character that fits. For
        // "abc def" with width 5 the cut is at 3: the piece is "abc", the blank is dropped and
        // "def" remains. With no blank, or only a leading one, the cut is hard at width.
        std::size_t cut = rest.rfind(' ', width);
        if (cut == std::string::npos || cut == 0) {
            out.push_back(rest.substr(0, width));
            rest.erase(0, width);
        } else {
            out.push_back(rest.substr(0, cut));
            rest.erase(0, cut + 1);
        }
    }
    out.push_back(rest);
    return out;
}

namespace {
char CorreggiLettera(char c, const char* ammesse, char def)
{
    // The NUL check is needed because strchr also matches the terminating '\0', which would
    // otherwise let an empty letter pass.
    return (c != '\0' && std::strchr(ammesse, c) != nullptr) ? c : def;
}
}  // namespace

std::vector<std::string> RigheVertici(CRig& rig, const std::string& sep)
{
    std::vector<std::string> out;
    const int n = rig.GetVrtArSize();
    if (n <= 0)
        return out;
    const bool sette = rig.GetTipo() == '7';
    const std::string tipo(1, rig.GetTipo());
    for (int i = 0; i < n; ++i) {
        CCtsVrt* v = rig.GetVrtAt(i);
        // The letters are corrected on the document's vertices before any line is built, so the
        // lines and later readers of the row see the same letters.
        v->SetColore(CorreggiLettera(v->GetColore(), "NPRVnprv", 'N'));
        v->SetTpLinea(CorreggiLettera(v->GetTpLinea(), "CDPTVcdptv", 'C'));
    }
    // Only the first line carries the vertex count; each continuation line carries "0" instead.
    std::string line = tipo + sep + std::to_string(n) + sep;
    char prevC = rig.GetVrtAt(0)->GetColore();
    char prevT = rig.GetVrtAt(0)->GetTpLinea();
    int suRiga = 0;
    bool chiusuraScritta = false;
    for (int i = 0; i < n; ++i) {
        const CCtsVrt* v = rig.GetVrtAt(i);
        line += TestoPulito(v->GetNome()) + sep;
        ++suRiga;
        // A line is closed at a change of style, at the last vertex, or after ten names. It is
        // tagged with the style of the vertices before the change. With sep "|" and vertices A, B
        // (N C), C (R D) and D (R D), the lines are "7|4|A|B|C|NC|" and "7|0|D|RD|".
        const bool cambia = i > 0 && (v->GetColore() != prevC || v->GetTpLinea() != prevT);
        if (cambia || i == n - 1 || suRiga == 10) {
            // Rows of type 3 get only names; style letters and closure labels go on rows of type
            // 7.
            if (sette) {
                line += std::string(1, prevC) + std::string(1, prevT) + sep;
                // The three labels are written once, on the first line that closes, and only when
                // Intero1 is 1.
                if (!chiusuraScritta && rig.GetIntero1() == 1) {
                    line += TestoPulito(rig.GetEtich1()) + sep + TestoPulito(rig.GetEtich2()) + sep +
                            TestoPulito(rig.GetEtichMat()) + sep;
                    chiusuraScritta = true;
                }
            }
            out.push_back(line);
            line = tipo + sep + "0" + sep;
            suRiga = 0;
        }
        prevC = v->GetColore();
        prevT = v->GetTpLinea();
    }
    return out;
}

std::vector<std::string> CampiCensuario(const CCensRig& c, int& troppoLunghi)
{
    std::vector<std::string> f;
    // Text fields are left-aligned and padded with blanks. Each field longer than its width adds
    // one to troppoLunghi before it is cut.
    auto testo = [&](const std::string& s, int w) {
        std::string t = TestoPulito(s);
        if (t.size() > static_cast<std::size_t>(w))
            ++troppoLunghi;
        f.push_back(AddSpace(t, w, true));
    };
    // Numeric parts are padded with zeros on the left and counted the same way when they are too
    // long.
    auto zeri = [&](const std::string& s, int w) {
        std::string t = TestoPulito(s);
        if (t.size() > static_cast<std::size_t>(w))
            ++troppoLunghi;
        return AddZero(t, w);
    };
    testo(c.Operazione, 1);
    testo(c.OrigPrinc, 5);
    f.push_back(zeri(c.SubOrig, 3));
    testo(c.IdProvv, 2);
    testo(c.IdDef, 5);
    // The area is one 9-digit field. Ettari "12", Are "3" and Centiare "4" give "000120304", and
    // each part is counted separately when cut.
    f.push_back(zeri(c.Ettari, 5) + zeri(c.Are, 2) + zeri(c.Centiare, 2));
    testo(c.Natura, 2);
    // Group 'A' has annotation code, quality, class and a 20-character text. Every other group has
    // provisional and definitive lots, then quality and class.
    if (c.GetGruppo() == 'A') {
        testo(c.CodAnnot, 3);
        f.push_back(zeri(c.Qualita, 3));
        testo(c.Classe, 2);
        testo(c.TestoAnnot, 20);
    } else {
        testo(c.LottiProvv, 2);
        testo(c.LottiDef, 5);
        f.push_back(zeri(c.Qualita, 3));
        testo(c.Classe, 2);
    }
    // Every entry ends with the same blank field of 17 characters.
    f.push_back(std::string(17, ' '));
    return f;
}

std::string RecordArchivio(const CCts& doc)
{
    // A year of "2026" becomes "26", and a one-digit year such as "6" is padded to "06". The
    // widths add up to 6 + 5 + 2 + 4 + 1 + 20 + 1 = 39.
    std::string anno = TestoPulito(doc.GetAnno());
    if (anno.size() > 2)
        anno = anno.substr(anno.size() - 2);   // the last two digits, never the century
    std::string r = AddSpace(TestoPulito(doc.GetProt()), 6, true) + AddSpace(TestoPulito(doc.GetCdCm()), 5, true) +
                    AddZero(anno, 2) + AddSpace(TestoPulito(doc.GetFogl()), 4, true) + " " +
                    AddSpace(TestoPulito(doc.GetTcnC()), 20, true) + "I";
    return r;
}

}  // namespace pregeo
