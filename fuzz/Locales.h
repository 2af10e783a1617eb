#pragma once
// The locales the number targets run under. The C library writes and reads numbers by the
// locale of the thread, so a text that depended on it would differ between these.
//
// A locale the machine has not generated would silently behave as "C" and hide exactly that,
// so a missing one stops the target at once, naming it.

#include "Check.h"

#include <array>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace kestrova::fuzz {

// "C", a decimal comma, and a decimal separator of two bytes.
inline constexpr std::array<const char*, 3> kLocaleNames = {"C", "de_DE.UTF-8", "ps_AF.UTF-8"};

[[noreturn]] inline void missingLocale(const char* name) {
    std::fprintf(stderr,
                 "the locale %s is not generated on this machine; run scripts/install-deps.sh\n",
                 name);
    std::fflush(stderr);
    std::abort();
}

// The process runs under the German locale, as on the machines of the program's users.
inline void setCommaLocale() {
    if (std::setlocale(LC_ALL, kLocaleNames[1]) == nullptr)
        missingLocale(kLocaleNames[1]);
}

// The locale objects for uselocale, made once.
inline const std::array<locale_t, kLocaleNames.size()>& threadLocales() {
    static const auto locales = [] {
        std::array<locale_t, kLocaleNames.size()> made{};
        for (std::size_t i = 0; i < made.size(); ++i) {
            made[i] = newlocale(LC_ALL_MASK, kLocaleNames[i], nullptr);
            if (made[i] == nullptr)
                missingLocale(kLocaleNames[i]);
        }
        return made;
    }();
    return locales;
}

// The calling thread under one locale while it lives; then under its own again.
class ThreadLocale {
public:
    explicit ThreadLocale(locale_t locale) : m_own(uselocale(locale)) {}
    ~ThreadLocale() { uselocale(m_own); }
    ThreadLocale(const ThreadLocale&) = delete;
    ThreadLocale& operator=(const ThreadLocale&) = delete;

private:
    locale_t m_own;
};

} // namespace kestrova::fuzz
