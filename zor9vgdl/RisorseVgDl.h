// SPDX-License-Identifier: MIT
// The library's resources kept as data: template ids and the Italian texts
// of its string table.
#pragma once

#include "zor9vgdl_export.h"

#include <string>

struct CResourceModule;

inline constexpr int kIdTemplateLibro = 392;
inline constexpr int kIdTemplateGruppo = 393;
inline constexpr int kIdTemplateCapisaldi = 394;
// The name under which the templates find this library's menus and strings.
inline constexpr const char* kRisorseVgDl = "zor9vgdl";

// The text of string n of the library (empty when it has none).
ZOR9VGDL_API const std::string& VgDlGetString(int n);

// String n with its "%s" and "%i" filled in.
ZOR9VGDL_API std::string VgDlFormat(int n, const std::string& s, int i);
// The caption of page dialog n (13300 "Gruppi" ... 13304 "Punti"); empty for others.
ZOR9VGDL_API const std::string& VgDlTitoloDialogo(int n);

// Commands of the menus 392, 393, 394 and of the grid's context menu 13305.
inline constexpr int kCmdTaglia = 23101;
inline constexpr int kCmdCopia = 23102;
inline constexpr int kCmdIncolla = 23103;
inline constexpr int kCmdInserisciCopiate = 23105;
inline constexpr int kCmdAggiungiCopiate = 23106;
inline constexpr int kCmdTrova = 23111;
inline constexpr int kCmdTrovaSuccessivo = 23115;
inline constexpr int kCmdEliminaRiga = 23121;
inline constexpr int kCmdOperSelezione = 23122;
inline constexpr int kCmdOrdina = 23123;
inline constexpr int kCmdInserisceRiga = 23201;
inline constexpr int kCmdAggiungeRiga = 23202;
inline constexpr int kCmdDatiStrumento = 29001;
inline constexpr int kCmdDl100 = 29002;
inline constexpr int kCmdCompensa = 29011;
inline constexpr int kCmdStampaTutti = 23401;
inline constexpr int kCmdStampaScelta = 23402;
inline constexpr int kCmdFileAscii = 23404;

// The grid's context menu and the dialog holding one grid control.
inline constexpr int kIdMenuContestoGriglia = 13305;
inline constexpr int kIdDialogoGriglia = 390;
inline constexpr int kIdControlloGriglia = 2000;

// The library's menus (392, 393, 394 and the context menu 13305) and its
// dialog 390, as the framework finds them under kRisorseVgDl (registered
// with the templates).
ZOR9VGDL_API const CResourceModule& VgDlRisorse();
