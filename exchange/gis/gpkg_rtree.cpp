// SPDX-License-Identifier: MIT
// A GeoPackage layer's R-tree written as SQLite's R-tree module stores it:
// the virtual table rtree_<t>_<c> over three tables, "_node" (node number →
// node), "_rowid" (feature id → its leaf) and "_parent" (node → its parent).
// A node is a blob of the module's node size: a 16-bit depth of the tree
// (read in the root only), a 16-bit cell count, then the cells, each a
// 64-bit id (feature id in a leaf, child node number above) and minx, maxx,
// miny, maxy as 32-bit floats, all big-endian. The root is node 1. Boxes
// are rounded outwards to float, so that every box holds its feature.
#include "gpkg_rtree.h"

#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

namespace gis {
namespace {

struct Cell {
    int64_t id;
    float x0, x1, y0, y1;
};

constexpr int kCellBytes = 8 + 4 * 4;   // id, then two floats per dimension

// The float next to d on the side of `toward` (-inf: not above d, +inf: not
// below it), so that a box of floats holds the box of doubles.
float Outward(double d, float toward)
{
    if (d > FLT_MAX)
        return toward > 0 ? INFINITY : FLT_MAX;
    if (d < -FLT_MAX)
        return toward < 0 ? -INFINITY : -FLT_MAX;
    float f = static_cast<float>(d);
    if (toward < 0 ? static_cast<double>(f) > d : static_cast<double>(f) < d)
        f = std::nextafter(f, toward);
    return f;
}

void Put16(unsigned char* p, unsigned v)
{
    p[0] = static_cast<unsigned char>(v >> 8);
    p[1] = static_cast<unsigned char>(v);
}

void Put64(unsigned char* p, int64_t v)
{
    const auto u = static_cast<uint64_t>(v);
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<unsigned char>(u >> (56 - 8 * i));
}

void PutFloat(unsigned char* p, float f)
{
    uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(u >> (24 - 8 * i));
}

// Sort-Tile-Recursive: orders `cells` so that each run between consecutive
// starts is one node of at most `cap` cells: vertical slices by x, each
// sorted by y and cut into nodes. Returns the starts, with cells.size() last.
std::vector<std::size_t> StrGroups(std::vector<Cell>& cells, std::size_t cap)
{
    const std::size_t n = cells.size();
    const std::size_t nodes = (n + cap - 1) / cap;
    const auto slices = static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(nodes))));
    const std::size_t sliceLen = slices * cap;
    auto cx = [](const Cell& c) { return static_cast<double>(c.x0) + c.x1; };
    auto cy = [](const Cell& c) { return static_cast<double>(c.y0) + c.y1; };
    std::sort(cells.begin(), cells.end(), [&](const Cell& a, const Cell& b) { return cx(a) < cx(b); });
    std::vector<std::size_t> starts;
    for (std::size_t s = 0; s < n; s += sliceLen) {
        const std::size_t e = std::min(n, s + sliceLen);
        std::sort(cells.begin() + static_cast<std::ptrdiff_t>(s), cells.begin() + static_cast<std::ptrdiff_t>(e),
                  [&](const Cell& a, const Cell& b) { return cy(a) < cy(b); });
        for (std::size_t g = s; g < e; g += cap)
            starts.push_back(g);
    }
    starts.push_back(n);
    return starts;
}

std::string Quoted(const std::string& name)
{
    std::string q = "\"";
    for (char c : name)
        q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + '"';
}

// The text with each "%" and a letter replaced by that letter's value, in
// one pass (a value may hold "%" itself).
std::string Fill(std::string_view text, const std::vector<std::pair<char, std::string>>& subst)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto it = text[i] == '%' && i + 1 < text.size()
                            ? std::find_if(subst.begin(), subst.end(), [&](const auto& s) { return s.first == text[i + 1]; })
                            : subst.end();
        if (it == subst.end())
            out += text[i];
        else
            out += it->second, ++i;
    }
    return out;
}

