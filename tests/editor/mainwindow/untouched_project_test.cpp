// The sample project looked at in the editor and closed again: a project kept under version
// control or in a shared folder must not change by being looked at, and a change must show
// only where it was made.

#include "core/base/scripted_dialog_service.h"
#include "core/files/shell_files.h"
#include "core/project/ini_document.h"
#include "editor/common/object_selection.h"
#include "editor/events/action_editor.h"
#include "editor/events/status_form.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/open_main_form.h"
#include "editor/project/project_neighbours.h"
#include "editor/project/start_form.h"
#include "support/manual_clock_scope.h"
#include "support/test_project.h"
#include "support/waiting_clock_driver.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace quorelle;

namespace {

// Works on a temporary copy of the sample, so a failing test cannot alter the example itself.
class UntouchedProject : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(core::ShellCopyFiles(QStringLiteral(QUORELLE_SOURCE_DIR "/examples/Gaarden"), copy.path(), true), 0);
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUORELLE_SOURCE_DIR "/examples/Gaarden.qtb"), file()));
        // Read before the editor starts, so anything written while opening counts as a change too.
        before = test::fileBytes(file());
        ASSERT_FALSE(before.isEmpty());
        form = test::StartMainFormOn(file());
        ASSERT_TRUE(form->ProjectIniOpen());
        // The form has started by now; clock and driver are put in afterwards and released in the
        // reverse order.
        clock = std::make_unique<test::ManualClockScope>(1000000);
        waits = std::make_unique<test::WaitingClockDriver>(10);
        form->setEditMode(true);
        form->resize(800, 600);
    }
    // The form goes first, while the manual clock and its driver are still in place. Left to the
    // members' own order, it would be destroyed after them.
    void TearDown() override
    {
        editor::fmStatus()->hide();
        form.reset();
        waits.reset();
        clock.reset();
        editor::FreeStartForm();
    }

    QString file() const { return copy.filePath(QStringLiteral("Gaarden.qtb")); }
    void showPage(int page) { editor::projectNeighbours().ShowPage(page); }
    // Names listed for the page that have no widget are skipped, so the result can be shorter than
    // the list of names.
    QList<QWidget *> pageObjects() const
    {
        QList<QWidget *> objects;
        for (const QString &name : form->meObject())
            if (QWidget *control = form->findChild<QWidget *>(name))
                objects << control;
        return objects;
    }
    /// Closes the editor as the user does: the close box, and Yes to the question.
    void closeEditor()
    {
        // The answer is queued first, because the question comes up while close() is running.
        dialogs.answerQuestion(true);
        form->close();
    }

    QTemporaryDir copy;
    QByteArray before;
    core::ScopedScriptedDialogs dialogs;
    std::unique_ptr<editor::TMainForm> form;
    std::unique_ptr<test::ManualClockScope> clock;
    std::unique_ptr<test::WaitingClockDriver> waits;
};

} // namespace

TEST_F(UntouchedProject, OpeningSelectingEveryObjectAndClosingLeavesTheFileByteForByte)
{
    editor::TfmStatus *status = editor::fmStatus();
    int looked = 0;
    for (int page : {1, 2}) {
        showPage(page);
        // The list is a snapshot of plain pointers, so nothing in the loop may rebuild the page or
        // delete its objects.
        for (QWidget *object : pageObjects()) {
            SCOPED_TRACE(object->objectName().toStdString());
            QTest::mouseClick(object, Qt::LeftButton, {}, object->rect().center());
            EXPECT_FALSE(editor::SelectedObjectName().isEmpty());
            status->show();
            editor::UpdateActionEditor(object->objectName());
            QTest::mouseClick(status, Qt::LeftButton, {}, QPoint(5, 5));
            status->hide();
            ++looked;
        }
    }
    // Without this lower bound the test would also pass if the pages came up empty and nothing had
    // been clicked.
    EXPECT_GE(looked, 6);
    // The comparison waits until after closing, so a save made on the way out is covered as well.
    closeEditor();
    EXPECT_EQ(test::fileBytes(file()), before);
}

// Drags the picture by 40 and 24, then builds the expected file from the old bytes with only the
// two coordinates replaced.
TEST_F(UntouchedProject, MovingOneObjectChangesOnlyItsPlace)
{
    showPage(1);
    QWidget *picture = form->findChild<QWidget *>(QStringLiteral("B0S1"));
    ASSERT_TRUE(picture);
    const QPoint from(30, 30);
    QTest::mousePress(picture, Qt::LeftButton, {}, from);
    QTest::mouseMove(picture, from + QPoint(40, 24));
    QTest::mouseRelease(picture, Qt::LeftButton, {}, from + QPoint(40, 24));
    const core::IniDocument &ini = form->ProjectIni();
    // The new place is read back instead of being computed as 80 and 64, so the test does not
    // depend on how the editor adjusts a dragged position.
    const QString left = ini.readString(QStringLiteral("B0S1"), QStringLiteral("left"), QString());
    const QString top = ini.readString(QStringLiteral("B0S1"), QStringLiteral("top"), QString());
    // If the drag had no effect, the expected bytes would equal the old ones and the comparison
    // would prove nothing.
    ASSERT_NE(left, QStringLiteral("40")) << "the picture moved";
    closeEditor();

    QByteArray expected = before;
    // Matches the file's spelling exactly, with lower-case keys and CRLF line ends. Replacing a
    // text that is not found changes nothing, hence the check before it.
    const QByteArray place = "[B0S1]\r\nleft=40\r\ntop=40\r\n";
    ASSERT_TRUE(expected.contains(place));
    expected.replace(place, "[B0S1]\r\nleft=" + left.toLatin1() + "\r\ntop=" + top.toLatin1() + "\r\n");
    EXPECT_EQ(test::fileBytes(file()), expected);
}
