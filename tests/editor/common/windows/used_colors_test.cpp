/*
 * Checks the list of recently used colours, from the stored text to the colour dialog. The list is
 * one string of decimal numbers, each with a blank before it and the newest first, and red is the
 * lowest byte of a number. UsedColorsWith and CustomColorsFrom are tested on text alone; the
 * dialog tests go through the UsedColors setting, which AddUsedColor and a confirmed ChooseColor
 * write and LoadUsedColorsIntoDialog reads.
 */
#include "core/project/settings_store.h"
#include "editor/common/windows/color_dialog.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/common/windows/used_colors.h"
#include "editor/fake_main_window.h"

#include <QColorDialog>
#include <gtest/gtest.h>

using namespace quorelle;

namespace {

// Gives " 1 2 ... 16", a full list; the blank in front belongs to the stored form.
QString sixteenColours()
{
    QString text;
    for (int i = 1; i <= 16; ++i)
        text += QStringLiteral(" %1").arg(i);
    return text;
}

} // namespace

TEST(UsedColors, NewestFirstEachOnceAtMostSixteen)
{
    const struct
    {
        // Null stands for the full list from sixteenColours. Its leading blank makes field 0
        // empty, so section 0 to 15 keeps " 1" to " 15" and drops 16; the expected text for 99 is
        // then " 99 1 2 ... 15".
        const char *stored;
        int chosen;
        QString expected;
    } cases[] = {
        {"", 255, QStringLiteral(" 255")},
        {" 16777215 255 0", 255, QStringLiteral(" 255 16777215 0")},
        {" 16777215 255 0", 65280, QStringLiteral(" 65280 16777215 255 0")},
        // Readers skip empty items, so doubled blanks in a hand-edited value do no harm.
        {"  7   8 ", 8, QStringLiteral(" 8 7")},
        // A 17th distinct colour drops the oldest.
        {nullptr, 99, QStringLiteral(" 99") + sixteenColours().section(QLatin1Char(' '), 0, 15)},
        // Choosing one already in a full list only moves it.
        {nullptr, 16, QStringLiteral(" 16") + sixteenColours().section(QLatin1Char(' '), 0, 15)},
    };
    for (const auto &c : cases) {
        const QString stored = c.stored ? QString::fromUtf8(c.stored) : sixteenColours();
        EXPECT_EQ(editor::UsedColorsWith(stored, c.chosen), c.expected) << qPrintable(stored) << " + " << c.chosen;
    }
}

TEST(UsedColors, CustomColourSlotsFromTheStoredText)
{
    EXPECT_TRUE(editor::CustomColorsFrom(QString()).isEmpty());
    // Each number is written as six hexadecimal digits without swapping bytes: 255 gives 0000FF,
    // although it means red, and 1193046 gives 123456.
    EXPECT_EQ(editor::CustomColorsFrom(QStringLiteral(" 255 16711680 1193046")),
              (QStringList{QStringLiteral("ColorA=0000FF"), QStringLiteral("ColorB=FF0000"),
                           QStringLiteral("ColorC=123456")}));

    QString twenty;
    for (int i = 1; i <= 20; ++i)
        twenty += QStringLiteral(" %1").arg(i);
    const QStringList entries = editor::CustomColorsFrom(twenty);
    ASSERT_EQ(entries.size(), 16) << "entries beyond the 16th are not used";
    EXPECT_EQ(entries.at(11), QStringLiteral("ColorL=00000C"));
    EXPECT_EQ(entries.at(12), QStringLiteral("ColorM=00000D"));
    EXPECT_EQ(entries.at(15), QStringLiteral("ColorP=000010"));

    // Only AddUsedColor writes the key; a hand-edited entry that is no number leaves its slot out.
    EXPECT_EQ(editor::CustomColorsFrom(QStringLiteral(" 1 x 3")),
              (QStringList{QStringLiteral("ColorA=000001"), QStringLiteral("ColorC=000003")}));
}

