// The page objects of one project built by the editor's test mode and by the Viewer: what the
// learner meets on the page is the same in both programs.

#include "../events/page_display_fixture.h"
#include "../../viewer/viewer_windows_fixture.h"

#include "controls/objects/rich_edit_with_links.h"
#include "editor/mainwindow/main_form.h"
#include "editor/open_main_form.h"
#include "editor/project/project_neighbours.h"
#include "support/manual_clock_scope.h"
#include "support/waiting_clock_driver.h"
#include "support/test_project.h"
#include "viewer/interaction/viewer_show_hide.h"

#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace quorelle;

namespace {

// A page of an older project: the field's font is still in its section, and the field is empty
// for the learner to write in.
const char *kOlderFontProject = R"([ScreenRes]
Height=600
Width=800
[Siden]
MaxSidetal=1
[Side1]
Objstr=T1S1
[T1S1]
left=40
top=40
width=300
height=80
Readonly=0
FontSize=30
FontStyle=2
)";

/// The point size and italic of what the learner types after clicking into the empty field.
struct Seen
{
    double typedPoints = 0;
    bool typedItalic = false;
};

Seen learnerTypesIn(controls::TRichEditWithLinks *empty)
{
    Seen seen;
    if (!empty) {
        ADD_FAILURE() << "the field was not built";
        return seen;
    }
    QTest::mouseClick(empty->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::keyClicks(empty, QStringLiteral("ab"));
    QCoreApplication::processEvents();
    EXPECT_EQ(empty->toPlainText(), QStringLiteral("ab"));
    QTextCursor typed(empty->document());
    typed.setPosition(1);
    seen.typedPoints = typed.charFormat().font().pointSizeF();
    seen.typedItalic = typed.charFormat().font().italic();
    return seen;
}

class PageObjectsBothPrograms : public viewer::test::ViewerWindowsTest
{
protected:
    void TearDown() override
    {
        if (editorForm) {
            editorForm.reset();
            editorPages.TearDown();
        }
        ViewerWindowsTest::TearDown();
    }

    /// The editor's main window on its own copy of the project, in test mode on page 1, and
    /// what `look` sees of its T1S1.
    template <typename Look>
    auto inEditor(const char *projectText, Look look)
    {
        editorProject = std::make_unique<test::TestProject>(QString::fromUtf8(projectText));
        editorProject->writeDataFile(QStringLiteral("tekster/sn.qtt"), "Forside\r\nSlut\r\n");
        editorProject->writeDataFile(QStringLiteral("tekster/st.qtt"), "1\r\n1000000\r\n");
        editorPages.SetUp();
        editorForm = test::StartMainFormOn(editorProject->projectFile());
        EXPECT_TRUE(editorForm->ProjectIniOpen());
        decltype(look(nullptr)) seen{};
        {
            // The page's waits pass on the test clock.
            test::ManualClockScope clock(1000000);
            test::WaitingClockDriver waits(10);
            editorForm->setEditMode(false);
            editor::projectNeighbours().ShowPage(1);
            QCoreApplication::processEvents();
            seen = look(editorForm->findChild<controls::TRichEditWithLinks *>(QStringLiteral("T1S1")));
            editorForm.reset();
        }
        editorPages.TearDown();
        return seen;
    }

    /// The Viewer's main window on another copy, page 1 shown by its page engine.
    template <typename Look>
    auto inViewer(const char *projectText, Look look)
    {
        viewerProject = std::make_unique<test::TestProject>(QString::fromUtf8(projectText));
        installPageEngine();
        viewer::InstallViewerShowHide();
        openWithPageList(*viewerProject, "Forside\r\nSlut\r\n", "1\r\n1000000\r\n");
        showWindow();
        goToPage(1);
        return look(field("T1S1"));
    }

    /// The editor's page-display fixture, used for its set-up of the program-wide state.
    struct EditorPages : test::PageDisplay
    {
        void TestBody() override {}
        using test::PageDisplay::SetUp;
        using test::PageDisplay::TearDown;
    } editorPages;
    std::unique_ptr<test::TestProject> editorProject;
    std::unique_ptr<test::TestProject> viewerProject;
    std::unique_ptr<editor::TMainForm> editorForm;
};

// Text typed into an empty field of an older project takes the font the older keys gave, in
// the editor as in the Viewer, also after the click that put the cursor there.
TEST_F(PageObjectsBothPrograms, AnEmptyFieldOfAnOlderProjectTypesInItsStoredFont)
{
    const Seen editor = inEditor(kOlderFontProject, learnerTypesIn);
    const Seen viewer = inViewer(kOlderFontProject, learnerTypesIn);
    EXPECT_DOUBLE_EQ(editor.typedPoints, 30.0);
    EXPECT_TRUE(editor.typedItalic);
    EXPECT_DOUBLE_EQ(viewer.typedPoints, editor.typedPoints);
    EXPECT_EQ(viewer.typedItalic, editor.typedItalic);
}

// The keyboard is the writable field's from the start when the page has no answer field
// before it; an answer field takes it in either order.
TEST_F(PageObjectsBothPrograms, AWritableFieldHasTheKeyboardWhenThePageShows)
{
    struct Case
    {
        const char *why;
        const char *page;   // the page's keys
        const char *focused; // the object that has the keyboard, "" for none of the page's
    };
    const Case cases[] = {
        {"a writable field alone", "Objstr=T1S1 T2S1\n", "T1S1"},
        {"the answer field comes first", "Objstr=T2S1 T1S1\nTextTarget=T2S1\n", "T2S1"},
        {"the answer field comes last", "Objstr=T1S1 T2S1\nTextTarget=T2S1\n", "T2S1"},
        {"a read-only field only", "Objstr=T2S1\n", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        const QByteArray project = QByteArray("[ScreenRes]\nHeight=600\nWidth=800\n[Siden]\nMaxSidetal=1\n[Side1]\n")
            + c.page
            + "[T1S1]\nleft=40\ntop=40\nwidth=300\nheight=80\nReadonly=0\n"
              "[T2S1]\nleft=40\ntop=200\nwidth=300\nheight=80\n";
        const auto focused = [](controls::TRichEditWithLinks *any) -> std::string {
            QWidget *focus = any ? any->window()->focusWidget() : nullptr;
            // A text field's viewport hands its focus to the field.
            while (focus && !qobject_cast<controls::TRichEditWithLinks *>(focus))
                focus = focus->parentWidget();
            return focus ? focus->objectName().toStdString() : std::string();
        };
        const std::string editor = inEditor(project.constData(), focused);
        const std::string viewer = inViewer(project.constData(), focused);
        EXPECT_EQ(editor, c.focused);
        EXPECT_EQ(viewer, editor);
        ViewerWindowsTest::TearDown();
        ViewerWindowsTest::SetUp();
    }
}

} // namespace
