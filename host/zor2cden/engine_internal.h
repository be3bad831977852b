// SPDX-License-Identifier: MIT
// The engine's private parts shared by its sources: the pick index and the
// undo steps.
#pragma once

#include "zor2cden.h"

#include <fnd/Memento.h>

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

// One undo step: the entities it created (dropped on undo) and the snapshots
// of the ones it changed (restored on undo).
struct CLumaEng::Passo {
    std::vector<int> creati;
    std::vector<std::pair<int, fnd::RefPtr<fnd::IMemento>>> cambiati;
};

// A uniform grid over the bounding boxes of the placed entities, built when a
// pick needs it after model space changed.
struct CLumaEng::Indice {
    struct Voce {
        int handle;
        int kind;
        unsigned ordine;   // drawing order
    };
    unsigned generazione = ~0u;
    unsigned noEnts = ~0u;
    double x0 = 0, y0 = 0, lato = 1;
    int nx = 0, ny = 0;
    std::vector<std::vector<Voce>> celle;
    std::vector<Voce> grandi;   // entities spanning too many cells: always tested
    // Drawing handles of model space and of the inserts' attributes.
    unsigned generazioneHandle = ~0u;
    unsigned noEntsHandle = ~0u;
    std::unordered_map<std::uint32_t, int> perHandle;
};
