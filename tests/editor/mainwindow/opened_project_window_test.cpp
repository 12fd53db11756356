// The editor's main window with the sample project open: what the author sees of the page
// and what the page's deletion leaves behind.

#include "controls/objects/many_shape.h"
#include "core/base/scripted_dialog_service.h"
#include "core/files/shell_files.h"
#include "editor/common/main_window_services.h"
#include "editor/events/pages/page_targets.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/opened_sample_fixture.h"
#include "editor/mainwindow/testmode/editor_page_player.h"
#include "editor/objects/factory_neighbour_services.h"
#include "editor/objects/object_deletion.h"
#include "editor/project/open_project.h"
#include "editor/project/page_lists.h"
#include "editor/project/project_neighbours.h"
#include "editor/project/start_form.h"
#include "platform/timer.h"
#include "support/page_run_timer.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quorelle;
using namespace quorelle::editor;

namespace {

/// The colour of a drawn arrow when the project sets none (0x804000 as a Windows colour).
const QColor kArrowColour(0x00, 0x40, 0x80);

int pixelsOf(const QImage &image, const QColor &colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour;
    }
    return count;
}

using test::OpenedProjectWindow;

// Opening a project used to size the arrow labels and leave them blank.
TEST_F(OpenedProjectWindow, OpeningDrawsBothPageTurnArrowsInTheirCorners)
{
    // No arrow size in the project: the client width div 14.
    const int side = 800 / 14;
    const int top = 600 - side - 20;
    const struct
    {
        const char *name;
        QPoint place;
    } arrows[] = {{"Tilbage", {20, top}}, {"Frem", {800 - side - 20, top}}};
    for (const auto &a : arrows) {
        auto *arrow = form->findChild<QLabel *>(QLatin1String(a.name));
        ASSERT_TRUE(arrow) << a.name;
        EXPECT_EQ(arrow->geometry(), QRect(a.place, QSize(side, side))) << a.name;
        const QImage picture = arrow->grab().toImage();
        // The filled triangle in the default colour covers a good part of the square.
        EXPECT_GT(pixelsOf(picture, kArrowColour), side * side / 8) << a.name;
    }
    // The first page shows only the forward arrow.
    EXPECT_TRUE(form->Frem()->isVisible());
    EXPECT_FALSE(form->Tilbage()->isVisible());
}

// The page canvas used to stay 1024 x 768 whatever the window's size.
TEST_F(OpenedProjectWindow, PageCanvasFillsTheWindowAndFollowsItsSize)
{
    // A page colour unlike the window's own, which shows wherever the page does not reach.
    auto *page = qobject_cast<controls::TManyShape *>(form->Siden());
    ASSERT_TRUE(page);
    for (auto set : {&controls::TManyShape::setForeColor, &controls::TManyShape::setBackColor,
                     &controls::TManyShape::setGradientToColor})
        (page->*set)(0x00FF00);
    // The page design makes a plain page see-through onto the window; filled, it shows.
    page->setSurfaceType(controls::stBrushOpaque);
    for (const QSize size : {QSize(1280, 800), QSize(900, 700), QSize(1280, 800)}) {
        form->resize(size);
        EXPECT_EQ(form->Siden()->geometry(), QRect(QPoint(0, 0), size));
        const QImage shot = form->grab().toImage();
        EXPECT_EQ(shot.pixelColor(size.width() - 3, size.height() - 3), QColor(0, 255, 0))
            << size.width() << "x" << size.height();
    }
}

/// Notes what the main window's delete list holds while the deletion closes the media of
/// each deleted object.
struct DeleteListWatch : FactoryNeighbourServices
{
    DeleteListWatch() { setFactoryNeighbours(this); }
    ~DeleteListWatch() override { setFactoryNeighbours(nullptr); }
    void StopSoundRecorder() override { seen << MainForm()->meSletList(); }
    QList<QStringList> seen;
};

