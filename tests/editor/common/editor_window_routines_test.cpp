#include "editor/common/editor_window_routines.h"

#include "controls/services/program_cursors.h"
#include "core/base/scripted_dialog_service.h"
#include "core/project/ini_document.h"
#include "editor/common/tool_window_registry.h"
#include "editor/fake_main_window.h"
#include "editor/page_list_stand_in.h"
#include "editor/project/page_lists.h"

#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>

#include <gtest/gtest.h>

using namespace quorelle;
using quorelle::test::FakeMainWindow;

namespace {

// Declare it first in a test: locals are destroyed in reverse order, so the registry is emptied
// last, after the page list and the fake window are gone. Without it the next test would still
// find this test's registration.
struct RegistryScope
{
    ~RegistryScope() { editor::clearToolWindows(); }
};

/// A page list window whose outlines hold the pages in order.
test::PageListStandIn *standInPageList(const QStringList &numbers, const QStringList &names)
{
    // The caller owns the returned window, and both outlines are its children, so deleting it
    // frees them too. Row n of the numbers belongs to row n of the names.
    auto *window = new test::PageListStandIn;
    auto *olSidetal = new QListWidget(window);
    olSidetal->setObjectName(QStringLiteral("olSidetal"));
    olSidetal->addItems(numbers);
    auto *olSideNavn = new QListWidget(window);
    olSideNavn->setObjectName(QStringLiteral("olSideNavn"));
    olSideNavn->addItems(names);
    editor::registerToolWindow(QStringLiteral("TfmSideliste"), window);
    return window;
}

} // namespace

