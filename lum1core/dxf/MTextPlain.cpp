#include "MTextPlain.h"

#include "Cp1252.h"

#include <cstdint>

namespace lum::core::dxf {

namespace {
bool IsHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
}  // namespace

std::vector<std::string> MTextLines(std::string_view raw)
{
    std::vector<std::string> lines(1);
    auto put = [&](char c) { lines.back().push_back(c); };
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
                lines.emplace_back();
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
        case 'n': lines.emplace_back(); break;
        case '~': put(' '); break;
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
                    lines.back().append("\\U");
                    lines.back().append(raw.substr(i, 5));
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
        case 'L': case 'l': case 'O': case 'o': case 'K': case 'k': case 'N': break;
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
    return lines;
}

}  // namespace lum::core::dxf
