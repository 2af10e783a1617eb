// Qt's own dialogs speak the program's language: under German the overwrite question's buttons
// and the save dialog read German (from Qt's translations), and they follow a switch to
// English. Read from the widgets, as a user sees them.

#include "WindowTest.h"

#include "lang/core/Language.h"
#include "lang/core/OwnTexts.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

using kestrova::test::WindowTest;

namespace {

struct DialogTexts {
    QString yes, no, save, cancel;
    bool nameCaptionFound;
};

DialogTexts dialogTexts(const QString& nameCaption) {
    // The question before replacing a file, as the planners ask it.
    QMessageBox question(QMessageBox::Question, QStringLiteral("Kestrova"), QStringLiteral("?"),
                         QMessageBox::Yes | QMessageBox::No);
    // Qt's own file dialog, as every desktop without a portal shows it.
    QFileDialog files(nullptr, QStringLiteral("Plan"));
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setAcceptMode(QFileDialog::AcceptSave);
    auto* buttons = files.findChild<QDialogButtonBox*>();
    DialogTexts texts{
        question.button(QMessageBox::Yes)->text(), question.button(QMessageBox::No)->text(),
        buttons ? buttons->button(QDialogButtonBox::Save)->text() : QString(),
        buttons ? buttons->button(QDialogButtonBox::Cancel)->text() : QString(), false};
    for (const QLabel* label : files.findChildren<QLabel*>())
        texts.nameCaptionFound = texts.nameCaptionFound || label->text() == nameCaption;
    return texts;
}

class QtDialogsLanguage : public WindowTest {};

TEST_F(QtDialogsLanguage, FollowTheProgramsLanguage) {
    program().ApplyLanguage(kestrova::lang::kGerman);
    EXPECT_EQ(program().qtTranslationCode(), "de");
    DialogTexts german = dialogTexts(QStringLiteral("Datei&name:"));
    EXPECT_EQ(german.yes, "&Ja");
    EXPECT_EQ(german.no, "&Nein");
    EXPECT_EQ(german.save, "S&peichern");
    EXPECT_EQ(german.cancel, "Abbrechen");
    EXPECT_TRUE(german.nameCaptionFound);

    program().ApplyLanguage(kestrova::lang::kEnglish);
    EXPECT_EQ(program().qtTranslationCode(), "");
    DialogTexts english = dialogTexts(QStringLiteral("File &name:"));
    EXPECT_EQ(english.yes, "&Yes");
    EXPECT_EQ(english.no, "&No");
    EXPECT_EQ(english.save, "&Save");
    EXPECT_EQ(english.cancel, "Cancel");
    EXPECT_TRUE(english.nameCaptionFound);

    // And back: the translation is loaded again, not only once.
    program().ApplyLanguage(kestrova::lang::kGerman);
    EXPECT_EQ(dialogTexts(QStringLiteral("Datei&name:")).yes, "&Ja");
}

} // namespace
