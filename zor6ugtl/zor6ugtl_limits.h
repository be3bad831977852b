// SPDX-License-Identifier: MIT
// Limits of the drawing tools.
#pragma once

// The most points one distribution along a line or an arc may place: more is
// refused with a message (a spacing far too small for the entity).
inline constexpr long kMaxPuntiDistribuiti = 100'000;

// The user type of the tools' temporary entities (markers, guide lines).
inline constexpr int kTipoEntTemporanea = 100;

// What the slope-hachure tool picks as a line: plain lines (kind 2), 3-D
// polylines (kind 5) and 2-D polylines (kind 12), in any pairing.
inline constexpr int kMaskLineeBarbette = (1 << (2 - 1)) | (1 << (5 - 1)) | (1 << (12 - 1));
