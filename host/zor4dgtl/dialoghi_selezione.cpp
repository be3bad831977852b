// SPDX-License-Identifier: MIT
// The dialogs of the selection and label tools.
#include "dialoghi_selezione.h"

#include "zor4dgtl.h"

#include <hostui.h>
#include <zor0util.h>

#include <cmath>
#include <map>

namespace {

std::string Numero(double v)
{
    // Non-finite values, and values at or beyond LIM_NON_VALIDO, show as an empty field, so an
    // invalid value is proposed as nothing rather than as a huge number.
    return std::isfinite(v) && std::fabs(v) < LIM_NON_VALIDO ? TestoDaDouble(v) : std::string();
}

void Errato(const std::string& campo, const char* dialogo)
{
    // The warning text is string 10463 followed by the offending field, with the dialog's name as
    // its title.
    hostui::MessageBox(hostui::Level::Warning, DlumGetString(10463) + ": " + campo, dialogo);
}

// Reads the field into v when given; false (message shown) when it is not a number.
bool LeggiNumero(const std::map<std::string, std::string>& campi, const char* nome, double& v, const char* dialogo)
{
    // An absent field leaves v as proposed; a present field that DoubleDaTesto refuses also leaves
    // v untouched and makes the caller abandon the whole dialog.
    const auto it = campi.find(nome);
    if (it == campi.end())
        return true;
    double x = 0;
    if (!DoubleDaTesto(it->second, x)) {
        Errato(std::string(nome) + "=" + it->second, dialogo);
        return false;
    }
    v = x;
    return true;
}

bool LeggiSwitch(const std::map<std::string, std::string>& campi, const char* nome, bool& v, const char* dialogo)
{
    const auto it = campi.find(nome);
    if (it == campi.end())
        return true;
    // Only the exact texts "0" and "1" count as switches, so "true" or " 1" is refused.
    if (it->second != "0" && it->second != "1") {
        Errato(std::string(nome) + "=" + it->second, dialogo);
        return false;
    }
    v = it->second == "1";
    return true;
}

// Only the named fields may be given.
bool SoloCampi(const std::map<std::string, std::string>& campi, std::initializer_list<const char*> nomi,
               const char* dialogo)
{
    // Any key outside the list refuses the whole answer, naming the first such key in the map's
    // alphabetical order.
    for (const auto& kv : campi) {
        bool ok = false;
        for (const char* n : nomi)
            ok = ok || kv.first == n;
        if (!ok) {
            Errato(kv.first, dialogo);
            return false;
        }
    }
    return true;
}

}  // namespace

bool FDlgSelezNewModel(std::string& modello, const std::vector<std::string>& modelli, int puntiNome, int tipo2,
                       int tipo8, int tipo12)
{
    std::string elenco;
    // Commas go only between models: {"STD", "A"} gives "STD,A".
    for (const std::string& m : modelli)
        elenco += (elenco.empty() ? "" : ",") + m;
    // The counts are only shown in the question, and no field of the answer can change them.
    const std::string domanda = "model=" + modello + " (modelli: " + elenco + "; punti con nome " +
                                std::to_string(puntiNome) + ", simboli " + std::to_string(tipo2) + "/" +
                                std::to_string(tipo8) + "/" + std::to_string(tipo12) + ")";
    std::map<std::string, std::string> campi;
    if (!FDlgRisposta("FDlgSelezNewModel", domanda, campi) || !SoloCampi(campi, {"model"}, "FDlgSelezNewModel"))
        return false;
    // An answer without model keeps the current one; the dialog still fails when the resulting
    // model is empty.
    if (const auto it = campi.find("model"); it != campi.end())
        modello = it->second;
    return !modello.empty();
}

