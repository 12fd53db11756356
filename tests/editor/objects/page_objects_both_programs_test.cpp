// The page objects of one project built by the editor's test mode and by the Viewer, each
// started on the project as its program starts: what the learner meets on the page is the
// same in both programs.

#include "editor/events/page_display_fixture.h"

#include "controls/moviehost/flash_player_control2.h"
#include "controls/objects/gif.h"
#include "controls/objects/rich_edit_with_links.h"
#include "core/pictures/picture_fixtures.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/open_main_form.h"
#include "platform/timer.h"
#include "support/manual_clock_scope.h"
#include "support/test_project.h"
#include "support/waiting_clock_driver.h"
#include "viewer/app/viewer_startup.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/interaction/viewer_mouse.h"
#include "viewer/objects/viewer_objects.h"
#include "viewer/pages/page_display.h"

#include <QCoreApplication>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace quorelle;

namespace {

const char *kScreen = "[ScreenRes]\nHeight=600\nWidth=800\n[Siden]\nMaxSidetal=1\n[Side1]\n";

/// A page object's control by its name, in the program that built the page.
using ObjectNamed = std::function<QWidget *(const char *)>;

/// Files a test writes into each program's copy of the project.
using DataFiles = std::function<void(const test::TestProject &)>;

class PageObjectsBothPrograms : public test::PageDisplay
{
protected:
    void TearDown() override
    {
        closeViewer();
        PageDisplay::TearDown();
    }

    /// The editor started on its own copy of the project, page 1 shown in test mode, and what
    /// `look` sees of the page's objects.
    template <typename Look>
    auto inEditor(const QByteArray &projectText, Look look, const DataFiles &files = {})
    {
        project = std::make_unique<test::TestProject>(QString::fromUtf8(projectText));
        writePageList(*project);
        if (files)
            files(*project);
        form = test::StartMainFormOn(project->projectFile());
        EXPECT_TRUE(form->ProjectIniOpen());
        clock = std::make_unique<test::ManualClockScope>(1000000);
        waits = std::make_unique<test::WaitingClockDriver>(10);
        form->setEditMode(false);
        show(1);
        pass(1000);
        const auto seen = look(ObjectNamed([this](const char *name) {
            return form->findChild<QWidget *>(QLatin1String(name));
        }));
        form.reset();
        waits.reset();
        clock.reset();
        return seen;
    }

    /// The Viewer started on another copy as its program starts, page 1 shown and the
    /// start's own waits passed, and what `look` sees of the page's objects.
    template <typename Look>
    auto inViewer(const QByteArray &projectText, Look look, const DataFiles &files = {})
    {
        viewerProject = std::make_unique<test::TestProject>(QString::fromUtf8(projectText));
        writePageList(*viewerProject);
        if (files)
            files(*viewerProject);
        clock = std::make_unique<test::ManualClockScope>(1000000);
        waits = std::make_unique<test::WaitingClockDriver>(10);
        viewer::resetViewerState();
        viewer::PageDisplayTiming() = {0, 0, 0};
        viewerOpen = true;
        EXPECT_TRUE(viewer::CreateViewerWindows(QStringLiteral("/usr/bin/viewer"), {viewerProject->projectFile()}));
        // The page transitions wait on the real clock; the rest runs on the test clock.
        viewer::pageBehaviours().PrepareTransition = nullptr;
        viewer::pageBehaviours().RunTransition = nullptr;
        viewer::TMainform *window = viewer::viewerWindows().Mainform;
        if (window) {
            window->show();
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
            const viewer::ViewerState &state = viewer::viewerState();
            for (int waited = 0; waited < 5000 && !(state.StartupDone && window->LastSidetal == 1 && !state.PageChanging);
                 waited += 20)
                pass(20);
            EXPECT_EQ(window->LastSidetal, 1) << "the Viewer shows page 1";
            // The window is brought to the front half a second after the start.
            pass(1000);
        }
        const auto seen = look(ObjectNamed([](const char *name) -> QWidget * {
            viewer::TMyObject *node = viewer::FindViewerObject(QLatin1String(name));
            return node ? node->AObject.data() : nullptr;
        }));
        closeViewer();
        return seen;
    }

private:
    static void writePageList(const test::TestProject &copy)
    {
        copy.writeDataFile(QStringLiteral("tekster/sn.qtt"), "Forside\r\nSlut\r\n");
        copy.writeDataFile(QStringLiteral("tekster/st.qtt"), "1\r\n1000000\r\n");
    }

    void closeViewer()
    {
        if (!viewerOpen)
            return;
        viewerOpen = false;
        viewer::FreeViewerWindows();
        viewer::viewerMouseHooks() = viewer::ViewerMouseHooks();
        viewer::pageBehaviours() = viewer::PageBehaviours();
        viewer::PageDisplayTiming() = {};
        viewer::resetViewerState();
        waits.reset();
        clock.reset();
    }

