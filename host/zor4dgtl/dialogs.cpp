// SPDX-License-Identifier: MIT
// The dialogs of the drawing tools, as forms of fields asked through the
// host's message sink.
#include "zor4dgtl.h"

#include <dialog_form.h>
#include <hostui.h>
#include <zor0util.h>

#include <vector>

namespace {

// Message number looked up through DlumGetString for the warning raised by a field that does not
// read; the table in strings.cpp holds its text.
constexpr int kMsgValoreNonValido = 10463;

// A value EstValido rejects shows as an empty field, and Numero reads an empty field back as
// VAL_NON_VALIDO, so "no value" survives a round trip through the dialog.
std::string Mostra(double v)
{
    return EstValido(v) ? TestoDaDouble(v) : std::string();
}

// The dialog's key is the caption, and the text ends with the offending field as "name=value",
// e.g. "…: z=abc".
void Avviso(const std::string& dialogo, const hostui::FormField& f)
{
    hostui::MessageBox(hostui::Level::Warning, DlumGetString(kMsgValoreNonValido) + ": " + f.name + "=" + f.value,
                       dialogo);
}

// A number field: empty gives the invalid number.
bool Numero(const std::string& dialogo, const hostui::FormField& f, double& v)
{
    // An empty field is accepted, not refused: the caller receives the invalid number and decides
    // what it means.
    if (f.value.empty()) {
        v = VAL_NON_VALIDO;
        return true;
    }
    if (DoubleDaTesto(f.value, v))
        return true;
    Avviso(dialogo, f);
    return false;
}

// Read as long long and kept only within ±1,000,000, so the cast to int below cannot overflow;
// "2000000" or "x" shows the warning and the dialog fails.
bool Intero(const std::string& dialogo, const hostui::FormField& f, int& v)
{
    long long r = 0;
    if (InteroDaTesto(f.value, r) && r >= -1000000 && r <= 1000000) {
        v = int(r);
        return true;
    }
    Avviso(dialogo, f);
    return false;
}

// The two values, Z and name of the point dialogs.
bool DatiPunto(const char* dialogo, const char* nome1, const char* nome2, double& v1, double& v2, double& z,
               std::string& nome)
{
    // The fields are read back by index (0 and 1 the two values, 2 z, 3 name), so this order must
    // match the f[...] uses below.
    std::vector<hostui::FormField> f = {{nome1, Mostra(v1)}, {nome2, Mostra(v2)}, {"z", Mostra(z)}, {"name", nome}};
    if (!hostui::AskForm(dialogo, f))
        return false;
    // Values go into temporaries first, so the caller's variables stay untouched unless every
    // number field reads.
    double a = 0, b = 0, zz = 0;
    if (!Numero(dialogo, f[0], a) || !Numero(dialogo, f[1], b) || !Numero(dialogo, f[2], zz))
        return false;
    v1 = a;
    v2 = b;
    z = zz;
    nome = f[3].value;
    return true;
}

}

bool FDlgRisposta(const std::string& dialogo, const std::string& domanda, std::map<std::string, std::string>& campi)
{
    // Emptied before asking, so a cancel or an unreadable answer leaves no fields behind.
    campi.clear();
    const auto r = hostui::Ask(dialogo, domanda);
    if (!r)
        return false;
    // The answer read as a form of the fields it names.
    std::vector<hostui::FormField> f;
    // Scans the answer's space- or tab-separated tokens and makes one empty field for each token
    // that has '=' after at least one character, e.g. "a=1 b=2" gives fields a and b, while "=5"
    // or "x" give none.
    size_t i = 0;
    while (i < r->size()) {
        while (i < r->size() && ((*r)[i] == ' ' || (*r)[i] == '\t'))
            ++i;
        size_t j = i;
        while (j < r->size() && (*r)[j] != ' ' && (*r)[j] != '\t')
            ++j;
        // The search from i can land in a later token or give npos; eq < j keeps only an '='
        // inside the current token.
        const size_t eq = r->find('=', i);
        if (j > i && eq > i && eq < j)
            f.push_back({r->substr(i, eq - i), std::string()});
        i = j;
    }
    std::string errore;
    // ApplyFormAnswer fills the collected fields from the answer; its error is shown with the
    // dialog key as prefix.
    if (!hostui::ApplyFormAnswer(*r, f, errore)) {
        hostui::MessageBox(hostui::Level::Error, dialogo + ": " + errore);
        return false;
    }
    // A name given twice keeps the value of its last field.
    for (const hostui::FormField& c : f)
        campi[c.name] = c.value;
    return true;
}

bool FDlgInputDatiPtAngDis(double& angolo, double& distanza, double& z, std::string& nome)
{
    return DatiPunto("FDlgInputDatiPtAngDis", "angle", "distance", angolo, distanza, z, nome);
}

bool FDlgInputDatiPtSqua(double& lungo, double& traverso, double& z, std::string& nome)
{
    return DatiPunto("FDlgInputDatiPtSqua", "along", "across", lungo, traverso, z, nome);
}

bool FDlgFrazArea(double area, int& modo, int& modo2, double& valore)
{
    // f[0] is shown but never read back, so an edited area is ignored.
    const std::string d = "FDlgFrazArea";
    // The area is shown, not edited.
    std::vector<hostui::FormField> f = {
        {"area", Mostra(area)}, {"mode", std::to_string(modo)}, {"mode2", std::to_string(modo2)}, {"value", Mostra(valore)}};
    if (!hostui::AskForm(d, f))
        return false;
    int m = 0, m2 = 0;
    double v = 0;
    // mode and mode2 are bounded here only by Intero's range.
    if (!Intero(d, f[1], m) || !Intero(d, f[2], m2) || !Numero(d, f[3], v))
        return false;
    modo = m;
    modo2 = m2;
    valore = v;
    return true;
}

bool FDlgDistrPtSuLin(double& passo, int& numerazione, std::string& prefisso)
{
    const std::string d = "FDlgDistrPtSuLin";
    std::vector<hostui::FormField> f = {
        {"spacing", Mostra(passo)}, {"numbering", std::to_string(numerazione)}, {"prefix", prefisso}};
    if (!hostui::AskForm(d, f))
        return false;
    double p = 0;
    int n = 0;
    if (!Numero(d, f[0], p) || !Intero(d, f[1], n))
        return false;
    passo = p;
    numerazione = n;
    prefisso = f[2].value;
    return true;
}

bool FDlgInputNomePtGraf(double& x, double& y, double& z, std::string& nome, std::string& codice, bool /*modifica*/)
{
    const std::string d = "FDlgInputNomePtGraf";
    std::vector<hostui::FormField> f = {
        {"x", Mostra(x)}, {"y", Mostra(y)}, {"z", Mostra(z)}, {"name", nome}, {"code", codice}};
    if (!hostui::AskForm(d, f))
        return false;
    double xx = 0, yy = 0, zz = 0;
    if (!Numero(d, f[0], xx) || !Numero(d, f[1], yy) || !Numero(d, f[2], zz))
        return false;
    x = xx;
    y = yy;
    z = zz;
    nome = f[3].value;
    codice = f[4].value;
    return true;
}

bool FInpNomeFileNewImage(std::string& nome)
{
    std::vector<hostui::FormField> f = {{"name", nome}};
    // An empty name counts as a cancel: false is returned and nome keeps its previous value.
    if (!hostui::AskForm("FInpNomeFileNewImage", f) || f[0].value.empty())
        return false;
    nome = f[0].value;
    return true;
}
