// FConvFileDaStrum and FConvFileNoTopcon: choosing and running a converter.
#include "FConvFile.h"

#include "ConvFileCts.h"
#include "ConvFileGT7.h"
#include "colonne/ConvFileColonne.h"
#include "elenchi/ConvFileCam.h"
#include "elenchi/ConvFileSpazi.h"
#include "elenchi/ConvFileVirgole.h"
#include "gsi/ConvFileGsi.h"
#include "gsi/ConvFileGsiCol.h"
#include "m5/ConvFileM5.h"
#include "misure/ConvFileMisure.h"
#include "mm2/ConvFileMM2.h"
#include "parole/ConvFileParole.h"
#include "scr/ConvFileSCR.h"
#include "sdr/ConvFileSDR.h"
#include "geodimeter/ConvFileGeodimeter.h"
#include "stampato/ConvFileStampato.h"
#include "trerighe/ConvFileTreRighe.h"

#include <hostui.h>
#include <zor0util.h>
#include <zor4dglc.h>

#include <memory>

namespace {
using Fabbrica = std::unique_ptr<CConvGen> (*)(CLibCmp&, std::string*);

// The factory of a converter class, for the entries of the table below.
template <class T>
std::unique_ptr<CConvGen> Crea(CLibCmp& lib, std::string* nome)
{
    return std::make_unique<T>(lib, nome);
}

struct Formato {
    const char* nome;
    Fabbrica crea;
};

// The formats of FConvFileNoTopcon, by number (index + 1).
constexpr Formato kFormati[NU_FORMATI_NO_TOPCON] = {
    {"parole numerate (GSI)", Crea<CConvFileGsi>},
    {"elenco stampato delle stazioni", Crea<CConvFileStampato>},
    {"colonne fisse con righe 11 e 41 (GSI-8)", Crea<CConvFileGsiCol>},
    {"parole chiave di due lettere", Crea<CConvFileParole4>},
    {"colonne fisse con marcatori 1 e 2", Crea<CConvFileColonne>},
    {"parole chiave di due lettere (seconda forma)", Crea<CConvFileParole6>},
    {"righe di rilievo catastale", Crea<CConvFileCts>},
    {"righe S e record di tre righe", Crea<CConvFileTreRighe>},
    {"record codificati (SDR2x)", Crea<CConvFileSDR2x>},
    {"SDR3 (Sokkia SDR33 e SDR2x)", Crea<CConvFileSDR3>},
    {"SPECTRA (Geodimeter/Trimble .job, .are)", Crea<CConvFileSPECTRA>},
    {"INPUT VALUES / PRISM / MEASURE", Crea<CConvFileMisure>},
    {"cam", Crea<CConvFileCam>},
    {"etichette di campo (M5)", Crea<CConvFileM5>},
    {"elenco di campi (prima forma)", Crea<CConvFileVirgole>},
    {"elenco di campi (seconda forma)", Crea<CConvFileSpazi>},
};

bool Esegue(std::unique_ptr<CConvGen> conv)
{
    const bool ok = conv->Esegui();
    conv.reset();   // shows the end-of-import messages
    return ok;
}
}  // namespace

std::unique_ptr<CConvGen> CreaConvNoTopcon(int format, CLibCmp& lib, std::string* nome)
{
    if (format < 1 || format > NU_FORMATI_NO_TOPCON)
        return nullptr;
    return kFormati[format - 1].crea(lib, nome);
}

std::unique_ptr<CConvGen> CreaConvDaEstensione(std::string est, CLibCmp& lib, std::string* nome)
{
    StringToUpper(est);
    if (est == "GT7" || est == "DAT")
        return std::make_unique<CConvFileGT7>(lib, nome);
    if (est == "MM2")
        return std::make_unique<CConvFileMM2>(lib, nome);
    if (est == "MMT")
        return std::make_unique<CConvFileMMT>(lib, nome);
    if (est == "SCR")
        return std::make_unique<CConvFileSCR>(lib, nome);
    return nullptr;
}

std::string NomeFormatoNoTopcon(int format)
{
    if (format < 1 || format > NU_FORMATI_NO_TOPCON)
        return {};
    return kFormati[format - 1].nome;
}

bool FConvFileDaStrum(CLibCmp& lib, int kind)
{
    std::string nome;
    if (!FInpNomeFileConvInStell(nome, kind) || nome.empty())
        return false;
    if (nome.size() <= 2) {
        hostui::MessageBox(hostui::Level::Warning, "Nome di file non valido: '" + nome + "'.",
                           DglcGetString(IDS_CONV_TITOLO));
        return false;
    }
    std::string est = nome.substr(nome.size() - 3);
    StringToUpper(est);
    if (auto conv = CreaConvDaEstensione(est, lib, &nome))
        return Esegue(std::move(conv));
    hostui::MessageBox(hostui::Level::Warning,
                       "Estensione del file non riconosciuta: '" + est + "' (attese GT7, DAT, MM2, MMT, SCR).",
                       DglcGetString(IDS_CONV_TITOLO));
    return false;
}

bool FConvFileNoTopcon(CLibCmp& lib)
{
    std::string nome;
    int format = 0;
    if (!FInpNomeFileConvNoTopcon(nome, format) || nome.empty())
        return false;
    if (format < 1 || format > NU_FORMATI_NO_TOPCON) {
        hostui::MessageBox(hostui::Level::Warning,
                           "Formato " + std::to_string(format) + " inesistente: i formati vanno da 1 a 16.",
                           DglcGetString(IDS_CONV_TITOLO));
        return false;
    }
    return Esegue(CreaConvNoTopcon(format, lib, &nome));
}
