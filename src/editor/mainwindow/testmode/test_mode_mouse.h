#pragma once

#include "media/page/page_mouse.h"
#include "media/page/pending_click.h"

class QPoint;
class QString;
class QWidget;

namespace quorelle::editor {

class TMainForm;

/// Test mode's answers to the mouse road of a playing page. The main window's page player
/// holds the one it answers with; the edit mode's press host is built on it.
class TestModeMouseHost : public media::PageMouseHost
{
public:
    explicit TestModeMouseHost(TMainForm &form);

    const core::IniDocument &project() const override;
    int currentPage() const override;
    media::PendingClick &pendingClick() override;
    platform::Timer &clickTimer(media::ClickTimer which) override;
    bool bothScanFramesShown() const override;
    void warn() override;
    void setDragActive(bool active) override;
    void setPress(const QPoint &pressPoint, const QPoint &startCentre) override;
    bool pageSoundFree() const override;
    void showPressCursor() override;
    void nextPage() override;
    void logClick(QWidget *control) override;
    void dropDragged(QWidget *control) override;
    void renderTextLabel(QWidget *picture) override;
    QString pictureText(const QString &name) const override;
    void speak(const QString &text) override;
    void pickPicture(QWidget *picture) override;

private:
    TMainForm &m_form;
    /// The press of a form no page player plays in: it arms nothing any page runs.
    media::PendingClick m_spare;
};

/// True when both scanning frames are shown.
bool BothScanFramesShown(const TMainForm &form);

} // namespace quorelle::editor
