// SPDX-License-Identifier: MIT
// FConvFileDaStrum, FConvFileNoTopcon and FImportaFile: choosing and running
// a converter, giving the book back as it was when the import fails.
#include "FConvFile.h"

#include "ConvFilePregeo.h"
#include "Formati.h"
#include "StatoLibretto.h"

#include <hostui.h>
#include <zor0util.h>
#include <zor3dtct.h>
#include <zor4dglc.h>

#include <memory>

namespace {
// Runs a converter; a failed run or one that took no record gives the book
// back as it was.
bool Esegue(std::unique_ptr<CConvGen> conv, CLibCmp& lib, TEsitoImport& esito, bool diceScartate)
{
    // The snapshot is taken before Esegui adds anything, so Ripristina can bring back exactly this
    // state.
    CStatoLibretto prima(lib);
    conv->SetDiceScartate(diceScartate);
    esito.ok = conv->Esegui();
    esito.righe = conv->GetNuRighe();
    esito.record = conv->GetNuRecord();
    esito.noti = conv->GetNuNoti();
    esito.scartate = conv->GetNuScartate();
    esito.primeScartate = conv->GetScartate();
    // A run that read the file but took no record counts as a failure; the destructor is kept from
    // telling the skipped lines, since the message box below tells the user instead.
    if (esito.ok && esito.record == 0) {
        esito.ok = false;
        esito.errore = "nessun dato riconosciuto";
        conv->SetDiceScartate(false);
    }
    if (!esito.ok) {
        // The reason is the first known of: this function's own, the converter's RifiutaFile
        // reason, then a generic one.
        if (esito.errore.empty())
            esito.errore = conv->GetErrore().empty() ? "file illeggibile o interrotto" : conv->GetErrore();
        conv.reset();   // the end-of-import messages, before the book goes back
        prima.Ripristina();
        // Only the no-record case is told here; a refused or unreadable file has already been told
        // by the converter (RifiutaFile, ChiudeFile).
        if (esito.errore == "nessun dato riconosciuto")
            hostui::MessageBox(hostui::Level::Error, "Nessun dato riconosciuto: libretto non cambiato.",
                               DglcGetString(IDS_CONV_TITOLO));
        return false;
    }
    conv.reset();   // shows the end-of-import messages
    return true;
}

// For the host's commands: the outcome is dropped and the skipped lines are told.
bool Esegue(std::unique_ptr<CConvGen> conv, CLibCmp& lib)
{
    TEsitoImport esito;
    return Esegue(std::move(conv), lib, esito, true);
}
}  // namespace

std::unique_ptr<CConvGen> CreaConvNoTopcon(int format, CLibCmp& lib, std::string* nome)
{
    // The range check keeps TrovaFormato from failing: the table names formats "1" to "16", so the
    // pointer is never null here.
    if (format < 1 || format > NU_FORMATI_NO_TOPCON)
        return nullptr;
    return TrovaFormato(std::to_string(format))->crea(lib, nome);
}

std::unique_ptr<CConvGen> CreaConvDaEstensione(std::string est, CLibCmp& lib, std::string* nome)
{
    // Upper case makes any spelling match, e.g. "Dat" becomes "DAT" and so the "gt7" entry.
    StringToUpper(est);
    const char* valore = est == "GT7" || est == "DAT" ? "gt7"
                         : est == "MM2"               ? "mm2"
                         : est == "MMT"               ? "mmt"
                         : est == "SCR"               ? "scr"
                                                      : nullptr;
    return valore ? TrovaFormato(valore)->crea(lib, nome) : nullptr;
}

std::string NomeFormatoNoTopcon(int format)
{
    if (format < 1 || format > NU_FORMATI_NO_TOPCON)
        return {};
    return TrovaFormato(std::to_string(format))->descrizione;
}

bool FImportaFile(CLibCmp& lib, const std::string& file, const TFormato& f, TEsitoImport& esito, bool diceScartate)
{
    // Cleared first, so nothing of an earlier import is left in the outcome.
    esito = TEsitoImport();
    // A format with a creator runs through Esegue; one without (the cadastral entry) takes the
    // path below.
    if (f.crea) {
        std::string nome = file;
        return Esegue(f.crea(lib, &nome), lib, esito, diceScartate);
    }
    // The cadastral survey file: its own import, its document thrown away.
    CStatoLibretto prima(lib);
    // The document is local and thrown away at return; only the book keeps what was read.
    CCts doc;
    CConvFilePregeo conv(lib, doc);
    bool coordinate = false;
    esito.ok = conv.Load(file.c_str(), coordinate);
    esito.righe = conv.GetNuRighe();
    esito.record = conv.GetNuRighe();
    esito.scartate = conv.GetNuScartate();
    esito.primeScartate = conv.GetScartate();
    if (esito.ok && esito.record == 0) {
        esito.ok = false;
        esito.errore = "nessun dato riconosciuto";
    }
    if (!esito.ok) {
        if (esito.errore.empty())
            esito.errore = conv.GetErrore().empty() ? "file illeggibile o interrotto" : conv.GetErrore();
        // The book goes back as it was; unlike Esegue, no message box is shown here.
        prima.Ripristina();
    }
    return esito.ok;
}

bool FConvFileDaStrum(CLibCmp& lib, int kind)
{
    std::string nome;
    // A cancelled dialog or an empty name changes nothing.
    if (!FInpNomeFileConvInStell(nome, kind) || nome.empty())
        return false;
    // A name of one or two characters has no three-character ending to choose by.
    if (nome.size() <= 2) {
        hostui::MessageBox(hostui::Level::Warning, "Nome di file non valido: '" + nome + "'.",
                           DglcGetString(IDS_CONV_TITOLO));
        return false;
    }
    // The last three characters, e.g. "rilievo.mmt" gives "MMT"; upper case here also makes the
    // warning below show it so.
    std::string est = nome.substr(nome.size() - 3);
    StringToUpper(est);
    if (auto conv = CreaConvDaEstensione(est, lib, &nome))
        return Esegue(std::move(conv), lib);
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
    // The range is checked before the converter is made, so the message can name the bad number;
    // 16 in the text is NU_FORMATI_NO_TOPCON.
    if (format < 1 || format > NU_FORMATI_NO_TOPCON) {
        hostui::MessageBox(hostui::Level::Warning,
                           "Formato " + std::to_string(format) + " inesistente: i formati vanno da 1 a 16.",
                           DglcGetString(IDS_CONV_TITOLO));
        return false;
    }
    // Never null here: the format was checked just above.
    return Esegue(CreaConvNoTopcon(format, lib, &nome), lib);
}
