#pragma once

#include "media/page/page_build_host.h"

namespace quorelle::editor {

class MainWindowServices;

/// The editor's answers to the page builder: the page as designed (scale 1), its objects
/// found among the main window's controls, and play only in test mode.
class EditorPageBuildHost : public media::PageBuildHost
{
public:
    explicit EditorPageBuildHost(MainWindowServices &window) : m_window(window) {}

    core::IniDocument &projectIni() override;
    core::IniDocument &userTemp() override;
    int currentPage() const override;
    bool playing() const override;
    QWidget *pageObject(const QString &name) override;
    QList<QWidget *> pageControls() override;
    QString dataFolder() const override;
    int pixelsPerInch() const override;

protected:
    MainWindowServices &window() const { return m_window; }

private:
    MainWindowServices &m_window;
};

} // namespace quorelle::editor
