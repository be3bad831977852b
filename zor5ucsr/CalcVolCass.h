// SPDX-License-Identifier: MIT
// CCalcVolCassEx: the report of the road-bed box volumes, height by height;
// CCalcVolCass, the thin command that runs it.
#pragma once

#include "ReportStrada.h"
#include "zor5ucsr_export.h"

#include <memory>
#include <string>
#include <vector>

class CSngPrfl;

// A point of a project line: abscissa (offset, or progressive distance) and height.
struct TPtQuota {
    double x;
    double z;
};

// One row of a section's box, kept per height: reduced (horizontal) width,
// inclined width, area, height. In the per-height totals the first field
// holds the surface total and the second the volume total.
struct TValAdAlt {
    double largRid = 0.0;
    double largIncl = 0.0;
    double area = 0.0;
    double altezza = 0.0;
};

// Rows kept per height: a row of a height already present (exact comparison
// of the rounded heights) sums its first three fields into it.
class ZOR5UCSR_API CValAdAltAr {
public:
    void Aggiunge(const TValAdAlt& riga);
    // The row of that height; zeros with an invalid height when absent.
    TValAdAlt Cerca(double altezza) const;
    TValAdAlt* Trova(double altezza);
    std::vector<TValAdAlt>& Righe() { return righe_; }
    const std::vector<TValAdAlt>& Righe() const { return righe_; }
    void Svuota() { righe_.clear(); }

private:
    std::vector<TValAdAlt> righe_;
};

// A section as the box report sees it: its progressive distance, its
// formation (project 0, offset and height) and its box (project 1), empty
// when the section has no box.
struct TSezCass {
    double distProgr = 0.0;
    std::vector<TPtQuota> formazione;
    std::vector<TPtQuota> cassonetto;
    // The road's grade height at the section, when known (else taken from the
    // grade line given to the report).
    double quotaStrada = 1.7e200;
};

// Height of a project line at abscissa x, linear between its vertices; invalid outside.
ZOR5UCSR_API double QuotaSuLinea(const std::vector<TPtQuota>& linea, double x);

class ZOR5UCSR_API CCalcVolCassEx : public CReportStrada {
public:
    // `progetto` is the road's project 0 (progressive distance, height).
    CCalcVolCassEx(void* finestra, std::vector<TSezCass> sezioni, std::vector<TPtQuota> progetto);
    // The sections of a road with its grade.
    CCalcVolCassEx(void* finestra, const CSngPrfl& strada);
    ~CCalcVolCassEx();

    bool EffettuaCalcolo();

    double GetTotSuperficie() const { return totSuperficie_; }
    double GetTotVolume() const { return totVolume_; }

private:
    void RigheSezione(const TSezCass& sez, CValAdAltAr& righe) const;
    void ScriveSezione(std::size_t i, const TSezCass& sez);

    std::vector<TSezCass> sezioni_;
    std::vector<TPtQuota> progetto_;
    CValAdAltAr totali_;
    CValAdAltAr righePrec_;
    double distPrec_ = 0.0;
    double quotaPrec_ = 0.0;
    double totSuperficie_ = 0.0;
    double totVolume_ = 0.0;
};

class ZOR5UCSR_API CCalcVolCass {
public:
    CCalcVolCass(void* finestra, std::vector<TSezCass> sezioni, std::vector<TPtQuota> progetto);
    CCalcVolCass(void* finestra, const CSngPrfl& strada);
    void SetFileReport(const std::string& path) { fileReport_ = path; }
    bool EffettuaCalcolo();
    const std::string& GetErrore() const { return errore_; }
    const std::string& GetTesto() const { return testo_; }

private:
    void* finestra_;
    std::vector<TSezCass> sezioni_;
    std::vector<TPtQuota> progetto_;
    std::string fileReport_ = "volstra.txt";
    std::string errore_;
    std::string testo_;
};
