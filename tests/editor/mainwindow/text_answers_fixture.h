/*
 * Runs text answer tests against a real main form whose neighbouring click and mouse services are
 * replaced by a recorder. The fixture opens a small project text, builds its fields and buttons,
 * and then empties the record. A test clicks a widget by name; what the form asks of the services
 * is appended to one shared list as short lines, whose order can then be compared. Time comes from
 * a manual clock that the click helper and the recorder's waits move, firing due timers, so no
 * test sleeps.
 */
#pragma once

// The main window in test mode on a page of answer fields and word buttons, shared by the
// tests of text answers and of the text fields' mouse handling.

#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/zel_button.h"
#include "core/base/scripted_dialog_service.h"
#include "core/base/windows_color.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "editor/events/click_neighbour_services.h"
#include "editor/events/pages/page_change.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/base/main_form_timers.h"
#include "editor/mainwindow/editing/object_mouse.h"
#include "editor/mainwindow/testmode/text_answers.h"
#include "editor/objects/object_builders.h"
#include "editor/objects/text_field_content.h"
#include "editor/open_main_form.h"
#include "media/sound/event_sound_rule.h"
#include "platform/timer.h"
#include "support/manual_clock_scope.h"
#include "support/test_project.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace quorelle;

namespace {

/// Records the answer actions; waits move the test clock.
class AnswerActions : public editor::ClickNeighbourServices, public editor::MouseNeighbourServices
{
public:
    // Registers this object for both service roles; the destructor clears both again, so only one
    // instance may be alive at a time.
    AnswerActions(QStringList &calls, test::ManualClockScope &clock) : m_calls(calls), m_clock(clock)
    {
        editor::setClickNeighbours(this);
        editor::setMouseNeighbours(this);
    }
    ~AnswerActions() override
    {
        editor::setClickNeighbours(nullptr);
        editor::setMouseNeighbours(nullptr);
    }
    void ShowObjectsFromKey(const QString &section, const QString &key) override
    {
        m_calls << QStringLiteral("show %1 %2").arg(section, key);
    }
    void HideObjectsFromKey(const QString &section, const QString &key) override
    {
        m_calls << QStringLiteral("hide %1 %2").arg(section, key);
    }
    void ChangePageOnEvent(const QString &trigger) override { m_calls << QStringLiteral("page ") + trigger; }
    void StartTimeline(const QString &name) override { m_calls << QStringLiteral("start ") + name; }
    void StopTimeline(const QString &name) override { m_calls << QStringLiteral("stop ") + name; }
    void ScorePointEvent(const QString &identifier) override { m_calls << QStringLiteral("point ") + identifier; }
    void SpeakText(const QString &text) override
    {
        // The clock reading leads the line so a test can check when something was said: after a
        // wait of 300 the stamp is 300 higher. The spoken text is filled in last, so a percent
        // sign in it is not taken for a placeholder.
        m_calls << QStringLiteral("%1 say %2").arg(m_clock.clock.milliseconds()).arg(text);
    }
    bool RecorderRecording() const override { return recording; }
    void DragObjectInTestMode(QWidget *, int, int) override {}
    void DropDraggedObject(QWidget *) override {}
    void WaitWithMessages(int ms) override
    {
        // The clock must move before the timers fire, or those falling due within the wait would
        // not run. A negative wait would wrap to a huge value in the cast.
        m_clock.clock.advance(quint64(ms));
        platform::fireDueTimers();
    }

    bool recording = false;

private:
    QStringList &m_calls;
    test::ManualClockScope &m_clock;
};

// Ends with a line break because further sections are appended directly. No button offers "lide"
// or "is", so clicks alone cannot complete the first field's answer.
const char *kProject = "[Project]\n"
                       "[Side1]\nTextTarget=T1S1\n"
                       "[T1S1]\nLeft=10\nTop=10\nWidth=300\nHeight=40\nRightText=jeg kan lide is\nAcceptOR=1\n"
                       "[T2S1]\nLeft=10\nTop=300\nWidth=300\nHeight=40\nReadonly=0\nRightText=Hund\n"
                       "ExecuteOnlyRightOnOkButton=0\nSuccesVis=K1S1\nSuccesSkjul=K2S1\n"
                       "StartTimelineSucces=Tid_1\nErrorVis=K2S1\nErrorSkjul=K2S1\nStopTimelineError=Tid_2\n";

// Buttons stand 100 apart and are 80 wide, so they never overlap: number 1 starts at 120, number 4
// at 420.
QString button(int n, const char *caption)
{
    return QStringLiteral("[K%1S1]\nLeft=%2\nTop=100\nWidth=80\nHeight=40\nSendText=1\nCaption=%3\n")
        .arg(n)
        .arg(20 + 100 * n)
        .arg(QLatin1String(caption));
}

/// The main window in test mode on a page with a word-by-word receiving field, an answer
/// field and word buttons, built by the page's builders.
class TextAnswers : public ::testing::Test
{
protected:
    TextAnswers()
        : project(QString::fromLatin1(kProject) + button(1, "jeg") + button(2, "kan") + button(3, "hund")
                      + button(4, "a") + QStringLiteral("[K5S1]\nLeft=600\nTop=100\nWidth=80\nHeight=40\nCaption=nej\n"),
                  QStringLiteral("Svar"))
    {
    }
    void SetUp() override
    {
        form = test::OpenMainFormOnPage1(programData.path(), project.projectFile());
        form->setEditMode(false);
        for (const char *name : {"K1S1", "K2S1", "K3S1", "K4S1", "K5S1"})
            editor::LoadButtonObject(QLatin1String(name));
        editor::LoadTextFieldObject(QStringLiteral("T1S1"));
        editor::LoadTextFieldObject(QStringLiteral("T2S1"));
        for (QWidget *c : form->findChildren<QWidget *>(QRegularExpression(QStringLiteral("^[KT][0-9]S1$"))))
            c->show();
        editor::SoundFree().freeAll();
        // Comes last, so nothing recorded while the page was built reaches a test.
        calls.clear();
    }
    // The form goes while the recorder is still registered; left to member destruction, it would
    // outlive both the recorder and the list.
    void TearDown() override { form.reset(); }

    controls::TRichEditWithLinks *field(const char *name) const
    {
        return form->findChild<controls::TRichEditWithLinks *>(QLatin1String(name));
    }
    void click(const char *name)
    {
        QWidget *c = form->findChild<QWidget *>(QLatin1String(name));
        // A failure here leaves only this helper; the calling test runs on.
        ASSERT_NE(c, nullptr) << name;
        QTest::mousePress(c, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseRelease(c, Qt::LeftButton, {}, QPoint(10, 10));
        // Timers due within a second of the click have run when this returns.
        clock.clock.advance(1000);
        platform::fireDueTimers();
    }

    test::ManualClockScope clock{5000};
    test::TestProject project;
    QTemporaryDir programData;
    core::ScopedScriptedDialogs dialogs;
    std::unique_ptr<editor::TMainForm> form;
    QStringList calls;
    // Declared last because it keeps references to the list and the clock.
    AnswerActions actions{calls, clock};
};

} // namespace
