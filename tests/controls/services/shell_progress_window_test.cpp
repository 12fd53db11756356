/*
 * Drives the progress window by hand through start, advance and finish, reading the results off
 * its QProgressDialog, and then lets real file copies open it. That last test goes through a
 * factory shared by the whole process, so it installs the window before copying and clears the
 * factory at its end.
 */
#include "controls/services/shell_progress_window.h"

#include "core/files/shell_files.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace quorelle;
using controls::ShellProgressWindow;

TEST(ShellProgressWindow, ShowsTheFileAndTheCount)
{
    ShellProgressWindow window;
    window.start(4);
    QProgressDialog *dialog = window.dialog();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->maximum(), 4);

    window.advance(QStringLiteral("Æble billede.png"), 2);
    EXPECT_EQ(dialog->value(), 2);
    EXPECT_EQ(dialog->labelText(), QStringLiteral("Æble billede.png"));
    EXPECT_FALSE(window.cancelled());

    window.finish();
    EXPECT_FALSE(dialog->isVisible());
}

TEST(ShellProgressWindow, CancelButtonStopsTheCopy)
{
    ShellProgressWindow window;
    window.start(2);
    // Found by type rather than caption, so the button's wording does not matter.
    QPushButton *cancel = window.dialog()->findChild<QPushButton *>();
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_TRUE(window.cancelled());
}

// A copy that is not silent shows the window while it runs; a silent one never does.
TEST(ShellProgressWindow, InstalledWindowAppearsForCopiesThatAreNotSilent)
{
    QTemporaryDir dir;
    for (const char *name : {"a.png", "b.png", "c.wav"}) {
        // Naming the path touches no disk; the folder need only exist by the time open() creates
        // the file.
        QFile file(dir.filePath(QStringLiteral("kilde/") + QLatin1String(name)));
        QDir().mkpath(dir.filePath(QStringLiteral("kilde")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    controls::installShellProgressWindow();

    int windowsSeen = 0;
    // Counts sightings, not windows: one dialog seen on three ticks adds three, so only zero or
    // above zero means anything.
    auto countProgressWindows = [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<QProgressDialog *>(widget) && widget->isVisible())
                ++windowsSeen;
        }
    };
    // Our events run between files, so a zero timer looks at the screen during the copy.
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, countProgressWindows);
    probe.start();

    // The silent copy goes first, while the shared counter must still be zero.
    EXPECT_EQ(core::ShellCopyFiles(dir.filePath(QStringLiteral("kilde/*.*")), dir.filePath(QStringLiteral("stille")), true),
              core::ShellResult::Ok);
    EXPECT_EQ(windowsSeen, 0);
    EXPECT_EQ(core::ShellCopyFiles(dir.filePath(QStringLiteral("kilde/*.*")), dir.filePath(QStringLiteral("vist")), false),
              core::ShellResult::Ok);
    probe.stop();
    EXPECT_GT(windowsSeen, 0);
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("vist"))).entryList(QDir::Files).size(), 3);

    // An empty factory keeps later copies in this process from opening the window.
    core::setShellProgressFactory({});
}
