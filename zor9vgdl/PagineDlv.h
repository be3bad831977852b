// SPDX-License-Identifier: MIT
// The property pages of the levelling book's views, each one grid: the list
// of groups ("Gruppi"), a group's summary ("Riepilogo") and its sights
// ("Punti"), the benchmarks ("Punti"). A page fills its grid from the book,
// takes the edits of its cells back into it and runs the commands of the
// grid: clipboard, rows inserted, added, deleted, sorted, find.
#pragma once

#include "zor9vgdl_export.h"

#include <zor3dtdl.h>
#include <zor5view.h>

#include <string>
#include <vector>

class CStellViewGridDlv;

class ZOR9VGDL_API CPaginaDlv : public CStellPropPageGrid {
public:
    CPaginaDlv(int idDialog, int idIntestazioni);
    bool OnInitDialog() override;
    void DoDataExchange(bool save) override;
    void OnUpdateView(const CStellDocEvent& ev) override;
    bool OnEndEditCell(int row, int col, const std::string& text) override;
    bool OnCmdMsg(int id, CCmdUI* ui) override;

protected:
    CStellViewGridDlv* ViewDlv() const;
    CLibDlv* Libro() const;
    // The rows of data (grid row r + 1 is data row r) and their cells.
    virtual int Righe() const = 0;
    virtual void Riga(int r, std::vector<std::string>& celle) const = 0;
    virtual bool Interessa(const CStellDocEvent& ev) const = 0;
    // Editing; each returns what it did (false / 0 when nothing).
    virtual bool Cambia(int r, int col, const std::string& text)
    {
        (void)r;
        (void)col;
        (void)text;
        return false;
    }
    virtual int InserisciVuote(int at, int n)
    {
        (void)at;
        (void)n;
        return 0;
    }
    virtual int Elimina(int p, int n)
    {
        (void)p;
        (void)n;
        return 0;
    }
    virtual bool PuoOrdinare() const { return false; }
    virtual bool PuoCercare() const { return false; }
    virtual bool PuoOperareSelezione() const { return false; }
    virtual bool Modificabile() const { return true; }
    // The group whose rows the page shows (-1: none).
    virtual int GruppoMostrato() const { return -1; }
    // The group and the sight a find starts from.
    virtual void InizioRicerca(int& gruppo, int& misura) const;

private:
    int RigaCorrente() const;   // the data row of the focus or the selection; -1 none
    void Copia(bool taglia);
    void Incolla();
    void InserisciCopiate(bool inCoda);
    void EliminaRighe();
    void OperaSelezione();
    void Trova(bool successivo);
    void MostraRiga(int misura);

    int idIntestazioni_;
    mutable CStellViewGridDlv* vista_ = nullptr;
    mutable CLibDlv* libro_ = nullptr;
};

class ZOR9VGDL_API CStellPropPageGridDlv_Book1 : public CPaginaDlv {
public:
    CStellPropPageGridDlv_Book1() : CPaginaDlv(13300, 13300) {}
    void OnSortTab() override;

protected:
    int Righe() const override;
    void Riga(int r, std::vector<std::string>& celle) const override;
    bool Interessa(const CStellDocEvent& ev) const override;
    bool Cambia(int r, int col, const std::string& text) override;
    int InserisciVuote(int at, int n) override;
    int Elimina(int p, int n) override;
    bool PuoOrdinare() const override { return Righe() > 1; }
    bool PuoCercare() const override { return true; }
    void InizioRicerca(int& gruppo, int& misura) const override;
};

class ZOR9VGDL_API CStellPropPageGridDlv_Liv0 : public CPaginaDlv {
public:
    CStellPropPageGridDlv_Liv0() : CPaginaDlv(13301, 0) {}
    bool OnInitDialog() override;

protected:
    int Righe() const override;
    void Riga(int r, std::vector<std::string>& celle) const override;
    bool Interessa(const CStellDocEvent& ev) const override;
    bool Modificabile() const override { return false; }
    int GruppoMostrato() const override;

private:
    struct TTotali {
        int stazioni = 0;
        double distanza = 0;
        double dislivello = 0;
        double quota = VAL_NON_VALIDO;   // of the last turning point or end
    };
    mutable TTotali totali_;   // filled with row 4, the first that shows them
};

class ZOR9VGDL_API CStellPropPageGridDlv_Liv1 : public CPaginaDlv {
public:
    CStellPropPageGridDlv_Liv1() : CPaginaDlv(13302, 13302) {}

protected:
    int Righe() const override;
    void Riga(int r, std::vector<std::string>& celle) const override;
    bool Interessa(const CStellDocEvent& ev) const override;
    bool Cambia(int r, int col, const std::string& text) override;
    int InserisciVuote(int at, int n) override;
    int Elimina(int p, int n) override;
    bool PuoCercare() const override { return true; }
    bool PuoOperareSelezione() const override { return true; }
    int GruppoMostrato() const override;

private:
    CLivDlv* Gruppo() const;
};

class ZOR9VGDL_API CStellPropPageGridDlv_CapSld1 : public CPaginaDlv {
public:
    CStellPropPageGridDlv_CapSld1() : CPaginaDlv(13304, 13304) {}
    void OnSortTab() override;

protected:
    int Righe() const override;
    void Riga(int r, std::vector<std::string>& celle) const override;
    bool Interessa(const CStellDocEvent& ev) const override;
    bool Cambia(int r, int col, const std::string& text) override;
    int InserisciVuote(int at, int n) override;
    int Elimina(int p, int n) override;
    bool PuoOrdinare() const override { return Righe() > 1; }
    bool PuoOperareSelezione() const override { return true; }
};
