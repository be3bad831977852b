// SPDX-License-Identifier: MIT
// The three grid views of the levelling book (the whole book, one group, the
// benchmarks) on their common base, with the sheets they make and the
// commands of the view: instrument data, DL-100 import, height adjustment,
// printing and the ASCII file.
#pragma once

#include "zor9vgdl_export.h"

#include <zor3dtdl.h>
#include <zor5view.h>
#include <zor7utdl.h>

#include <vector>

class CNodoDlv;
class CNodoLibDlv;
class CNodoLivDlv;

class ZOR9VGDL_API CStellViewGridDlv : public CStellViewGrid {
    HOSTMFC_DECLARE_DYNCREATE(CStellViewGridDlv)
public:
    CNodoDlv* GetNodoDlv() const;
    CNodoLibDlv* GetNodoLibro() const;   // the view's book node
    CLibDlv* GetLibDlv() const;
    // The group the view shows (-1 for the book and the benchmarks).
    virtual int GetIndiceGruppo() const { return -1; }
    // The view is ready: a sheet on a node with a book.
    bool IsPronta() const { return GetSheet() && GetLibDlv(); }
    bool OnCmdMsgView(int id, CCmdUI* ui) override;
    void OnUpdateView(const CStellDocEvent& ev) override;
    // What the last height adjustment (29011) of this view did, group by group.
    const std::vector<CCalcSimpleDlv::TRisultato>& GetUltimoCalcolo() const { return ultimoCalcolo_; }

private:
    std::vector<CCalcSimpleDlv::TRisultato> ultimoCalcolo_;
    mutable CNodoDlv* nodo_ = nullptr;
    void DatiStrumento();
    void ImportaDl100();
    void Compensa();
    // The book changed by a command: the tree brought in line, every view told.
    void LibroCambiato();
};

class ZOR9VGDL_API CStellViewGridDlv_Book : public CStellViewGridDlv {
    HOSTMFC_DECLARE_DYNCREATE(CStellViewGridDlv_Book)
public:
    std::unique_ptr<CStellPropSheet> CreateSheetObject() override;
};

class ZOR9VGDL_API CStellViewGridDlv_Liv : public CStellViewGridDlv {
    HOSTMFC_DECLARE_DYNCREATE(CStellViewGridDlv_Liv)
public:
    std::unique_ptr<CStellPropSheet> CreateSheetObject() override;
    int GetIndiceGruppo() const override;

private:
    mutable const CNodoLivDlv* nodoLiv_ = nullptr;
};

class ZOR9VGDL_API CStellViewGridDlv_CapSld : public CStellViewGridDlv {
    HOSTMFC_DECLARE_DYNCREATE(CStellViewGridDlv_CapSld)
public:
    std::unique_ptr<CStellPropSheet> CreateSheetObject() override;
};

class ZOR9VGDL_API CStellPropSheetDlv_Book : public CStellPropSheet {
public:
    CStellPropSheetDlv_Book();
};
class ZOR9VGDL_API CStellPropSheetDlv_Liv : public CStellPropSheet {
public:
    CStellPropSheetDlv_Liv();
};
class ZOR9VGDL_API CStellPropSheetDlv_CapSld : public CStellPropSheet {
public:
    CStellPropSheetDlv_CapSld();
};
