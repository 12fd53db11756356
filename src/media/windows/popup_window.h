#pragma once

#include "media/play/pop_up_list.h"

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QKeyEvent;
class QLabel;

namespace quorelle::core {
class IniDocument;
}
namespace quorelle::controls {
class TGif;
class TImage2;
class TRichEditWithLinks;
}
namespace quorelle::platform {
class Timer;
}

namespace quorelle::media {

/// The small stay-on-top window that shows one page object (its text, picture or animated
/// GIF) outside the page. One window per object, recognised by the name in `lbName`; it
/// destroys itself when closed. Keys pressed on it go to the main window's key handlers.
class TfmPopUp : public QWidget
{
    Q_OBJECT

public:
    TfmPopUp();

    controls::TImage2 *Image21 = nullptr;
    controls::TGif *Gif1 = nullptr;
    controls::TRichEditWithLinks *RichEditWithLinks1 = nullptr;
    /// Hidden: the name of the object shown.
    QLabel *lbName = nullptr;
    /// Runs 1000 ms from creation; when it fires the window takes input again and its text
    /// goes to the clipboard for outside reading programs.
    platform::Timer *Timer1 = nullptr;

    std::function<void(QKeyEvent *)> onKeyDown;
    std::function<void(QKeyEvent *)> onKeyUp;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void Timer1Timer();
};

/// What a program gives the pop-up of an object: where its project lies, where the window
/// goes, how a text is loaded and which handlers the content gets.
struct PopUpHost
{
    const core::IniDocument *projectIni = nullptr;
    /// The project's data folder (holds billeder and tekster), with a trailing "/".
    QString dataFolder;
    /// The screen position of the window for the object's stored `left` and `top`: the
    /// main window's position plus those (the Viewer scales them).
    std::function<QPoint(int left, int top)> place;
    /// The size of a text pop-up's text for its stored `width` and `height` (the Viewer
    /// scales it); none keeps the stored size.
    std::function<QSize(int width, int height)> textSize;
    /// Loads the object's text file into the field, which carries the object's name.
    std::function<void(controls::TRichEditWithLinks *field)> loadText;
    /// Gives the content controls the program's object mouse handlers, once they are filled.
    std::function<void(TfmPopUp *popUp)> attachHandlers;
    /// The main window's key handlers.
    std::function<void(QKeyEvent *)> keyDown;
    std::function<void(QKeyEvent *)> keyUp;
    /// The Viewer empties the clipboard before a text pop-up opens.
    bool clearClipboardForText = false;
};

/// Shows the object in its pop-up window when it is a pop-up object (`ShowPopUp`); true
/// when it was shown there or its open pop-up got the focus. Mode "read" is the page
/// loader's call: an object hidden at the start (`VisObjekt` false) is then built on the
/// page, so that a later show opens its pop-up; mode "show" opens it whatever
/// `VisObjekt` says.
bool ShowObjectPopUp(const QString &name, const QString &mode, const PopUpHost &host);

} // namespace quorelle::media
