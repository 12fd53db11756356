/*
 * Drives the new-project, window-size, splash and about windows with simulated keys and mouse
 * clicks and compares what they leave behind. For the two modal dialogs a test first queues a step
 * with `modal.then` and then calls `Execute` or `ShowModal`, which hands the shown dialog to that
 * step; a step queued later would come too late. Outcomes are read after the call, from the static
 * fields of `TfmNewProject` or from the project's ini file on disk. The splash and about tests
 * need no fixture and build their windows directly.
 */
#include "core/project/ini_document.h"
#include "core/text/ui_language.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/project/about_form.h"
#include "editor/project/new_project_form.h"
#include "editor/project/res_form.h"
#include "editor/project/splash_form.h"
#include "project_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace quorelle;
using namespace quorelle::editor;

namespace {

using NewProjectDialog = test::ProjectTest;
using WindowSizeDialog = test::ProjectTest;

// The returned flag and the static `TypedProjectName` have to agree for each way of leaving the
// dialog. The name outlives a dialog, so the order of the cases matters: the first leaves "Min
// bog" behind, and the later cases pass only if their own run empties it again.
TEST_F(NewProjectDialog, OnlyOkWithANameReportsAName)
{
    const struct
    {
        const char *how;
        std::function<void(QDialog *)> step;
        bool named;
    } cases[] = {
        {"OK", test::typeProjectName(QStringLiteral("Min bog")), true},
        {"OK with no name", test::typeProjectName(QString()), false},
        {"Annuller", test::cancelNewProject(), false},
        {"close box", [](QDialog *d) { d->close(); }, false},
        {"Esc after typing", [](QDialog *d) {
             // The field already holds a suggested name and gets an "x" as well, so Esc has to
             // drop a name that OK would have accepted.
             QTest::keyClicks(static_cast<TfmNewProject *>(d)->edProjectname, QStringLiteral("x"));
             QTest::keyClick(d, Qt::Key_Escape);
         }, false},
    };
    for (const auto &c : cases) {
        TfmNewProject dialog;
        modal.then(c.step);
        EXPECT_EQ(dialog.Execute(), c.named) << c.how;
        EXPECT_EQ(TfmNewProject::TypedProjectName.isEmpty(), !c.named) << c.how;
    }
}

TEST_F(NewProjectDialog, PathFollowsTheNameAndTheLabelTogglesTheShortcut)
{
    TfmNewProject dialog;
    modal.then([&](QDialog *) {
        EXPECT_EQ(dialog.edProjectname->text(), QStringLiteral("Projekt1"));
        EXPECT_EQ(dialog.edProjectPath->text(), projects.path() + QStringLiteral("Projekt1"));
        // The field opens with "Projekt1"; without clearing it the typed letters would be added to
        // that name.
        dialog.edProjectname->clear();
        QTest::keyClicks(dialog.edProjectname, QStringLiteral("Min bog"));
        // The path shows the folder that will be made: blanks and signs go, "å" is spelt out.
        EXPECT_EQ(dialog.edProjectPath->text(), projects.path() + QStringLiteral("MinBog"));
        QTest::keyClicks(dialog.edProjectname, QString::fromUtf8(" på tur!"));
        EXPECT_EQ(dialog.edProjectPath->text(), projects.path() + QStringLiteral("MinBogPaaTur"));
        // " på tur!" is eight characters, so eight backspaces bring the name back to "Min bog",
        // which the checks after `Execute` expect.
        for (int i = 0; i < 8; ++i)
            QTest::keyClick(dialog.edProjectname, Qt::Key_Backspace);
        EXPECT_EQ(dialog.edProjectPath->toolTip(), dialog.edProjectPath->text());
        EXPECT_FALSE(dialog.cbLink->isChecked());
        // The click goes to the label, not to the box, so the box can only change if the label
        // passes the click on.
        QTest::mouseClick(dialog.Label21, Qt::LeftButton);
        EXPECT_TRUE(dialog.cbLink->isChecked());
        QTest::keyClick(dialog.edProjectname, Qt::Key_Return);
    });
    EXPECT_TRUE(dialog.Execute());
    // The reported name keeps its blank, although the folder shown for it was "MinBog".
    EXPECT_EQ(TfmNewProject::TypedProjectName, QStringLiteral("Min bog"));
    // `ProjectTest` sets this static flag to false before each test, so true here comes from the
    // click on the label.
    EXPECT_TRUE(TfmNewProject::DesktopShortcutWanted);
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Skriv projektnavn   -   Vælg placering!!"));
}

TEST_F(WindowSizeDialog, RatiosSizeTheDialogAndItsSizeIsWrittenOnClose)
{
    // `item` is the index in `ratioItems`. Each expected width follows from height times ratio:
    // 800 x 16/10 = 1280, and 768 x 16/9 = 1365.33, stored as 1365.
    const struct
    {
        int item;
        QSize expected;
        const char *info;
    } cases[] = {
        {0, {1024, 768}, "4:3 - bruges f.eks. af Smartboards, talemaskiner, ældre skærme mm."},
        {1, {1280, 800}, "16:10 - er meget anvendt til mange PC-skærme, bærbare og tablets."},
        {2, {1365, 768}, "16:9 - anvendes til en del PC-skærme og bærbare."}, // 1360x768 widened to 16:9
        {3, {1280, 768}, "5:3 - et bredformat der sjældent anvendes."},
    };
    for (const auto &c : cases) {
        TfmRes dialog;
        QString info;
        modal.then([&](QDialog *) {
            // Without a position the click would land in the middle of the widget, which in a wide
            // radio button can lie beyond its text; a point near the corner hits the button
            // itself.
            QTest::mouseClick(dialog.ratioItems.at(c.item), Qt::LeftButton, {}, QPoint(5, 5));
            info = dialog.lbRatioInfo->text();
            QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
        });
        ShowModal(&dialog);
        EXPECT_EQ(info, QString::fromUtf8(c.info)) << c.item;
        // The file is read afresh after the dialog has closed. The defaults of 0 and an empty
        // string match none of the expected values, so a key that was not written fails the test
        // too.
        const core::IniDocument written(main->project().projectFile());
        EXPECT_EQ(written.readInteger(QStringLiteral("Projekt"), QStringLiteral("MainformWidth"), 0), c.expected.width())
            << c.item;
        EXPECT_EQ(written.readInteger(QStringLiteral("Projekt"), QStringLiteral("MainformHeight"), 0), c.expected.height())
            << c.item;
        EXPECT_EQ(written.readString(QStringLiteral("Projekt"), QStringLiteral("TotalScreen"), QString()), QStringLiteral("0"));
        EXPECT_EQ(written.readString(QStringLiteral("Projekt"), QStringLiteral("FullScreenWithFrame"), QString()),
                  QStringLiteral("1"));
    }
}

TEST_F(WindowSizeDialog, OtherLetsAnySizeStandAndABareSizeChangesNothing)
{
    TfmRes dialog;
    modal.then([&](QDialog *) {
        QTest::mouseClick(dialog.ratioItems.at(4), Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_FALSE(dialog.ComboBoxRes->isEnabled());
        // -1 stands for no fixed ratio, the state in which a resize is not pulled back to a shape.
        EXPECT_EQ(dialog.WindowRatio, -1.0);
        // 900 / 533 is about 1.69 and fits none of the four fixed ratios, so a ratio still in
        // force would show up as a changed width or height.
        dialog.resize(900, 533);
        // A size without its ratio in brackets is not taken.
        dialog.ComboBoxRes->setCurrentText(QStringLiteral("1024x768"));
        QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    });
    ShowModal(&dialog);
    const core::IniDocument written(main->project().projectFile());
    EXPECT_EQ(written.readInteger(QStringLiteral("Projekt"), QStringLiteral("MainformWidth"), 0), 900);
    EXPECT_EQ(written.readInteger(QStringLiteral("Projekt"), QStringLiteral("MainformHeight"), 0), 533);
}

// The dialog could be dragged to 40 x 30, and that was written as the project's window.
TEST_F(WindowSizeDialog, OpensAtItsDesignedSizeAndNeverWritesLessThanTheSmallest)
{
    // Two fixed ratios and the free size are tried, because the lower limit has to hold with and
    // without a ratio.
    for (int item : {0, 2, 4}) {
        TfmRes dialog;
        QSize opened;
        modal.then([&](QDialog *) {
            // Taken before the first click, since picking a ratio may resize the dialog.
            opened = dialog.size();
            QTest::mouseClick(dialog.ratioItems.at(item), Qt::LeftButton, {}, QPoint(5, 5));
            dialog.resize(40, 30);
            QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
        });
        ShowModal(&dialog);
        EXPECT_EQ(opened, QSize(1024, 768)) << item;
        const core::IniDocument written(main->project().projectFile());
        // The limits are checked as "at least" because a fixed ratio can force one side above its
        // minimum: at 16:9 a height of 480 needs a width of about 853.
        EXPECT_GE(written.readInteger(QStringLiteral("Projekt"), QStringLiteral("MainformWidth"), 0), 640) << item;
        EXPECT_GE(written.readInteger(QStringLiteral("Projekt"), QStringLiteral("MainformHeight"), 0), 480) << item;
    }
}

// "Forhold:", "Designet størrelse:" and "Benyt standardstørrelse" stayed Danish in an
// English dialog.
TEST_F(WindowSizeDialog, IsWhollyInOneLanguage)
{
    // The language is shared by the whole process, so the earlier one is kept and set again at the
    // end for the tests that follow.
    const core::Language before = core::UILanguage();
    for (const auto language : {core::Language::Danish, core::Language::English}) {
        // Set before the dialog is built, so that captions filled in by its constructor are in
        // this language as well.
        core::setUILanguage(language);
        TfmRes dialog;
        QStringList texts;
        modal.then([&](QDialog *) {
            QTest::mouseClick(dialog.cbStandardSize, Qt::LeftButton); // shows the custom size panel
            QTest::mouseClick(dialog.ratioItems.at(4), Qt::LeftButton, {}, QPoint(5, 5));
            // The order must match the `danish` list below, as the two are compared by index.
            // `Label1` is cut at its first colon, which keeps whatever follows the caption out of
            // the comparison.
            texts = QStringList{dialog.RadioGroup1->title(),  dialog.RadioGroup2->title(),
                                dialog.cbStandardSize->text(), dialog.rbOptionalRes->text(),
                                dialog.rbCustomRes->text(),    dialog.lbNote->text(),
                                dialog.ratioItems.at(4)->text(), dialog.ComboBoxRes->currentText(),
                                dialog.lbRatioInfo->text(),    dialog.Label1->text().section(u':', 0, 0)};
            QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
        });
        ShowModal(&dialog);
        const QStringList danish{
            QString::fromUtf8("Forhold:"), QString::fromUtf8("Designet størrelse:"),
            QString::fromUtf8("Benyt standardstørrelse"), QString::fromUtf8("Vælg:"),
            QString::fromUtf8("Brugerdefineret"),
            QString::fromUtf8("NB! Størrelsen er normalt uden betydning. Et pakket projekt tilpasser sig som "
                              "standard til skærmen. "),
            QString::fromUtf8("Andet"), QString::fromUtf8("Andet"),
            QString::fromUtf8("Brugerdefineret til særlige behov. Træk i kanten af vinduet for at tilpasse."),
            QString::fromUtf8("Forhold denne skærm")};
        // A shorter list would make `at(i)` run past its end, so unequal lengths stop the test
        // here.
        ASSERT_EQ(texts.size(), danish.size());
        for (int i = 0; i < danish.size(); ++i) {
            if (language == core::Language::Danish)
                EXPECT_EQ(texts.at(i), danish.at(i));
            else
                EXPECT_NE(texts.at(i), danish.at(i));
        }
        // The loop only proves that the English texts differ from the Danish ones; index 6, the
        // text of ratio item 4, is also checked word for word.
        if (language == core::Language::English)
            EXPECT_EQ(texts.at(6), QStringLiteral("Custom"));
    }
    core::setUILanguage(before);
}

// The result starts with a blank, and 1280 x 800 stays 16:10 instead of being reduced to 8:5.
TEST(WindowSizeRatio, ScreenRatioIsNamedOrGivenAsOneToAFraction)
{
    const QLocale danish(QLocale::Danish, QLocale::Denmark);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(TfmRes::ScreenRatioText({1024, 768}, danish), QStringLiteral(" 4:3"));
    EXPECT_EQ(TfmRes::ScreenRatioText({1280, 800}, danish), QStringLiteral(" 16:10"));
    EXPECT_EQ(TfmRes::ScreenRatioText({1920, 1080}, danish), QStringLiteral(" 16:9"));
    EXPECT_EQ(TfmRes::ScreenRatioText({1280, 768}, danish), QStringLiteral(" 5:3"));
    // 1366 x 768 is close to 16:9 but not equal to it (1366 x 9 = 12294, 768 x 16 = 12288), so it
    // gets no name. It is given as height over width, 768 / 1366 = 0.562, with two decimals and
    // the decimal sign of the locale.
    EXPECT_EQ(TfmRes::ScreenRatioText({1366, 768}, danish), QStringLiteral(" 1:0,56"));
    EXPECT_EQ(TfmRes::ScreenRatioText({1366, 768}, english), QStringLiteral(" 1:0.56"));
}

TEST(SplashWindow, EscFreesItAtOnceAndStartUpContinues)
{
    int continued = 0;
    QPointer<TSplashForm> splash = ShowSplash(QStringLiteral("1.0"), [&] { ++continued; });
    ASSERT_TRUE(splash);
    QTest::keyClick(splash, Qt::Key_Escape);
    // `QPointer` turns null when the window is deleted, and `qWaitFor` keeps events running so
    // that this can happen. The wait of 1000 ms is shorter than one timer interval of 1200 ms, so
    // the timer cannot be what frees it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return splash.isNull(); }, 1000));
    // A counter instead of a flag, so that a callback run twice is noticed.
    EXPECT_EQ(continued, 1);
}

TEST(SplashWindow, ShowsTheVersionAtTheFirstTickAndGoesAtTheThird)
{
    int continued = 0;
    QPointer<TSplashForm> splash = ShowSplash(QStringLiteral("2.5"), [&] { ++continued; });
    EXPECT_EQ(splash->Timer1->interval(), 1200);
    EXPECT_EQ(splash->Label1->text(), QStringLiteral("  2.5  "));
    EXPECT_FALSE(splash->Label1->isVisible());
    // The real interval has been checked by now; 5 ms keeps the three ticks short.
    splash->Timer1->setInterval(5);
    // The window deletes itself while events run, so each poll has to test the pointer before it
    // asks for the ticks.
    ASSERT_TRUE(QTest::qWaitFor([&] { return splash && splash->ticks() >= 1; }, 1000));
    // Several ticks can pass within one wait, so the label is looked at only while the third is
    // still to come.
    if (splash && splash->ticks() < 3)
        EXPECT_TRUE(splash->Label1->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return splash.isNull(); }, 1000));
    EXPECT_EQ(continued, 1);
}

