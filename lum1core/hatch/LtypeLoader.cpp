// SPDX-License-Identifier: MIT
// Loading and saving linetype definition files.
#include "lum/core/LtypeLoader.h"

#include "LtypeLimits.h"
#include "lum/core/FileStdLib.h"
#include "lum/core/LtypeComplexDashSeq.h"
#include "lum/core/Style.h"
#include "lum/core/StyleTable.h"
#include "lum/core/TableItemFactories.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace lum::core {

namespace {

// Applied to R= values when reading; kRadToDeg turns rotations back into degrees when saving.
constexpr double kDegToRad = 0.01745329251994;
constexpr double kRadToDeg = 57.29577951308233;
constexpr double kTwoPi = 6.283185307179586;

using Error = CLtypeLoaderLoadError;

// Strips only spaces and tabs; the lexer has already removed line ends.
std::string_view Trim(std::string_view v)
{
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t'))
        v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t'))
        v.remove_suffix(1);
    return v;
}

// A finite number, blanks aside, with "." as decimal point in every locale.
bool ParseNumber(std::string_view v, double& out)
{
    v = Trim(v);
    // std::from_chars does not accept a leading '+', so one is dropped here. A second one, as in
    // "++1", is refused on the next line. " +2.5 " thus parses as 2.5.
    if (!v.empty() && v.front() == '+')
        v.remove_prefix(1);
    if (v.empty() || v.front() == '+')
        return false;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    // The whole field must be consumed: "2.5x" fails on end. Values such as "inf" that parse but
    // are not finite are refused.
    return ec == std::errc() && end == v.data() + v.size() && std::isfinite(out);
}

// Closes the file however the scope is left.
class CloseGuard {
public:
    explicit CloseGuard(IFile& f) : m_f(f) {}
    ~CloseGuard()
    {
        // Only IFileException is swallowed; any other exception would leave the destructor.
        try {
            m_f.Close();
        } catch (const IFile::IFileException&) {
            // Closing after a failure: the failure is what the caller hears of.
        }
    }
    CloseGuard(const CloseGuard&) = delete;
    CloseGuard& operator=(const CloseGuard&) = delete;

private:
    IFile& m_f;
};

// One text dash starting at field [begin, comma) of the line; returns where the fields after
// it begin (line.size() + 1 when none).
std::size_t ParseTextDash(std::string_view line, std::size_t begin, std::size_t comma, const CStyleTable* styles,
                          CLtypeLoader::IErrorNotifier* notifier, CLtypeComplexDashSeq& seq)
{
    const std::string_view field = Trim(line.substr(begin, comma - begin));
    // A text dash cannot be the first dash (error 7).
    if (seq.GetNoDashes() == 0)
        throw Error(7);
    // A field like ["T"] that closes before any style name is refused.
    if (field.back() == ']')
        throw Error(2);
    // The field must be [ then a quote, at least one character, then a quote. For ["AB" the size
    // is 5 and the text is "AB"; [""  is only 3 long and is refused.
    if (field.size() < 4 || field[1] != '"' || field.back() != '"')
        throw Error(5);
    const std::string_view text = field.substr(2, field.size() - 3);
    // The text field ran to the end of the line, so no style and no ] follow.
    if (comma >= line.size())
        throw Error(2);  // neither "]" nor a style
    const std::size_t close = line.find(']', comma);
    if (close == std::string_view::npos)
        throw Error(2);
    std::string_view inside = line.substr(comma + 1, close - comma - 1);

    // Takes the next comma-separated setting, trimmed, and shortens inside; the last one leaves
    // inside empty.
    auto nextPiece = [&inside](std::string_view& piece) {
        const std::size_t c = inside.find(',');
        piece = Trim(inside.substr(0, c));
        inside = c == std::string_view::npos ? std::string_view() : inside.substr(c + 1);
    };
    std::string_view piece;
    nextPiece(piece);
    if (piece.empty())
        throw Error(2);
    const fnd::String styleName(piece);
    // Looks in the style table first, then asks the notifier for a substitute. With neither, the
    // result is error 3.
    CStyle* style = styles ? styles->Find(styleName) : nullptr;
    if (!style && notifier)
        style = notifier->GetSubstituteStyle(styleName);
    if (!style)
        throw Error(3);
    double height = 1.0, rotation = 0.0;
    fnd::geom::PNT_3D point;
    while (!inside.empty()) {
        nextPiece(piece);
        double v = 0.0;
        // Each setting must be a single key letter, '=', then a finite number.
        if (piece.size() < 3 || piece[1] != '=' || !ParseNumber(piece.substr(2), v))
            throw Error(2);
        switch (piece[0]) {
        case 'R': case 'r':
            // Folds the angle into [0, 2π). R=-90 gives -π/2, and adding 2π yields about 4.712.
            rotation = std::fmod(v * kDegToRad, kTwoPi);
            if (rotation < 0.0)
                rotation += kTwoPi;
            // Adding 2π to a tiny negative remainder can round to exactly 2π, which is folded to 0
            // here.
            if (rotation >= kTwoPi)
                rotation = 0.0;
            break;
        case 'S': case 's': height = v; break;
        case 'X': case 'x': point.x = v; break;
        case 'Y': case 'y': point.y = v; break;
        default: break;  // other settings are not ours
        }
    }
    seq.AddDashText(TEXT_3D(fnd::String(text), style, height, 0.0, 1.0, rotation, point, 0));
    // The fields after the dash follow its "]" and a comma.
    std::size_t next = close + 1;
    while (next < line.size() && (line[next] == ' ' || line[next] == '\t'))
        ++next;
    // Returning line.size() + 1 ends ParsePattern's loop, which runs while pos <= line.size().
    if (next == line.size())
        return line.size() + 1;
    // Anything but a comma after ] is refused. A trailing comma gives an empty next field, which
    // ParsePattern refuses.
    if (line[next] != ',')
        throw Error(2);
    return next + 1;
}

// The dashes of a pattern line.
void ParsePattern(std::string_view line, const CStyleTable* styles, CLtypeLoader::IErrorNotifier* notifier,
                  CLtypeComplexDashSeq& seq)
{
    // The first field must be exactly "A", untrimmed.
    std::size_t comma = line.find(',');
    if (line.substr(0, comma) != "A")
        throw Error(1);
    // With no comma the sentinel line.size() + 1 skips the loop, and the check for at least two
    // dashes then gives error 4.
    std::size_t pos = comma == std::string_view::npos ? line.size() + 1 : comma + 1;
    while (pos <= line.size()) {
        // Checked before each dash, so a 257th dash gives error 2.
        if (seq.GetNoDashes() >= ltype_limits::kMaxDashes)
            throw Error(2);
        comma = line.find(',', pos);
        const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
        const std::string_view field = Trim(line.substr(pos, end - pos));
        if (field.empty())
            throw Error(2);
        if (field.front() == '[') {
            pos = ParseTextDash(line, pos, end, styles, notifier, seq);
            continue;
        }
        double v = 0.0;
        if (!ParseNumber(field, v))
            throw Error(2);
        // Only a numeric first dash is checked here for sign; a text dash first was already
        // refused with error 7.
        if (seq.GetNoDashes() == 0 && v < 0.0)
            throw Error(6);
        seq.AddDashDouble(v);
        pos = end + 1;
    }
    if (seq.GetNoDashes() < 2)
        throw Error(4);
}

bool HasAny(std::string_view v, std::string_view bytes) { return v.find_first_of(bytes) != std::string_view::npos; }
// Built with length 3 so that the NUL byte is part of the set; a plain C-string constructor would
// stop at it.
const std::string_view kLineBreaks("\n\r\0", 3);

void AppendFixed(std::string& out, double v)
{
    // In fixed form with 6 decimals, the largest double takes about 316 characters, so 400 is
    // always enough and to_chars cannot run out of room.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
    out.append(buf, r.ptr);
}

// The two lines of a linetype, or false when they would not load back as they are.
bool Serialise(const CLtype& lt, std::string& out)
{
    const std::string_view name = lt.GetName().view(), desc = lt.GetDesc().view();
    // Mirrors what loading would change. A comma in the name would split the header at the wrong
    // place, the lexer strips a trailing blank from the description, and a line break would split
    // the definition.
    if (HasAny(name, kLineBreaks) || HasAny(name, ",") || HasAny(desc, kLineBreaks) ||
        (!desc.empty() && (desc.back() == ' ' || desc.back() == '\t')))
        return false;
    const unsigned n = lt.GetNoDashes();
    // The same 2 to 256 range that ParsePattern accepts.
    if (n < 2 || n > ltype_limits::kMaxDashes)
        return false;
    out = "*";
    out.append(name).append(",").append(desc).append("\nA");
    for (unsigned i = 0; i < n; ++i) {
        const ILtypeComplexDash* d = lt.GetDash(i);
        out += ',';
        if (const TEXT_3D* t = d->GetText()) {
            const std::string_view text = t->GetContext().GetString().view();
            const CStyle* style = t->GetStyle();
            const std::string_view sname = style ? style->GetName().view() : std::string_view();
            const CTextContext& c = t->GetContext();
            // Kept in the order of keys below. Height, rotation in degrees, then X and Y.
            const double values[] = {c.GetHeight(), c.GetRotate() * kRadToDeg, t->GetPoint().x, t->GetPoint().y};
            // Each case would fail or change on reload: a first text dash gives error 7, empty
            // text gives error 5, ',' or ']' would cut the field, and blanks around the style name
            // would be trimmed away.
            if (i == 0 || text.empty() || HasAny(text, kLineBreaks) || HasAny(text, ",]") || sname.empty() ||
                HasAny(sname, kLineBreaks) || HasAny(sname, ",]") || Trim(sname) != sname)
                return false;
            out.append("[\"").append(text).append("\",").append(sname);
            const char* keys[] = {",S=", ",R=", ",X=", ",Y="};
            for (int k = 0; k < 4; ++k) {
                if (!std::isfinite(values[k]))
                    return false;
                out += keys[k];
                AppendFixed(out, values[k]);
            }
            out += ']';
        } else {
            const double v = d->GetValue();
            // A negative first dash would load back as error 6.
            if (!std::isfinite(v) || (i == 0 && v < 0.0))
                return false;
            char buf[32];
            // With no format given, to_chars writes the shortest form that reads back as the same
            // double, which fits in 32 bytes.
            const auto r = std::to_chars(buf, buf + sizeof buf, v);
            out.append(buf, r.ptr);
        }
    }
    out += '\n';
    return true;
}

}  // namespace

