#pragma once

#include "media/page/page_build_host.h"

namespace quorelle::viewer {

struct ViewerState;
class TMainform;

/// The Viewer's answers to the page builder: the page scaled to the window, its objects
/// those of the page on screen, and always playing (the Viewer has no design mode).
class ViewerPageBuildHost : public media::PageBuildHost
{
public:
    ViewerPageBuildHost(ViewerState &state, const TMainform *window) : m_state(state), m_window(window) {}

    core::IniDocument &projectIni() override;
    core::IniDocument &userTemp() override;
    int currentPage() const override;
    bool playing() const override { return true; }
    QWidget *pageObject(const QString &name) override;
    QList<QWidget *> pageControls() override;
    QString dataFolder() const override;
    double scale() const override;
    QPoint screenPlace(const QPoint &design) const override;
    int screenLength(int design, bool roundUp) const override;
    bool closing() const override;
    int pixelsPerInch() const override;
    QString translate(const QString &text) const override;
    bool upperCaseKeys() const override;
    bool writableTextKeepsItsSizes() const override { return true; }

private:
    ViewerState &m_state;
    const TMainform *m_window;
};

} // namespace quorelle::viewer
