#include "cli/UserLocale.h"

#include "lang/core/OwnTexts.h"

#include <clocale>
#include <cstdlib>
#include <langinfo.h>
#include <locale.h>
#include <string_view>

namespace kestrova::cli {

char userDecimalSeparator() {
    // newlocale with "" takes the names from the environment and leaves the process's
    // locale (and so every other number conversion of the program) as it is.
    const locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr))
        return '.';
    const std::string_view radix = nl_langinfo_l(RADIXCHAR, user);
    char separator = '.';
    if (radix.size() == 1 && radix.front() > ' ' && radix.front() < 0x7f)
        separator = radix.front();
    freelocale(user);
    return separator;
}

lang::Language userLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0')
            continue;
        for (const lang::OwnTexts& language : lang::shippedLanguages())
            if (std::string_view(value).starts_with(language.code))
                return {language.offset};
        break;
    }
    return {lang::kEnglish};
}

} // namespace kestrova::cli
