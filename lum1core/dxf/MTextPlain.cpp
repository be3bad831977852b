// SPDX-License-Identifier: MIT
#include "MTextPlain.h"

#include "Cp1252.h"

#include <cmath>
#include <cstdint>

namespace lum::core::dxf {

namespace {
bool IsHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
}  // namespace

std::vector<MTextParagraph> MTextParagraphs(std::string_view raw)
{
    std::vector<MTextParagraph> paras(1);
    auto put = [&](char c) { paras.back().text.push_back(c); };
    std::size_t i = 0;
    while (i < raw.size()) {
        const char c = raw[i];
        if (c == '{' || c == '}') {
            ++i;
            continue;
        }
        if (c == '^' && i + 1 < raw.size()) {
            const char n = raw[i + 1];
            i += 2;
            if (n == 'J')
                paras.emplace_back();
            else if (n == 'I')
                put(' ');
            else if (n == ' ')
                put('^');
            continue;
        }
        if (c == '%' && i + 2 < raw.size() && raw[i + 1] == '%') {
            const char n = static_cast<char>(raw[i + 2] | 0x20);
            const char sign = n == 'c' ? '\xD8' : n == 'd' ? '\xB0' : n == 'p' ? '\xB1' : '\0';
            if (sign) {
                put(sign);
                i += 3;
                continue;
            }
        }
        if (c != '\\' || i + 1 >= raw.size()) {
            put(c);
            ++i;
            continue;
        }
        const char code = raw[i + 1];
        i += 2;
        switch (code) {
        case 'P':
        case 'n': paras.emplace_back(); break;
        case '~':
            paras.back().kept.push_back(paras.back().text.size());
            put(' ');
            break;
        case '\\':
        case '{':
        case '}': put(code); break;
        case 'U':
            if (i + 5 <= raw.size() && raw[i] == '+' && IsHex(raw[i + 1]) && IsHex(raw[i + 2]) && IsHex(raw[i + 3]) &&
                IsHex(raw[i + 4])) {
                const std::uint32_t cp = static_cast<std::uint32_t>(std::stoul(std::string(raw.substr(i + 1, 4)), nullptr, 16));
                const int b = Cp1252Of(cp);
                if (b >= 0) {
                    put(static_cast<char>(b));
                } else {
                    paras.back().text.append("\\U");
                    paras.back().text.append(raw.substr(i, 5));
                }
                i += 5;
            } else {
                put('\\');
                put('U');
            }
            break;
        case 'S': {
            // \Sa^b; \Sa/b; \Sa#b; : a stacked fraction.
            const std::size_t end = raw.find(';', i);
            const std::string_view body = raw.substr(i, end == std::string_view::npos ? raw.size() - i : end - i);
            for (const char b : body)
                put(b == '^' || b == '#' ? '/' : b);
            i = end == std::string_view::npos ? raw.size() : end + 1;
            break;
        }
        case 'N':
            // A column break: the columns stand in one here, so the words on either side
            // stay apart.
            put(' ');
            break;
        case 'L': case 'l': case 'O': case 'o': case 'K': case 'k': break;
        case 'A': case 'C': case 'c': case 'F': case 'f': case 'H': case 'Q': case 'T': case 'W': case 'p': {
            // A code with a value up to ';'.
            const std::size_t end = raw.find(';', i);
            i = end == std::string_view::npos ? raw.size() : end + 1;
            break;
        }
        default:
            // Not a code: the backslash is text.
            put('\\');
            put(code);
            break;
        }
    }
    return paras;
}

void WrapParagraph(const MTextParagraph& para, double width, const std::function<double(std::string_view)>& measure,
                   std::vector<std::string>& lines)
{
    const std::string& s = para.text;
    if (!(width > 0.0) || !std::isfinite(width) || !measure) {
        lines.push_back(s);
        return;
    }
    // A width met exactly by hand is met here too, whatever the rounding of the sums.
    const double limit = width * (1.0 + 1e-9);
    std::size_t next = 0;  // the first kept space not yet passed
    auto breaks = [&](std::size_t at) {
        while (next < para.kept.size() && para.kept[next] < at)
            ++next;
        return s[at] == ' ' && !(next < para.kept.size() && para.kept[next] == at);
    };
    auto spacesEnd = [&](std::size_t at) {
        while (at < s.size() && breaks(at))
            ++at;
        return at;
    };
    // The spaces before the first word stay on the first line and take their room.
    std::size_t at = spacesEnd(0);
    std::string line = s.substr(0, at);
    double used = at > 0 ? measure(line) : 0.0;
    std::string_view gap;
    double gapWidth = 0.0;
    bool hasWord = false;
    while (at < s.size()) {
        std::size_t end = at;
        while (end < s.size() && !breaks(end))
            ++end;
        const std::string_view word(s.data() + at, end - at);
        const double w = measure(word);
        if (hasWord && used + gapWidth + w > limit) {
            // The spaces at a break go with it; a word wider than the width stands alone.
            lines.push_back(std::move(line));
            line.assign(word);
            used = w;
        } else {
            line.append(gap);
            line.append(word);
            used += gapWidth + w;
        }
        hasWord = true;
        at = spacesEnd(end);
        gap = std::string_view(s.data() + end, at - end);
        gapWidth = gap.empty() ? 0.0 : measure(gap);
    }
    line.append(gap);
    lines.push_back(std::move(line));
}

}  // namespace lum::core::dxf
