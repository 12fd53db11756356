/*
 * Checks the background-sound group of the action editor by driving its real widgets and comparing
 * the results with the project's settings and sound folder. The fixture builds a main window over
 * a project, then hides, resets and shows the shared status form, because showing is what loads
 * the stored values into the controls. Tests then click or type, and look at the widgets, the
 * settings in memory, the file on disk or the recorded dialog texts. A volume runs from the stored
 * number to twice that on the slider and ten times the slider in the label's percentage.
 */
#include "editor/events/background_sound_options.h"

#include "core/base/scripted_dialog_service.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "editor/events/action_writers.h"
#include "editor/events/status_form.h"
#include "editor/fake_main_window.h"
#include "support/file_opener.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace quorelle;
using namespace quorelle::editor;

namespace {

using Kind = core::ScriptedDialogService::Kind;

/// The action editor on its second tab over a project on disk, shown afresh for each test.
class BackgroundSound : public ::testing::Test
{
protected:
    // The default project leaves out BgDefaultVol on purpose, so the first test can see what a
    // missing volume loads as.
    explicit BackgroundSound(const QString &ini = QStringLiteral("[Project]\nBgVol=1.5\nBgLoop=1\n[Side1]\nObjstr=\n"))
        : main(ini)
    {
        main.setEditMode(true);
        status = fmStatus();
        // Qt sends no new show event to a form that is already visible, so it has to be hidden
        // before the show below can load this project.
        status->hide();
        status->PageControl1->setCurrentIndex(1);
        // Clears what an earlier test left in the editor state, which lives outside the fixture.
        actionEditorState() = ActionEditorState();
        // Opening a QFile for writing creates the file but not its folder, so the delete test
        // depends on this one.
        QDir().mkpath(main.DataFolder() + QStringLiteral("lyd"));
        status->show();
    }
    ~BackgroundSound() override { status->hide(); }

