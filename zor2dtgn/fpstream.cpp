// SPDX-License-Identifier: MIT
// ofpstream / ifpstream: the binary persistence streams.
#include "fpstream.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

ofpstream::ofpstream(const std::string& name, short version, const std::string& tag)
{
    open(name, version, tag);
}

ofpstream::~ofpstream()
{
    close();
}

namespace {
// The block through which both streams go: large enough that the file sees
// few calls, small enough to stay in the cache.
constexpr size_t kBlocco = size_t(1) << 18;
}  // namespace

// Resets the counters before opening. On failure, no block is allocated and every later Put
// returns at once. The header goes into the block first.
bool ofpstream::open(const std::string& name, short version, const std::string& tag)
{
    close();
    version_ = version;
    tag_ = tag;
    consegnati_ = 0;
    usati_ = 0;
    blocco_.clear();
    failed_ = !file_.Apre(name);
    if (failed_)
        return false;
    blocco_.resize(kBlocco);
    Put(INTESTAZIONE_FP, sizeof INTESTAZIONE_FP);
    return good();
}

// A stream that is not open just reports its state. A failed stream, or a failed final flush,
// calls Annulla instead of Conferma.
bool ofpstream::close()
{
    if (!file_.EstAperto())
        return !failed_;
    if (failed_ || !Svuota()) {
        Fallisce();
        file_.Annulla();
        return false;
    }
    blocco_.clear();
    if (!file_.Conferma())
        failed_ = true;
    return !failed_;
}

// Drops the buffered bytes. After this, Put ignores every later write.
void ofpstream::Fallisce()
{
    failed_ = true;
    consegnati_ += usati_;   // the count keeps every byte accepted before the failure
    usati_ = 0;
    blocco_.clear();
}

// Counts the block as delivered even when the write fails. The caller then calls Fallisce.
bool ofpstream::Svuota()
{
    const bool ok = usati_ == 0 || file_.Scrive(blocco_.data(), usati_);
    consegnati_ += usati_;
    usati_ = 0;
    return ok;
}

void ofpstream::Put(const void* bytes, size_t n)
{
    if (failed_)
        return;
    // For example, with a 262144-byte block, 262000 bytes used and n=200, the block is flushed and
    // the 200 bytes are then copied in. With n=300000, the block is flushed and the data is
    // written directly.
    if (blocco_.size() - usati_ < n) {
        if (!Svuota()) {
            Fallisce();
            return;
        }
        if (n > blocco_.size()) {   // larger than a block: straight to the file
            if (!file_.Scrive(bytes, n)) {
                Fallisce();
                return;
            }
            consegnati_ += n;
            return;
        }
    }
    // The guard skips memcpy for zero bytes, when bytes may be null.
    if (n > 0)
        std::memcpy(blocco_.data() + usati_, bytes, n);
    usati_ += n;
}

void ofpstream::WriteTagAndVersion()
{
    WriteString(tag_);
    WriteInt16(version_);
}

// Writes an int32 length followed by the raw bytes, with no terminator.
void ofpstream::WriteString(const std::string& s)
{
    if (s.size() > 0x7FFFFFFFu) {   // cannot be described by the 32-bit length
        Fallisce();
        return;
    }
    WriteInt32(static_cast<int32_t>(s.size()));
    Put(s.data(), s.size());
}

ifpstream::ifpstream(const std::string& name)
{
    open(name);
}

ifpstream::~ifpstream() = default;

bool ifpstream::Attach(std::unique_ptr<std::streambuf> buf, uint64_t size)
{
    buf_ = std::move(buf);
    size_ = size;
    posBlocco_ = 0;
    pieni_ = letti_ = 0;
    version_ = 0;
    tag_.clear();
    failed_ = false;
    // The block is never larger than the input. A 100-byte input gets a 100-byte block.
    blocco_.resize(static_cast<size_t>(std::min<uint64_t>(kBlocco, size)));
    // The header is skipped without being examined. A file shorter than the
    // header holds no data at all.
    const uint64_t skip = size_ < sizeof INTESTAZIONE_FP ? size_ : sizeof INTESTAZIONE_FP;
    // Skips the header by seeking. posBlocco_ then counts from the first data byte.
    if (skip > 0 && buf_->pubseekoff(static_cast<std::streamoff>(skip), std::ios::beg, std::ios::in) < 0) {
        Fallisce();
        return false;
    }
    posBlocco_ = skip;
    return true;
}