CLtypeLoader::CLtypeLoader(const CStyleTable* styles, CLtypeFactory* factory)
    : m_styles(styles), m_factory(factory)
{
}

const CLtype* CLtypeLoader::GetLtypeNo(unsigned i) const
{
    // Any stored object that is not a CLtype gives nullptr, which Save reports as error 8.
    return i < GetNoLtypes() ? dynamic_cast<const CLtype*>(m_ltypes.GetObjectNo(i)) : nullptr;
}

void CLtypeLoader::Report(const char* fileName, long line, long code) const
{
    // Without a notifier, errors are dropped.
    if (m_notifier)
        m_notifier->ReportError(fileName, line, CLtypeLoaderLoadError(code));
}

bool CLtypeLoader::LoadOne(CFileLtypeLexer& lexer, const char* fileName, std::string& header)
{
    std::string line;
    bool headerOverLimit = false;
    // An empty header means no definition was read ahead: lines are skipped up to the next '*'.
    // line[0] is safe because Read only returns non-empty lines, and an EOF here reaches Load.
    if (header.empty()) {
        do
            lexer.Read(line);
        while (line[0] != '*');
        header.swap(line);
        headerOverLimit = lexer.WasOverLimit();
    }
    // Still the header's line number, since nothing has been read after it, whether it came from
    // the scan above or from the previous call.
    const long headerLine = lexer.GetLine();
    const std::string_view h = std::string_view(header).substr(1);
    const std::size_t comma = h.find(',');
    const fnd::String name(h.substr(0, comma));
    const fnd::String desc(comma == std::string_view::npos ? std::string_view() : h.substr(comma + 1));
    header.clear();
    try {
        lexer.Read(line);
    } catch (const IFile::IFileEOF&) {
        // Returning false ends Load's loop.
        Report(fileName, headerLine, 1);  // a header with no pattern line
        return false;
    }
    // This header is passed back in header, so the next call starts from it instead of scanning.
    if (line[0] == '*') {  // a header where the pattern should be: the next definition
        Report(fileName, lexer.GetLine(), 1);
        header.swap(line);
        return true;
    }
    // A cut-off header or pattern line is refused whole, with error 9, and loading goes on.
    if (headerOverLimit || lexer.WasOverLimit()) {
        Report(fileName, headerOverLimit ? headerLine : lexer.GetLine(), 9);
        return true;
    }
    try {
        CLtypeComplexDashSeq seq;
        // A parse error is reported against the pattern line; that definition is skipped and the
        // next call goes on with the rest of the file.
        ParsePattern(line, m_styles, m_notifier, seq);
        if (m_factory) {
            // Adopt takes the pointer the factory returns; a null result adds nothing.
            auto lt = fnd::RefPtr<CLtype>::Adopt(m_factory->Create(name, desc, seq, 0, 0));
            if (lt)
                m_ltypes.Add(lt.get());
        }
    } catch (const CLtypeLoaderLoadError& e) {
        Report(fileName, lexer.GetLine(), e.GetCode());
    }
    return true;
}

