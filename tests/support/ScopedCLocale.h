#pragma once
// The C library's locale of the whole process, set for the time of one test.
//
// A locale that the machine has not generated would silently behave as "C" and let every
// check pass, so a missing one is an error that names it and the script that generates it.

#include <gtest/gtest.h>

#include <clocale>
#include <initializer_list>
#include <stdexcept>
#include <string>

namespace kestrova::test {

// The locales of the program's users that change how the C library writes and reads numbers
// (a decimal comma; Turkish case rules; Pashto's two-byte decimal separator), and "C".
inline constexpr std::initializer_list<const char*> kUserLocales = {
    "C", "de_DE.UTF-8", "fr_FR.UTF-8", "tr_TR.UTF-8", "ps_AF.UTF-8", "en_US.UTF-8"};

class ScopedCLocale {
public:
    explicit ScopedCLocale(const char* name) : m_previous(std::setlocale(LC_ALL, nullptr)) {
        if (std::setlocale(LC_ALL, name) == nullptr)
            throw std::runtime_error(std::string("the locale ") + name +
                                     " is not generated on this machine; run "
                                     "scripts/install-deps.sh");
    }
    ~ScopedCLocale() { std::setlocale(LC_ALL, m_previous.c_str()); }
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

private:
    std::string m_previous;
};

// A table test that runs once with the process under each of kUserLocales, and must give the
// same results under every one of them:
//   class StrToReal : public UnderUserLocale {};
//   TEST_P(StrToReal, ...) { ... }
//   INSTANTIATE_USER_LOCALES(StrToReal);
class UnderUserLocale : public ::testing::TestWithParam<const char*> {
private:
    ScopedCLocale m_locale{GetParam()};
};

// "de_DE.UTF-8" as the suffix de_DE_UTF_8 of a test name.
inline std::string localeTestName(const ::testing::TestParamInfo<const char*>& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            c = '_';
    return name;
}

} // namespace kestrova::test

#define INSTANTIATE_USER_LOCALES(fixture)                                                          \
    INSTANTIATE_TEST_SUITE_P(ProcessLocale, fixture,                                               \
                             ::testing::ValuesIn(::kestrova::test::kUserLocales),                  \
                             ::kestrova::test::localeTestName)
