// What the road reports share: the report writer on the "Text" template, its
// right-aligned fields, and the end of a report (its file written).
#pragma once

#include <zor4stam.h>

#include <memory>
#include <string>

// The writer on the template; null (with the reason in `errore`) when the
// template is missing: the report is then silent.
std::unique_ptr<CFileOutTmp> ApreReportStrada(std::string& errore);
// A number right-aligned in `width` columns with `decimals`; a text right-aligned.
void ScriviNum(CFileOutTmp& f, double v, int width, int decimals);
void ScriviDestra(CFileOutTmp& f, const std::string& testo, int width);
// Closes the body (kept in `testo`), writes the report to `fileReport` and
// drops the writer; false with the reason in `errore`.
bool ChiudeReportStrada(std::unique_ptr<CFileOutTmp>& out, const std::string& fileReport, std::string& testo,
                        std::string& errore);
