// The key picker driven by real key presses: which keys it refuses, which it takes, and
// what its two buttons leave behind.

#include "media/windows/select_key_form.h"

#include "core/base/scripted_dialog_service.h"
#include "core/text/ui_language.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace quorelle;

namespace {

const QString kRefused = QStringLiteral("Denne tast kan ikke benyttes");
const QString kReserved = QStringLiteral("Denne tast er reserveret til programmet");
const QString kUsed = QStringLiteral("Denne tast er allerede benyttet");

class KeyPicker : public ::testing::Test
{
protected:
    /// The picker setting the back page key, with the calling window's five boxes as a
    /// project without keys shows them.
    void SetUp() override
    {
        core::setUILanguage(core::Language::Danish);
        const char *shown[] = {"Page Down", "Page Up", "Ingen", "Pil Op", "Pil Ned"};
        for (const char *text : shown) {
            boxes.push_back(std::make_unique<QLineEdit>(QString::fromUtf8(text)));
            pointers.append(boxes.back().get());
        }
        picker = std::make_unique<media::TfmselectKey>(pointers);
        picker->edKey->setText(QStringLiteral("Page Up"));
        picker->show();
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(picker->edKey, key, modifiers);
    }
    QStringList said() const { return dialogs.texts(core::ScriptedDialogService::Kind::Information); }

    core::ScopedScriptedDialogs dialogs;
    std::vector<std::unique_ptr<QLineEdit>> boxes;
    QList<QLineEdit *> pointers;
    std::unique_ptr<media::TfmselectKey> picker;
};

} // namespace

TEST_F(KeyPicker, RefusedReservedAndUsedKeysChangeNothing)
{
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString message;
    } cases[] = {
        {Qt::Key_Escape, Qt::NoModifier, kRefused},   {Qt::Key_Shift, Qt::NoModifier, kRefused},
        {Qt::Key_5, Qt::KeypadModifier, kRefused},    {Qt::Key_F1, Qt::NoModifier, kReserved},
        {Qt::Key_F6, Qt::NoModifier, kReserved},      {Qt::Key_F9, Qt::NoModifier, kReserved},
        {Qt::Key_PageDown, Qt::NoModifier, kUsed},    {Qt::Key_Up, Qt::NoModifier, kUsed},
    };
    for (const auto &c : cases) {
        dialogs.reset();
        press(c.key, c.modifiers);
        EXPECT_EQ(said(), QStringList{c.message}) << c.key;
        EXPECT_EQ(picker->SelectedKey, 0) << c.key;
        EXPECT_EQ(picker->edKey->text(), QStringLiteral("Page Up")) << c.key;
        EXPECT_TRUE(picker->isVisible()) << "the picker stays open";
    }

    // The key the function has already does nothing at all.
    dialogs.reset();
    press(Qt::Key_PageUp);
    EXPECT_TRUE(said().isEmpty());
    EXPECT_EQ(picker->SelectedKey, 0);
}

TEST_F(KeyPicker, AFreeKeyIsTakenAndOkKeepsIt)
{
    press(Qt::Key_B);
    EXPECT_EQ(picker->SelectedKey, 66);
    EXPECT_EQ(picker->edKey->text(), QStringLiteral("B"));
    // The function's old key is still in its own box: now it counts as used.
    dialogs.reset();
    press(Qt::Key_PageUp);
    EXPECT_EQ(said(), QStringList{kUsed});
    EXPECT_EQ(picker->SelectedKey, 66);

    // The number pad's 5 without Num Lock has no name, and is taken.
    press(Qt::Key_Clear, Qt::KeypadModifier);
    EXPECT_EQ(picker->SelectedKey, 12);
    EXPECT_EQ(picker->edKey->text(), QString());

    QTest::mouseClick(picker->btnOk, Qt::LeftButton);
    EXPECT_EQ(picker->result(), int(QDialog::Accepted));
    EXPECT_EQ(picker->SelectedKey, 12);
}

TEST_F(KeyPicker, CancelForgetsTheKeyAndEnglishCaptions)
{
    press(Qt::Key_Space);
    EXPECT_EQ(picker->edKey->text(), QStringLiteral("Mellemrum"));
    QTest::mouseClick(picker->btnAbort, Qt::LeftButton);
    EXPECT_EQ(picker->SelectedKey, 0);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("Tryk nu på den tast du vil benytte"));
    EXPECT_EQ(picker->btnAbort->text(), QStringLiteral("&Annuller"));

    core::setUILanguage(core::Language::English);
    picker->TranslateSelectKeyForm();
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("Press the key to select it now"));
    EXPECT_EQ(picker->btnAbort->text(), QStringLiteral("Cancel"));
    dialogs.reset();
    picker->show();
    press(Qt::Key_Escape);
    EXPECT_EQ(said(), QStringList{QStringLiteral("This key cannot be used")});
    core::setUILanguage(core::Language::Danish);
}