// "Slet siden" used to ask about a page without a name and, on Yes, to delete nothing; the
// deleted objects' names then stayed in the selection for the next command to act on.
TEST_F(OpenedProjectWindow, DeletingTheShownPageRemovesItAndForgetsItsObjects)
{
    projectNeighbours().ShowPage(2);
    ASSERT_EQ(form->meObject(), (QStringList{"B0S2", "B1S2", "T0S2", "K0S2"}));
    form->selectList() = {QStringLiteral("B1S2"), QStringLiteral("T0S2")};
    form->SelectObject().Ctrl = form->Siden();
    const QByteArray before = dataFile("../Gaarden.qtb");

    messages.answerQuestion(false);
    DeleteSelection();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown().at(0).title, QStringLiteral("Bekræft sletning!!"));
    EXPECT_EQ(messages.shown().at(0).text, QStringLiteral("Slet siden: Koen ??  Det kan ikke fortrydes"));
    EXPECT_EQ(dataFile("../Gaarden.qtb"), before) << "No deletes nothing";
    EXPECT_EQ(form->meSelectList().size(), 2);

    DeleteListWatch watch;
    messages.answerQuestion(true);
    DeleteSelection();
    EXPECT_EQ(form->CurrentPage(), 1) << "the page is left before it goes";
    EXPECT_EQ(pageList().lists.names, (QStringList{"Forside", "Slut"}));
    EXPECT_EQ(dataFile("tekster/sn.qtt"), QByteArray("Forside\r\nSlut\r\n"));
    EXPECT_EQ(dataFile("tekster/st.qtt"), QByteArray("1\r\n1000000\r\n"));
    const core::IniDocument onDisk(copy() + QStringLiteral("Gaarden.qtb"));
    for (const char *section : {"Side2", "B0S2", "B1S2", "T0S2", "K0S2"})
        EXPECT_FALSE(onDisk.sectionExists(QLatin1String(section))) << section;
    EXPECT_TRUE(onDisk.sectionExists(QStringLiteral("B0S1")));
    for (const char *file : {"tekster/T0S2.txt", "billeder/B0S2.png", "billeder/B1S2.png"})
        EXPECT_FALSE(QFile::exists(copy() + QStringLiteral("Gaarden/") + QLatin1String(file))) << file;
    EXPECT_TRUE(QFile::exists(copy() + QStringLiteral("Gaarden/billeder/B0S1.png")));

    // While its objects went, the delete list named them; afterwards neither list does.
    ASSERT_FALSE(watch.seen.isEmpty());
    EXPECT_EQ(watch.seen.first(), (QStringList{"B0S2", "B1S2", "T0S2", "K0S2"}));
    EXPECT_TRUE(form->meSletList().isEmpty());
    EXPECT_TRUE(form->meSelectList().isEmpty());
}

// The end panel used to be missing from the window, so the closing page showed without it.
TEST_F(OpenedProjectWindow, OpeningRecordsTheVisitAndTurningPastTheLastPageShowsTheEndPanel)
{
    EXPECT_EQ(VisitedPageEntries().value(VisitedPageEntries().size() - 1),
              QStringLiteral("1#") + form->ProjectFolder() + QStringLiteral("Gaarden.qtb"));
    auto *panel = form->findChild<QWidget *>(QStringLiteral("pnlSlut"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isHidden());
    for (const char *button : {"btnBack", "btnForfra", "btnStop2"})
        EXPECT_NE(panel->findChild<QWidget *>(QLatin1String(button)), nullptr) << button;

    form->setEditMode(false);
    form->setCurrentPageIndex(1); // "Koen", the last page before "Slut"
    form->setCurrentPage(2);
    projectNeighbours().GoToNextPage();
    EXPECT_EQ(form->CurrentPage(), 1000000);
    EXPECT_EQ(form->CurrentPageIndex(), 2);
    EXPECT_TRUE(test::pageRunTimer(editor::EditorPagePlayer(), "tiSidelydSideskift")->isActive());
    test::pageRunTimer(editor::EditorPagePlayer(), "tiSidelydSideskift")->stop();
    auto *page = qobject_cast<controls::TManyShape *>(form->Siden());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->foreColor(), 0xA25300);
    EXPECT_EQ(page->backColor(), 0xA25300);
    EXPECT_EQ(page->gradientToColor(), 0xA25300);
    EXPECT_EQ(page->surfaceType(), controls::stBrushTransparent);
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(0x00, 0x53, 0xA2));
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(panel->geometry().center(), form->rect().center());
    EXPECT_TRUE(form->Frem()->isHidden());
    EXPECT_TRUE(form->Tilbage()->isHidden());
}

} // namespace
