/*
 * Builds the small floating window of a test run and the developer's test log, and hands both out
 * through accessors that make them on first use. The window's button leads back to edit mode
 * through the main window's services, and its close handler refuses to close while a main window
 * exists and is not itself closing. Both instances sit in QPointers, so a window deleted elsewhere
 * reads as null and the next accessor call makes a new one.
 */
#include "editor/project/test_project_form.h"

#include "editor/common/call_if_filled.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/tool_window_routines.h"
#include "editor/project/project_load.h"
#include "media/logs/test_log.h"

#include <QCloseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace quorelle::editor {

namespace {

QPointer<TfmTestProject> testProjectFormInstance;
QPointer<media::TfmTestLog> testLogFormInstance;

} // namespace

TfmTestProject::TfmTestProject(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("fmTestProject"));
    setWindowTitle(QStringLiteral("Test projektet"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The window is as large as its panel, and the panel as its button.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto *panel = new QVBoxLayout(Panel2);
    panel->setContentsMargins(0, 0, 0, 0);
    btnStopTest = new QPushButton(QStringLiteral("Stop test (F6)"), Panel2);
    btnStopTest->setObjectName(QStringLiteral("btnStopTest"));
    btnStopTest->setMinimumSize(140, 36);
    panel->addWidget(btnStopTest);
    layout->addWidget(Panel2);
    connect(btnStopTest, &QPushButton::clicked, this, &TfmTestProject::btnStopTestClick);
    Panel2->raise();
    TranslateTestProjectForm();
}

void TfmTestProject::TranslateTestProjectForm()
{
    using P = CaptionProperty;
    // Built at the first call and kept. The Danish texts come first and the English second; the
    // empty name stands for the window itself.
    static const CaptionTexts texts{
        {
            {QString(), P::WindowCaption, QStringLiteral("Test projektet (F6)")},
            {QStringLiteral("btnStopTest"), P::Caption, QStringLiteral("Stop test (F6)")},
        },
        {
            {QString(), P::WindowCaption, QStringLiteral("Test the project(F6)")},
            {QStringLiteral("btnStopTest"), P::Caption, QStringLiteral("Stop test (F6)")},
        },
    };
    ApplyCaptionTexts(this, texts);
}

void TfmTestProject::btnStopTestClick()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // A click that arrives after the run has already ended must not start a new one.
    if (!w->EditMode())
        w->designmode1Click();
    // Runs also when edit mode was already back, so a late click still asks for the tool window.
    callIfFilled(toolWindowRoutines().showToolWindow);
}

void TfmTestProject::PlaceAboveMainWindow()
{
    MainWindowServices *w = mainWindow();
    if (!w || !w->Form())
        return;
    const QRect main = w->Form()->frameGeometry();
    // The size must be settled first, because the move subtracts this window's own height. With
    // the main window's top at 300 and a height of 60 the result is 232; with the top at 40 it
    // would be -28 and becomes 0.
    adjustSize();
    move(main.left(), std::max(0, main.top() - frameGeometry().height() - 8));
}

void TfmTestProject::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    TranslateTestProjectForm();
}

void TfmTestProject::closeEvent(QCloseEvent *event)
{
    // Without a main window there is no run to protect, so the close goes through. An ignored
    // event leaves the window open.
    MainWindowServices *w = mainWindow();
    if (!w || w->Closing())
        event->accept();
    else
        event->ignore();
}

TfmTestProject *fmTestProject()
{
    if (!testProjectFormInstance) {
        testProjectFormInstance = new TfmTestProject;
        TfmTestProject *form = testProjectFormInstance;
        registerCaptionRoutine(QStringLiteral("TfmTestProject"), form, [form] { form->TranslateTestProjectForm(); });
        // Placed after the main tool window, which registers at this place when it is made.
        registerProjectPriming(ProjectPriming::ToolWindows, QStringLiteral("TfmTestProject"), [] {
            // Reads the QPointer when the load runs instead of capturing the form, so a window
            // deleted in the meantime is passed over.
            if (testProjectFormInstance)
                testProjectFormInstance->PlaceAboveMainWindow();
        });
    }
    // Stands outside the block above, so it runs at every access and not just when the window is
    // made.
    keepToolWindowRegistered(QStringLiteral("TfmTestProject"), testProjectFormInstance);
    return testProjectFormInstance;
}

TfmTestProject *existingFmTestProject()
{
    return testProjectFormInstance;
}

media::TfmTestLog *fmTestLog()
{
    if (!testLogFormInstance)
        testLogFormInstance = new media::TfmTestLog(QStringLiteral("fmTestLog"));
    keepToolWindowRegistered(QStringLiteral("TfmTestLog"), testLogFormInstance);
    return testLogFormInstance;
}

} // namespace quorelle::editor