    // Searches the whole form, not only direct children. A missing name records a failure but
    // still returns null, so a caller that goes on to use the pointer needs its own ASSERT.
    template <typename T>
    T *child(const char *name) const
    {
        T *found = status->findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString onDisk(const QString &section, const char *key) const
    {
        return core::IniDocument(main.project().projectFile()).readString(section, QLatin1String(key), QStringLiteral("<none>"));
    }
    // Clicks near the left edge, where the box is drawn; the default centre point can miss the
    // clickable area of a wide check box.
    void clickCheck(const char *name) { QTest::mouseClick(child<QCheckBox>(name), Qt::LeftButton, {}, QPoint(4, 4)); }

    test::FakeMainWindow main;
    core::ScopedScriptedDialogs dialogs;
    TfmStatus *status = nullptr;
};

TEST_F(BackgroundSound, ShowingLoadsBothVolumesAndTheRepeat)
{
    EXPECT_EQ(child<QSlider>("TrackBarBackgroundDefault")->value(), 10);
    EXPECT_EQ(child<QLabel>("lbBackgroundDefault")->text(), QStringLiteral("Baggrunds volume: 100 %"));
    // The stored 1.5 doubles to position 3, shown as 30 %.
    EXPECT_EQ(child<QSlider>("TrackBarBackgroundDecrease")->value(), 3);
    EXPECT_EQ(child<QLabel>("lbBackgroundDecrease")->text(), QStringLiteral("Volume ved anden lyd: 30 %"));
    EXPECT_TRUE(child<QCheckBox>("cbLoop")->isChecked());
    // Loading writes nothing.
    EXPECT_EQ(onDisk(QStringLiteral("Project"), "BgDefaultVol"), QStringLiteral("<none>"));

    // A stored value that is no number counts as full volume; "," reads as well as ".".
    main.ProjectIni().writeString(QStringLiteral("Project"), QStringLiteral("BgDefaultVol"), QStringLiteral("høj"));
    // 2,5 doubles to position 5, shown as 50 %.
    main.ProjectIni().writeString(QStringLiteral("Project"), QStringLiteral("BgVol"), QStringLiteral("2,5"));
    main.ProjectIni().deleteKey(QStringLiteral("Project"), QStringLiteral("BgLoop"));
    status->hide();
    status->show();
    EXPECT_EQ(child<QSlider>("TrackBarBackgroundDefault")->value(), 10);
    EXPECT_EQ(child<QSlider>("TrackBarBackgroundDecrease")->value(), 5);
    EXPECT_EQ(child<QLabel>("lbBackgroundDecrease")->text(), QStringLiteral("Volume ved anden lyd: 50 %"));
    EXPECT_FALSE(child<QCheckBox>("cbLoop")->isChecked());
}

TEST_F(BackgroundSound, MovingATrackBarWritesHalfItsPositionWithADecimalComma)
{
    auto *bar = child<QSlider>("TrackBarBackgroundDefault");
    bar->setFocus();
    // Seven steps down from 10 give 3, and half of that is saved as 1,5.
    for (int i = 0; i < 7; ++i)
        QTest::keyClick(bar, Qt::Key_Left);
    EXPECT_EQ(bar->value(), 3);
    EXPECT_EQ(onDisk(QStringLiteral("Project"), "BgDefaultVol"), QStringLiteral("1,5"));
    EXPECT_EQ(child<QLabel>("lbBackgroundDefault")->text(), QStringLiteral("Baggrunds volume: 30 %"));
    auto *lowered = child<QSlider>("TrackBarBackgroundDecrease");
    lowered->setFocus();
    QTest::keyClick(lowered, Qt::Key_Right);
    // Position 4 halves to a whole number, which is written without a decimal part.
    EXPECT_EQ(onDisk(QStringLiteral("Project"), "BgVol"), QStringLiteral("2"));
    EXPECT_EQ(child<QLabel>("lbBackgroundDecrease")->text(), QStringLiteral("Volume ved anden lyd: 40 %"));
}

TEST_F(BackgroundSound, UntickingRepeatDeletesTheKey)
{
    clickCheck("cbLoop");
    EXPECT_EQ(onDisk(QStringLiteral("Project"), "BgLoop"), QStringLiteral("<none>"));
    clickCheck("cbLoop");
    EXPECT_EQ(onDisk(QStringLiteral("Project"), "BgLoop"), QStringLiteral("1"));
}

TEST_F(BackgroundSound, SoundCommandsNeedEditModeAndShowWhetherASoundExists)
{
    const QString sound = main.DataFolder() + QStringLiteral("lyd/1BG.mp3");
    auto *exists = child<QCheckBox>("cbSoundEx");
    // Deleting a sound that is not there leaves the box unticked.
    exists->setChecked(true);
    // The box was ticked by hand just before, so finding it unticked proves that the command
    // refreshed it.
    child<QPushButton>("btnDeleteBackgroundSound")->click();
    EXPECT_FALSE(exists->isChecked());
    EXPECT_EQ(dialogs.texts(Kind::Information), QStringList{QStringLiteral("Der er ingen baggrundslyd på denne side")});

    // An empty file is enough, since only its existence is tested.
    QFile file(sound);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The box is only a display: a click puts it back.
    clickCheck("cbSoundEx");
    EXPECT_TRUE(exists->isChecked());
    // The first click could pass as a plain toggle from unticked to ticked. Only this second one
    // shows that the state is taken from the file again.
    clickCheck("cbSoundEx");
    EXPECT_TRUE(exists->isChecked());

    // Drops the texts recorded so far, so the next comparison sees only the refusal.
    dialogs.reset();
    main.setEditMode(false);
    child<QPushButton>("btnDeleteBackgroundSound")->click();
    EXPECT_EQ(dialogs.texts(Kind::Information), QStringList{QStringLiteral("Projektet er ikke i \"Redigeringstilstand\"")});
    EXPECT_TRUE(QFile::exists(sound));

    main.setEditMode(true);
    // Selects the page first, so the null check at the end shows that deleting also clears the
    // selection.
    main.SelectObject().Ctrl = main.Siden();
    // The answer must be in place before the click, which asks for confirmation while it is being
    // handled.
    dialogs.answerQuestion(true);
    child<QPushButton>("btnDeleteBackgroundSound")->click();
    EXPECT_FALSE(QFile::exists(sound));
    EXPECT_FALSE(exists->isChecked());
    EXPECT_EQ(main.SelectObject().Ctrl, nullptr);
}

TEST_F(BackgroundSound, PageSoundRowBlocksClicksWithoutWritingTheFile)
{
    main.SelectObject().Ctrl = main.Siden();
    status->PageControl1->setCurrentIndex(0);
    QTest::mouseClick(status->button(QStringLiteral("btnLydSV")), Qt::LeftButton);
    auto *aos = child<QCheckBox>("cbDisableClickOnPageSound");
    ASSERT_TRUE(aos->isVisible());
    clickCheck("cbDisableClickOnPageSound");
    EXPECT_TRUE(main.ProjectIni().readBool(QStringLiteral("Side1"), QStringLiteral("AOS"), false));
    // The tick reaches the settings in memory only, whereas the volumes and the repeat are saved
    // at once.
    EXPECT_EQ(onDisk(QStringLiteral("Side1"), "AOS"), QStringLiteral("<none>"));
    clickCheck("cbDisableClickOnPageSound");
    // Asks for the key itself, because readBool with a false default could not tell a removed key
    // from a stored false.
    EXPECT_FALSE(main.ProjectIni().valueExists(QStringLiteral("Side1"), QStringLiteral("AOS")));
}

// The group as the author sees it: the texts are those the window is specified with, each
// control sits inside the group, and its information button opens help topic 12.
TEST_F(BackgroundSound, TheGroupShowsItsControlsWithTheirTextsAndHelp)
{
    auto *group = child<QGroupBox>("gbBaggrundslyd");
    ASSERT_TRUE(group);
    EXPECT_EQ(group->title(), QStringLiteral("\"Baggrundslyd\""));
    const struct
    {
        const char *name;
        const char16_t *text;
    } controls[] = {
        {"btnRecBackgroundSound", u"Optag"},
        {"btnGetBackgroundSound", u"Hent"},
        {"btnDeleteBackgroundSound", u"Slet"},
        {"cbLoop", u"Gentag"},
        {"cbSoundEx", u"Baggrundslyd eksisterer"},
    };
    for (const auto &c : controls) {
        auto *control = child<QAbstractButton>(c.name);
        // Ends the test on a missing control, before the null pointer is used below.
        ASSERT_TRUE(control);
        EXPECT_EQ(control->text(), QString::fromUtf16(c.text)) << c.name;
        EXPECT_TRUE(group->isAncestorOf(control)) << c.name;
        // A widget counts as visible only if its parents are too, so this relies on the fixture
        // having opened the second tab.
        EXPECT_TRUE(control->isVisible()) << c.name;
    }
    EXPECT_EQ(child<QPushButton>("btnGetBackgroundSound")->toolTip(), QStringLiteral("Indsæt fra CilpBoard"));
    // The labels of the two track bars, from the fixture's volumes.
    QStringList labels;
    for (QLabel *label : group->findChildren<QLabel *>())
        labels << label->text();
    // Comparing the whole list also fixes the order of the labels and rules out further ones in
    // the group.
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Baggrunds volume: 100 %"), QStringLiteral("Volume ved anden lyd: 30 %")}));

    core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("MakerWebAddress"),
                                    QStringLiteral("https://maker.invalid/"));
    test::FileOpener browser;
    // Sends https links to the local object instead of a real browser. The handler is removed
    // right after the click, while that object still exists.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    QTest::mouseClick(child<QPushButton>("imgInfoBackground"), Qt::LeftButton);
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    // These settings are not part of the fixture, so the entry is removed to keep it from reaching
    // other tests.
    core::SettingsIni().deleteKey(QStringLiteral("QTB"), QStringLiteral("MakerWebAddress"));
    EXPECT_EQ(browser.opened, QList<QUrl>{QUrl(QStringLiteral("https://maker.invalid/manual/2019/context/12.html"))});
}

} // namespace