TEST(SplashWindow, PictureFillsTheWindowScaledForTheScreen)
{
    for (int ppi : {96, 120, 144}) {
        TSplashForm splash(QStringLiteral("1"), ppi);
        const QSize expected = PictureSizeFor(ppi);
        EXPECT_EQ(splash.Image3->size(), expected) << ppi;
        EXPECT_EQ(splash.Image3->pixmap().size(), expected) << ppi;
        EXPECT_EQ(splash.size(), expected + QSize(2, 2)) << ppi;
    }
    // The loop compares the window with `PictureSizeFor` itself, so fixed sizes are needed to pin
    // that function down: at 120 ppi 384 x 1.25 = 480, and 241 x 1.25 = 301.25, cut to 301.
    EXPECT_EQ(PictureSizeFor(96), QSize(384, 241));
    EXPECT_EQ(PictureSizeFor(120), QSize(480, 301));
}

TEST(AboutWindow, ShowsThePictureAndTheVersion)
{
    TfmAbout about(QStringLiteral("3.1"), 120);
    EXPECT_EQ(about.Image2->pixmap().size(), PictureSizeFor(120));
    // The version line is the one its caption routine gives in both languages.
    EXPECT_EQ(about.lbVersion->text(), QStringLiteral("  Version: 3.1  "));
    // The picture is the house blue at its corner.
    EXPECT_EQ(about.Image2->pixmap().toImage().pixelColor(2, 2), QColor(0x00, 0x53, 0xA2));
}

} // namespace
