// SPDX-License-Identifier: MIT
// CPrtCts: the PREGEO survey file, its archive record and its report.
#include "PrtCts.h"

#include "Limiti.h"
#include "RighePregeo.h"

#include <LibCmp.h>
#include <hostui.h>
#include <file_lock.h>
#include <zor0util.h>
#include <zor3dtct.h>
#include <zor4dgct.h>

#include <algorithm>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

CPrtCts::CPrtCts(void* window, CCts& doc, CLibCmp& lib, const char* fileName)
    : Window(window), Doc(&doc), Lib(&lib), NomeFile(fileName ? fileName : ""), Sep("|")
{
}

CPrtCts::~CPrtCts() = default;

// Resets the per-run state before each file or print, so the warnings shown afterwards count only
// this run; the separator is "|" between the file's fields and a space in the report.
void CPrtCts::Inizializza(bool report)
{
    ModoReport = report;
    Caption = DgctGetString(10797);
    NomiValidi = true;
    FaceDue = false;
    NuSegnaposto = 0;
    NuCampiTagliati = 0;
    PosArch = -1;
    Sep = report ? " " : "|";
}

bool CPrtCts::CreaFile()
{
    Inizializza(false);
    bool ok = CreaFileInterno();
    ShowWarnings();
    return ok;
}

bool CPrtCts::Stampa()
{
    Inizializza(true);
    return StampaInterna();
}

std::string CPrtCts::AddZero(const std::string& text, int width)
{
    return pregeo::AddZero(text, width);
}

std::string CPrtCts::AddSpace(const std::string& text, int width, bool right)
{
    return pregeo::AddSpace(text, width, right);
}

void CPrtCts::IniziaRiga(const std::string& tipo)
{
    // In report mode the row type is also written into its own tab column before the type and
    // separator that both outputs share.
    if (ModoReport)
        ScriviStringaTab(tipo, -1);
    ScriviStringa(tipo + Sep);
}

void CPrtCts::RigaTesto(const std::string& tipo, const std::string& text)
{
    IniziaRiga(tipo);
    Campo(text);
    FineRiga();
}

void CPrtCts::ScriviStringaNoSpazi(const std::string& text)
{
    Campo(pregeo::TestoPulito(text));
}

void CPrtCts::ScriviNomeConvertitoPregeo(const std::string& name)
{
    std::string s = pregeo::NomeConvertito(name);
    // Once any converted name fails the station-name check, the flag stays false for the rest of
    // the run and ShowWarnings reports it once.
    NomiValidi = NomiValidi && NomeStazionePregeoValido(s);
    Campo(s);
}

void CPrtCts::Errore(const std::string& text)
{
    hostui::Beep();
    hostui::MessageBox(hostui::Level::Error, text, Caption);
}

void CPrtCts::ScriviRiga0()
{
    const CCts& d = *Doc;
    IniziaRiga("0");
    ScriviStringaNoSpazi(pregeo::TestoPulito(d.GetGior()) + pregeo::TestoPulito(d.GetMese()) +
                         pregeo::TestoPulito(d.GetAnno()));
    ScriviStringaNoSpazi(d.GetProt());
    ScriviStringaNoSpazi(d.GetCdCm());
    ScriviStringaNoSpazi(d.GetFogl());
    ScriviStringaNoSpazi(d.GetMapp());
    Campo(pregeo::TestoPulito(d.GetTcnC()) + " " + pregeo::TestoPulito(d.GetTcnN()));
    ScriviStringaNoSpazi(d.GetQualificaDecodif());
    ScriviStringaNoSpazi(d.GetNomeProvCompleto());
    FineRiga();
}

void CPrtCts::ScriviIntestazioneDelJob(CRig& rig)
{
    // The row's first integer is a 1-based job index; 0 or a negative value, or an index the
    // library has no job for, writes nothing.
    CJob* job = rig.GetIntero1() >= 1 ? Lib->GetJobAt(rig.GetIntero1() - 1) : nullptr;
    if (job == nullptr)
        return;
    std::string nome, oper, strum, data;
    job->GetLabels(&nome, &oper, &strum, &data);
    // The library label texts are cleaned before joining; the instrument height line is added only
    // when the row's first real value is valid.
    RigaTesto("6", DgctGetString(10782) + pregeo::TestoPulito(nome) + DgctGetString(10783) + pregeo::TestoPulito(oper) +
                       " " + pregeo::TestoPulito(data));
    RigaTesto("6", DgctGetString(10784) + pregeo::TestoPulito(strum));
    if (EstValido(rig.GetReale1()))
        RigaTesto("6", DgctGetString(10785) + StringDaDouble(rig.GetReale1(), 0, 2) + " mt");
}

