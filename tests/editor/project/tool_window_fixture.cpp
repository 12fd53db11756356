/*
 * Writes a small project with its page lists and opens the editor's main window on it. The
 * constructor first clears the settings file and the clipboard, then writes the files;
 * openEditor() has to follow it, since it starts the main form on the project file and only then
 * sets up the test clock and edit mode.
 */
#include "editor/project/tool_window_fixture.h"

#include "core/project/settings_store.h"
#include "editor/open_main_form.h"
#include "editor/tools/tools_window.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>

namespace quorelle::test {

QString PagesThreeAndFiveProject(const char *pages)
{
    return QStringLiteral("[ScreenRes]\nHeight=600\nWidth=800\n[Siden]\nMaxSidetal=5\n3=Side3\n5=Side5\n")
        + QString::fromUtf8(pages);
}

void WritePageLists(const TestProject &project, const QList<int> &pages)
{
    QByteArray names, numbers;
    for (int page : pages) {
        names += "Side" + QByteArray::number(page) + "\r\n";
        numbers += QByteArray::number(page) + "\r\n";
    }
    // Pages 3 and 5 give Side3, Side5, Slut in one file and 3, 5, 1000000 in the other, so equal
    // line positions belong together.
    project.writeDataFile(QStringLiteral("tekster/sn.qtt"), names + "Slut\r\n");
    project.writeDataFile(QStringLiteral("tekster/st.qtt"), numbers + "1000000\r\n");
}

ToolWindowFixture::ToolWindowFixture(const QString &projectText, const QList<int> &pages, const QString &name)
{
    QFile::remove(core::SettingsIni().filePath());
    QApplication::clipboard()->clear();
    project = std::make_unique<TestProject>(projectText, name);
    WritePageLists(*project, pages);
}

void ToolWindowFixture::openEditor()
{
    tools = editor::Tools1();
    form = StartMainFormOn(project->projectFile());
    clock = std::make_unique<ManualClockScope>(1000000);
    waits = std::make_unique<WaitingClockDriver>(25);
    form->setEditMode(true);
}

} // namespace quorelle::test
