// The page order of a reordered page list, played with the page keys in both programs on
// their real windows: the editor's test mode (entered through its menu item) and the Viewer
// (started on the saved project in this process). Page Down and Page Up walk the lines of
// the list, not the page numbers; Ctrl+Home differs between the programs on purpose: the
// editor goes to the list's first page, the Viewer shows the page it is on again. Also the
// arrows both programs draw for the same project are the same pictures at scale 1.

#include "editor/events/page_display_fixture.h"

#include "core/project/ini_document.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/open_main_form.h"
#include "editor/viewer_beside_editor.h"
#include "platform/timer.h"
#include "viewer/app/viewer_startup.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/interaction/viewer_mouse.h"
#include "viewer/pages/page_arrows.h"
#include "viewer/pages/page_display.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

using namespace quorelle;

namespace quorelle::test::page_order {
namespace {

/// Where a step lands: the page shown, and whether the end panel covers it.
struct Shown
{
    int page = 0;
    bool endPanel = false;
    bool operator==(const Shown &o) const { return page == o.page && endPanel == o.endPanel; }
};

std::ostream &operator<<(std::ostream &out, const Shown &s)
{
    return out << "page " << s.page << (s.endPanel ? " under the end panel" : "");
}

struct Key
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
const Key kNext{Qt::Key_PageDown, Qt::NoModifier};
const Key kPrevious{Qt::Key_PageUp, Qt::NoModifier};
const Key kHome{Qt::Key_Home, Qt::ControlModifier};

struct OrderRow
{
    const char *what;
    const char *names;
    const char *numbers;
    /// The page each program opens on.
    int first;
    std::vector<Key> keys;
    /// After each key, in the editor's test mode and in the Viewer.
    std::vector<Shown> editor;
    std::vector<Shown> viewer;
};

constexpr int kClosing = 1000000;

const OrderRow kRows[] = {
    {"Page Down walks the list to the closing page", "Side3\r\nSide1\r\nSide2\r\nSlut\r\n", "3\r\n1\r\n2\r\n1000000\r\n", 3,
     {kNext, kNext, kNext},
     {{1}, {2}, {kClosing, true}},
     {{1}, {2}, {kClosing, true}}},
    {"Page Up walks the list back", "Side3\r\nSide1\r\nSide2\r\nSlut\r\n", "3\r\n1\r\n2\r\n1000000\r\n", 3,
     {kNext, kNext, kPrevious, kPrevious},
     {{1}, {2}, {1}, {3}},
     {{1}, {2}, {1}, {3}}},
    {"Ctrl+Home: the list's first page, or the page shown again", "Side3\r\nSide1\r\nSide2\r\nSlut\r\n",
     "3\r\n1\r\n2\r\n1000000\r\n", 3,
     {kNext, kNext, kHome, kNext},
     {{1}, {2}, {3}, {1}},
     {{1}, {2}, {2}, {kClosing, true}}},
    {"the numbers hold the order, not the names", "Side3\r\nSide1\r\nSide2\r\nSlut\r\n", "1\r\n2\r\n3\r\n1000000\r\n", 1,
     {kNext, kNext, kNext},
     {{2}, {3}, {kClosing, true}},
     {{2}, {3}, {kClosing, true}}},
};

std::string rowName(const ::testing::TestParamInfo<OrderRow> &info)
{
    std::string name;
    for (const char *c = info.param.what; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return std::to_string(info.index) + "_" + name;
}

/// Both programs on the fixture's three pages, the lists replaced by the row's.
class BothPrograms : public PageDisplay
{
protected:
    void TearDown() override
    {
        stopViewer();
        PageDisplay::TearDown();
    }

    void openWithLists(const char *names, const char *numbers, const QString &extraIni = QString())
    {
        open(extraIni);
        // The lists as a teacher's reordering left them, read again as on opening.
        form.reset();
        project->writeDataFile(QStringLiteral("tekster/sn.qtt"), names);
        project->writeDataFile(QStringLiteral("tekster/st.qtt"), numbers);
        form = test::StartMainFormOn(project->projectFile());
        ASSERT_TRUE(form->ProjectIniOpen());
    }

    void startTestMode()
    {
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        auto *item = form->findChild<QAction *>(QStringLiteral("designmode1"));
        ASSERT_TRUE(item);
        item->trigger();
        ASSERT_FALSE(form->EditMode());
        settle(1500);
        // The learner's keys go to the page's window, whichever window test mode left in front.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    Shown editorShown() const
    {
        auto *panel = form->findChild<QWidget *>(QStringLiteral("pnlSlut"));
        return {form->LastSidetal, panel && panel->isVisible()};
    }

    viewer::TMainform *startViewer()
    {
        // The Viewer is a program of its own: none of the editor's windows lies over it.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible())
                top->hide();
        viewer::resetViewerState();
        viewer::PageDisplayTiming() = {0, 0, 0};
        EXPECT_TRUE(viewer::CreateViewerWindows(QStringLiteral("/usr/bin/viewer"), {project->projectFile()}));
        viewer::TMainform *w = viewer::viewerWindows().Mainform;
        if (!w)
            return nullptr;
        viewerStarted = true;
        viewer::pageBehaviours().PrepareTransition = nullptr;
        viewer::pageBehaviours().RunTransition = nullptr;
        viewer::viewerMouseHooks().wait = [this](int ms) { pass(ms); };
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        for (int waited = 0; waited < 5000 && !viewer::viewerState().StartupDone; waited += 20)
            pass(20);
        settle(1500);
        return w;
    }

    void stopViewer()
    {
        if (!viewerStarted)
            return;
        viewerStarted = false;
        test::EndViewerBesideEditor();
    }

    /// Time passing while the learner waits, past the least time between two page turns.
    void settle(int ms)
    {
        for (int passed = 0; passed < ms; passed += 100)
            pass(100);
    }

    bool viewerStarted = false;
};

class PageOrder : public BothPrograms, public ::testing::WithParamInterface<OrderRow>
{
};

TEST_P(PageOrder, PageKeysFollowTheListInBothPrograms)
{
    const OrderRow &row = GetParam();
    ASSERT_NO_FATAL_FAILURE(openWithLists(row.names, row.numbers));
    ASSERT_NO_FATAL_FAILURE(startTestMode());
    EXPECT_EQ(editorShown(), (Shown{row.first})) << "test mode starts on the list's first page";
    for (std::size_t k = 0; k < row.keys.size(); ++k) {
        QTest::keyClick(form.get(), row.keys[k].key, row.keys[k].modifiers);
        settle(1500);
        EXPECT_EQ(editorShown(), row.editor[k]) << "the editor's test mode after key " << k + 1;
    }

    viewer::TMainform *w = startViewer();
    ASSERT_TRUE(w);
    const auto viewerShown = [w] { return Shown{w->LastSidetal, w->pnlSlut()->isVisible()}; };
    EXPECT_EQ(viewerShown(), (Shown{row.first})) << "the Viewer starts on the list's first page";
    for (std::size_t k = 0; k < row.keys.size(); ++k) {
        QTest::keyClick(w, row.keys[k].key, row.keys[k].modifiers);
        settle(1500);
        EXPECT_EQ(viewerShown(), row.viewer[k]) << "the Viewer after key " << k + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(EachRow, PageOrder, ::testing::ValuesIn(kRows), rowName);

/// The arrow as its control renders it.
QImage arrowPicture(QLabel *arrow)
{
    return arrow->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

struct ArrowLook
{
    const char *what;
    const char *keys;
};

// The Viewer sizes its arrows from the user settings; the editor's come from the page
// design. Both take the same side here, so the pictures can be set side by side.
const ArrowLook kLooks[] = {
    {"the drawn arrows in their default colour", ""},
    {"the drawn arrows in the project's colours", "[AB]\nLColor=255\nRColor=65280\n"},
    {"placed where the author dragged them", "[Arrows]\nTop=300\nLeft=120\n"},
};

class ArrowsAlike : public BothPrograms, public ::testing::WithParamInterface<ArrowLook>
{
};

TEST_P(ArrowsAlike, BothProgramsDrawTheSameArrowsAtScaleOne)
{
    ASSERT_NO_FATAL_FAILURE(openWithLists("Forside\r\nMidte\r\nSidst\r\nSlut\r\n", "1\r\n2\r\n3\r\n1000000\r\n",
                                          QString::fromUtf8(GetParam().keys)));
    ASSERT_NO_FATAL_FAILURE(startTestMode());
    QTest::keyClick(form.get(), Qt::Key_PageDown);
    settle(1500);
    auto *editorBack = qobject_cast<QLabel *>(form->Tilbage());
    auto *editorForward = qobject_cast<QLabel *>(form->Frem());
    ASSERT_TRUE(editorBack && editorForward && editorBack->isVisible() && editorForward->isVisible());
    const int side = editorForward->width();
    const QImage editorPictures[] = {arrowPicture(editorBack), arrowPicture(editorForward)};
    const QRect editorPlaces[] = {editorBack->geometry(), editorForward->geometry()};
    const QSize editorClient = form->size();

    viewer::TMainform *w = startViewer();
    ASSERT_TRUE(w);
    // At scale 1, whatever the screen: the designed page as it is.
    viewer::viewerState().ProjectScale = 1.0;
    // The same client and side as the editor's window, so places compare as well.
    w->resize(editorClient);
    w->Frem()->resize(side, side);
    w->Tilbage()->resize(side, side);
    viewer::DrawViewerBackArrow(w->Tilbage(), false);
    viewer::DrawViewerForwardArrow(w->Frem(), false);
    QTest::keyClick(w, Qt::Key_PageDown);
    settle(1500);
    ASSERT_TRUE(w->Tilbage()->isVisible() && w->Frem()->isVisible());
    EXPECT_EQ(w->Tilbage()->geometry(), editorPlaces[0]) << "the back arrow's place";
    EXPECT_EQ(w->Frem()->geometry(), editorPlaces[1]) << "the forward arrow's place";
    EXPECT_EQ(arrowPicture(w->Tilbage()), editorPictures[0]) << "the back arrow's picture";
    EXPECT_EQ(arrowPicture(w->Frem()), editorPictures[1]) << "the forward arrow's picture";
}

INSTANTIATE_TEST_SUITE_P(EachLook, ArrowsAlike, ::testing::ValuesIn(kLooks),
                         [](const ::testing::TestParamInfo<ArrowLook> &info) { return std::to_string(info.index); });

} // namespace
} // namespace quorelle::test::page_order
