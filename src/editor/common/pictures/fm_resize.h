#pragma once

#include "editor/common/language/caption_routines.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace quorelle::editor {

/// The optimisation dialog ("Skal projektet optimeres?"): says what optimising the
/// project's pictures gains and that it cannot be undone, and runs it over the project's
/// billeder folder with a progress bar. Stays on top; made once and reused.
class TfmResize : public QWidget
{
    Q_OBJECT

public:
    explicit TfmResize(QWidget *parent = nullptr);

    QPushButton *btnStart() const { return m_start; }
    QPushButton *btnCancel() const { return m_cancel; }
    QToolButton *imgInfo() const { return m_info; }
    QProgressBar *ProgressBar1() const { return m_progress; }
    /// The hidden file list of the billeder folder.
    QListWidget *FileListBox1() const { return m_files; }

    void btnStartClick();
    void btnCancelClick();
    void imgInfoClick();
    /// Runs the optimisation over the listed files: worker threads render, this thread
    /// puts each picture in place in list order and advances the progress bar.
    void OptimizeProjectPictures();

    /// The caption routine (`TranslateResizeForm`).
    void TranslateResizeForm();
    static const CaptionTexts &captionTexts();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPushButton *m_start = nullptr;
    QPushButton *m_cancel = nullptr;
    QToolButton *m_info = nullptr;
    QProgressBar *m_progress = nullptr;
    QListWidget *m_files = nullptr;
};

/// The one optimisation dialog, made on first use.
TfmResize *fmResize();

} // namespace quorelle::editor
