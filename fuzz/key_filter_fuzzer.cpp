// The keystroke filter of the depth-of-field calculator's typed fields over arbitrary key
// sequences, on a model of the line edit it guards.
//
// The input is a list of actions: typing a character (through the filter), Backspace, Delete,
// moving the cursor or the selection, and pasting any text from the context menu (which the
// filter never sees). The filter must cope with whatever the field holds. Its promises:
// - an accepted keystroke never leaves a second decimal separator in a field that had at most
//   one;
// - a field that only ever received keystrokes (no paste) holds digits and at most one
//   separator, so it is empty, a lone separator, or a number the parser reads in either
//   locale.
// The process runs under a German locale, as on the machines of the program's users.

#include "ByteReader.h"
#include "Check.h"
#include "Locales.h"

#include "dof/core/KeyFilter.h"
#include "dof/core/NumberText.h"
#include "platform/core/Errors.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using kestrova::dof::filterKey;
using kestrova::dof::KeyVerdict;
using kestrova::fuzz::ByteReader;
using kestrova::fuzz::check;

namespace {

bool isSeparator(char16_t c) {
    return c == u',' || c == u'.';
}

std::size_t separators(std::u16string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), isSeparator));
}

// The line edit: text, cursor, and a selection from anchor to cursor; at most maxLength
// characters, as the edits of 6 and 10 characters enforce after the filter.
struct Field {
    std::u16string text;
    std::size_t cursor = 0;
    std::size_t anchor = 0;
    std::size_t maxLength = 10;

    std::size_t selectionStart() const { return std::min(cursor, anchor); }
    std::size_t selectionLength() const { return std::max(cursor, anchor) - selectionStart(); }

    void removeSelection() {
        text.erase(selectionStart(), selectionLength());
        cursor = anchor = selectionStart();
    }
    // Typed or pasted text replaces the selection; what does not fit is dropped.
    void insert(std::u16string_view typed) {
        removeSelection();
        const std::u16string_view fits = typed.substr(0, maxLength - text.size());
        text.insert(cursor, fits);
        cursor = anchor = cursor + fits.size();
    }
    void backspace() {
        if (selectionLength() == 0 && cursor > 0)
            anchor = cursor - 1;
        removeSelection();
    }
    void deleteForward() {
        if (selectionLength() == 0 && cursor < text.size())
            anchor = cursor + 1;
        removeSelection();
    }
    void moveTo(std::size_t position, bool keepAnchor) {
        cursor = std::min(position, text.size());
        if (!keepAnchor)
            anchor = cursor;
    }
};

const char16_t kTypedCharacters[] = {u'0',  u'1',  u'5',    u'9',    u',',     u'.',
                                     u'\b', u'\r', u'\x16', u'\x1b', u'a',     u'e',
                                     u'E',  u'-',  u'+',    u' ',    u'\u00e4'};

// What one keystroke types: mostly one character, sometimes none or two (a dead key, a
// character outside the basic plane).
std::u16string typedText(ByteReader& input) {
    const std::uint8_t choice = input.byte();
    if (choice < 200)
        return std::u16string(1, kTypedCharacters[choice % std::size(kTypedCharacters)]);
    if (choice < 240)
        return std::u16string(1, static_cast<char16_t>(input.word()));
    if (choice < 250)
        return {};
    return {static_cast<char16_t>(input.word()), static_cast<char16_t>(input.word())};
}

void checkParses(std::u16string_view text) {
    if (text.empty() || (text.size() == 1 && isSeparator(text[0])))
        return;
    const std::string narrow(text.begin(), text.end()); // digits and separators only
    for (const char locale : {',', '.'}) {
        try {
            kestrova::dof::StrToReal(narrow, locale);
        } catch (const kestrova::Error&) {
            check(false, "a typed field holds a text the parser refuses");
        }
    }
}

const std::u16string_view kFirstTexts[] = {u"", u"100.0", u"30.00", u"3,5", u".", u"12345"};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kestrova::fuzz::setCommaLocale();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteReader input(data, size);
    Field field;
    const std::uint8_t setUp = input.byte();
    field.maxLength = (setUp & 1) ? 6 : 10;
    field.text = kFirstTexts[(setUp >> 1) % std::size(kFirstTexts)];
    field.moveTo(field.text.size(), false);
    bool onlyTyped = true;

    while (!input.empty()) {
        const std::uint8_t action = input.byte();
        switch (action % 8) {
        case 0:
        case 1:
        case 2:
        case 3: {
            const std::u16string typed = typedText(input);
            const std::u16string before = field.text;
            const KeyVerdict verdict =
                filterKey(typed, field.text, field.selectionStart(), field.selectionLength());
            if (verdict != KeyVerdict::Accept) {
                const std::u16string message = kestrova::dof::refusalMessage(verdict, typed);
                check(message.ends_with(typed), "the refusal does not name the key");
                break;
            }
            check(typed.size() == 1, "a keystroke of other than one character was accepted");
            if (typed[0] == u'\b')
                field.backspace();
            else
                field.insert(typed);
            if (separators(before) <= 1)
                check(separators(field.text) <= 1, "an accepted key made a second separator");
            break;
        }
        case 4:
            field.backspace(); // the key itself, when the framework handles it without a character
            break;
        case 5:
            field.deleteForward();
            break;
        case 6: {
            const std::uint8_t where = input.byte();
            field.moveTo(where % (field.text.size() + 2), (where & 0x80) != 0);
            break;
        }
        default: {
            const std::uint8_t length = input.byte() % 12;
            std::u16string pasted;
            for (std::uint8_t i = 0; i < length; ++i)
                pasted += static_cast<char16_t>(input.word());
            field.insert(pasted);
            onlyTyped = false;
            break;
        }
        }
        if (onlyTyped) {
            check(
                std::all_of(field.text.begin(), field.text.end(),
                            [](char16_t c) { return (c >= u'0' && c <= u'9') || isSeparator(c); }),
                "a typed field holds a character the filter refuses");
            check(separators(field.text) <= 1, "a typed field holds two separators");
            checkParses(field.text);
        }
    }
    return 0;
}
