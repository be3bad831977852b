// SPDX-License-Identifier: MIT
// zor3dsgn — the drawing library of named points: a named point is an insert
// of the block "PTN_" + model (block user type 4096) at the point's X, Y, Z,
// with three attributes: the name (attribute 0), the height (1, 3 decimals,
// empty when invalid) and the code (2).
#pragma once

#include <zor2cden.h>

#include <string>
#include <vector>

// The block user type of named points.
inline constexpr int kTipoBloccoPtNome = 4096;
// The prefix of the blocks of named points.
inline constexpr const char* kPrefissoBloccoPtNome = "PTN_";

// The model name of a block of named points: the name without its first four
// characters; empty for a name of four characters or fewer.
std::string ModelloDaNomeBlocco(const std::string& blocco);

class CDisPtNome {
public:
    explicit CDisPtNome(CLumaEng& eng, std::string modello = "STD");

    // Draws a named point on the current layer: the handle of the insert,
    // placed and shown (0 on failure). `altro` is kept for the caller's use.
    int AggiungiPunto(double x, double y, double z, const std::string& nome, const std::string& codice = {},
                      const std::string& altro = {});
    // The models offered for a change of model (the current one first).
    const std::vector<std::string>& GetOpzListNew() const { return modelli_; }
    const std::string& GetModello() const { return modello_; }
    // Redraws a named point with another model: same place, same attributes.
    bool ModifyEntWithNewModel(int ent, const std::string& modello);
    // Puts a named point's labels back where the model places them.
    bool AnnullaModificheEnt(int ent, bool posizioni, bool rotazioni, bool modello);
    int NumPuntiDisegnati() const { return disegnati_; }

private:
    bool PreparaBlocco(const std::string& modello);
    void PosizionaScritte(int insert, const TPnt3& p, bool posizioni, bool rotazioni);

    CLumaEng& eng_;
    std::string modello_;
    std::vector<std::string> modelli_;
    int disegnati_ = 0;
};