bool ifpstream::open(const std::string& name)
{
    close();
    std::error_code ec;
    // Anything that is not a regular file fails before an open is attempted.
    if (!std::filesystem::is_regular_file(name, ec)) {
        failed_ = true;
        return false;
    }
    const auto size = std::filesystem::file_size(name, ec);
    auto fb = std::make_unique<std::filebuf>();
    if (ec || !fb->open(name, std::ios::binary | std::ios::in)) {
        failed_ = true;
        return false;
    }
    return Attach(std::move(fb), size);
}

bool ifpstream::OpenBytes(std::string bytes)
{
    close();
    const uint64_t size = bytes.size();
    return Attach(std::make_unique<std::stringbuf>(std::move(bytes), std::ios::in), size);
}

// Marks the stream failed, so any read on a closed stream fails.
void ifpstream::close()
{
    buf_.reset();
    size_ = posBlocco_ = 0;
    pieni_ = letti_ = 0;
    blocco_.clear();
    failed_ = true;
}

void ifpstream::Fallisce()
{
    failed_ = true;
    posBlocco_ += letti_;   // the position stays where the failure found it
    pieni_ = letti_ = 0;
}

// Moves past the consumed block and loads the next one. It fails at the end of data or on a short
// read.
bool ifpstream::Riempie()
{
    posBlocco_ += pieni_;
    pieni_ = letti_ = 0;
    const uint64_t resto = size_ - posBlocco_;
    const size_t n = resto < blocco_.size() ? static_cast<size_t>(resto) : blocco_.size();
    if (n == 0)
        return false;
    const auto got = buf_->sgetn(reinterpret_cast<char*>(blocco_.data()), static_cast<std::streamsize>(n));
    if (got != static_cast<std::streamsize>(n))
        return false;
    pieni_ = n;
    return true;
}

bool ifpstream::Get(void* bytes, size_t n)
{
    // The request is checked against Remaining() first, so a read past the end fails before any
    // byte is copied.
    if (failed_ || !buf_ || Remaining() < n) {
        Fallisce();
        return false;
    }
    auto* out = static_cast<unsigned char*>(bytes);
    while (n > 0) {
        if (letti_ == pieni_) {
            // Used only when the block is drained and n is at least a block. For example, with a
            // 262144-byte block, a 300000-byte read goes straight to the destination.
            if (n >= blocco_.size()) {   // a large read goes straight to the destination
                posBlocco_ += pieni_;
                pieni_ = letti_ = 0;
                const auto got = buf_->sgetn(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
                if (got != static_cast<std::streamsize>(n)) {
                    Fallisce();
                    return false;
                }
                posBlocco_ += n;
                return true;
            }
            if (!Riempie()) {
                Fallisce();
                return false;
            }
        }
        const size_t k = std::min(n, pieni_ - letti_);
        std::memcpy(out, blocco_.data() + letti_, k);
        letti_ += k;
        out += k;
        n -= k;
    }
    return true;
}

bool ifpstream::ReadTagAndVersion()
{
    std::string tag;
    int16_t version = 0;
    // Reads into locals, so tag_ and version_ change only when both parts are read.
    if (!ReadString(tag) || !ReadInt16(version))
        return false;
    tag_ = std::move(tag);
    version_ = version;
    return true;
}

bool ifpstream::ReadString(std::string& s)
{
    int32_t len = 0;
    if (!ReadInt32(len))
        return false;
    // A zero or negative length gives an empty string and consumes no text bytes.
    if (len <= 0) {
        s.clear();
        return true;
    }
    // The length is checked against the bytes left before allocating, so a corrupt length cannot
    // trigger a huge allocation.
    if (static_cast<uint64_t>(len) > Remaining()) {
        Fallisce();
        return false;
    }
    std::string text(static_cast<size_t>(len), '\0');
    if (!Get(text.data(), text.size()))
        return false;
    s = std::move(text);
    return true;
}

bool ifpstream::ReadBoolB1(bool& v)
{
    int32_t i = 0;
    if (!ReadInt32(i))
        return false;
    // Only exactly 1 counts as true here, while ReadBoolB2 accepts any positive value. For
    // example, 2 reads as false here and true there.
    v = (i == 1);
    return true;
}

bool ifpstream::ReadBoolB2(bool& v)
{
    int32_t i = 0;
    if (!ReadInt32(i))
        return false;
    v = (i > 0);
    return true;
}
