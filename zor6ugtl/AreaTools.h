// SPDX-License-Identifier: MIT
// The area tools: the area report of an outlined polygon, and its division
// by a line cutting off a given area (first the outline and the dialog, then
// the pick of the reference side or vertex).
#pragma once

#include "ToolProtocol.h"
#include "zor6ugtl_export.h"

#include <zor0util.h>
#include <zor2cden.h>

#include <string>
#include <vector>

using HWND = void*;

// The outline's vertices as the tools use them: zero-length sides merged, Z 0.
ZOR6UGTL_API CPoint3dVector PoligonoDaVertici(const std::vector<TPnt3>& vertici);

// True, with an error message under the caption given, when the outline
// crosses or touches itself: it bounds no single area, so there is neither
// an area nor a division to give.
bool ContornoRifiutato(const CPoint3dVector& poligono, int idTitolo);

class ZOR6UGTL_API CObjBuildCalcArea : public CObjectBuilderPolyline {
public:
    CObjBuildCalcArea(CLumaEng& eng, int numero, HWND owner, std::string nomeFile);
    CObjBuildCalcArea(const CObjBuildCalcArea&) = default;
    void setTextInit(CLumaOperation& op) override;
    void setTextProgress(CLumaOperation& op) override;
    void DisegnoCompletato() override;
    void operationEnd(CLumaOperation& op) override;

private:
    HWND owner_;
    std::string nomeFile_;   // a copy: the caller's text may go
};

class ZOR6UGTL_API CObjBuildLineFrazArea : public CObjectBuilderPolyline {
public:
    CObjBuildLineFrazArea(CLumaEng& eng, int numero);
    CObjBuildLineFrazArea(const CObjBuildLineFrazArea&) = default;
    void operationInit(CLumaOperation& op) override;
    void setTextInit(CLumaOperation& op) override;
    void setTextProgress(CLumaOperation& op) override;
    void DisegnoCompletato() override;
    void operationTerminated(CLumaOperation& op) override;

private:
    bool prosegui_ = false;
    int modo_ = 0, modo2_ = 0;
    double valore_ = 0, area_ = 0;
    CPoint3dVector poligono_;
};

class ZOR6UGTL_API CObjBuildLineFrazArea2 : public CObjectBuilder {
public:
    CObjBuildLineFrazArea2(CLumaEng& eng, int numero, const CPoint3dVector& poligono, int modo, int modo2,
                           double valore, double area);
    CObjBuildLineFrazArea2(const CObjBuildLineFrazArea2&) = default;
    // Removes the temporary markers and sides.
    ~CObjBuildLineFrazArea2() override;
    void Esegui();
    void operationInit(CLumaOperation& op) override;
    void operationProgress(CLumaOperation& op) override;
    void operationEnd(CLumaOperation& op) override;
    bool entitySelect(int ent) override;
    void OnMouseRButtonDown(double x, double y) override;
    const CLumaPickPriorStrat& GetStrategia() const { return strategia_; }
    const std::vector<int>& GetTemporanee() const { return temporanee_; }
    // The integer the first phase was made with.
    int GetNumero() const { return numero_; }

private:
    bool ModoVertice() const { return modo_ != 0 && modo_ != 1; }
    void CreaPunti();
    bool VerificaInAr(int ent);
    void Calcola();

    CPoint3dVector poligono_;
    std::vector<int> temporanee_;
    int numero_;
    int modo_, modo2_;
    double valore_, area_;
    bool selezionato_ = false;
    int entita_ = 0;
    CLumaPickPriorStrat strategia_;
};
