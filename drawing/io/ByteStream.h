/*
 * ByteWriter appends fields to a string owned by the caller, and ByteReader walks a string_view
 * with a pointer. Every read in the reader calls need() first, which throws DataReadError and
 * leaves the position where it was. Multi-byte values are put together byte by byte, so the byte
 * order of the host makes no difference. The buffer given to a reader must outlive the reader and
 * any views that bytes() returns.
 */
#pragma once
// Little-endian reading and writing of the drawing file's fields. The reader
// checks every read against the bytes left and raises DataReadError instead
// of reading past the end.
#include "drawing/DrawingErrors.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace zorel::drawing::io {

class ByteWriter {
public:
    // Only a reference is held, so the string must outlive the writer.
    explicit ByteWriter(std::string& out) : out_(out) {}
    void u8(std::uint8_t v) { out_.push_back(static_cast<char>(v)); }
    void u16(std::uint16_t v) {
        out_.push_back(static_cast<char>(v & 0xFF));
        // For example, 0x1234 is written as 0x34 and then 0x12.
        out_.push_back(static_cast<char>(v >> 8));
    }
    void i32(std::int32_t v) {
        auto u = static_cast<std::uint32_t>(v);
        out_.push_back(static_cast<char>(u & 0xFF));
        out_.push_back(static_cast<char>((u >> 8) & 0xFF));
        out_.push_back(static_cast<char>((u >> 16) & 0xFF));
        out_.push_back(static_cast<char>(u >> 24));
    }
    void f32(float v) {
        std::uint32_t u;
        // The float's four bytes are copied bit for bit into an integer and written in the same
        // byte order as i32.
        std::memcpy(&u, &v, 4);
        i32(static_cast<std::int32_t>(u));
    }
    void bytes(std::string_view b) { out_.append(b.data(), b.size()); }
    void zeros(std::size_t n) { out_.append(n, '\0'); }
    std::size_t size() const { return out_.size(); }

private:
    std::string& out_;
};

class ByteReader {
public:
    explicit ByteReader(std::string_view in) : p_(in.data()), end_(in.data() + in.size()) {}
    std::size_t left() const { return static_cast<std::size_t>(end_ - p_); }
    bool atEnd() const { return p_ == end_; }
    void need(std::size_t n) const {
        if (left() < n) {
            throw DataReadError();
        }
    }
    std::uint8_t u8() {
        need(1);
        return static_cast<std::uint8_t>(*p_++);
    }
    std::uint16_t u16() {
        need(2);
        auto b = reinterpret_cast<const unsigned char*>(p_);
        p_ += 2;
        // The bytes are read as unsigned char, so a byte of 0x80 or more adds no sign bits.
        return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
    }
    // The next word without consuming it.
    std::uint16_t peekU16() const {
        need(2);
        auto b = reinterpret_cast<const unsigned char*>(p_);
        return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
    }
    std::int32_t i32() {
        need(4);
        auto b = reinterpret_cast<const unsigned char*>(p_);
        p_ += 4;
        // b[3] is widened to 32-bit unsigned before the shift by 24, so a top byte of 0x80 or more
        // does not shift into the sign of an int. For example, FF FF FF FF gives -1.
        std::uint32_t u = b[0] | (b[1] << 8) | (b[2] << 16) | (std::uint32_t{b[3]} << 24);
        return static_cast<std::int32_t>(u);
    }
    float f32() {
        auto u = static_cast<std::uint32_t>(i32());
        float v;
        std::memcpy(&v, &u, 4);
        return v;
    }
    std::string_view bytes(std::size_t n) {
        need(n);
        // The view points into the input buffer and copies nothing.
        std::string_view v(p_, n);
        p_ += n;
        return v;
    }
    void skip(std::size_t n) {
        need(n);
        p_ += n;
    }

private:
    const char* p_;
    const char* end_;
};

} // namespace zorel::drawing::io
