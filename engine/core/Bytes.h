#pragma once
// Little-endian bytes for compact records (the fed input state, replay files): a writer that appends to a
// buffer, and a reader that, once anything runs past the end or out of range, reads 0 and says so in Ok().
// Var is a base-128 varint; Signed a zigzag varint.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace engine {

class ByteWriter {
public:
    explicit ByteWriter(std::vector<unsigned char>& out) : out_(out) {}
    void Byte(unsigned v) { out_.push_back(static_cast<unsigned char>(v)); }
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) Byte((v >> (8 * i)) & 0xFFu);
    }
    void U64(uint64_t v) {
        for (int i = 0; i < 8; ++i) Byte(static_cast<unsigned>((v >> (8 * i)) & 0xFFu));
    }
    void Var(uint64_t v) {
        while (v >= 0x80) {
            Byte(static_cast<unsigned>(v & 0x7F) | 0x80u);
            v >>= 7;
        }
        Byte(static_cast<unsigned>(v));
    }
    void Signed(int64_t v) { Var((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63)); }
    void Float(float f) {
        uint32_t bits = 0;
        std::memcpy(&bits, &f, 4);
        U32(bits);
    }
    void Text(const std::string& s) {
        Var(s.size());
        out_.insert(out_.end(), s.begin(), s.end());
    }
    // Flags eight to a byte, the first in the lowest bit.
    template <size_t N>
    void Bits(const std::array<bool, N>& flags) {
        for (size_t i = 0; i < N; i += 8) {
            unsigned b = 0;
            for (size_t j = 0; j < 8 && i + j < N; ++j) b |= (flags[i + j] ? 1u : 0u) << j;
            Byte(b);
        }
    }

private:
    std::vector<unsigned char>& out_;
};

class ByteReader {
public:
    ByteReader(const unsigned char* data, size_t size) : data_(data), size_(size) {}
    bool Ok() const { return ok_; }
    bool AtEnd() const { return at_ == size_; }
    size_t Left() const { return size_ - at_; }
    size_t At() const { return at_; }
    unsigned Byte() {
        if (at_ >= size_) {
            ok_ = false;
            return 0;
        }
        return data_[at_++];
    }
    uint32_t U32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(Byte()) << (8 * i);
        return v;
    }
    uint64_t U64() {
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(Byte()) << (8 * i);
        return v;
    }
    uint64_t Var() {
        uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const unsigned b = Byte();
            v |= static_cast<uint64_t>(b & 0x7Fu) << shift;
            if (!(b & 0x80u)) return v;
        }
        ok_ = false;
        return 0;
    }
    int64_t Signed() {
        const uint64_t z = Var();
        return static_cast<int64_t>(z >> 1) ^ -static_cast<int64_t>(z & 1);
    }
    // A signed number that must lie in [low, high].
    int Int(int64_t low, int64_t high) {
        const int64_t v = Signed();
        if (v < low || v > high) ok_ = false;
        return ok_ ? static_cast<int>(v) : 0;
    }
    float Float() {
        const uint32_t bits = U32();
        float f = 0.f;
        std::memcpy(&f, &bits, 4);
        return f;
    }
    std::string Text() {
        const uint64_t n = Var();
        if (n > Left()) {
            ok_ = false;
            return {};
        }
        std::string s(reinterpret_cast<const char*>(data_ + at_), static_cast<size_t>(n));
        at_ += static_cast<size_t>(n);
        return s;
    }
    // The next n bytes as they stand, or nullptr when fewer are left.
    const unsigned char* Take(size_t n) {
        if (n > Left()) {
            ok_ = false;
            return nullptr;
        }
        const unsigned char* p = data_ + at_;
        at_ += n;
        return p;
    }
    template <size_t N>
    void Bits(std::array<bool, N>& flags) {
        for (size_t i = 0; i < N; i += 8) {
            const unsigned b = Byte();
            for (size_t j = 0; j < 8 && i + j < N; ++j) flags[i + j] = (b >> j) & 1u;
        }
    }

private:
    const unsigned char* data_;
    size_t size_;
    size_t at_ = 0;
    bool ok_ = true;
};

}  // namespace engine
