/*
 * Reads and writes the stored language offset under one section and key of a settings file in the
 * working directory; an absent or empty value reads as kGerman, and any other value must parse
 * fully as an integer or a ConversionError is thrown.
 */
#include "lang/LanguageSetting.h"

#include "platform/Errors.h"
#include "platform/SettingsFile.h"

#include <charconv>
#include <string>

namespace kestrova::lang {

namespace {
constexpr std::string_view kSection = "Sprachwahl";
constexpr std::string_view kKey = "SprachOffset";
} // namespace

std::filesystem::path iniFilePath() {
    return std::filesystem::current_path() / "INI_Sprache.ini";
}

// Trims spaces and tabs at both ends and drops one leading '+' unless a '-' follows it, so " +12 "
// yields 12 while "+-5" stays as typed and fails.
int parseInteger(std::string_view text) {
    std::string_view digits = text;
    while (!digits.empty() && (digits.front() == ' ' || digits.front() == '\t'))
        digits.remove_prefix(1);
    while (!digits.empty() && (digits.back() == ' ' || digits.back() == '\t'))
        digits.remove_suffix(1);
    // from_chars takes a leading '-' but not '+'; a '+' followed by another sign is no number.
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-')
        digits.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Throws on an empty text, on digits that overflow int, and on anything left over, such as
    // "12x".
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size())
        throw ConversionError(integerConversionMessage(text));
    return value;
}

int readStoredOffset(const std::filesystem::path& file) {
    const std::string value = platform::SettingsFile(file).readString(kSection, kKey, "");
    return value.empty() ? kGerman : parseInteger(value);
}

void writeStoredOffset(const std::filesystem::path& file, int offset) {
    platform::SettingsFile(file).writeString(kSection, kKey, std::to_string(offset));
}

} // namespace kestrova::lang