int CLtypeLoader::Load(const char* fileName)
{
    // Cleared first, so a file that fails to open leaves no linetypes.
    m_ltypes.RemoveAll();
    CFileStdLib file(fileName ? fileName : "", IFile::kRead);
    try {
        file.Open();
    } catch (const IFile::IFileNotFound&) {
        // Only a missing file gives -1; other exceptions from Open propagate to the caller.
        return -1;
    }
    CloseGuard guard(file);
    CFileLtypeLexer lexer(file);
    std::string header;
    try {
        // Ends when LoadOne returns false or when Read throws at end of file, whichever comes
        // first.
        while (LoadOne(lexer, fileName, header)) {
        }
    } catch (const IFile::IFileEOF&) {
    }
    return 0;
}

bool CLtypeLoader::Save(const char* fileName) const
{
    CFileStdLib file(fileName ? fileName : "", IFile::kWrite);
    try {
        file.Open();
    } catch (const IFile::IFileException&) {
        return false;
    }
    CloseGuard guard(file);
    bool all = true;
    // Each written linetype takes two file lines, so a report names the line where a skipped
    // linetype would have started.
    long line = 1;
    std::string text;
    try {
        for (unsigned i = 0; i < GetNoLtypes(); ++i) {
            const CLtype* lt = GetLtypeNo(i);
            if (!lt || !Serialise(*lt, text)) {
                Report(fileName, line, 8);
                all = false;
                continue;
            }
            file.WriteLn(text.c_str());
            line += 2;
        }
        // Closed inside the try so that a failing close returns false; the guard's later Close
        // swallows any IFileException.
        file.Close();
    } catch (const IFile::IFileException&) {
        return false;
    }
    return all;
}

}  // namespace lum::core