void CPrtCts::ScriviStazioniDelJob(CRig& rig)
{
    // Same 1-based job lookup as the header: without a job no station rows are written.
    if (rig.GetIntero1() < 1 || Lib->GetJobAt(rig.GetIntero1() - 1) == nullptr)
        return;
    const int j = rig.GetIntero1() - 1;
    for (int i = 0; i < Lib->GetStaArSize(j); ++i) {
        CSta* sta = Lib->GetStaAt(j, i);
        // Stations coded NP are skipped with all their points; points coded NP are skipped one by
        // one under a written station.
        if (sta->IsCodedNP())
            continue;
        IniziaRiga("1");
        ScriviNomeConvertitoPregeo(sta->GetNome());
        ScriviStringaNoSpazi(sta->GetIden());
        FineRiga();
        for (int k = 0; k < Lib->GetPunArSize(j, i); ++k) {
            CPun* pun = Lib->GetPunAt(j, i, k);
            if (!pun->IsCodedNP())
                ScriviPun(*pun);
        }
    }
}

void CPrtCts::ScriviPun(CPun& pun)
{
    // Progress is reported once every 4096 points written, when the counter's low 12 bits wrap to
    // zero.
    if ((++NuPunScritti & 4095) == 0)
        hostui::Progress("scrittura del file PREGEO", NuPunScritti, Lib->GetNuTotPun());
    // Face correction on copies: the book keeps its readings as they were taken.
    double di = pun.GetDato0();
    double zen = pun.GetDato1();
    double hz = pun.GetDato2();
    // A result of 1 marks that at least one reading was on the second face, which ShowWarnings
    // reports.
    if (CalcoloDrittoOCap(zen, hz) == 1)
        FaceDue = true;
    double dist = Lib->GetCalcDsOr().CalcDistOr(di, zen);
    // An invalid reduced distance is written as 0 and counted as a placeholder.
    if (!EstValido(dist)) {
        dist = 0;
        ++NuSegnaposto;
    }
    IniziaRiga("2");
    ScriviNomeConvertitoPregeo(pun.GetNome());
    if (EstValido(hz)) {
        Campo(StringDaDouble(hz, 0, 4));
    } else {
        Campo(" ");
        ++NuSegnaposto;
    }
    Campo(StringDaDouble(dist, 0, 3));
    ScriviStringaNoSpazi(pun.GetCode());
    FineRiga();
}

void CPrtCts::ScriviRiga3o7(CRig& rig)
{
    // One document row can yield several vertex lines; in report mode each gets the row's type in
    // the tab column.
    for (const std::string& line : pregeo::RigheVertici(rig, Sep)) {
        if (ModoReport)
            ScriviStringaTab(std::string(1, rig.GetTipo()), -1);
        ScriviStringaLn(line);
    }
}

void CPrtCts::ScriviRiga4(CRig& rig)
{
    IniziaRiga("4");
    ScriviStringaNoSpazi(rig.GetEtich1());
    ScriviStringaNoSpazi(rig.GetEtich2());
    // An invalid value is still passed on to be written as a placeholder, and counted here for the
    // warning.
    if (!EstValido(rig.GetReale2()))
        ++NuSegnaposto;
    Campo(pregeo::NumeroOAsterischi(rig.GetReale2(), 5));
    ScriviStringaNoSpazi(rig.GetEtichMat());
    FineRiga();
}

void CPrtCts::ScriviRiga5(CRig& rig)
{
    IniziaRiga("5");
    ScriviStringaNoSpazi(rig.GetEtich1());
    // Each invalid value adds 1 (a bool converted to int), so a row with both values invalid adds
    // 2.
    NuSegnaposto += !EstValido(rig.GetReale1()) + !EstValido(rig.GetReale2());
    Campo(pregeo::NumeroOAsterischi(rig.GetReale1(), 3));
    Campo(pregeo::NumeroOAsterischi(rig.GetReale2(), 3));
    ScriviStringaNoSpazi(rig.GetEtichMat());
    FineRiga();
}

