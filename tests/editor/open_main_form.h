#pragma once

#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/project/open_project.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace quorelle::test {

/// The real main window on a project's page 1, shown, in Danish and with no settings left by
/// earlier tests. `programData` is the folder the program's own data comes from.
inline std::unique_ptr<editor::TMainForm> OpenMainFormOnPage1(const QString &programData, const QString &projectFile)
{
    QFile::remove(core::SettingsIni().filePath());
    core::setUILanguage(core::Language::Danish);
    editor::MainFormOptions options;
    options.programDataFolder = programData + QLatin1Char('/');
    options.parameters = {projectFile};
    auto form = std::make_unique<editor::TMainForm>(options);
    form->ReopenProjectIni();
    form->setCurrentPage(1);
    form->show();
    return form;
}

/// The main window started as the program starts it on a project file, with the program's
/// own data from the source tree; the caller checks that the project opened.
inline std::unique_ptr<editor::TMainForm> StartMainFormOn(const QString &projectFile)
{
    editor::MainFormOptions options;
    options.programDataFolder = QStringLiteral(QUORELLE_SOURCE_DIR "/share/quorelle/");
    options.shutdownPauseMs = 0;
    options.parameters = {projectFile};
    auto form = std::make_unique<editor::TMainForm>(options);
    form->show();
    editor::ContinueStartup();
    return form;
}

/// Clicks the page's objects in this order, the later ones with Shift held, as an author picks
/// several; `between` runs after each click (to let the double-click time pass).
inline void ShiftClickInOrder(editor::TMainForm &form, const QStringList &names, const std::function<void()> &between)
{
    for (int i = 0; i < names.size(); ++i) {
        if (i == 1)
            QTest::keyPress(&form, Qt::Key_Shift);
        QWidget *control = form.findChild<QWidget *>(names.at(i));
        if (!control) {
            ADD_FAILURE() << "no object " << names.at(i).toStdString();
            continue;
        }
        QTest::mouseClick(control, Qt::LeftButton, i ? Qt::ShiftModifier : Qt::KeyboardModifiers(), QPoint(5, 5));
        between();
    }
    if (names.size() > 1)
        QTest::keyRelease(&form, Qt::Key_Shift);
}

} // namespace quorelle::test