TEST(EditorWindowRoutines, ProjectScaleFromTheWindowsOuterSize)
{
    struct Case
    {
        QSize window;
        double scale;
    };
    // The height over 768 gives the scale unless 1024 at that scale is wider than the window; then
    // the width over 1024 does. For 800 x 768 the height gives 1.0, which needs 1024 across, so
    // the result is 800 / 1024 = 0.78125.
    const Case cases[] = {
        {QSize(1280, 800), 800 / 768.0}, // 1.0417 x 1024 = 1066.7 fits in 1280
        {QSize(1024, 900), 1.0},         // 1.172 x 1024 > 1024: the width decides
        {QSize(1024, 768), 1.0},
        {QSize(800, 768), 800 / 1024.0},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(core::projectScaleForWindow(c.window), c.scale) << c.window.width() << "x" << c.window.height();

    FakeMainWindow window;
    window.widget().resize(1280, 800);
    editor::ComputeProjectScale();
    EXPECT_NEAR(window.projectScale, 800 / 768.0, 0.01);
}

TEST(EditorWindowRoutines, ScaleToProjectRoundsHalvesToEven)
{
    FakeMainWindow window;
    window.projectScale = 1.25;
    // 1.25 is exact in binary, so 12.5 and 17.5 are true halves. Both results are needed: rounding
    // halves up would give 13 here, and cutting off would give 17 for the value 14 below.
    EXPECT_EQ(editor::ScaleToProject(10, false), 12); // 12.5 to even
    EXPECT_EQ(editor::ScaleToProject(10, true), 13);
    EXPECT_EQ(editor::ScaleToProject(14, false), 18); // 17.5 to even
    window.projectScale = 1.0;
    EXPECT_EQ(editor::ScaleToProject(7, true), 7) << "scale 1 leaves the value alone";
    EXPECT_DOUBLE_EQ(core::pictureScaleFactor(768), 2.0);
}

TEST(EditorWindowRoutines, LastDelimiterBeforeEndAndIntMax)
{
    // Positions count from 1, and a delimiter in the last place is passed over. The backslashes
    // here have indexes 2, 4 and 6; the one at 6 ends the string, so index 4 is reported as 5.
    // With no other delimiter the answer is -1, not 0.
    EXPECT_EQ(editor::LastDelimiterBeforeEnd(QStringLiteral("C:\\a\\b\\"), QLatin1Char('\\')), 5);
    EXPECT_EQ(editor::LastDelimiterBeforeEnd(QStringLiteral("C:\\a\\bc"), QLatin1Char('\\')), 5);
    EXPECT_EQ(editor::LastDelimiterBeforeEnd(QStringLiteral("abc\\"), QLatin1Char('\\')), -1);
    EXPECT_EQ(editor::LastDelimiterBeforeEnd(QString(), QLatin1Char('\\')), -1);
    EXPECT_EQ(editor::IntMax(-3, 2), 2);
}

TEST(EditorWindowRoutines, PurgeObjectKeysDeletesOnlyEmptyKeysAndNoTargetPages)
{
    // The value 1234567 stands under four keys, but only SkiftTil and MusIndSkiftTil lose it.
    // DDTargets=0 is there to show that a zero does not count as empty.
    FakeMainWindow window(QStringLiteral("[K1S1]\nCaption=1234567\nSkiftTil=1234567\nMusKlikVis=\nDDTargets=0\n"
                                         "Color=5\nRightText=1234567\nMusIndSkiftTil=1234567\n"
                                         "[K2S1]\nCaption=\nMusUdVis=\n"));
    editor::PurgeObjectKeys(QStringLiteral("K1S1"));
    editor::PurgeObjectKeys(QStringLiteral("K2S1"));
    // Opened after both purges, so the checks see what reached the file.
    core::IniDocument onDisk(window.project().projectFile());
    EXPECT_EQ(onDisk.readSection(QStringLiteral("K1S1")),
              (QStringList{QStringLiteral("Caption"), QStringLiteral("DDTargets"), QStringLiteral("Color"),
                           QStringLiteral("RightText")}))
        << "a right answer 1234567 is kept; page targets holding it are not";
    EXPECT_EQ(onDisk.readSection(QStringLiteral("K2S1")), QStringList{QStringLiteral("Caption")})
        << "an emptied caption survives";
}

TEST(EditorWindowRoutines, TestAndSetOpenEditingTellsAndMarks)
{
    FakeMainWindow window;
    EXPECT_FALSE(editor::TestAndSetOpenEditing());
    // The default is false, so a key that was never written fails the check.
    EXPECT_TRUE(core::IniDocument(window.project().projectFile())
                    .readBool(QStringLiteral("Project"), QStringLiteral("open_editing"), false));
    EXPECT_TRUE(editor::TestAndSetOpenEditing()) << "a second editor learns the project is open";
}

TEST(EditorWindowRoutines, GetPageNameFromThePageList)
{
    RegistryScope registry;
    FakeMainWindow window;
    editor::pageList().lists = core::InitialPageList();
    EXPECT_EQ(editor::GetPageName(7), QStringLiteral("Side7"));
    // Names and numbers are matched by index: 7 is the second number, so page 7 gets the second
    // name. Page 8 has no entry and falls back to "Side" and its number.
    editor::pageList().lists.names = {QStringLiteral("Forside"), QStringLiteral("Dyr"), QStringLiteral("Slut")};
    editor::pageList().lists.numbers = {QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("1000000")};
    EXPECT_EQ(editor::GetPageName(7), QStringLiteral("Dyr"));
    EXPECT_EQ(editor::GetPageName(8), QStringLiteral("Side8"));
    // A window whose own outlines say otherwise is not asked: the list is the one order.
    std::unique_ptr<QWidget> list(standInPageList({QStringLiteral("7")}, {QStringLiteral("Andet")}));
    EXPECT_EQ(editor::GetPageName(7), QStringLiteral("Dyr"));
    // The list outlives the test, so these three pages would otherwise be seen by later tests.
    editor::pageList().lists = core::InitialPageList();
}

TEST(EditorWindowRoutines, SetSelectionVisibleWritesEachSelectedObject)
{
    FakeMainWindow window;
    // Must be in place before the call, so that the message for an empty selection is recorded
    // here and can be compared.
    core::ScopedScriptedDialogs dialogs;
    editor::SetSelectionVisible(false);
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Information),
              QStringList{QStringLiteral("Vælg mindst 1 objekt")});

    window.addObject(QStringLiteral("B1S1"));
    QWidget *second = window.addObject(QStringLiteral("T1S1"));
    window.selectList = {QStringLiteral("B1S1"), QStringLiteral("Gone"), QStringLiteral("T1S1")};
    editor::SetSelectionVisible(false);
    core::IniDocument onDisk(window.project().projectFile());
    // The default is true, so only a value of false that was really written passes.
    EXPECT_FALSE(onDisk.readBool(QStringLiteral("B1S1"), QStringLiteral("VisObjekt"), true));
    EXPECT_FALSE(onDisk.readBool(QStringLiteral("T1S1"), QStringLiteral("VisObjekt"), true));
    // A name no longer on the page leaves the previous object selected, which is set again.
    EXPECT_EQ(window.selectionPointCalls,
              (QStringList{QStringLiteral("Free:B1S1"), QStringLiteral("Create:B1S1"), QStringLiteral("Free:B1S1"),
                           QStringLiteral("Create:B1S1"), QStringLiteral("Free:T1S1"), QStringLiteral("Create:T1S1")}));
    // The last name in the list stays selected after the loop.
    EXPECT_EQ(window.SelectObject().Ctrl, second);
}