void CPrtCts::ScriviRiga6(CRig& rig)
{
    // A row whose text is empty after cleaning writes nothing at all.
    if (pregeo::TestoPulito(rig.GetEtichMat()).empty())
        return;
    IniziaRiga("6");
    ScriviStringaNoSpazi(rig.GetEtichMat());
    FineRiga();
}

void CPrtCts::ScriviRiga9(CRig& rig)
{
    IniziaRiga("9");
    if (!EstValido(rig.GetReale1()))
        ++NuSegnaposto;
    Campo(pregeo::NumeroOAsterischi(rig.GetReale1(), 0));
    // Both integers must be at least 1; otherwise "***" is written in their place and counted as a
    // placeholder.
    for (int v : {rig.GetIntero1(), rig.GetIntero2()}) {
        if (v < 1) {
            ++NuSegnaposto;
            Campo("***");
        } else {
            Campo(std::to_string(v));
        }
    }
    ScriviStringaNoSpazi(rig.GetEtich1());
    const double ver = rig.GetReale2();
    // An invalid version is written as "7.01"; either way "-G" follows, e.g. 7.6 gives "7.60-G".
    Campo((EstValido(ver) ? StringDaDouble(ver, 0, 2) : std::string("7.01")) + "-G");
    // The second label is written only from version 7.52 up, with 7.52 itself matched within
    // UgualeA's tolerance.
    if (EstValido(ver) && (ver > 7.52 || UgualeA(ver, 7.52)))
        ScriviStringaNoSpazi(rig.GetEtich2());
    ScriviStringaNoSpazi(rig.GetEtichMat());
    FineRiga();
}

void CPrtCts::ScriviPuntiFiduciali()
{
    int volte = 0;
    // Every '8' row of the document writes the whole list of fiducial points with valid
    // coordinates, so two such rows write the list twice.
    for (int i = 0; i < Doc->GetRigArSize(); ++i)
        if (Doc->GetRigAt(i)->GetTipo() == '8')
            ++volte;
    for (int n = 0; n < volte; ++n) {
        for (int i = 0; i < Lib->GetOriArSize(); ++i) {
            const COri* o = Lib->GetOriAt(i);
            if (!o->EstValidoXY())
                continue;
            IniziaRiga("8");
            ScriviNomeConvertitoPregeo(o->GetNome());
            // Y is written before X, each to 3 decimals; the reliability is written with no
            // decimals.
            Campo(StringDaDouble(o->GetCoordY(), 0, 3));
            Campo(StringDaDouble(o->GetCoordX(), 0, 3));
            Campo(StringDaDouble(o->GetAttendib(), 0, 0));
            ScriviStringaNoSpazi(o->GetComm());
            FineRiga();
        }
    }
}

void CPrtCts::ScriviGruppoCens(char gruppo, const char* codice)
{
    std::vector<const CCensRig*> righe;
    for (int i = 0; i < Doc->GetCensRigArSize(); ++i) {
        const CCensRig* c = Doc->GetCensRigAt(i);
        if (c->GetGruppo() != gruppo)
            continue;
        if (gruppo == 'A' && pregeo::TestoPulito(c->Operazione) == "D")
            continue;   // deleted auxiliary entries are not written
        righe.push_back(c);
    }
    if (righe.empty())
        return;
    // A group's header row holds its code, the row count padded with zeros to 3 digits (12 rows
    // give "012") and 57 spaces; a group with no rows writes neither header nor rows.
    IniziaRiga("6");
    Campo(codice);
    Campo(AddZero(std::to_string(righe.size()), 3));
    Campo(std::string(57, ' '));
    FineRiga();
    for (const CCensRig* c : righe) {
        IniziaRiga("6");
        // Fields too long for their column are cut by the helper and added to NuCampiTagliati.
        for (const std::string& f : pregeo::CampiCensuario(*c, NuCampiTagliati))
            Campo(f);
        FineRiga();
    }
}

void CPrtCts::ScriviRigheMapp()
{
    ScriviGruppoCens('M', "3SPC ");
}

void CPrtCts::ScriviRigheFraz()
{
    ScriviGruppoCens('F', "51FTP");
}

