// The dialogs of the drawing tools, as questions to the host's message sink.
#include "zor4dgtl.h"

#include <dialog_form.h>
#include <hostui.h>
#include <zor0util.h>

#include <sstream>

namespace {

constexpr int kMsgValoreNonValido = 10463;

std::string Mostra(double v)
{
    return EstValido(v) ? TestoDaDouble(v) : std::string();
}

// The answer's fields, checked against the dialog's own.
bool Campi(const std::string& dialogo, const std::string& domanda, std::initializer_list<const char*> ammessi,
           std::map<std::string, std::string>& campi)
{
    if (!FDlgRisposta(dialogo, domanda, campi))
        return false;
    for (const auto& [k, v] : campi) {
        bool noto = false;
        for (const char* a : ammessi)
            noto = noto || k == a;
        if (!noto) {
            hostui::MessageBox(hostui::Level::Warning, DlumGetString(kMsgValoreNonValido) + ": " + k, dialogo);
            return false;
        }
    }
    return true;
}

// A number field: "" gives the invalid number.
bool Numero(const std::map<std::string, std::string>& campi, const char* nome, double& v, const std::string& dialogo)
{
    const auto it = campi.find(nome);
    if (it == campi.end())
        return true;
    if (it->second.empty()) {
        v = VAL_NON_VALIDO;
        return true;
    }
    double r = 0;
    if (!DoubleDaTesto(it->second, r)) {
        hostui::MessageBox(hostui::Level::Warning,
                           DlumGetString(kMsgValoreNonValido) + ": " + std::string(nome) + "=" + it->second, dialogo);
        return false;
    }
    v = r;
    return true;
}

bool Intero(const std::map<std::string, std::string>& campi, const char* nome, int& v, const std::string& dialogo)
{
    const auto it = campi.find(nome);
    if (it == campi.end())
        return true;
    long long r = 0;
    if (!InteroDaTesto(it->second, r) || r < -1000000 || r > 1000000) {
        hostui::MessageBox(hostui::Level::Warning,
                           DlumGetString(kMsgValoreNonValido) + ": " + std::string(nome) + "=" + it->second, dialogo);
        return false;
    }
    v = int(r);
    return true;
}

void Testo(const std::map<std::string, std::string>& campi, const char* nome, std::string& v)
{
    if (const auto it = campi.find(nome); it != campi.end())
        v = it->second;
}

}

bool FDlgRisposta(const std::string& dialogo, const std::string& domanda, std::map<std::string, std::string>& campi)
{
    return hostui::AskFields(dialogo, domanda, campi, DlumGetString(kMsgValoreNonValido));
}

bool FDlgInputDatiPtAngDis(double& angolo, double& distanza, double& z, std::string& nome)
{
    const std::string d = "FDlgInputDatiPtAngDis";
    std::map<std::string, std::string> c;
    if (!Campi(d, "angle=" + Mostra(angolo) + " distance=" + Mostra(distanza) + " z=" + Mostra(z) + " name=" + nome,
               {"angle", "distance", "z", "name"}, c))
        return false;
    double a = angolo, di = distanza, zz = z;
    if (!Numero(c, "angle", a, d) || !Numero(c, "distance", di, d) || !Numero(c, "z", zz, d))
        return false;
    angolo = a;
    distanza = di;
    z = zz;
    Testo(c, "name", nome);
    return true;
}

bool FDlgInputDatiPtSqua(double& lungo, double& traverso, double& z, std::string& nome)
{
    const std::string d = "FDlgInputDatiPtSqua";
    std::map<std::string, std::string> c;
    if (!Campi(d, "along=" + Mostra(lungo) + " across=" + Mostra(traverso) + " z=" + Mostra(z) + " name=" + nome,
               {"along", "across", "z", "name"}, c))
        return false;
    double a = lungo, t = traverso, zz = z;
    if (!Numero(c, "along", a, d) || !Numero(c, "across", t, d) || !Numero(c, "z", zz, d))
        return false;
    lungo = a;
    traverso = t;
    z = zz;
    Testo(c, "name", nome);
    return true;
}

bool FDlgFrazArea(double area, int& modo, int& modo2, double& valore)
{
    const std::string d = "FDlgFrazArea";
    std::map<std::string, std::string> c;
    if (!Campi(d,
               "area=" + Mostra(area) + " mode=" + std::to_string(modo) + " mode2=" + std::to_string(modo2) +
                   " value=" + Mostra(valore),
               {"mode", "mode2", "value"}, c))
        return false;
    int m = modo, m2 = modo2;
    double v = valore;
    if (!Intero(c, "mode", m, d) || !Intero(c, "mode2", m2, d) || !Numero(c, "value", v, d))
        return false;
    modo = m;
    modo2 = m2;
    valore = v;
    return true;
}

bool FDlgDistrPtSuLin(double& passo, int& numerazione, std::string& prefisso)
{
    const std::string d = "FDlgDistrPtSuLin";
    std::map<std::string, std::string> c;
    if (!Campi(d,
               "spacing=" + Mostra(passo) + " numbering=" + std::to_string(numerazione) + " prefix=" + prefisso,
               {"spacing", "numbering", "prefix"}, c))
        return false;
    double p = passo;
    int n = numerazione;
    if (!Numero(c, "spacing", p, d) || !Intero(c, "numbering", n, d))
        return false;
    passo = p;
    numerazione = n;
    Testo(c, "prefix", prefisso);
    return true;
}

bool FDlgInputNomePtGraf(double& x, double& y, double& z, std::string& nome, std::string& codice, bool /*modifica*/)
{
    const std::string d = "FDlgInputNomePtGraf";
    std::map<std::string, std::string> c;
    if (!Campi(d,
               "x=" + Mostra(x) + " y=" + Mostra(y) + " z=" + Mostra(z) + " name=" + nome + " code=" + codice,
               {"x", "y", "z", "name", "code"}, c))
        return false;
    double xx = x, yy = y, zz = z;
    if (!Numero(c, "x", xx, d) || !Numero(c, "y", yy, d) || !Numero(c, "z", zz, d))
        return false;
    x = xx;
    y = yy;
    z = zz;
    Testo(c, "name", nome);
    Testo(c, "code", codice);
    return true;
}

bool FInpNomeFileNewImage(std::string& nome)
{
    const std::string d = "FInpNomeFileNewImage";
    std::map<std::string, std::string> c;
    if (!Campi(d, "name=" + nome, {"name"}, c))
        return false;
    Testo(c, "name", nome);
    return !nome.empty();
}