TEST(UsedColors, DialogColourGoesFirstAndComesBackAsCustomColours)
{
    test::FakeMainWindow window;
    // The window's widget owns the dialog, and the editor code finds it by the object name.
    auto *dialog = new QColorDialog(&window.widget());
    dialog->setObjectName(QStringLiteral("ColorDialog1"));
    core::SettingsStore &settings = core::SettingsIni();
    settings.writeString(QStringLiteral("QTB"), QStringLiteral("UsedColors"), QStringLiteral(" 16777215 255 0"));

    // Pure red is 255, second in the stored list, so it moves to the front instead of being added.
    dialog->setCurrentColor(QColor(255, 0, 0));
    editor::AddUsedColor();
    EXPECT_EQ(settings.readString(QStringLiteral("QTB"), QStringLiteral("UsedColors"), QString()),
              QStringLiteral(" 255 16777215 0"));

    // Custom colours belong to the whole process; green in all sixteen slots shows which ones the
    // load overwrites.
    for (int i = 0; i < 16; ++i)
        QColorDialog::setCustomColor(i, Qt::green);
    editor::LoadUsedColorsIntoDialog();
    EXPECT_EQ(QColorDialog::customColor(0), QColor(255, 0, 0));
    EXPECT_EQ(QColorDialog::customColor(1), QColor(255, 255, 255));
    EXPECT_EQ(QColorDialog::customColor(2), QColor(0, 0, 0));
    EXPECT_EQ(QColorDialog::customColor(3), QColor(Qt::white)) << "the old custom colours are cleared";

    settings.deleteKey(QStringLiteral("QTB"), QStringLiteral("UsedColors"));
    editor::LoadUsedColorsIntoDialog();
    EXPECT_EQ(QColorDialog::customColor(0), QColor(Qt::white)) << "no recent colours: an empty list";
}

TEST(UsedColors, ChooseColorOffersRecentColoursAndRecordsOnlyAConfirmedChoice)
{
    test::FakeMainWindow window;
    auto *dialog = new QColorDialog(&window.widget());
    dialog->setObjectName(QStringLiteral("ColorDialog1"));
    core::SettingsStore &settings = core::SettingsIni();
    settings.writeString(QStringLiteral("QTB"), QStringLiteral("UsedColors"), QStringLiteral(" 255"));

    QColor shownAt;
    QColor firstCustom;
    // Acts as the user: notes how the dialog looks on opening, chooses a colour and accepts.
    editor::setModalRunner([&](QDialog *shown) {
        EXPECT_EQ(shown, dialog);
        shownAt = dialog->currentColor();
        firstCustom = QColorDialog::customColor(0);
        dialog->setCurrentColor(QColor(0, 0x80, 0xC0));
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(editor::ChooseColor(QColor(1, 2, 3)), QColor(0, 0x80, 0xC0));
    EXPECT_EQ(shownAt, QColor(1, 2, 3)) << "the dialog opens on the caller's colour";
    EXPECT_EQ(firstCustom, QColor(255, 0, 0)) << "the recent colours are loaded before it shows";
    // Blue 0xC0 and green 0x80 give 0xC08000, which is 192 * 65536 + 128 * 256 = 12615680.
    EXPECT_EQ(settings.readString(QStringLiteral("QTB"), QStringLiteral("UsedColors"), QString()),
              QStringLiteral(" 12615680 255"));

    // Changes the colour before cancelling, so the result must follow the dialog's answer and not
    // its current colour.
    editor::setModalRunner([&](QDialog *) {
        dialog->setCurrentColor(QColor(9, 9, 9));
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(editor::ChooseColor(QColor(1, 2, 3)).has_value());
    EXPECT_EQ(settings.readString(QStringLiteral("QTB"), QStringLiteral("UsedColors"), QString()),
              QStringLiteral(" 12615680 255"))
        << "a cancelled dialog records nothing";
    // The runner refers to this test's local variables and must not outlive them.
    editor::setModalRunner({});
}