TEST(EditorWindowRoutines, PageThumbnailAndTile)
{
    RegistryScope registry;
    FakeMainWindow window;
    window.setCurrentPage(4);
    window.widget().resize(1000, 600);
    window.widget().setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::red);
    window.widget().setPalette(palette);
    // Hidden children cannot cover the red background, so the pixel tested in the middle of the
    // thumbnail shows the window's own colour. Not every child object need be a widget, hence the
    // cast.
    for (QObject *child : window.widget().children()) {
        if (auto *w = qobject_cast<QWidget *>(child))
            w->hide();
    }

    std::unique_ptr<test::PageListStandIn> list(standInPageList({QStringLiteral("4")}, {QStringLiteral("Fire")}));
    editor::UpdatePageThumb();
    const QString file = window.project().dataFolder() + QStringLiteral("billeder/pgt/4.jpg");
    ASSERT_TRUE(QFileInfo(file).isFile());
    const QImage thumb(file);
    // 1000 x 600 scaled by 0.3, so the proportions of the window are kept.
    EXPECT_EQ(thumb.size(), QSize(300, 180));
    // A threshold instead of pure red, because JPEG compression shifts colours slightly.
    EXPECT_GT(thumb.pixelColor(150, 90).red(), 200);
    EXPECT_EQ(list->tilesMadeAnew, 1) << "no tile of the page: the page list makes them all";

    // The tile is found through these object names, Image4 being the one for page 4. Now that it
    // exists it is redrawn alone, and the count of full rebuilds stays at 1.
    auto *panel = new QWidget(list.get());
    panel->setObjectName(QStringLiteral("ScrollboxPanel"));
    auto *tile = new QLabel(panel);
    tile->setObjectName(QStringLiteral("Image4"));
    tile->resize(155, 155);
    editor::UpdatePageThumb();
    EXPECT_EQ(list->tilesMadeAnew, 1);
    const QImage drawn = tile->pixmap().toImage();
    // 150 x 90 from (2, 32): red inside, the button face above it.
    EXPECT_EQ(drawn.pixelColor(2 + 75, 32 + 45).red() > 200, true);
    EXPECT_NE(drawn.pixelColor(75, 20), drawn.pixelColor(2 + 75, 32 + 45));
    // The picture ends at row 122, so row 124 lies below it and must match the face above. The 90
    // rows are centred in 155: (155 - 90) / 2 = 32.5, cut to 32.
    EXPECT_EQ(drawn.pixelColor(75, 32 + 90 + 2), drawn.pixelColor(75, 20));

    window.setEditMode(false);
    // Removed before the call, so a file found afterwards could only have been written by it.
    QFile::remove(file);
    editor::UpdatePageThumb();
    EXPECT_FALSE(QFileInfo(file).exists()) << "only in edit mode";
}

TEST(EditorWindowRoutines, NamedCursorsAndCentring)
{
    FakeMainWindow window;
    editor::LoadNamedCursor(QStringLiteral("Link"));
    EXPECT_EQ(window.objectCursorNumber, 1);
    const QCursor link = editor::CustomCursor(1);
    EXPECT_FALSE(link.pixmap().isNull());
    editor::LoadNamedCursor(QStringLiteral("BigRed"));
    EXPECT_EQ(editor::CustomCursor(1).pixmap().size(), link.pixmap().size()) << "BigRed only in test mode";
    window.setEditMode(false);
    editor::LoadNamedCursor(QStringLiteral("BigRed"));
    EXPECT_EQ(editor::CustomCursor(1).pixmap().size(), QSize(48, 48));
    // A default QCursor has a null pixmap, so a name that yields no cursor fails as well.
    for (const char *name : {"FloodFill", "CutCursor", "CopyAreaCursor", "ColorPick", "Speaker", "Link"})
        EXPECT_FALSE(controls::ProgramCursor(QLatin1String(name)).value_or(QCursor()).pixmap().isNull()) << name;

    QWidget other;
    other.setGeometry(100, 100, 400, 300);
    QWidget dialog;
    dialog.setGeometry(0, 0, 100, 100);
    editor::CenterFormOver(&dialog, &other);
    // The middle of the other window is (100 + 200, 100 + 150) = (300, 250); less half the
    // dialog's 100 x 100 that gives (250, 200).
    EXPECT_EQ(dialog.frameGeometry().topLeft(), QPoint(250, 200));
}
