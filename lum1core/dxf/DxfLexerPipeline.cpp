// SPDX-License-Identifier: MIT
// The ASCII lexer's reading thread: it cuts the file into groups (ReadAscii, the one
// thread's own cutting) in batches, parses the numbers of the numeric codes, and queues the
// batches; Read hands them over in order. An error of the cutting ends the batch it falls
// in and is thrown again, with its line, where the one-thread reading would throw it. After
// a group "0 EOF" the thread waits: for the next Read (it goes on) or for HasMoreData (it
// looks at what is left and ends).
#include "lum/core/DxfLexer.h"

#include "DxfValueKinds.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace lum::core {

namespace {
// A batch ends at this many groups or bytes of values; this many batches are queued at
// most (the memory of the reading ahead stays within a few megabytes).
constexpr std::size_t kBatchGroups = 4096;
constexpr std::size_t kBatchBytes = std::size_t{1} << 17;
constexpr std::size_t kQueuedBatches = 4;
}  // namespace

class CFileDXFILexer::Pipeline {
public:
    explicit Pipeline(CFileDXFILexer& lexer) : m_lexer(lexer) {}
    ~Pipeline() { Stop(); }
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    void Start() { m_thread = std::thread([this] { Produce(); }); }
    void Stop();
    long Next();
    bool HasMoreData();

private:
    struct Group {
        long code = 0;
        long line = 0;
        // The value at text[value], len bytes, a zero, then the blanks cut from its end.
        std::size_t value = 0, len = 0, trimmedLen = 0;
        Preparsed preparsed = Preparsed::kNone;
        double number = 0.0;
        long integer = 0;
    };
    struct Batch {
        std::vector<Group> groups;
        // The values, one after the other (grown by hand: nothing is cleared or filled).
        std::unique_ptr<char[]> text;
        std::size_t size = 0, capacity = 0;
        // What ended the reading after the last group, and the line it was thrown at.
        std::exception_ptr error;
        long errorLine = 0;
        // The last group is a "0 EOF": the thread waits for the next Read or HasMoreData.
        bool eofPause = false;
    };
    enum class Command : unsigned char { kNone, kGoOn, kLookAtRest };

    // The reading thread.
    void Produce();
    void ProduceBatches();
    // A batch to fill (null when stopped); waits while the queue is full.
    std::unique_ptr<Batch> TakeEmpty();
    void Append(Batch& b, const AsciiGroup& g) const;

    CFileDXFILexer& m_lexer;
    std::thread m_thread;
    std::mutex m_mutex;
    // Signals the consumer (a batch queued, an answer, the end) and the thread (room in the
    // queue, a command, the stop).
    std::condition_variable m_toConsumer, m_toThread;
    std::deque<std::unique_ptr<Batch>> m_full;
    std::vector<std::unique_ptr<Batch>> m_empty;
    bool m_stop = false, m_done = false;
    // What stopped the thread outside the cutting (memory), for the consumer.
    std::exception_ptr m_failure;
    Command m_command = Command::kNone;
    bool m_answered = false, m_answer = false;
    std::exception_ptr m_answerError;
    // The consumer's: the batch being handed over and its next group.
    std::unique_ptr<Batch> m_current;
    std::size_t m_next = 0;
};

void CFileDXFILexer::Pipeline::Stop()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_toThread.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

std::unique_ptr<CFileDXFILexer::Pipeline::Batch> CFileDXFILexer::Pipeline::TakeEmpty()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_toThread.wait(lock, [this] { return m_stop || m_full.size() < kQueuedBatches; });
    if (m_stop)
        return nullptr;
    std::unique_ptr<Batch> b;
    if (!m_empty.empty()) {
        b = std::move(m_empty.back());
        m_empty.pop_back();
    }
    lock.unlock();
    if (!b) {
        b = std::make_unique<Batch>();
        b->groups.reserve(kBatchGroups);
    }
    b->groups.clear();
    b->size = 0;
    b->error = nullptr;
    b->eofPause = false;
    return b;
}

void CFileDXFILexer::Pipeline::Append(Batch& b, const AsciiGroup& g) const
{
    Group out;
    out.code = g.code;
    out.line = m_lexer.m_srcLine;
    out.value = b.size;
    out.len = g.value.size();
    out.trimmedLen = g.trimmed.size();
    const std::size_t need = b.size + out.len + 1 + out.trimmedLen;
    if (need > b.capacity) {
        const std::size_t capacity = std::max(need, std::max(b.capacity * 2, kBatchBytes + 4096));
        auto grown = std::make_unique_for_overwrite<char[]>(capacity);
        if (b.size > 0)
            std::memcpy(grown.get(), b.text.get(), b.size);
        b.text = std::move(grown);
        b.capacity = capacity;
    }
    char* at = b.text.get() + b.size;
    std::memcpy(at, g.value.data(), out.len);
    at[out.len] = '\0';
    if (out.trimmedLen > 0)
        std::memcpy(at + out.len + 1, g.trimmed.data(), out.trimmedLen);
    b.size = need;
    // The numbers are parsed as GetDouble / GetInt parse them; a value they refuse is left
    // to them, to be refused when asked. Most decimals were read as their lines were cut.
    if (g.hasDouble) {
        out.number = g.number;
        out.preparsed = Preparsed::kDouble;
        b.groups.push_back(out);
        return;
    }
    switch (dxf::BinaryValueOf(g.code)) {
    case dxf::BinaryValue::kDouble:
        try {
            out.number = DxfParseDouble(g.value);
            out.preparsed = Preparsed::kDouble;
        } catch (const LexerErrorEmptyValue&) {
        } catch (const LexerErrorBadFormat&) {
        }
        break;
    case dxf::BinaryValue::kInt16:
    case dxf::BinaryValue::kInt32:
    case dxf::BinaryValue::kInt64:
    case dxf::BinaryValue::kBool:
        try {
            out.integer = DxfParseInt(g.value);
            out.preparsed = Preparsed::kInteger;
        } catch (const LexerErrorEmptyValue&) {
        } catch (const LexerErrorBadFormat&) {
        }
        break;
    case dxf::BinaryValue::kText:
    case dxf::BinaryValue::kChunk: break;
    }
    b.groups.push_back(out);
}

