// SPDX-License-Identifier: MIT
// The suite's binary persistence streams.
//
// A file starts with the 5 header bytes 3A 01 01 00 00. A document with a
// type tag writes, right after the header, the tag as a string and the
// version as a 16-bit integer; some books write their data right after the
// header instead, and their reader sets the version on the stream itself.
// Numbers are little-endian with their declared width; doubles and floats
// are IEEE 754; a string is a 32-bit length and that many bytes; a boolean
// is a 32-bit 0 or 1, read back by rule B1 (true when 1) or B2 (true when > 0).
//
// Reading treats the file as hostile: a read that would pass the end of the
// data, or a string length larger than the bytes left, fails the stream. Once
// failed, every further read fails and leaves its destination unchanged.
//
// Both streams work through a block of memory: the fixed-width fields are
// encoded or decoded in place there (inline, no call per field), and the
// file sees only whole blocks.
#pragma once

#include "LittleEndian.h"
#include "zor2dtgn_export.h"

#include <zor0util.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

inline constexpr short VERSIONE_CORRENTE = 720;   // written by every writer
inline constexpr unsigned char INTESTAZIONE_FP[5] = {0x3A, 0x01, 0x01, 0x00, 0x00};

class ZOR2DTGN_API ofpstream {
public:
    ofpstream() = default;
    // Starts the file and writes the header; fails when it cannot. The file is
    // written through a safe save: it replaces the old one only when close()
    // (or the destructor) finds that everything was written; a failed stream
    // leaves the old file as it was.
    ofpstream(const std::string& name, short version, const std::string& tag);
    ofpstream(const ofpstream&) = delete;
    ofpstream& operator=(const ofpstream&) = delete;
    ~ofpstream();

    bool open(const std::string& name, short version, const std::string& tag);
    // Flushes and closes; false when anything written was lost.
    bool close();
    bool is_open() const { return file_.EstAperto(); }
    bool good() const { return !failed_ && file_.EstAperto(); }
    // Why the file could not be written (empty while it can).
    const std::string& GetErrore() const { return file_.Errore(); }
    bool fail() const { return !good(); }

    short GetVersion() const { return version_; }
    void SetVersion(short v) { version_ = v; }
    const std::string& GetTag() const { return tag_; }

    // The tag (string) and the version (int16) of a tagged document.
    void WriteTagAndVersion();

    void WriteUInt8(uint8_t v) { PutFisso(v); }
    void WriteInt16(int16_t v) { PutFisso(v); }
    void WriteInt32(int32_t v) { PutFisso(v); }
    void WriteUInt32(uint32_t v) { PutFisso(v); }
    void WriteDouble(double v) { PutFisso(v); }
    void WriteFloat(float v) { PutFisso(v); }
    void WriteString(const std::string& s);
    void WriteBool(bool v) { WriteInt32(v ? 1 : 0); }   // 32-bit 0 or 1

    uint64_t BytesWritten() const { return consegnati_ + usati_; }

private:
    // A fixed-width field encoded straight into the block; the block is
    // handed to the file first when it has no room left. A failed stream
    // has a block with no room, so every write takes the slow way and
    // drops its bytes.
    template <typename T>
    void PutFisso(T v)
    {
        if (blocco_.size() - usati_ < sizeof(T)) {
            unsigned char b[sizeof(T)];
            le::Encode(v, b);
            Put(b, sizeof b);
            return;
        }
        le::Encode(v, blocco_.data() + usati_);
        usati_ += sizeof(T);
    }
    void Put(const void* bytes, size_t n);
    bool Svuota();   // hands the block's bytes to the file
    void Fallisce();

    CSalvaFile file_;
    std::vector<unsigned char> blocco_;   // bytes not yet handed to the file: the first usati_
    size_t usati_ = 0;
    uint64_t consegnati_ = 0;             // bytes handed to the file
    short version_ = VERSIONE_CORRENTE;
    std::string tag_;
    bool failed_ = true;
};

class ZOR2DTGN_API ifpstream {
public:
    ifpstream() = default;
    // Opens the file and moves past the header (not examined); fails when the
    // file cannot be opened.
    explicit ifpstream(const std::string& name);
    ifpstream(const ifpstream&) = delete;
    ifpstream& operator=(const ifpstream&) = delete;
    ~ifpstream();

    bool open(const std::string& name);
    // Reads from a copy of the given bytes, laid out as a file (header first).
    bool OpenBytes(std::string bytes);
    void close();
    bool good() const { return !failed_; }
    bool fail() const { return failed_; }

    short GetVersion() const { return version_; }
    void SetVersion(short v) { version_ = v; }
    const std::string& GetTag() const { return tag_; }

    // Reads the tag (string) and the version (int16) of a tagged document.
    bool ReadTagAndVersion();

    bool ReadUInt8(uint8_t& v) { return GetFisso(v); }
    bool ReadInt16(int16_t& v) { return GetFisso(v); }
    bool ReadInt32(int32_t& v) { return GetFisso(v); }
    bool ReadUInt32(uint32_t& v) { return GetFisso(v); }
    bool ReadDouble(double& v) { return GetFisso(v); }
    bool ReadFloat(float& v) { return GetFisso(v); }
    // A length of 0 or less gives the empty text; a length beyond the bytes
    // left fails the stream.
    bool ReadString(std::string& s);
    bool ReadBoolB1(bool& v);   // true when the integer is 1
    bool ReadBoolB2(bool& v);   // true when the integer is greater than 0

    // Bytes between the read position and the end of the data.
    uint64_t Remaining() const { return size_ - Position(); }
    uint64_t Position() const { return posBlocco_ + letti_; }
    // Marks the stream failed (a reader that found impossible data).
    void SetFailed() { Fallisce(); }

private:
    // A fixed-width field decoded straight from the block. A failed stream
    // has an empty block, so every read takes the slow way and fails.
    template <typename T>
    bool GetFisso(T& v)
    {
        if (pieni_ - letti_ < sizeof(T)) {
            unsigned char b[sizeof(T)];
            if (!Get(b, sizeof b))
                return false;
            v = le::Decode<T>(b);
            return true;
        }
        v = le::Decode<T>(blocco_.data() + letti_);
        letti_ += sizeof(T);
        return true;
    }
    bool Get(void* bytes, size_t n);
    bool Riempie();   // the next block of the data, after the bytes read
    void Fallisce();
    bool Attach(std::unique_ptr<std::streambuf> buf, uint64_t size);

    std::unique_ptr<std::streambuf> buf_;
    uint64_t size_ = 0;
    std::vector<unsigned char> blocco_;   // data from posBlocco_: pieni_ bytes, letti_ of them read
    uint64_t posBlocco_ = 0;
    size_t pieni_ = 0, letti_ = 0;
    short version_ = 0;
    std::string tag_;
    bool failed_ = true;
};
