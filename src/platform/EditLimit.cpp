/*
 * Moves a line edit's length limit and digits-only flag into a validator that compares each
 * proposed text with the last accepted one, which textChanged keeps current, so only growth past a
 * limit is refused.
 */
#include "platform/EditLimit.h"

#include <QLineEdit>
#include <QValidator>

#include <algorithm>

namespace kestrova::platform {

namespace {

qsizetype nonDigits(const QString& text) {
    return std::ranges::count_if(text, [](QChar c) { return c < u'0' || c > u'9'; });
}

class TypingLimits : public QValidator {
public:
    TypingLimits(QLineEdit* edit, int maxLength, bool numbersOnly)
        : QValidator(edit), m_maxLength(maxLength), m_numbersOnly(numbersOnly) {
        remember(edit->text());
        // Every accepted change, the program's included, is the base for the next edit.
        connect(edit, &QLineEdit::textChanged, this, &TypingLimits::remember);
    }

    State validate(QString& input, int&) const override {
        // Both sizes must be exceeded: with a limit of 7 and a program-set text of 9 characters,
        // deleting one (8) passes and typing one more (10) is refused.
        const bool tooLong = input.size() > m_maxLength && input.size() > m_length;
        // Counting non-digits, not checking each character, keeps a program-set text such as "
        // infinity" editable as long as no further non-digit is added.
        const bool addsNonDigits = m_numbersOnly && nonDigits(input) > m_nonDigits;
        return tooLong || addsNonDigits ? Invalid : Acceptable;
    }

private:
    void remember(const QString& text) {
        m_length = text.size();
        m_nonDigits = nonDigits(text);
    }

    qsizetype m_maxLength;
    bool m_numbersOnly;
    qsizetype m_length = 0;
    qsizetype m_nonDigits = 0;
};

} // namespace

void applyTypingLimits(QLineEdit* edit) {
    constexpr int kNoLimit = 32767; // QLineEdit's own default
    const int maxLength = edit->maxLength();
    const bool numbersOnly = edit->property("NumbersOnly").toBool();
    if (maxLength == kNoLimit && !numbersOnly)
        return;
    // The field's own limit goes back to the default so it cuts no texts; the validator, parented
    // to the edit, enforces the old value.
    edit->setMaxLength(kNoLimit);
    edit->setValidator(new TypingLimits(edit, maxLength, numbersOnly));
}

} // namespace kestrova::platform
