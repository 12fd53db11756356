#pragma once

// The editor's main window started on a copy of the sample project, as the README's command
// starts it (the window is 800 x 600 by the project's keys), and the author's mouse on it:
// presses and releases sent to the window as the platform sends them, so a widget that
// holds the mouse gets them, as under a real pointer.

#include "core/base/scripted_dialog_service.h"
#include "core/files/shell_files.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/project/open_project.h"
#include "editor/project/start_form.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace quorelle::test {

class OpenedProjectWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(core::ShellCopyFiles(QStringLiteral(QUORELLE_SOURCE_DIR "/examples/*.*"), copy(), true), 0);
        prepareCopy();
        editor::MainFormOptions options;
        options.programDataFolder = QStringLiteral(QUORELLE_SOURCE_DIR "/share/quorelle/");
        options.shutdownPauseMs = 0;
        options.parameters = {copy() + QStringLiteral("Gaarden.qtb")};
        form = std::make_unique<editor::TMainForm>(options);
        form->show();
        editor::ContinueStartup();
        ASSERT_TRUE(form->ProjectIniOpen());
    }
    void TearDown() override
    {
        form.reset();
        editor::FreeStartForm();
    }
    /// Changes the copy before the editor opens it.
    virtual void prepareCopy() {}

    QString copy() const { return folder.path() + QLatin1Char('/'); }
    QByteArray dataFile(const char *relative) const
    {
        QFile file(copy() + QStringLiteral("Gaarden/") + QLatin1String(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    /// A press and a release at a point of the window, with `move` pixels of drag between.
    void clickAt(QPoint at, Qt::MouseButton button = Qt::LeftButton, QPoint move = {})
    {
        QWindow *window = form->windowHandle();
        QTest::mousePress(window, button, {}, at);
        if (!move.isNull())
            QTest::mouseMove(window, at + move);
        QTest::mouseRelease(window, button, {}, at + move);
    }

    core::ScopedScriptedDialogs messages;
    QTemporaryDir folder;
    std::unique_ptr<editor::TMainForm> form;
};

} // namespace quorelle::test
