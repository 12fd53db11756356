#pragma once

#include "media/video/video_service_form.h"


class QLineEdit;

namespace quorelle::media {

/// The full video-service window: a video in the player page, searches typed on a large
/// on-screen keyboard, favourites and a grid of thumbnails, with switch scanning. Made for
/// one opening and shown modally.
class TfmYoutube : public VideoServiceForm
{
    Q_OBJECT
public:
    /// The characters of the on-screen keys by key number (42 of them).
    static QString keyString();

    explicit TfmYoutube(VideoServiceHost host, QWidget *parent = nullptr);
    ~TfmYoutube() override;

    bool keyboardCreated = false;

    QLineEdit *edKeywords() const { return m_edKeywords; }
    QLineEdit *edKeyboard() const { return m_edKeyboard; }
    QWidget *pnlControls() const { return m_pnlControls; }
    QWidget *pnlKeyboard() const { return m_pnlKeyboard; }
    QWidget *pnlKeyboardColor() const { return m_pnlKeyboardColor; }
    QWidget *pnlReload() const { return m_pnlReload; }
    /// A control by its name ("imgClose", "imgOK", "keyColorButton3", ...).
    QWidget *control(const QString &name) const;
    /// The on-screen key of that number (0..41), once the keyboard is built.
    controls::TZelbutton *key(int number) const { return m_keys.value(number); }
    platform::Timer *tiAutoClose() const { return m_tiAutoClose; }

    void FormShow() override;
    void CreateKeyboard();
    void setKeyboardColor(int style);
    void setWebbrowserSize(bool maximised);

    void aThumbClick(controls::TZelbutton *tile);
    void imgOKClick();
    void imgFavoritesClick();
    void imgAddDFavoriteClick();
    void imgDeleteFavoriteClick();
    void imgMaximizeClick();
    void imgNoFullscreenClick();
    void imgShowSearchClick();
    void imgFavorite1Click();
    void imgCloseClick();
    void imgReloadClick();
    void imgKeyboardClick();
    void imgOkKeyboardClick();
    void imgEscapeKeyboardClick();
    void imgKeyboardColorClick();
    void keyColorButtonClick(int number);
    void aKeyClick(int tag);
    /// The controls a look presses, with their ids, in the order of the path.
    GazeTargets gazeTargets(GazePath path);

protected:
    void handleKey(QKeyEvent *event) override;
    void WebBrowser1NavigateComplete2() override;
    void scanPress(QWidget *element) override;
    void refreshGazeTargets() override;

private:
    void placeControls();
    QRect searchViewPlayerRect() const;

    QLineEdit *m_edKeywords = nullptr;
    QLineEdit *m_edKeyboard = nullptr;
    QWidget *m_pnlControls = nullptr;
    QWidget *m_pnlKeyboard = nullptr;
    QWidget *m_pnlKeyboardColor = nullptr;
    QWidget *m_pnlReload = nullptr;
    QList<controls::TZelbutton *> m_keys;
    QList<controls::TZelbutton *> m_colorButtons;
    platform::Timer *m_tiAutoClose = nullptr;
};

} // namespace quorelle::media
