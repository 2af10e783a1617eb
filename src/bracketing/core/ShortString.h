#pragma once
// A short string: a length and up to N single-byte characters in place, no heap. The
// shutter-speed scales keep their entries in this form, and a run copies an entry into
// the result grid unchanged, blanks included.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kestrova::bracketing {

template <std::size_t N> class ShortString {
    static_assert(N > 0 && N <= 255, "the length is kept in one byte");

public:
    constexpr ShortString() = default;

    // Text beyond the capacity is cut off, as an assignment to a short string does.
    constexpr explicit ShortString(std::string_view text) {
        const std::size_t length = text.size() < N ? text.size() : N;
        for (std::size_t i = 0; i < length; ++i) {
            m_chars[i] = text[i];
        }
        m_length = static_cast<std::uint8_t>(length);
    }

    static constexpr std::size_t capacity() { return N; }
    constexpr std::size_t size() const { return m_length; }
    constexpr bool empty() const { return m_length == 0; }
    constexpr std::string_view view() const { return {m_chars.data(), m_length}; }

    friend constexpr bool operator==(const ShortString& a, const ShortString& b) {
        return a.view() == b.view();
    }
    friend constexpr bool operator==(const ShortString& a, std::string_view b) {
        return a.view() == b;
    }

private:
    std::uint8_t m_length = 0;
    std::array<char, N> m_chars{};
};

} // namespace kestrova::bracketing
