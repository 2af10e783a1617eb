#include "platform/ui/EditLimit.h"

#include <QLineEdit>
#include <QValidator>

#include <algorithm>
#include <utility>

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

    // input is the text after the edit, with the cursor at pos: after an insertion (typed or
    // pasted, in place of any selection), right after the inserted characters.
    State validate(QString& input, int& pos) const override {
        // A text the program made longer than the limit may be edited, but not grow.
        const qsizetype limit = std::max(m_maxLength, m_text.size());
        if (input.size() > limit && !cutToFit(input, pos, limit))
            return Invalid;
        const bool addsNonDigits = m_numbersOnly && nonDigits(input) > m_nonDigits;
        return addsNonDigits ? Invalid : Acceptable;
    }

private:
    // As a native edit field with a length limit does, an insertion keeps what fits of its
    // beginning (a long paste is cut, a key typed into a full field adds nothing); the text
    // before and after it stays. False for an edit that is no insertion at the cursor, or when
    // nothing of the insertion fits.
    bool cutToFit(QString& input, int& pos, qsizetype limit) const {
        if (pos < 0 || pos > input.size() || !m_text.endsWith(QStringView(input).sliced(pos)))
            return false;
        // The text before the insertion and the text after it were both part of m_text, so
        // together they fit; the end of the inserted characters gives way.
        const qsizetype end = limit - (input.size() - pos);
        if (end < 0)
            return false;
        QString cut = input.first(end);
        cut += QStringView(input).sliced(pos);
        if (cut == m_text)
            return false;
        input = std::move(cut);
        pos = static_cast<int>(end);
        return true;
    }

    void remember(const QString& text) {
        m_text = text;
        m_nonDigits = nonDigits(text);
    }

    qsizetype m_maxLength;
    bool m_numbersOnly;
    QString m_text;
    qsizetype m_nonDigits = 0;
};

} // namespace

void applyTypingLimits(QLineEdit* edit) {
    constexpr int kNoLimit = 32767; // QLineEdit's own default
    const int maxLength = edit->maxLength();
    const bool numbersOnly = edit->property("NumbersOnly").toBool();
    if (maxLength == kNoLimit && !numbersOnly)
        return;
    edit->setMaxLength(kNoLimit);
    edit->setValidator(new TypingLimits(edit, maxLength, numbersOnly));
}

} // namespace kestrova::platform
