// One table of typed answers judged by both programs: each row types an answer into a field of
// the saved project with real keys and reads what the editor's test mode and the Viewer
// (started on the same project in this process) made of it: the field kept (right) or emptied
// (wrong) by the answer panel's OK button, or the alternative text a right answer sent.

#include "editor/access/task_template_fixture.h"

#include "controls/objects/rich_edit_with_links.h"
#include "core/project/ini_document.h"
#include "editor/events/pages/page_targets.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/mainwindow/testmode/editor_page_player.h"
#include "editor/objects/text_field_content.h"
#include "editor/viewer_beside_editor.h"
#include "media/page/page_answers.h"
#include "media/page/page_player.h"
#include "media/page/page_player_host.h"
#include "media/page/page_points.h"
#include "media/sound/event_sound_rule.h"
#include "platform/timer.h"
#include "viewer/app/viewer_startup.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/page_engine.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/interaction/viewer_mouse.h"
#include "viewer/objects/viewer_objects.h"
#include "viewer/pages/page_change.h"
#include "viewer/pages/page_display.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <cctype>
#include <string>

using namespace quorelle;

namespace quorelle::test {
namespace {

struct AnswerRow
{
    const char *what;
    const char *rightText;
    const char *typed;
    /// The field's `AlternativText`; none leaves `SendAlternativText` off.
    const char *alternative;
    bool rightInEditor;
    bool rightInViewer;
};

// The editor's test mode keeps a blank or mark only where the right answer has the same one at
// the same place; the Viewer keeps letters and digits alone. So a mark the typed text lacks, or
// blanks that move the words off their places, split them.
const AnswerRow kRows[] = {
    {"letter case never counts", "Hund", "hUND", nullptr, true, true},
    {"Danish letters in another case", "Får", "FÅR", nullptr, true, true},
    {"a blank doubled", "hej du", "hej  du", nullptr, true, true},
    {"blanks around", "hund", " hund ", nullptr, true, true},
    {"blanks that shift the words from their places", "hej du", " hej  du ", nullptr, false, true},
    {"a mark typed beyond the answer", "hund", "hund!", nullptr, true, true},
    {"the mark as the answer has it", "hej, du", "Hej, du", nullptr, true, true},
    {"another word", "hund", "kat", nullptr, false, false},
    {"a letter too many", "hus", "huse", nullptr, false, false},
    {"a mark the answer has and the typed text lacks", "hej, du", "hej du", nullptr, false, true},
    {"a right answer sends the alternative text", "hund", "Hund", "en hund", true, true},
    {"a wrong answer sends nothing", "hund", "hest", "en hund", false, false},
};

std::string rowName(const ::testing::TestParamInfo<AnswerRow> &info)
{
    std::string name;
    for (const char *c = info.param.what; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return std::to_string(info.index) + "_" + name;
}

/// What a program made of the answer.
struct Judged
{
    QString field;
    QString received;
};

/// The editor's main window, and the Viewer started on the same saved project in this
/// process.
class BothPrograms : public PageDisplay
{
protected:
    void TearDown() override
    {
        stopViewer();
        PageDisplay::TearDown();
    }

    /// The Viewer started on the saved project, its first page shown.
    void startViewer()
    {
        // The Viewer is a program of its own: none of the editor's windows lies over it.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible())
                top->hide();
        viewer::resetViewerState();
        viewer::PageDisplayTiming() = {0, 0, 0};
        EXPECT_TRUE(viewer::CreateViewerWindows(QStringLiteral("/usr/bin/viewer"), {project->projectFile()}));
        viewer::TMainform *w = viewer::viewerWindows().Mainform;
        ASSERT_NE(w, nullptr);
        viewerStarted = true;
        viewer::pageBehaviours().PrepareTransition = nullptr;
        viewer::pageBehaviours().RunTransition = nullptr;
        viewer::viewerMouseHooks().wait = [this](int ms) { pass(ms); };
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        for (int waited = 0; waited < 5000 && !(viewer::viewerState().StartupDone && w->LastSidetal == 1); waited += 20)
            pass(20);
        pass(1500);
    }

    void stopViewer()
    {
        if (!viewerStarted)
            return;
        viewerStarted = false;
        test::EndViewerBesideEditor();
    }

    bool viewerStarted = false;
};

class AnswerTable : public BothPrograms, public ::testing::WithParamInterface<AnswerRow>
{
protected:
    /// Page 1: T1S1 is the receiving field, whose answer the OK button judges; T2S1 judges
    /// a right answer as it is typed and sends the row's alternative text into T1S1.
    void makeProject()
    {
        open();
        const AnswerRow &row = GetParam();
        core::IniDocument &ini = form->ProjectIni();
        ini.writeString(QStringLiteral("Side1"), QStringLiteral("Objstr"), QStringLiteral("T1S1 T2S1"));
        ini.writeString(QStringLiteral("Side1"), QStringLiteral("TextTarget"), QStringLiteral("T1S1"));
        for (const char *name : {"T1S1", "T2S1"}) {
            const QString n = QLatin1String(name);
            ini.writeInteger(n, QStringLiteral("left"), 100);
            ini.writeInteger(n, QStringLiteral("top"), n == QLatin1String("T1S1") ? 100 : 300);
            ini.writeInteger(n, QStringLiteral("width"), 300);
            ini.writeInteger(n, QStringLiteral("height"), 40);
            ini.writeBool(n, QStringLiteral("Readonly"), false);
            ini.writeString(n, QStringLiteral("RightText"), QString::fromUtf8(row.rightText));
        }
        ini.writeBool(QStringLiteral("T2S1"), QStringLiteral("ExecuteOnlyRightOnOkButton"), false);
        if (row.alternative) {
            ini.writeBool(QStringLiteral("T2S1"), QStringLiteral("SendAlternativText"), true);
            ini.writeString(QStringLiteral("T2S1"), QStringLiteral("AlternativText"), QString::fromUtf8(row.alternative));
        }
        ASSERT_TRUE(ini.updateFile().ok());
    }

    Judged judgeInTestMode()
    {
        form->setEditMode(false);
        show(1);
        pass(1500);
        return typeAnswer([this](const char *name) { return form->findChild<QWidget *>(QLatin1String(name)); },
                          form->btnOkRightText());
    }

    Judged judgeInTheViewer()
    {
        // The texts the editor's test mode saved would stand in the Viewer's fields.
        for (const char *name : {"T1S1", "T2S1"})
            QFile::remove(editor::TextFieldFilePath(QLatin1String(name)));
        startViewer();
        viewer::TMainform *w = viewer::viewerWindows().Mainform;
        if (!w)
            return {};
        return typeAnswer(
            [](const char *name) -> QWidget * {
                viewer::TMyObject *node = viewer::FindViewerObject(QLatin1String(name));
                return node ? node->AObject.data() : nullptr;
            },
            w->btnOkRightText());
    }

    /// The learner moves into the row's field and types the answer; in the receiving field
    /// the OK button of its answer panel then judges it.
    template <typename Object>
    Judged typeAnswer(const Object &object, QWidget *ok)
    {
        const bool viaOk = !GetParam().alternative;
        auto *receiver = qobject_cast<controls::TRichEditWithLinks *>(object("T1S1"));
        auto *field = viaOk ? receiver : qobject_cast<controls::TRichEditWithLinks *>(object("T2S1"));
        EXPECT_TRUE(field && receiver && ok);
        if (!field || !receiver || !ok)
            return {};
        // The offscreen platform reports no crossings of its own.
        QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), field->mapToGlobal(QPointF(10, 10)));
        QApplication::sendEvent(field, &enter);
        field->setFocus();
        QTest::keyClicks(field, QString::fromUtf8(GetParam().typed));
        pass(1000);
        if (viaOk) {
            EXPECT_TRUE(ok->isVisible()) << "the answer panel shows its OK button";
            QTest::mouseClick(ok, Qt::LeftButton);
            pass(2000);
            return {field->toPlainText(), QString()};
        }
        return {field->toPlainText(), receiver->toPlainText()};
    }
};

void expectJudged(const Judged &judged, bool right, const char *program)
{
    const AnswerRow &row = ::testing::WithParamInterface<AnswerRow>::GetParam();
    const QString typed = QString::fromUtf8(row.typed);
    if (!row.alternative) {
        EXPECT_EQ(judged.field, right ? typed : QString()) << program << ": the OK button empties a wrong answer";
        return;
    }
    EXPECT_EQ(judged.field, typed) << program << ": typing never judges an answer wrong";
    EXPECT_EQ(judged.received, right ? QString::fromUtf8(row.alternative) : QString()) << program << ": what the right answer sent";
}

TEST_P(AnswerTable, BothProgramsJudgeTheTypedAnswer)
{
    ASSERT_NO_FATAL_FAILURE(makeProject());
    const AnswerRow &row = GetParam();
    expectJudged(judgeInTestMode(), row.rightInEditor, "the editor's test mode");
    expectJudged(judgeInTheViewer(), row.rightInViewer, "the Viewer");
}

INSTANTIATE_TEST_SUITE_P(EachRow, AnswerTable, ::testing::ValuesIn(kRows), rowName);

class SoundWait : public BothPrograms
{
};

// A score sound that never ends must not hold a closing program, nor let the scoring go on
// with the page change and timelines of a page that is going.
TEST_F(SoundWait, AWaitForAScoreSoundEndsAsGoneOnAClosingWindowInBothPrograms)
{
    open();
    form->setEditMode(false);
    show(1);
    pass(1500);
    editor::SoundFree().ScoreSoundFree = false;
    ASSERT_TRUE(editor::EditorPagePlayer());
    media::PageAnswersHost &editorHost = editor::EditorPagePlayer()->host().answers();
    form->ShutdownEditor();
    EXPECT_FALSE(media::WaitForPageSound(editorHost, core::ScoringSound::Score)) << "the editor's test mode";
    editor::SoundFree().freeAll();

    ASSERT_NO_FATAL_FAILURE(startViewer());
    viewer::ViewerSoundFlags().ScoreSoundFree = false;
    ASSERT_TRUE(viewer::ViewerPagePlayer());
    media::PageAnswersHost &viewerHost = viewer::ViewerPagePlayer()->host().answers();
    viewer::viewerWindows().Mainform->ShutdownViewer(true);
    EXPECT_FALSE(media::WaitForPageSound(viewerHost, core::ScoringSound::Score)) << "the Viewer";
}

} // namespace
} // namespace quorelle::test
