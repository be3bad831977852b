// SPDX-License-Identifier: MIT
#include "indice_oggetti.h"

#include <gtest/gtest.h>

#include <random>
#include <unordered_map>
#include <vector>

// Random adds, changes and removals, against std::unordered_map: the removal
// that moves the following entries back must never lose one that probed past
// the hole, also across the end of the table and through its growth.
TEST(IndiceOggetti, AgreesWithAMapThroughAddsRemovalsAndGrowth)
{
    std::vector<char> oggetti(20000);   // addresses only, never read
    std::unordered_map<const void*, int> atteso;
    CIndiceOggetti indice;
    std::mt19937 g(7);
    std::uniform_int_distribution<size_t> quale(0, oggetti.size() - 1);
    std::uniform_int_distribution<int> cosa(0, 9);
    for (int passo = 0; passo < 200000; ++passo) {
        const void* p = &oggetti[quale(g)];
        if (cosa(g) < 6) {
            indice.Imposta(p, passo + 1);
            atteso[p] = passo + 1;
        } else {
            indice.Toglie(p);
            atteso.erase(p);
        }
        if (passo % 997 == 0) {
            ASSERT_EQ(indice.Numero(), atteso.size()) << passo;
            for (size_t i = 0; i < oggetti.size(); ++i) {
                const auto it = atteso.find(&oggetti[i]);
                ASSERT_EQ(indice.Trova(&oggetti[i]), it == atteso.end() ? 0 : it->second) << passo << ' ' << i;
            }
        }
    }
}

TEST(IndiceOggetti, NullAndEmpty)
{
    CIndiceOggetti indice;
    int a = 0;
    EXPECT_EQ(indice.Trova(&a), 0);
    indice.Toglie(&a);
    indice.Imposta(nullptr, 3);
    EXPECT_EQ(indice.Numero(), 0u);
    indice.Imposta(&a, 5);
    indice.Imposta(&a, 6);
    EXPECT_EQ(indice.Numero(), 1u);
    EXPECT_EQ(indice.Trova(&a), 6);
    indice.Svuota();
    EXPECT_EQ(indice.Trova(&a), 0);
}
