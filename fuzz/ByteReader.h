#pragma once
// Takes a fuzzer's input apart: small choices from the front, the rest as one block. An
// exhausted input reads as zeros, so every input means something.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kestrova::fuzz {

class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size)
        : m_rest(reinterpret_cast<const char*>(data), size) {}

    bool empty() const { return m_rest.empty(); }

    std::uint8_t byte() {
        if (m_rest.empty())
            return 0;
        const auto value = static_cast<std::uint8_t>(m_rest.front());
        m_rest.remove_prefix(1);
        return value;
    }

    std::uint16_t word() {
        const std::uint16_t low = byte();
        return static_cast<std::uint16_t>(low | (byte() << 8));
    }

    // Up to count bytes.
    std::string_view bytes(std::size_t count) {
        const std::string_view taken = m_rest.substr(0, count);
        m_rest.remove_prefix(taken.size());
        return taken;
    }

    std::string_view rest() { return bytes(m_rest.size()); }

private:
    std::string_view m_rest;
};

} // namespace kestrova::fuzz
