// SPDX-License-Identifier: MIT
// Binary DXF made by the tests: the sentinel and groups as the format stores them, and the
// binary twin of an ASCII text, each value stored by the type its group code gives it.
#pragma once

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace lumtest {

// A binary group: its code and its value's bytes as the format stores them.
struct BinaryGroup {
    int code;
    std::string bytes;
};

template <typename T>
std::string LittleEndianBytes(T v)
{
    std::string out(sizeof v, '\0');
    std::memcpy(out.data(), &v, sizeof v);  // the machines built for are little-endian
    return out;
}

// The sentinel and the groups, codes of one byte (255 escaping to two) or of two.
inline std::string BinaryFile(const std::vector<BinaryGroup>& groups, bool twoByteCodes)
{
    std::string out("AutoCAD Binary DXF\r\n\x1a\0", 22);
    for (const BinaryGroup& g : groups) {
        if (twoByteCodes)
            out += LittleEndianBytes(static_cast<std::int16_t>(g.code));
        else if (g.code < 255)
            out += static_cast<char>(g.code);
        else
            out += '\xff' + LittleEndianBytes(static_cast<std::int16_t>(g.code));
        out += g.bytes;
    }
    return out;
}

// The binary twin of an ASCII DXF text (LF line ends, a code and a value a group): numbers
// of the codes that hold doubles (10-59) or 16-bit integers (60-79) stored as such, every
// other value as text. The bytes after the group 0 EOF are kept as they are. Throws
// std::invalid_argument for a number that does not read.
inline std::string BinaryTwin(const std::string& ascii, bool twoByteCodes)
{
    std::vector<BinaryGroup> groups;
    std::size_t at = 0;
    while (at < ascii.size()) {
        const std::size_t codeEnd = ascii.find('\n', at);
        if (codeEnd == std::string::npos)
            break;
        const std::size_t valueEnd = ascii.find('\n', codeEnd + 1);
        if (valueEnd == std::string::npos)
            break;
        const int code = std::stoi(ascii.substr(at, codeEnd - at));
        const std::string value = ascii.substr(codeEnd + 1, valueEnd - codeEnd - 1);
        at = valueEnd + 1;
        if (code >= 10 && code <= 59)
            groups.push_back({code, LittleEndianBytes(std::stod(value))});
        else if (code >= 60 && code <= 79)
            groups.push_back({code, LittleEndianBytes(static_cast<std::int16_t>(std::stoi(value)))});
        else
            groups.push_back({code, value + '\0'});
        if (code == 0 && value == "EOF")
            break;
    }
    return BinaryFile(groups, twoByteCodes) + ascii.substr(at);
}

}  // namespace lumtest