    std::unique_ptr<test::TestProject> viewerProject;
    bool viewerOpen = false;
};

/// The point size and italic of what the learner types after clicking into the field.
struct Typed
{
    double points = 0;
    bool italic = false;
};

Typed learnerClicksAndTypes(const ObjectNamed &object)
{
    auto *field = qobject_cast<controls::TRichEditWithLinks *>(object("T1S1"));
    Typed typed;
    if (!field) {
        ADD_FAILURE() << "the field was not built";
        return typed;
    }
    QTest::mouseClick(field->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::keyClicks(field, QStringLiteral("ab"));
    QCoreApplication::processEvents();
    EXPECT_EQ(field->toPlainText().toStdString(), "ab");
    QTextCursor cursor(field->document());
    cursor.setPosition(1);
    typed.points = cursor.charFormat().font().pointSizeF();
    typed.italic = cursor.charFormat().font().italic();
    return typed;
}

// Text typed into an empty field of an older project takes the font the older keys in its
// section gave, in the editor as in the Viewer, also after the click that put the cursor there.
TEST_F(PageObjectsBothPrograms, AnEmptyFieldOfAnOlderProjectTypesInItsStoredFont)
{
    const QByteArray text = QByteArray(kScreen)
        + "Objstr=T1S1\n[T1S1]\nleft=40\ntop=40\nwidth=300\nheight=80\nReadonly=0\nFontSize=30\nFontStyle=2\n";
    const Typed editor = inEditor(text, learnerClicksAndTypes);
    const Typed viewer = inViewer(text, learnerClicksAndTypes);
    EXPECT_DOUBLE_EQ(editor.points, 30.0);
    EXPECT_TRUE(editor.italic);
    EXPECT_DOUBLE_EQ(viewer.points, editor.points);
    EXPECT_EQ(viewer.italic, editor.italic);
}

// The keyboard is the writable field's once the page shows, also on the page a program starts
// with, unless the page's answer field came before it; an answer field has it in either order.
TEST_F(PageObjectsBothPrograms, AWritableFieldHasTheKeyboardWhenThePageShows)
{
    struct Case
    {
        const char *why;
        const char *page;    // the page's keys
        const char *focused; // the field that has the keyboard, "" for none
    };
    const Case cases[] = {
        {"a writable field alone", "Objstr=T1S1 T2S1\n", "T1S1"},
        {"the answer field comes first", "Objstr=T2S1 T1S1\nTextTarget=T2S1\n", "T2S1"},
        {"the answer field comes last", "Objstr=T1S1 T2S1\nTextTarget=T2S1\n", "T2S1"},
        {"a read-only field only", "Objstr=T2S1\n", ""},
    };
    const auto focusedField = [](const ObjectNamed &object) -> std::string {
        QWidget *any = object("T1S1");
        QWidget *focus = any ? any->window()->focusWidget() : nullptr;
        // A text field's viewport hands its focus to the field.
        while (focus && !qobject_cast<controls::TRichEditWithLinks *>(focus))
            focus = focus->parentWidget();
        return focus ? focus->objectName().toStdString() : std::string();
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        const QByteArray text = QByteArray(kScreen) + c.page
            + "[T1S1]\nleft=40\ntop=40\nwidth=300\nheight=80\nReadonly=0\n"
              "[T2S1]\nleft=40\ntop=200\nwidth=300\nheight=80\n";
        const std::string editor = inEditor(text, focusedField);
        const std::string viewer = inViewer(text, focusedField);
        EXPECT_EQ(editor, c.focused);
        EXPECT_EQ(viewer, editor);
    }
}

// A GIF or a movie whose file name differs from the object's name in letter case only, as
// projects made on a system that ignores the case have them, is found by both programs.
TEST_F(PageObjectsBothPrograms, ObjectFilesAreFoundWhateverTheirLetterCase)
{
    const QByteArray text = QByteArray(kScreen)
        + "Objstr=G1S1 F1S1\n[G1S1]\nleft=10\ntop=10\nwidth=40\nheight=20\n"
          "[F1S1]\nleft=100\ntop=10\nwidth=60\nheight=40\n";
    const DataFiles files = [](const test::TestProject &copy) {
        test::GifFrame frame;
        frame.width = 4;
        frame.height = 2;
        frame.indexes.assign(8, 1);
        frame.control = false;
        copy.writeDataFile(QStringLiteral("billeder/g1s1.GIF"),
                           test::gifBytes(4, 2, {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)},
                                          {frame}));
        copy.writeDataFile(QStringLiteral("billeder/f1s1.SWF"), "FWS not a real movie");
    };
    struct Built
    {
        bool gifLoaded = false;
        bool movieBuilt = false;
    };
    const auto built = [](const ObjectNamed &object) {
        auto *gif = qobject_cast<controls::TGif *>(object("G1S1"));
        return Built{gif && gif->hasAnimation(), qobject_cast<controls::TFlashPlayerControl2 *>(object("F1S1")) != nullptr};
    };
    const Built editor = inEditor(text, built, files);
    const Built viewer = inViewer(text, built, files);
    EXPECT_TRUE(editor.gifLoaded);
    EXPECT_TRUE(editor.movieBuilt);
    EXPECT_EQ(viewer.gifLoaded, editor.gifLoaded);
    EXPECT_EQ(viewer.movieBuilt, editor.movieBuilt);
}

} // namespace
