// FConvFileDaStrum and FConvFileNoTopcon: choosing and running a converter.
#include "FConvFile.h"

#include "ConvFileColonne.h"
#include "ConvFileCts.h"
#include "ConvFileElenco.h"
#include "ConvFileGT7.h"
#include "ConvFileMM2.h"
#include "ConvFileMisure.h"
#include "ConvFileParole.h"
#include "ConvFileSCR.h"
#include "ConvFileSDR.h"
#include "ConvFileSPECTRA.h"
#include "ConvFileTreRighe.h"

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
    Fabbrica crea;   // null: the converter is not available yet
};

// The formats of FConvFileNoTopcon, by number (index + 1).
constexpr Formato kFormati[NU_FORMATI_NO_TOPCON] = {
    {"parole numerate", nullptr},
    {"elenco stampato delle stazioni", Crea<CConvFileElenco>},
    {"colonne fisse con righe 11 e 41", nullptr},
    {"parole chiave di due lettere", Crea<CConvFileParole4>},
    {"colonne fisse con marcatori 1 e 2", Crea<CConvFileColonne>},
    {"parole chiave di due lettere (seconda forma)", Crea<CConvFileParole6>},
    {"righe di rilievo catastale", Crea<CConvFileCts>},
    {"righe S e record di tre righe", Crea<CConvFileTreRighe>},
    {"record codificati (SDR2x)", Crea<CConvFileSDR2x>},
    {"SDR3 (Sokkia SDR33 e SDR2x)", Crea<CConvFileSDR3>},
    {"SPECTRA (Geodimeter/Trimble .job, .are)", Crea<CConvFileSPECTRA>},
    {"INPUT VALUES / PRISM / MEASURE", Crea<CConvFileMisure>},
    {"cam", nullptr},
    {"etichette di campo", nullptr},
    {"elenco di campi (prima forma)", nullptr},
    {"elenco di campi (seconda forma)", nullptr},
};

bool NonSupportato(const std::string& formato)
{
    hostui::MessageBox(hostui::Level::Warning, "Il formato " + formato + " non è ancora supportato.",
                       DglcGetString(IDS_CONV_TITOLO));
    return false;
}

bool Esegue(std::unique_ptr<CConvGen> conv)
{
    const bool ok = conv->Esegui();
    conv.reset();   // shows the end-of-import messages
    return ok;
}
}  // namespace

std::unique_ptr<CConvGen> CreaConvNoTopcon(int format, CLibCmp& lib, std::string* nome)
{
    if (format < 1 || format > NU_FORMATI_NO_TOPCON || !kFormati[format - 1].crea)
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
    auto conv = CreaConvNoTopcon(format, lib, &nome);
    if (!conv)
        return NonSupportato(std::to_string(format) + " (" + kFormati[format - 1].nome + ")");
    return Esegue(std::move(conv));
}