void CFileDXFILexer::Pipeline::Produce()
{
    try {
        ProduceBatches();
    } catch (...) {
        // Only a failure to queue (memory) reaches here: the reading ends with it.
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_failure = std::current_exception();
    }
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_done = true;
    }
    m_toConsumer.notify_all();
}

void CFileDXFILexer::Pipeline::ProduceBatches()
{
    for (;;) {
        std::unique_ptr<Batch> b = TakeEmpty();
        if (!b)
            return;
        bool ended = false;
        try {
            while (b->groups.size() < kBatchGroups && b->size < kBatchBytes) {
                const AsciiGroup g = m_lexer.ReadAscii();
                Append(*b, g);
                if (g.code == 0 && SmartString(g.value.data()).Equal_ci("EOF")) {
                    b->eofPause = true;
                    break;
                }
            }
        } catch (...) {
            b->error = std::current_exception();
            b->errorLine = m_lexer.m_srcLine;
            ended = true;
        }
        const bool pause = b->eofPause;
        std::unique_lock<std::mutex> lock(m_mutex);
        m_full.push_back(std::move(b));
        lock.unlock();
        m_toConsumer.notify_all();
        if (ended)
            return;
        if (!pause)
            continue;
        lock.lock();
        m_toThread.wait(lock, [this] { return m_stop || m_command != Command::kNone; });
        if (m_stop)
            return;
        const Command command = std::exchange(m_command, Command::kNone);
        lock.unlock();
        if (command == Command::kGoOn)
            continue;
        // What is left after EOF is looked at, and the reading ends.
        bool answer = false;
        std::exception_ptr error;
        try {
            answer = m_lexer.SourceHasMoreData();
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        m_answer = answer;
        m_answerError = error;
        m_answered = true;
        return;
    }
}

long CFileDXFILexer::Pipeline::Next()
{
    CFileDXFILexer& lx = m_lexer;
    for (;;) {
        if (m_current) {
            if (m_next < m_current->groups.size()) {
                const Group& g = m_current->groups[m_next++];
                const char* value = m_current->text.get() + g.value;
                lx.m_code = g.code;
                lx.m_line = g.line;
                lx.m_trimmed = value + g.len + 1;
                lx.m_trimmedLen = g.trimmedLen;
                lx.TakeValue({value, g.len});
                // A converted value is parsed from what it became.
                if (lx.m_value.c_str() == value) {
                    lx.m_preparsed = g.preparsed;
                    lx.m_preDouble = g.number;
                    lx.m_preInteger = g.integer;
                }
                return g.code;
            }
            if (m_current->error) {
                lx.m_line = m_current->errorLine;
                std::rethrow_exception(m_current->error);
            }
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                if (m_current->eofPause)
                    m_command = Command::kGoOn;
                m_empty.push_back(std::move(m_current));
            }
            m_toThread.notify_all();
        }
        std::unique_lock<std::mutex> lock(m_mutex);
        m_toConsumer.wait(lock, [this] { return !m_full.empty() || m_done; });
        if (m_full.empty()) {
            if (m_failure)
                std::rethrow_exception(m_failure);
            // The thread ended without an error to give (stopped, or after HasMoreData).
            throw IFile::IFileEOF();
        }
        m_current = std::move(m_full.front());
        m_full.pop_front();
        m_next = 0;
        lock.unlock();
        m_toThread.notify_all();
    }
}

bool CFileDXFILexer::Pipeline::HasMoreData()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_current && m_current->eofPause && m_next == m_current->groups.size()) {
        m_command = Command::kLookAtRest;
        lock.unlock();
        m_toThread.notify_all();
        lock.lock();
        m_toConsumer.wait(lock, [this] { return m_answered || m_done; });
        if (m_answerError)
            std::rethrow_exception(m_answerError);
        if (!m_answered && m_failure)
            std::rethrow_exception(m_failure);
        return m_answer;
    }
    // Elsewhere than after EOF: whether a group is left to read.
    if (m_current && m_next < m_current->groups.size())
        return true;
    m_toConsumer.wait(lock, [this] { return !m_full.empty() || m_done; });
    return !m_full.empty() && !m_full.front()->groups.empty();
}

// Here, where the pipeline is whole.
CFileDXFILexer::CFileDXFILexer(IFile& file) : m_file(file), m_value("") {}

CFileDXFILexer::~CFileDXFILexer() { Stop(); }

void CFileDXFILexer::Stop()
{
    if (m_pipe)
        m_pipe->Stop();
}

bool CFileDXFILexer::StartPipeline()
{
    auto pipe = std::make_unique<Pipeline>(*this);
    try {
        pipe->Start();
    } catch (const std::system_error&) {
        // No thread to be had: the caller's thread reads.
        m_threads = 1;
        return false;
    }
    m_pipe = std::move(pipe);
    return true;
}

long CFileDXFILexer::NextFromPipeline() { return m_pipe->Next(); }

bool CFileDXFILexer::PipelineHasMoreData() { return m_pipe->HasMoreData(); }

}  // namespace lum::core
