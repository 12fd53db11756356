#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QtGlobal>

class QImage;
class QWidget;

namespace quorelle::core {
class IniDocument;
}
namespace quorelle::controls {
class TRichEditWithLinks;
class TWindowsMediaPlayer2;
class TZelbutton;
} // namespace quorelle::controls

namespace quorelle::media {

/// The kinds of page object a page is built of, as the builders tell the host what they made.
enum class PageObjectKind { Picture, Gif, Video, Flash, TextField, Shape, Button };

/// What building and arranging a page's objects asks of the program that plays the page.
/// The stored places and sizes are the designer's; a program that shows the page at
/// another size answers with its scale, and everything laid on screen goes through it.
class PageBuildHost
{
public:
    virtual ~PageBuildHost() = default;

    virtual core::IniDocument &projectIni() = 0;
    /// The learner's run-time document: moved places are kept there in design pixels.
    virtual core::IniDocument &userTemp() = 0;
    virtual int currentPage() const = 0;
    /// False while the page is being designed: nothing of the page's run-time applies then.
    virtual bool playing() const = 0;
    /// The control of the object `name` when it is an object of the shown page, else null.
    virtual QWidget *pageObject(const QString &name) = 0;
    /// The controls of the shown page's objects, in the page's list order.
    virtual QList<QWidget *> pageControls() = 0;

    /// The project's data folder (ending in a separator), where billeder/ and tekster/ are.
    virtual QString dataFolder() const = 0;

    /// The factor from stored to screen pixels; the editor shows the page as designed.
    virtual double scale() const { return 1.0; }
    /// A stored place as it stands on screen.
    virtual QPoint screenPlace(const QPoint &design) const { return design; }
    /// A stored length on screen; `roundUp` for the kinds whose size is rounded up there.
    virtual int screenLength(int design, bool roundUp) const
    {
        Q_UNUSED(roundUp);
        return design;
    }

    /// True while the program shuts down: no film or movie is opened then.
    virtual bool closing() const { return false; }
    /// The screen's pixels per inch, which stored font sizes (made at 96) are turned to.
    virtual int pixelsPerInch() const { return 96; }
    /// A text of the program's own in the user's language.
    virtual QString translate(const QString &text) const { return text; }
    /// The on-screen keyboard's key buttons show capitals.
    virtual bool upperCaseKeys() const { return false; }

    /// `folder`/`stem`.bmp, else .png, else "notfound". The Viewer answers from the listing of
    /// the folder it took once for the page, so a page of many buttons asks the disk once.
    virtual QString findBmpOrPng(const QString &folder, const QString &stem) const;
    /// Lays the picture file on a button, inside `margin` or covering it (`tile`, a memory
    /// card's back), its own size taken to the screen by scale(); a missing or unreadable
    /// file lays nothing. The editor also keeps the laid size in the project.
    virtual void layButtonPicture(controls::TZelbutton *button, const QString &file, int margin, bool tile);
    /// The picture of a picture object from its file ([name] fileext, its transparency),
    /// reduced to its stored size; null when there is none to take.
    virtual QImage objectPicture(const QString &name);
    /// Draws the picture object as a text label or speech bubble when the program draws
    /// those from their text (tekster/<name>.txt); true when the picture is such a label,
    /// whose picture is then not read from its file.
    virtual bool drawTextLabel(QWidget *picture)
    {
        Q_UNUSED(picture);
        return false;
    }
    /// A new text field of objectParent(); a program may hand one made ahead.
    virtual controls::TRichEditWithLinks *newTextField();
    /// A writable text field shows its text at the sizes stored, whatever the screen.
    virtual bool writableTextKeepsItsSizes() const { return false; }
    /// An older project's font keys in a text field's section ([name] FontName, FontSize...)
    /// given to its text (`textLoaded`: from its file). They are kept, as a player never
    /// writes the text back; the editor moves them into the text for good.
    virtual void legacyTextFieldFont(controls::TRichEditWithLinks *field, bool textLoaded);
    /// The text field is the page's answer field, `frame` telling whether it is bordered:
    /// it becomes writable, emptied when it shows its right answer. The editor places its
    /// answer panel under it and empties it.
    virtual void madeAnswerField(controls::TRichEditWithLinks *field, bool frame);

    /// What a video's player is made a child of; a film shown full screen at once may wait
    /// elsewhere until the video window takes it.
    virtual QWidget *videoParent(bool fullScreen)
    {
        Q_UNUSED(fullScreen);
        return objectParent();
    }
    /// A video's height on screen from its stored one, which holds the player's control bar
    /// when the bar is shown: the picture is scaled, the bar keeps its height.
    virtual int videoHeight(const controls::TWindowsMediaPlayer2 *player, int storedHeight) const;
    /// A film starts by itself: the page's background sound goes down.
    virtual void lowerBackgroundSound() {}
    /// Shows a film that is to play full screen in the video window.
    virtual void showVideoFullScreen(controls::TWindowsMediaPlayer2 *player) { Q_UNUSED(player); }

    /// What a builder makes its control a child of.
    virtual QWidget *objectParent() { return nullptr; }
    /// Enters a control just made into the page's list of objects, before it is laid out.
    virtual void addObject(QWidget *control, const QString &name)
    {
        Q_UNUSED(control);
        Q_UNUSED(name);
    }
    /// The control is built as the page shows it; each program attaches what it alone does
    /// (the editor its handlers, menus and hints, the Viewer its cursors).
    virtual void madeObject(QWidget *control, PageObjectKind kind)
    {
        Q_UNUSED(control);
        Q_UNUSED(kind);
    }
};

} // namespace quorelle::media