// The triggers that keep the index in step with later edits of the table,
// as the GeoPackage R-tree extension defines them.
struct Trigger {
    const char* suffix;   // of the index name, to name the trigger
    const char* sql;
};
constexpr Trigger kTriggers[] = {
    {"_insert",
     "CREATE TRIGGER %n AFTER INSERT ON %t WHEN (new.%c NOT NULL AND NOT ST_IsEmpty(NEW.%c)) BEGIN INSERT OR "
     "REPLACE INTO %r VALUES (NEW.%i,ST_MinX(NEW.%c), ST_MaxX(NEW.%c),ST_MinY(NEW.%c), ST_MaxY(NEW.%c)); END"},
    {"_update1",
     "CREATE TRIGGER %n AFTER UPDATE OF %c ON %t WHEN OLD.%i = NEW.%i AND (NEW.%c NOTNULL AND NOT "
     "ST_IsEmpty(NEW.%c)) BEGIN INSERT OR REPLACE INTO %r VALUES (NEW.%i,ST_MinX(NEW.%c), ST_MaxX(NEW.%c),"
     "ST_MinY(NEW.%c), ST_MaxY(NEW.%c)); END"},
    {"_update2",
     "CREATE TRIGGER %n AFTER UPDATE OF %c ON %t WHEN OLD.%i = NEW.%i AND (NEW.%c ISNULL OR ST_IsEmpty(NEW.%c)) "
     "BEGIN DELETE FROM %r WHERE id = OLD.%i; END"},
    {"_update3",
     "CREATE TRIGGER %n AFTER UPDATE ON %t WHEN OLD.%i != NEW.%i AND (NEW.%c NOTNULL AND NOT ST_IsEmpty(NEW.%c)) "
     "BEGIN DELETE FROM %r WHERE id = OLD.%i; INSERT OR REPLACE INTO %r VALUES (NEW.%i,ST_MinX(NEW.%c), "
     "ST_MaxX(NEW.%c),ST_MinY(NEW.%c), ST_MaxY(NEW.%c)); END"},
    {"_update4",
     "CREATE TRIGGER %n AFTER UPDATE ON %t WHEN OLD.%i != NEW.%i AND (NEW.%c ISNULL OR ST_IsEmpty(NEW.%c)) "
     "BEGIN DELETE FROM %r WHERE id IN (OLD.%i, NEW.%i); END"},
    {"_delete",
     "CREATE TRIGGER %n AFTER DELETE ON %t WHEN old.%c NOT NULL BEGIN DELETE FROM %r WHERE id = OLD.%i; END"},
};

struct DbClose {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StmtFinalize {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalize>;

class Writer {
public:
    explicit Writer(sqlite3* db) : db_(db) {}

    bool Exec(const std::string& sql)
    {
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK)
            return true;
        return Failed();
    }

    bool Prepare(const std::string& sql, Stmt& st)
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
            return Failed();
        st.reset(s);
        return true;
    }

    bool Step(sqlite3_stmt* s)
    {
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        return rc == SQLITE_DONE || rc == SQLITE_ROW ? true : Failed();
    }