void CPrtCts::ScriviRigheAus()
{
    ScriviGruppoCens('A', "M31FU");
}

void CPrtCts::ScriviCensuario()
{
    // The groups in the document's order, each once; the callers write nothing
    // when the order is empty, so the file and its print hold the same groups.
    const std::string& ordine = Doc->GetOrdineCens();
    std::string fatti;
    // Each group letter is written only at its first appearance: an order "MAM" writes M then A;
    // letters other than A, F and M are recorded but write nothing.
    for (char g : ordine) {
        if (fatti.find(g) != std::string::npos)
            continue;
        fatti += g;
        if (g == 'A')
            ScriviRigheAus();
        else if (g == 'F')
            ScriviRigheFraz();
        else if (g == 'M')
            ScriviRigheMapp();
    }
}

void CPrtCts::StampaRelazTecn()
{
    if (Doc->GetRelazArSize() == 0)
        return;
    RigaTesto("6", DgctGetString(10786));
    // Each report line is stripped of separators, split into pieces of at most 70 characters, and
    // each piece is written padded to 70 after a leading space, between the two heading rows.
    for (int i = 0; i < Doc->GetRelazArSize(); ++i)
        for (const std::string& pezzo : pregeo::SpezzaRigaRelaz(pregeo::SenzaSeparatori(Doc->GetRelazAt(i)), 70))
            RigaTesto("6", " " + AddSpace(pezzo, 70, true));
    RigaTesto("6", DgctGetString(10787));
}

// Row 0, then the document's rows in their order, each as its type asks.
void CPrtCts::ScriviRigheDelDocumento()
{
    ScriviRiga0();
    for (int i = 0; i < Doc->GetRigArSize(); ++i) {
        CRig& rig = *Doc->GetRigAt(i);
        switch (rig.GetTipo()) {
        case 'L': ScriviIntestazioneDelJob(rig); break;
        case 'S': ScriviStazioniDelJob(rig); break;
        case '3':
        case '7': ScriviRiga3o7(rig); break;
        case '4': ScriviRiga4(rig); break;
        case '5': ScriviRiga5(rig); break;
        case '6': ScriviRiga6(rig); break;
        case '9': ScriviRiga9(rig); break;
        default: break;   // '8': the fiducial points come after the report
        }
    }
}

void CPrtCts::ScriviTutteLeRighe()
{
    ScriviRigheDelDocumento();
    StampaRelazTecn();
    ScriviPuntiFiduciali();
    // Census rows without a census order are left out, as the print leaves
    // them out: the file never holds groups the surveyor did not see printed.
    if (Doc->GetCensRigArSize() > 0 && !Doc->GetOrdineCens().empty()) {
        RigaTesto("6", DgctGetString(10788));
        ScriviCensuario();
    }
}

bool CPrtCts::RichSeScrivereSopra()
{
    std::string text = DgctGetString(10789) + pregeo::TestoPulito(Doc->GetAnno()) + DgctGetString(10790) +
                       pregeo::TestoPulito(Doc->GetProt()) + DgctGetString(10791);
    return hostui::MessageBox(hostui::Level::Question, text, Caption, hostui::Buttons::YesNo) == hostui::AnswerYes;
}

bool CPrtCts::ControlloFilePregeoArch()
{
    std::error_code ec;
    const std::uintmax_t dim = std::filesystem::file_size(NomeArch, ec);
    // A missing or unreadable file, or a size too big for int64, becomes -1, so with an empty file
    // it takes the warning branch below.
    const std::int64_t size = ec || dim > static_cast<std::uintmax_t>(INT64_MAX) ? -1 : static_cast<std::int64_t>(dim);
    if (size <= 0) {
        hostui::Beep();
        hostui::MessageBox(hostui::Level::Warning,
                           DgctGetString(10792) + (Doc->GetOpzCts().GetUsaPregeo() ? Doc->GetOpzCts().GetPathPregeo() : NomeArch) +
                               DgctGetString(10793),
                           Caption);
        return false;
    }
    if (static_cast<std::uint64_t>(size) > kDimMaxArchivioPregeo) {
        Errore("L'archivio PREGEO " + NomeArch + " supera " + std::to_string(kDimMaxArchivioPregeo) +
               " byte: non viene modificato e il file PREGEO non e' stato scritto.");
        return false;
    }
    // The archive must be a whole number of records; a file 10 bytes past a record boundary is
    // refused and left untouched.
    if (size % static_cast<std::int64_t>(pregeo::kDimRecordArchivio) != 0) {
        Errore("L'archivio PREGEO " + NomeArch + " non e' fatto di record di " +
               std::to_string(pregeo::kDimRecordArchivio) + " byte (" + std::to_string(size) +
               " byte): non viene modificato e il file PREGEO non e' stato scritto.");
        return false;
    }
    return true;
}

