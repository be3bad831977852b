// SPDX-License-Identifier: MIT
// zor4dgtl — the dialog library of the drawing tools: their numbered Italian
// prompts and messages, and their dialogs.
//
// Nothing here shows a window. A dialog is a form of fields asked through the
// host's message sink (hostui::AskForm) whose key is the dialog function's
// name: the answer gives "name=value" for the fields it changes, the others
// keep what the dialog showed, no answer cancels. A field that does not read
// (a number that is not one, a field the dialog does not have) shows a
// message and cancels the dialog.
#pragma once

#include <map>
#include <string>

using HWND = void*;

// The text of a numbered string; "" for a number the table does not hold.
std::string DlumGetString(int id);
// A message with an OK button and an exclamation mark (owner unused).
void DlumMessageBoxOkExclam(HWND owner, int textId, int captionId);

// The fields an answer gives, by name (for dialogs whose fields depend on
// what they show): false when cancelled or unreadable (message shown).
bool FDlgRisposta(const std::string& dialogo, const std::string& domanda, std::map<std::string, std::string>& campi);

// Angle (gon), distance, Z and name of a point by angle and distance.
// Fields: angle distance z name. An invalid value shows as empty.
bool FDlgInputDatiPtAngDis(double& angolo, double& distanza, double& z, std::string& nome);
// Offsets along and across, Z and name. Fields: along across z name.
bool FDlgInputDatiPtSqua(double& lungo, double& traverso, double& z, std::string& nome);
// How to divide an area of `area` m². Fields: mode (0 parallel to a side,
// 1 perpendicular to a side, 2 from a vertex) mode2 (0 value in m²,
// 1 fraction of the whole) value.
bool FDlgFrazArea(double area, int& modo, int& modo2, double& valore);
// Points along a line or arc. Fields: spacing numbering prefix.
bool FDlgDistrPtSuLin(double& passo, int& numerazione, std::string& prefisso);
// Name and code of a point at (x, y, z). Fields: x y z name code.
bool FDlgInputNomePtGraf(double& x, double& y, double& z, std::string& nome, std::string& codice, bool modifica);
// The file name of the calibrated image. Field: name.
bool FInpNomeFileNewImage(std::string& nome);