    bool Layer(const RtreeLayer& l)
    {
        const std::string name = "rtree_" + l.table + "_" + l.geomColumn;
        const std::string r = Quoted(name);
        if (!Exec("CREATE VIRTUAL TABLE " + r + " USING rtree(id, minx, maxx, miny, maxy)"))
            return false;
        // The module chose its node size from the page size when it made the
        // (empty) root: every node we write has that size.
        Stmt st;
        if (!Prepare("SELECT length(data) FROM " + Quoted(name + "_node") + " WHERE nodeno = 1", st))
            return false;
        if (sqlite3_step(st.get()) != SQLITE_ROW)
            return Failed();
        nodeSize_ = static_cast<std::size_t>(sqlite3_column_int(st.get(), 0));
        st.reset();
        cap_ = nodeSize_ > 4 ? (nodeSize_ - 4) / kCellBytes : 0;
        if (cap_ < 2 || cap_ > 0xffff) {
            msg_ = "dimensione dei nodi dell'indice inattesa";
            return false;
        }
        if (!Prepare("INSERT INTO " + Quoted(name + "_node") + "(nodeno, data) VALUES (?, ?)", insNode_) ||
            !Prepare("UPDATE " + Quoted(name + "_node") + " SET data = ? WHERE nodeno = 1", updRoot_) ||
            !Pack(l.boxes))
            return false;
        if (!InsertPairs(Quoted(name + "_rowid"), "(rowid, nodeno)", rowids_) ||
            !InsertPairs(Quoted(name + "_parent"), "(nodeno, parentnode)", parents_))
            return false;
        for (const Trigger& t : kTriggers)
            if (!Exec(Fill(t.sql, {{'n', Quoted(name + t.suffix)}, {'t', Quoted(l.table)},
                                   {'c', Quoted(l.geomColumn)}, {'i', Quoted(l.fidColumn)}, {'r', r}})))
                return false;
        if (!Exec("CREATE TABLE IF NOT EXISTS gpkg_extensions (table_name TEXT, column_name TEXT, extension_name "
                  "TEXT NOT NULL, definition TEXT NOT NULL, scope TEXT NOT NULL, CONSTRAINT ge_tce UNIQUE "
                  "(table_name, column_name, extension_name))") ||
            !Prepare("INSERT INTO gpkg_extensions (table_name, column_name, extension_name, definition, scope) "
                     "VALUES (?, ?, 'gpkg_rtree_index', 'http://www.geopackage.org/spec120/#extension_rtree', "
                     "'write-only')",
                     st))
            return false;
        sqlite3_bind_text(st.get(), 1, l.table.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st.get(), 2, l.geomColumn.c_str(), -1, SQLITE_TRANSIENT);
        return Step(st.get());
    }

    std::string Message() const { return msg_.empty() ? std::string(sqlite3_errmsg(db_)) : msg_; }

private:
    bool Failed()
    {
        if (msg_.empty())
            msg_ = sqlite3_errmsg(db_);
        return false;
    }

    bool Pack(const std::vector<BoxEntry>& boxes)
    {
        std::vector<Cell> cur;
        cur.reserve(boxes.size());
        for (const BoxEntry& b : boxes)
            if (!std::isnan(b.minX) && !std::isnan(b.maxX) && !std::isnan(b.minY) && !std::isnan(b.maxY))
                cur.push_back({b.id, Outward(b.minX, -INFINITY), Outward(b.maxX, INFINITY), Outward(b.minY, -INFINITY),
                               Outward(b.maxY, INFINITY)});
        rowids_.clear();
        parents_.clear();
        rowids_.reserve(cur.size());
        int64_t next = 2;
        unsigned depth = 0;
        while (cur.size() > cap_) {
            const std::vector<std::size_t> starts = StrGroups(cur, cap_);
            std::vector<Cell> up;
            up.reserve(starts.size());
            for (std::size_t g = 0; g + 1 < starts.size(); ++g) {
                const int64_t node = next++;
                const Cell* first = cur.data() + starts[g];
                const std::size_t count = starts[g + 1] - starts[g];
                Blob(0, first, count);
                sqlite3_bind_int64(insNode_.get(), 1, node);
                sqlite3_bind_blob(insNode_.get(), 2, blob_.data(), static_cast<int>(blob_.size()), SQLITE_STATIC);
                if (!Step(insNode_.get()))
                    return false;
                Cell box = first[0];
                for (std::size_t k = 0; k < count; ++k) {
                    const Cell& c = first[k];
                    (depth == 0 ? rowids_ : parents_).emplace_back(c.id, node);
                    box.x0 = std::min(box.x0, c.x0), box.x1 = std::max(box.x1, c.x1);
                    box.y0 = std::min(box.y0, c.y0), box.y1 = std::max(box.y1, c.y1);
                }
                box.id = node;
                up.push_back(box);
            }
            cur = std::move(up);
            if (++depth > 40) {   // the module's deepest tree; not reached below 10^60 boxes
                msg_ = "indice spaziale troppo profondo";
                return false;
            }
        }
        for (const Cell& c : cur)
            (depth == 0 ? rowids_ : parents_).emplace_back(c.id, 1);
        Blob(depth, cur.data(), cur.size());
        sqlite3_bind_blob(updRoot_.get(), 1, blob_.data(), static_cast<int>(blob_.size()), SQLITE_STATIC);
        return Step(updRoot_.get());
    }

