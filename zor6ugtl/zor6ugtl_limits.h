// Limits of the drawing tools.
#pragma once

// The most points one distribution along a line or an arc may place: more is
// refused with a message (a spacing far too small for the entity).
inline constexpr long kMaxPuntiDistribuiti = 100'000;

// The user type of the tools' temporary entities (markers, guide lines).
inline constexpr int kTipoEntTemporanea = 100;