// Chooses the record to write: the first record of the same protocol and year
// that the user agrees to overwrite, or the end when none matches. False when
// records match and the user keeps them all, or the archive cannot be read.
bool CPrtCts::ScriveFilePregeoArch()
{
    std::FILE* f = std::fopen(NomeArch.c_str(), "rb");
    if (!f) {
        Errore("Impossibile leggere l'archivio PREGEO " + NomeArch + ": " + std::strerror(errno));
        return false;
    }
    const std::string nuovo = pregeo::RecordArchivio(*Doc);
    // The key is the new record's first 6 bytes and its 2 bytes from offset 11; every archive
    // record is compared at the same positions.
    const std::string chiave = nuovo.substr(0, 6) + nuovo.substr(11, 2);
    char rec[pregeo::kDimRecordArchivio];
    std::int64_t pos = 0;
    bool trovato = false;
    PosArch = -1;
    // A short final read ends the loop; ferror below tells a read error apart from a plain end of
    // file.
    while (std::fread(rec, 1, sizeof rec, f) == sizeof rec) {
        if (std::string(rec, 6) + std::string(rec + 11, 2) == chiave) {
            trovato = true;
            // The user is asked at every matching record until one is accepted; pos then holds
            // that record's byte offset.
            if (RichSeScrivereSopra()) {
                PosArch = pos;
                break;
            }
        }
        pos += static_cast<std::int64_t>(sizeof rec);
    }
    bool letto = std::ferror(f) == 0;
    std::fclose(f);
    if (!letto) {
        Errore("Errore di lettura dell'archivio PREGEO " + NomeArch);
        return false;
    }
    if (PosArch < 0 && trovato)
        return false;   // the user keeps the records already there
    // With no match, pos is the count of whole records times the record size, so the new record is
    // appended.
    if (PosArch < 0)
        PosArch = pos;   // a new record at the end
    return true;
}

bool CPrtCts::RichiestaNomeDriveEtPath()
{
    return FInpNomeFilePregeo(NomeFile);
}

namespace {
// The archive with the record written at pos (replacing one, or appended at
// the end), saved whole through a temporary file: a failure leaves it as it was.
bool ScriviRecordArchivio(const std::string& path, std::int64_t pos, const std::string& rec, std::string& err)
{
    std::string archivio;
    if (!LeggeFileIntero(path, archivio, err, kDimMaxArchivioPregeo))
        return false;
    // The archive is read again under the lock; a pos past its current end means it shrank since
    // the record was chosen.
    if (pos < 0 || static_cast<std::uint64_t>(pos) > archivio.size()) {
        err = "l'archivio e' cambiato durante la scrittura";
        return false;
    }
    const auto at = static_cast<std::size_t>(pos);
    // At the end (at equal to the size) the count is 0 and the record is appended; inside the file
    // it overwrites rec.size() bytes, e.g. the second record when pos equals one record size.
    archivio.replace(at, std::min(rec.size(), archivio.size() - at), rec);
    return SalvaFileSicuro(path, archivio, err);
}
}  // namespace