    void Blob(unsigned depth, const Cell* cells, std::size_t count)
    {
        blob_.assign(nodeSize_, 0);
        Put16(blob_.data(), depth);
        Put16(blob_.data() + 2, static_cast<unsigned>(count));
        unsigned char* p = blob_.data() + 4;
        for (std::size_t k = 0; k < count; ++k, p += kCellBytes) {
            Put64(p, cells[k].id);
            PutFloat(p + 8, cells[k].x0);
            PutFloat(p + 12, cells[k].x1);
            PutFloat(p + 16, cells[k].y0);
            PutFloat(p + 20, cells[k].y1);
        }
    }

    // Rows in key order, each at the end of its table's B-tree, a batch of
    // them a statement (one step for many rows).
    bool InsertPairs(const std::string& table, const char* columns, std::vector<std::pair<int64_t, int64_t>>& pairs)
    {
        constexpr std::size_t kBatch = 128;
        std::sort(pairs.begin(), pairs.end());
        auto prepare = [&](std::size_t rows, Stmt& st) {
            std::string sql = "INSERT INTO " + table + columns + " VALUES (?, ?)";
            for (std::size_t i = 1; i < rows; ++i)
                sql += ", (?, ?)";
            return Prepare(sql, st);
        };
        Stmt full, part;
        if (pairs.size() >= kBatch && !prepare(kBatch, full))
            return false;
        for (std::size_t i = 0; i < pairs.size();) {
            const std::size_t rows = std::min(kBatch, pairs.size() - i);
            if (rows < kBatch && !prepare(rows, part))
                return false;
            sqlite3_stmt* st = rows == kBatch ? full.get() : part.get();
            for (std::size_t k = 0; k < rows; ++k, ++i) {
                sqlite3_bind_int64(st, static_cast<int>(2 * k + 1), pairs[i].first);
                sqlite3_bind_int64(st, static_cast<int>(2 * k + 2), pairs[i].second);
            }
            if (!Step(st))
                return false;
        }
        return true;
    }

    sqlite3* db_;
    std::string msg_;
    std::size_t nodeSize_ = 0, cap_ = 0;
    Stmt insNode_, updRoot_;
    std::vector<unsigned char> blob_;
    std::vector<std::pair<int64_t, int64_t>> rowids_, parents_;
};

}  // namespace

bool WriteGpkgRtrees(const std::string& path, const std::vector<RtreeLayer>& layers, std::string& err)
{
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    std::unique_ptr<sqlite3, DbClose> db(raw);
    if (rc != SQLITE_OK) {
        err = "indice spaziale di " + path + ": " + (raw ? sqlite3_errmsg(raw) : "impossibile aprire il file");
        return false;
    }
    Writer w(db.get());
    // The file is written in a private folder and synced before it is moved
    // into place: SQLite's own syncs and journal on disk would add nothing.
    bool ok = w.Exec("PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY; PRAGMA cache_size = -131072; BEGIN");
    for (const RtreeLayer& l : layers) {
        if (!ok)
            break;
        ok = w.Layer(l);
        if (!ok)
            err = "indice spaziale del livello " + l.table + ": " + w.Message();
    }
    if (ok && !w.Exec("COMMIT")) {
        err = "indice spaziale di " + path + ": " + w.Message();
        ok = false;
    }
    if (!ok) {
        if (err.empty())
            err = "indice spaziale di " + path + ": " + w.Message();
        sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return ok;
}

}  // namespace gis