bool FDlgAltAttrib(double& altezza)
{
    std::map<std::string, std::string> campi;
    const char* d = "FDlgAltAttrib";
    if (!FDlgRisposta(d, "height=" + Numero(altezza), campi) || !SoloCampi(campi, {"height"}, d))
        return false;
    double h = altezza;
    if (!LeggiNumero(campi, "height", h, d))
        return false;
    // The negated test also fails NaN, not just zero and negatives; for example "height=0" is
    // refused and altezza keeps its value.
    if (!(h > 0) || h >= LIM_NON_VALIDO) {
        Errato("height", d);
        return false;
    }
    altezza = h;
    return true;
}

bool FDlgInsertBarbette(double& passo, bool& entrambe, bool& alterna, bool& inverti, double& lunga, double& corta,
                        TParBarbette& par)
{
    const std::string domanda = "step=" + Numero(passo) + " long=" + Numero(lunga) + " short=" + Numero(corta) +
                                " form=" + std::to_string(par.forma) + " both=" + (entrambe ? "1" : "0") +
                                " alternate=" + (alterna ? "1" : "0") + " reverse=" + (inverti ? "1" : "0");
    std::map<std::string, std::string> campi;
    const char* d = "FDlgInsertBarbette";
    if (!FDlgRisposta(d, domanda, campi) ||
        !SoloCampi(campi, {"step", "long", "short", "form", "both", "alternate", "reverse"}, d))
        return false;
    // Every field is read into locals and written back only after all checks pass, so one bad
    // field leaves every output unchanged.
    double p = passo, l = lunga, c = corta, f = par.forma;
    bool e = entrambe, a = alterna, i = inverti;
    if (!LeggiNumero(campi, "step", p, d) || !LeggiNumero(campi, "long", l, d) || !LeggiNumero(campi, "short", c, d) ||
        !LeggiNumero(campi, "form", f, d) || !LeggiSwitch(campi, "both", e, d) ||
        !LeggiSwitch(campi, "alternate", a, d) || !LeggiSwitch(campi, "reverse", i, d))
        return false;
    // form is read as a number but must be exactly 1 or 2, so "1.5" or "3" is refused.
    if (f != 1 && f != 2) {
        Errato("form", d);
        return false;
    }
    passo = p;
    lunga = l;
    corta = c;
    // The cast is exact because form was just checked to be 1 or 2.
    par.forma = static_cast<int>(f);
    entrambe = e;
    alterna = a;
    inverti = i;
    return true;
}

void FMostraDistanze(double x1, double y1, double z1, double x2, double y2, double z2, double d, double direzione,
                     double dz, double inclinata)
{
    // Invalid coordinates or values appear as empty text between the separators.
    const std::string testo = "Da (" + Numero(x1) + ", " + Numero(y1) + ", " + Numero(z1) + ") a (" + Numero(x2) +
                              ", " + Numero(y2) + ", " + Numero(z2) + "): distanza orizzontale " + Numero(d) +
                              ", direzione " + Numero(direzione) + " gon, dislivello " + Numero(dz) +
                              ", distanza inclinata " + Numero(inclinata);
    // Only shows a message; there is no answer to read.
    hostui::MessageBox(hostui::Level::Info, testo, "Distanza");
}

bool FDlgEditOpzPlot(TDefPlot& def, bool /*flag*/)
{
    const std::string domanda = "x0=" + Numero(def.x0) + " y0=" + Numero(def.y0) + " scale=" + Numero(def.scala) +
                                " width=" + Numero(def.larghezza) + " height=" + Numero(def.altezza);
    std::map<std::string, std::string> campi;
    const char* d = "FDlgEditOpzPlot";
    if (!FDlgRisposta(d, domanda, campi) || !SoloCampi(campi, {"x0", "y0", "scale", "width", "height"}, d))
        return false;
    // The edits go into a copy, and def changes only when all five given fields parse.
    TDefPlot n = def;
    if (!LeggiNumero(campi, "x0", n.x0, d) || !LeggiNumero(campi, "y0", n.y0, d) ||
        !LeggiNumero(campi, "scale", n.scala, d) || !LeggiNumero(campi, "width", n.larghezza, d) ||
        !LeggiNumero(campi, "height", n.altezza, d))
        return false;
    def = n;
    return true;
}
