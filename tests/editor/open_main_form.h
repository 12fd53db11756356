#pragma once

#include "core/settings_store.h"
#include "core/ui_language.h"
#include "editor/mainwindow/main_form.h"

#include <QFile>
#include <QString>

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

} // namespace quorelle::test
