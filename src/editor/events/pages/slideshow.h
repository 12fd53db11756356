#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QCloseEvent;
class QLabel;

namespace quorelle::editor {

/// "Display images": the picked pictures one by one, each with its click sound, stepped
/// through with "Forrige" and "Næste". Made when the slideshow starts and released when
/// it closes.
class TfmDisplay : public QWidget
{
    Q_OBJECT
public:
    explicit TfmDisplay(QWidget *parent = nullptr);

    /// The picture shown, stretched to its geometry.
    QLabel *Image1 = nullptr;
    /// The step labels and the arrow pictures beside them, which do the same.
    QLabel *lblForrige = nullptr, *lblNaeste = nullptr;
    QLabel *imgForrige = nullptr, *imgNaeste = nullptr;
    /// Shown when the slide's object has a sound; a click plays it again.
    QLabel *imgSound = nullptr;

    /// The index in the slide list of the picture shown.
    int PicIndex = 0;

    /// The folder the slides' files are in and the slides' file names ("<name>10000" and
    /// a four-character extension), in showing order.
    void setSlides(const QString &folder, const QStringList &slides);
    const QStringList &slides() const { return m_slides; }

    /// `Image1` at 4/5 of the window's width and height, cleared.
    void ResetImage();
    /// Shows the slide at `PicIndex` with its step buttons and sound.
    void ShowSlide();
    void NaesteClick();
    void ForrigeClick();
    void imgSoundClick();

protected:
    /// Closing stops the main window's sound and releases the window.
    void closeEvent(QCloseEvent *event) override;

private:
    void placeButtons();

    QString m_folder;
    QStringList m_slides;
    /// The object name of the slide shown, for its sound.
    QString m_soundName;
};

/// The slideshow window while it exists, else null (asking makes none).
TfmDisplay *fmDisplay();

/// "Vis som billedserie": shows the picked pictures of `temp10000Folder` in the slideshow
/// window from the first one. Nothing unless the folder exists; an empty list releases the
/// window again at once. The caller passes no list while nothing has been picked.
void ShowSlideshow(const QString &temp10000Folder, const QStringList &selectedImages);

} // namespace quorelle::editor