bool CPrtCts::CreaFileInterno()
{
    // Default file name from the cleaned year and protocol; the PREGEO tree or the user's choice
    // below replaces it.
    NomeFile = pregeo::TestoPulito(Doc->GetAnno()) + pregeo::TestoPulito(Doc->GetProt()) + ".DAT";
    COpzCts& opz = Doc->GetOpzCts();
    if (!FDlgOpzCts(opz))
        return false;
    bool ok = false;
    bool conArchivio = false;
    // The archive stays locked against other processes from its read to its save.
    std::unique_ptr<CAggiornamentoFile> bloccoArch;
    // The lock object lives in bloccoArch until this function returns, so it still holds while the
    // record is written at the end.
    auto bloccaArchivio = [&] {
        bloccoArch = std::make_unique<CAggiornamentoFile>(NomeArch, "archivio PREGEO");
        if (!bloccoArch->Ok())
            Errore(bloccoArch->Errore());
        return bloccoArch->Ok();
    };
    if (opz.GetUsaPregeo()) {
        const std::string base = UnisciPath(opz.GetPathPregeo(), "PREGEO");
        // A non-zero first option value selects the DATIm folder and ARCH2m archive instead of
        // DATI and ARCH2.
        const bool m = opz.GetVal1() != 0;
        NomeFile = UnisciPath(UnisciPath(base, m ? "DATIm" : "DATI"), NomeFile);
        NomeArch = UnisciPath(UnisciPath(base, "ARCH"), m ? "ARCH2m" : "ARCH2");
        conArchivio = true;
        // Short-circuit order matters: lock first, then check the size, then choose the record, so
        // the user is never asked about an unlocked or malformed archive.
        ok = bloccaArchivio() && ControlloFilePregeoArch() && ScriveFilePregeoArch();
    } else {
        ok = RichiestaNomeDriveEtPath();
        // In this branch the archive is updated only when NomeArch already holds a path; otherwise
        // only the data file is written.
        if (ok && !NomeArch.empty()) {
            conArchivio = true;
            ok = bloccaArchivio() && ControlloFilePregeoArch() && ScriveFilePregeoArch();
        }
    }
    if (!ok)
        return false;
    if (!IsFileAperto(NomeFile)) {
        Errore("Impossibile scrivere il file PREGEO " + NomeFile + ": " + GetErrore());
        return false;
    }
    ScriviTutteLeRighe();
    if (!ChiudeFile()) {
        Errore("Il file PREGEO " + NomeFile + " non e' stato scritto: " + GetErrore());
        return false;
    }
    // The archive record is written only after the data file has closed successfully, so a failed
    // file leaves the archive as it was.
    if (conArchivio) {
        std::string err;
        if (!ScriviRecordArchivio(NomeArch, PosArch, pregeo::RecordArchivio(*Doc), err)) {
            Errore("Il file PREGEO " + NomeFile + " e' stato scritto, ma l'archivio " + NomeArch +
                   " non e' stato aggiornato: " + err);
            return false;
        }
    }
    return true;
}

bool CPrtCts::StampaInterna()
{
    // The print goes to a fixed report file and, unlike the data file, writes its census heading
    // whenever a census order exists.
    if (!IsFileAperto("rpt\\cts.qdt")) {
        Errore(GetErrore());
        return false;
    }
    ScriviRigheDelDocumento();
    StampaRelazTecn();
    ScriviPuntiFiduciali();
    if (!Doc->GetOrdineCens().empty()) {
        RigaTesto("6", DgctGetString(10796));
        ScriviCensuario();
    }
    ChiudeFile();
    // Warnings come after the rows are written, because the counters and flags are filled while
    // writing.
    ShowWarnings();
    if (!StampaReport("cts", NomeFile)) {
        Errore("La stampa non e' stata scritta: " + GetErrore());
        return false;
    }
    return true;
}

void CPrtCts::ShowWarnings()
{
    auto avviso = [&](const std::string& text) {
        hostui::Beep();
        hostui::MessageBox(hostui::Level::Warning, text, Caption);
    };
    if (!NomiValidi)
        avviso(DgctGetString(10794));
    if (FaceDue)
        avviso(DgctGetString(10795));
    if (NuSegnaposto > 0)
        avviso(std::to_string(NuSegnaposto) +
               " valori non validi sono stati scritti come segnaposto (distanza 0, lettura orizzontale vuota o \"***\").");
    // These census rows were skipped by both the file and the print for want of a group order, so
    // the user is told how many.
    if (Doc->GetCensRigArSize() > 0 && Doc->GetOrdineCens().empty())
        avviso(std::to_string(Doc->GetCensRigArSize()) +
               " righe dei dati censuari non sono state scritte: il documento non da' l'ordine dei gruppi censuari.");
    if (NuCampiTagliati > 0)
        avviso(std::to_string(NuCampiTagliati) + " campi dei dati censuari erano piu' lunghi della loro colonna e sono stati tagliati.");
}
