// The grid control: cells, focus, selection and the text rendering.
#include "zor0ctrl.h"

#include <algorithm>
#include <cstddef>

namespace {
std::size_t Characters(const std::string& s)
{
    std::size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}
}  // namespace

void CGridCtrl::SetRowCount(int n)
{
    n = std::max(n, 0);
    cells_.resize(static_cast<std::size_t>(n) * static_cast<std::size_t>(cols_));
    rows_ = n;
    Clip();
}

void CGridCtrl::SetColumnCount(int n)
{
    n = std::max(n, 0);
    if (n == cols_)
        return;
    std::vector<std::string> cells(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(n));
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < std::min(n, cols_); ++c)
            cells[static_cast<std::size_t>(r * n + c)] = std::move(cells_[static_cast<std::size_t>(r * cols_ + c)]);
    cells_ = std::move(cells);
    cols_ = n;
    Clip();
}

const std::string& CGridCtrl::GetItemText(int row, int col) const
{
    static const std::string vuoto;
    return IsValid(CCellID(row, col)) ? cells_[static_cast<std::size_t>(row) * cols_ + col] : vuoto;
}

bool CGridCtrl::SetItemText(int row, int col, std::string text)
{
    if (!IsValid(CCellID(row, col)))
        return false;
    cells_[static_cast<std::size_t>(row) * cols_ + col] = std::move(text);
    return true;
}

void CGridCtrl::SetHeaders(const std::string& headers)
{
    std::vector<std::string> h;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = headers.find('\n', start);
        h.push_back(headers.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    if (rows_ == 0)
        SetRowCount(1);
    SetColumnCount(static_cast<int>(h.size()));
    for (int c = 0; c < cols_; ++c)
        SetItemText(0, c, std::move(h[static_cast<std::size_t>(c)]));
}

void CGridCtrl::SetFocusCell(int row, int col)
{
    focus_ = IsValid(CCellID(row, col)) ? CCellID(row, col) : CCellID();
}

void CGridCtrl::SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol)
{
    selection_ = CCellRange(std::max(minRow, 0), std::max(minCol, 0), std::min(maxRow, rows_ - 1),
                            std::min(maxCol, cols_ - 1));
    if (!selection_.IsValid())
        selection_ = CCellRange();
}

void CGridCtrl::EnsureVisible(int row, int)
{
    if (row >= 0 && row < rows_)
        top_ = row;
}

void CGridCtrl::Clip()
{
    if (!IsValid(focus_))
        focus_ = CCellID();
    if (selection_.IsValid())
        SetSelectedRange(selection_.GetMinRow(), selection_.GetMinCol(), selection_.GetMaxRow(), selection_.GetMaxCol());
    if (top_ >= rows_)
        top_ = 0;
}

std::string CGridCtrl::Rendering() const
{
    std::vector<std::size_t> w(static_cast<std::size_t>(cols_), 0);
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c)
            w[static_cast<std::size_t>(c)] = std::max(w[static_cast<std::size_t>(c)], Characters(GetItemText(r, c)));
    std::size_t larghezza = 0;
    for (std::size_t x : w)
        larghezza += x + 2;
    std::string out, line;
    out.reserve(static_cast<std::size_t>(rows_) * larghezza);
    for (int r = 0; r < rows_; ++r) {
        line.clear();
        for (int c = 0; c < cols_; ++c) {
            const std::string& t = cells_[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols_) +
                                          static_cast<std::size_t>(c)];
            const std::size_t inizio = line.size();
            line += t;
            for (std::size_t i = inizio; i < line.size(); ++i)
                if (line[i] == '\n' || line[i] == '\r')
                    line[i] = ' ';
            if (c + 1 < cols_)
                line.append(w[static_cast<std::size_t>(c)] - Characters(t) + 2, ' ');
        }
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        out += line;
        out += '\n';
    }
    return out;
}
