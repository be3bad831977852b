// SPDX-License-Identifier: MIT
// The end of a tool and the figures of the tools' reports.
#include "ToolProtocol.h"

#include <zor0util.h>

#include <cmath>
#include <cstdio>

void FineUtensile(CObjectBuilder* tool)
{
    CLumaEng& eng = tool->GetEng();
    tool->setHelpTextNoOper();
    eng.DeselectAllEnt();
    eng.RestoreDefaultOB();
    delete tool;
}

CRapportoUtensile& CRapportoUtensile::Corrente()
{
    static CRapportoUtensile r;
    return r;
}

std::string CRapportoUtensile::JsonNumero(double v)
{
    return EstValido(v) && std::isfinite(v) ? TestoDaDouble(v) : std::string("null");
}

std::string CRapportoUtensile::JsonTesto(const std::string& s)
{
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

void CRapportoUtensile::Numero(const std::string& chiave, double v)
{
    membri_.emplace_back(chiave, JsonNumero(v));
}

void CRapportoUtensile::Numeri(const std::string& chiave, const std::vector<double>& v)
{
    std::string s = "[";
    for (size_t i = 0; i < v.size(); ++i)
        s += (i ? "," : "") + JsonNumero(v[i]);
    membri_.emplace_back(chiave, s + "]");
}

void CRapportoUtensile::Punti(const std::string& chiave, const std::vector<TPnt3>& p)
{
    std::string s = "[";
    for (size_t i = 0; i < p.size(); ++i)
        s += (i ? ",[" : "[") + JsonNumero(p[i].x) + "," + JsonNumero(p[i].y) + "," + JsonNumero(p[i].z) + "]";
    membri_.emplace_back(chiave, s + "]");
}

void CRapportoUtensile::Testo(const std::string& chiave, const std::string& v)
{
    membri_.emplace_back(chiave, JsonTesto(v));
}

void CRapportoUtensile::Json(const std::string& chiave, const std::string& json)
{
    membri_.emplace_back(chiave, json);
}

std::string CRapportoUtensile::Json() const
{
    std::string s = "{";
    for (size_t i = 0; i < membri_.size(); ++i)
        s += (i ? "," : "") + JsonTesto(membri_[i].first) + ":" + membri_[i].second;
    return s + "}";
}
