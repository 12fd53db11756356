#pragma once

#include "media/play/line_reader_box.h"

#include <QObject>

namespace quorelle::viewer {

class TMainform;

/// The Viewer as host of the line reader: the page shown, the project, the event sound
/// "SLineD", speech, the page forward and the gaze targets; the user's own choices of the
/// reader (section "QTB" of the settings store, keys "SLineD" + the project key) stand over
/// the project's section `SLineD`.
class ViewerLineReader : public QObject, public media::LineReaderHost
{
    Q_OBJECT

public:
    /// Makes the reader's box (hidden) on the window.
    explicit ViewerLineReader(TMainform &form);

    media::LineReaderBox &box() const { return *m_box; }

    QList<media::LineReaderPageObject> PageObjects() const override;
    core::IniDocument &Project() const override;
    QString DataFolder() const override;
    QList<int> ReaderPages() const override;
    QSize WindowSize() const override;
    double Scale() const override;
    void ApplyOverrides(core::LineReaderSettings &settings) const override;
    void StoreChoice(const QString &key, int value) override;
    bool SoundFree() const override;
    void PlayLineSound() override;
    void SpeakLine(const QString &text) override;
    void PageForward() override;
    bool Closing() const override;
    void RegisterGazeRegions() override;
    void UseInternalSpeech() override;
    void UseExternalSpeech() override;
    void IndexChanged(int index) override;
    void MenuOpening() override;

private:
    TMainform &m_form;
    media::LineReaderBox *m_box = nullptr;
};

/// Makes the window's line reader and gives the page display its set-up and the click
/// execution its `SLDButton` commands. The window calls it once, in its constructor.
void InstallViewerLineReader(TMainform &form);

/// The main window's line reader, or none.
ViewerLineReader *viewerLineReader();

/// The page display's step for every page shown: the reader set up for the page.
void SetupViewerLineReader();

} // namespace quorelle::viewer
