// SPDX-License-Identifier: MIT
// The three kinds of project-tree node of the levelling book: the book, its
// benchmarks and one levelling group. Each is the notification target of the
// data object it stands for and turns the data's notifications into document
// events for every view on the book.
//
// Under the book node the benchmarks node comes first, then one node a group
// in the order of the groups: group i is the book node's child i + 1.
#pragma once

#include "zor9vgdl_export.h"

#include <zor3dtdl.h>
#include <zor8vggn.h>

#include <string>

// The payload of attach (2) for the levelling nodes: the book and a group's
// index (-1: none, or a new group at the end).
class ZOR9VGDL_API CNotifyDataNodoDlv : public CNotifyDataNodo {
public:
    CNotifyDataNodoDlv(CLibDlv* libro, int indice, int idTemplate, std::string label)
        : CNotifyDataNodo(idTemplate, std::move(label)), libro_(libro), indice_(indice) {}
    CLibDlv* GetLibro() const { return libro_; }
    int GetIndice() const { return indice_; }

private:
    CLibDlv* libro_;
    int indice_;
};

class ZOR9VGDL_API CNodoDlv : public CStellNode {
public:
    CLibDlv* GetLibDlv() const { return libro_; }
    const void* GetChiaveDati() const override { return libro_; }
    bool IsModificato() const { return modificato_; }

protected:
    CLibDlv* libro_ = nullptr;
    bool modificato_ = false;
};

class CNodoCapSldDlv;
class CNodoLivDlv;

class ZOR9VGDL_API CNodoLibDlv : public CNodoDlv {
public:
    ~CNodoLibDlv() override;

    CNodoCapSldDlv* GetNodoCapSld() const;
    CNodoLivDlv* GetNodoGruppo(int gruppo) const;   // null when it has none

    // Group operations, each in one notification bracket.
    // 1: n new groups at p (appended when p is not a group); the number added.
    int InsGruppi(int p, int n);
    // 2: the groups p ... p+n-1 (n clamped to the groups from p on); -1 when
    // p is not a group, else the number removed.
    int DelGruppi(int p, int n);
    // 3: binds a new node to the group at `indice` (a new group at the end
    // when outside the book; a new group there when that group has a node);
    // the index, -1 when the book refused.
    int LegaNodo(CNodoLivDlv* nodo, int indice);
    // 4: the node's group leaves the book.
    void SciogliNodo(CNodoLivDlv* nodo);
    // 5: the two groups change places; false when either is not a group.
    bool ScambiaGruppi(int a, int b);

protected:
    bool OnNotify(int kind, long value, ZORNotifyObject::CNotifyData* data) override;

private:
    int PrimoGruppo() const;   // the child index of group 0
    CNodoLivDlv* CreaNodoGruppo(int indice);
    // Group nodes from group `daGruppo` on take the index of their place.
    void Rinumera(int daGruppo);
    void Allinea();
    void Evento(int indice, long code);
};

class ZOR9VGDL_API CNodoCapSldDlv : public CNodoDlv {
public:
    ~CNodoCapSldDlv() override;

protected:
    bool OnNotify(int kind, long value, ZORNotifyObject::CNotifyData* data) override;

private:
    void Evento(int indice, long code);
};

class ZOR9VGDL_API CNodoLivDlv : public CNodoDlv {
public:
    ~CNodoLivDlv() override;
    int GetIndice() const { return indice_; }
    CLivDlv* GetLivDlv() const { return liv_; }
    CNodoLibDlv* GetNodoLibro() const;

protected:
    bool OnNotify(int kind, long value, ZORNotifyObject::CNotifyData* data) override;

private:
    friend class CNodoLibDlv;
    void Evento(int indice, long code, long valore = 0);
    int indice_ = -1;
    CLivDlv* liv_ = nullptr;
};

// Makes a book node under `parent` and attaches it to the book (notification
// 2 with the book, template 392 and label 13307). False, with no node left
// behind, for a null parent or book or when the attach is refused (a book
// already in a tree).
ZOR9VGDL_API bool FCreateNodeVgDl(CStellNode* parent, CLibDlv* book);
