/*
 * Turns the text, font, colours and look set in a small tool window into a label on the page:
 * project keys, a text file and a drawn PNG shown in a picture control. Handlers that change a
 * label first check that one is selected, then change the window and end in SaveTextLabel, which
 * draws through renderFromWindow and stores the text. LoadTextLabelEditor goes the other way, from
 * keys and text file into the window. The window's width less its panel is itself a stored value,
 * so widths set by code must be told apart from the user's. Labels that copy the page behind them
 * can also be redrawn from keys and file alone, without the window, through drawCopyLabel.
 */
#include "editor/properties/tekst_label_form.h"

#include "controls/objects/image2.h"
#include "controls/services/named_widget.h"
#include "controls/services/paste_guard.h"
#include "controls/services/wrap_check_box.h"
#include "controls/services/wrap_group_box.h"
#include "core/base/dialog_service.h"
#include "core/base/numbers.h"
#include "core/base/windows_color.h"
#include "core/files/project_data_file.h"
#include "core/files/regular_file.h"
#include "core/files/safe_names.h"
#include "core/files/save_file.h"
#include "core/files/shell_files.h"
#include "core/files/write_report.h"
#include "core/help/context_help.h"
#include "core/pictures/picture_files.h"
#include "core/pictures/png_picture.h"
#include "core/project/ini_document.h"
#include "core/project/media_listing.h"
#include "core/text/font_substitution.h"
#include "core/text/rtf/rich_text_file.h"
#include "core/text/text_codec.h"
#include "core/text/translate.h"
#include "editor/common/editor_window_routines.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/color_dialog.h"
#include "editor/common/windows/page_pick.h"
#include "editor/common/windows/window_help.h"
#include "editor/objects/factory_neighbour_services.h"
#include "editor/objects/object_factory.h"
#include "editor/objects/object_writers.h"
#include "editor/objects/page_object_controls.h"
#include "editor/objects/picture_objects.h"
#include "editor/objects/undo/undo_files.h"
#include "editor/objects/undo/undo_store.h"
#include "editor/properties/picture_properties.h"
#include "editor/properties/property_switching.h"
#include "editor/properties/symbols_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <list>
#include <optional>

namespace quorelle::editor {

namespace pic = core::pictures;

namespace {

// The one shared window. QPointer turns null when the window is destroyed, for instance along with
// its parent, and fmTekstLabel then builds a new one instead of using a dangling pointer.
QPointer<TfmTekstLabel> labelFormInstance;

// The text box's frame, scroll bar and margins take this much of the text area; a stored
// text wraps at what is left, as the Viewer wraps it.
constexpr int kTextBoxFrame = 20;

// Kept in Danish and passed through TranslateText where it is shown, so the text here is also what
// the translation is looked up by.
const QString kLabelMessage = QStringLiteral("Klik først på et tekstfelt eller en \"etikette\"");

// The result is above zero in every case: without a main window, or when it reports zero or less,
// 96 stands in. Callers scale sizes by it, and a zero would shrink the window to nothing.
int ppiOf(const MainWindowServices *w)
{
    return w && w->PixelsPerInch() > 0 ? w->PixelsPerInch() : 96;
}

// Callers that open, write or remove the file test for an empty path first; an empty one means
// there is no file to touch.
QString textFilePath(const QString &name)
{
    return dataFilePath(QStringLiteral("tekster"), name + QStringLiteral(".txt"));
}

// A folder that happens to carry the name does not count, only a regular file. This test is what
// makes a picture with CopyBackgroundStyle a label in copyLabel.
bool hasTextFile(const QString &name)
{
    const QString path = textFilePath(name);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// Null both when the main form has no such control and when the control found is not a QLabel, so
// callers must test the result.
QLabel *balloon()
{
    QObject *found = nullptr;
    if (FindMainFormControl(QStringLiteral("lbBalloon"), &found))
        return qobject_cast<QLabel *>(found);
    return nullptr;
}

/// `lbBalloon` takes the font the label is measured in.
void measureWith(const QFont &font)
{
    if (QLabel *label = balloon())
        label->setFont(font);
}

/// The main window's own picture, with `hidden` left out. Only our own window is read:
/// what other programs show on the screen is never copied.
QImage grabMainWindow(const QList<QWidget *> &hidden)
{
    // Without a main window the result is a null image. Drawing a null image paints nothing, so
    // pieceOf then returns plain ground.
    MainWindowServices *w = mainWindow();
    QWidget *form = w ? w->Form() : nullptr;
    if (!form)
        return QImage();
    // Remembers just the controls hidden here. One that was hidden before the call is not in the
    // list and so is not brought up by the loop at the end.
    QList<QWidget *> wereShown;
    // The outline frame stands for lines drawn on the screen, over the page: no part of it.
    QList<QWidget *> left = hidden;
    // findChild gives null when no outline frame exists; the loop below skips null entries for
    // that reason.
    left << form->findChild<QWidget *>(QLatin1String(kOutlineFrameLayerName), Qt::FindDirectChildrenOnly);
    for (QWidget *control : std::as_const(left)) {
        if (control && !control->isHidden()) {
            wereShown << control;
            control->hide();
        }
    }
    // On a scaled screen the grab is in device pixels: at a ratio of 2 a form of 800 by 600 comes
    // back as 1600 by 1200. Scaling it to the form's size makes one image pixel match one widget
    // pixel, so that control positions can be used directly as positions in the image.
    QImage page = form->grab().toImage();
    if (!page.isNull() && page.size() != form->size())
        page = page.scaled(form->size());
    // A ratio left at 2 would make the painter in pieceOf treat the picture as half its size, and
    // the copied piece would be taken from the wrong place.
    page.setDevicePixelRatio(1);
    for (QWidget *control : std::as_const(wereShown))
        control->show();
    return page;
}

/// The part of the page under `area`; what lies outside the window stays clear.
QImage pieceOf(const QImage &page, const QRect &area)
{
    QImage piece(area.size(), QImage::Format_RGB32);
    // A new QImage holds uninitialised memory, so the ground has to be filled in before the page
    // is drawn over it.
    piece.fill(core::kTextLabelGround);
    QPainter painter(&piece);
    painter.drawImage(QPoint(0, 0), page, area);
    return piece;
}

// The control's rectangle in the main form's coordinates, which are also those of grabMainWindow's
// picture. mapTo demands a real ancestor; a control outside the form falls back to its own
// position within its parent.
QRect placeOnMainWindow(QWidget *control)
{
    MainWindowServices *w = mainWindow();
    QWidget *form = w ? w->Form() : nullptr;
    const QPoint place = form && form->isAncestorOf(control) ? control->mapTo(form, QPoint(0, 0)) : control->pos();
    return QRect(place, control->size());
}

/// Saves the drawn label as billeder/NAME.png; the older .jpg and .bmp go only once the
/// PNG is there. False (after the message) when the picture could not be written.
bool storeLabelPicture(const QImage &drawn, const QString &name)
{
    // The main window is used without a test here: the callers have already made sure that there
    // is one.
    MainWindowServices *w = mainWindow();
    // The 24-bit format has no alpha channel. Which parts are clear is carried by the ground
    // colour in the pixels, and showLabelPicture works that out again for the page.
    const pic::PngPicture png = pic::PngPicture::fromBitmap(drawn.convertToFormat(QImage::Format_BGR888));
    const QString target = w->DataFolder() + QStringLiteral("billeder/") + name + QStringLiteral(".png");
    // Never written through a link out of the project onto a file of the user's.
    if (!core::MayWriteProjectDataFile(w->DataFolder(), target))
        return false;
    const core::Status written = pic::SavePngByExtension(png, target);
    const bool saved = written.ok();
    if (saved) {
        for (const char *old : {".jpg", ".bmp"}) {
            const QString path = dataFilePath(QStringLiteral("billeder"), name + QLatin1String(old));
            if (!path.isEmpty() && QFileInfo::exists(path)) {
                // A read-only mark can make the removal fail, so it is taken off first. An older
                // picture that still stays is just logged; the save counts as done because the PNG
                // is there.
                core::MakeFileWritable(path);
                if (!QFile::remove(path))
                    qWarning("Label %s: the older picture %s stays", qPrintable(name), qPrintable(path));
            }
        }
    } else {
        ShowCannotStoreMessage(name + QStringLiteral(".png"), target, written);
    }
    // Reached after a failed save as well as a good one, so that the next listing is read afresh
    // in both cases.
    core::forgetMediaListing();
    return saved;
}

/// The drawn label into its picture control, magenta clear, at the picture's size.
void showLabelPicture(controls::TImage2 *image, const QImage &drawn)
{
    // Only the copy for the page is made clear; `drawn` keeps its ground, as it was written to the
    // file. The control takes the picture's size, so a longer text makes a larger control.
    const QImage picture = core::transparentTextLabel(drawn);
    image->setPicture(picture);
    image->resize(picture.size());
    image->setStretch(true);
}

/// A stored label text: what a label window's box or a text field saved (plain lines or
/// rich text). A file the project never had is an empty text; one that cannot be read (its
/// drive pulled, no right to read it) is none: drawn or saved as empty, it would replace the
/// label's text and picture with nothing.
std::optional<QString> storedLabelText(const QString &name)
{
    QTextDocument text;
    const QString path = textFilePath(name);
    MainWindowServices *w = mainWindow();
    // A missing file and an unreadable one must stay apart: the first gives an empty text that may
    // be drawn and saved, the second gives no value and callers stop there.
    if (path.isEmpty() || (w && core::IsNeverHadFile(path, w->DataFolder())))
        return QString();
    if (!core::loadRichTextFile(path, &text).ok())
        return std::nullopt;
    // Formatting in a rich text file is dropped. A label has one font and one colour for its whole
    // text, and those come from its keys.
    return text.toPlainText();
}

// Name of a dynamic property on the window. It holds the object name of the label whose text could
// not be read, and a later label load that succeeds empties it. SaveTextLabel compares it with the
// label to be saved, so other labels are still saved as usual.
const char *const kUnreadLabel = "quorelleUnreadLabel";

/// The refusal of a label whose text could not be read: told once, nothing written.
void refuseUnreadLabel(const QString &name)
{
    // Goes out through the write report although no write was tried: what the user needs to know
    // is that the text was not saved, because its file could not be read.
    core::ReportWrite(core::Status::failure(
        QStringLiteral("Teksten er ikke gemt, fordi tekstfilen ikke kunne læses."), textFilePath(name)));
}

/// While it lives, a label's own marks are off the page: the grips, its selection points and
/// its drag handle lie over or beside it, and a copy of the page beneath would take them in.
/// Its drag handle shows again afterwards, and its selection points when it had them.
class LabelMarksOff
{
public:
    // Whether there were points is read in the initialiser list, before the body frees them; asked
    // afterwards, the answer would be lost and the destructor could not put them back. A main
    // window must exist.
    explicit LabelMarksOff(controls::TImage2 *image)
        : m_image(image), m_hadPoints(mainWindow()->HasSelectionPoints(image))
    {
        MainWindowServices *w = mainWindow();
        // The destructor does not bring the grips back. Code that wants them after a redraw has to
        // show them itself.
        ShowResizeGrips(false);
        w->FreeSelectionPoints(image);
        w->PlaceDragHandle(image->objectName(), false);
    }
    ~LabelMarksOff()
    {
        MainWindowServices *w = mainWindow();
        w->PlaceDragHandle(m_image->objectName(), true);
        if (m_hadPoints)
            w->CreateSelectionPoints(m_image);
    }
    // A copy would put the marks back when it died, while the first guard still needs them off,
    // and then a second time. Holders must therefore build the guard in place.
    LabelMarksOff(const LabelMarksOff &) = delete;
    LabelMarksOff &operator=(const LabelMarksOff &) = delete;

private:
    // Not owned. The control has to outlive the guard, since the destructor reads its name.
    controls::TImage2 *m_image;
    bool m_hadPoints;
};

/// Draws a background-copying label from its keys and text over what `beneath` gives
/// (nothing: a clear ground), as the page shows it and, in edit mode, into its file.
void drawCopyLabel(controls::TImage2 *image, const core::TextLabelBackground &beneath)
{
    // Needs a main window and a control that copyLabel has accepted. Font, colours, centring and
    // width come from the project's keys, not from the label window, which may be showing another
    // label or not exist at all.
    MainWindowServices *w = mainWindow();
    const QString name = image->objectName();
    const core::TextLabelKeys keys = core::readTextLabelKeys(w->ProjectIni(), name, kLabelEditorDefaults);
    core::TextLabelPaint paint;
    paint.font = core::textLabelFont(keys, keys.fontSize);
    paint.fontColor = keys.fontColor;
    paint.background = keys.background;
    // The look is fixed here instead of being taken from keys.looks, because copyLabel has already
    // checked that the label copies its background.
    paint.looks = core::TextLabelLooks{false, false, false, false, true};
    paint.centred = keys.centred;
    measureWith(paint.font);
    // A text that cannot be read leaves the label as the page shows it.
    const std::optional<QString> text = storedLabelText(name);
    if (!text)
        return;
    // A stored box width of 310 wraps the text at 310 - 20 = 290 pixels. With a width of 20 or
    // less the difference would be zero or negative, and qMax keeps it at 1.
    const core::TextLabelLines lines =
        core::layOutTextLabel(*text, paint.font, qMax(1, keys.boxSizeWidth - kTextBoxFrame));
    // False stands where renderFromWindow passes looks.framed(): this look has no frame around its
    // text.
    const core::TextLabelFrame frame = core::textLabelFrame(lines, keys.fontSize, false);

    QImage drawn;
    {
        // The page beneath is copied during drawTextLabel, so the marks must be off for exactly
        // that call. The inner block ends the guard right after it, and the marks come back even
        // if a later step fails.
        const LabelMarksOff marksOff(image);
        drawn = core::drawTextLabel(lines, frame, paint, beneath);
    }
    // Outside edit mode the files and keys stay untouched and just the picture on the page
    // changes. In edit mode the key is set once the PNG is written, so it does not point to a file
    // that failed to save.
    if (w->EditMode() && storeLabelPicture(drawn, name))
        w->ProjectIni().writeString(name, QStringLiteral("fileext"), QStringLiteral(".png"));
    showLabelPicture(image, drawn);
}

/// A label of the page that copies the page background: a picture control of its own
/// class (not an animation), with its text file and `CopyBackgroundStyle`.
controls::TImage2 *copyLabel(QWidget *control)
{
    MainWindowServices *w = mainWindow();
    // The class is compared exactly. A qobject_cast would also let derived classes through, and an
    // animated picture would be redrawn as a label.
    if (!w || !control || control->metaObject() != &controls::TImage2::staticMetaObject)
        return nullptr;
    const QString name = control->objectName();
    // The order matters: the name is checked as a path component before hasTextFile builds a path
    // from it. A failed check, like a missing main window or control, gives null, which callers
    // take as "not such a label".
    if (!core::isSafePathComponent(name) || !w->ProjectIni().readBool(name, QStringLiteral("CopyBackgroundStyle"), false)
        || !hasTextFile(name))
        return nullptr;
    // The exact class match above is what makes this unchecked cast valid.
    return static_cast<controls::TImage2 *>(control);
}

/// Draws the selected label from the window's text and look, and stores its keys.
void renderFromWindow(TfmTekstLabel &form, controls::TImage2 *image)
{
    // Expects the checks of SaveTextLabel to have been made: a main window, a picture control and
    // a name that may be used in a path.
    MainWindowServices *w = mainWindow();
    core::IniDocument &doc = w->ProjectIni();
    const QString name = image->objectName();
    const QFont font = form.boxFont();
    measureWith(font);
    // The same width is used for wrapping now and stored as BoxSizeWidth below, so that a later
    // redraw from the keys breaks the lines at the same places.
    const int box = form.boxSizeWidth();
    const core::TextLabelLines lines =
        core::layOutTextLabel(form.meTekstLabel->toPlainText(), font, qMax(1, box - kTextBoxFrame));
    const core::TextLabelLooks looks = form.looks();
    const int points = form.fontPoints();
    const core::TextLabelFrame frame = core::textLabelFrame(lines, points, looks.framed());

    // The keys are written as a set, from the window's present state. A key added here needs its
    // counterpart in LoadTextLabelEditor, or the next load followed by a save replaces it with
    // whatever the window happened to hold.
    doc.writeInteger(name, QStringLiteral("TransperantColor"), int(pic::MagentaColorRef));
    doc.writeInteger(name, QStringLiteral("LabelBackColor"), int(core::colorToWindows(form.boxColor())));
    doc.writeInteger(name, QStringLiteral("LabelFontColor"), int(core::colorToWindows(form.fontColor())));
    doc.writeInteger(name, QStringLiteral("LabelFontSize"), points);
    doc.writeString(name, QStringLiteral("LabelFontName"), form.fontName());
    // No control shows the character set. It is carried from load to save in a property of the
    // window, so that saving does not lose the value the project had.
    doc.writeInteger(name, QStringLiteral("LabelFontCharset"), form.property("fontCharset").toInt());
    doc.writeInteger(name, QStringLiteral("LabelFontStyle"), core::fontStyleBits(font));
    doc.writeBool(name, QStringLiteral("BubbelStyle"), looks.bubble);
    doc.writeBool(name, QStringLiteral("BoxStyle"), looks.box);
    doc.writeBool(name, QStringLiteral("JustText"), looks.justText);
    doc.writeBool(name, QStringLiteral("LabelStyle"), looks.label);
    doc.writeBool(name, QStringLiteral("CopyBackgroundStyle"), looks.copyBackground);
    doc.writeBool(name, QStringLiteral("CentreretTekst"), form.btnCenter->isChecked());
    doc.writeInteger(name, QStringLiteral("BoxSizeWidth"), box);
    doc.writeBool(name, QStringLiteral("Transperant"), true);
    // The project is written before the drawing starts, so the chosen look is kept even when the
    // picture cannot be stored.
    WriteProjectFile();

    core::TextLabelPaint paint;
    paint.font = font;
    paint.fontColor = form.fontColor();
    paint.background = form.boxColor();
    paint.looks = looks;
    // The window has no control that holds the bubble's side, so it is read from the project. A
    // label without the key gets true.
    paint.bubbleLeft = doc.readBool(name, QStringLiteral("BubbleLeft"), true);
    paint.centred = form.btnCenter->isChecked();
    core::TextLabelBackground beneath;
    // The other looks leave `beneath` empty, which spares them a picture of the whole main window.
    if (looks.shape() == core::TextLabelLooks::Shape::CopyBackground) {
        // The piece starts at the label's corner but has the size asked for by the drawing, not
        // the control's present size, because the new text may need more or less room. The label
        // is hidden from the grab; otherwise its old text would end up in its own background.
        beneath = [image](const QSize &size) {
            return pieceOf(grabMainWindow({image}), QRect(placeOnMainWindow(image).topLeft(), size));
        };
    }
    const QImage drawn = core::drawTextLabel(lines, frame, paint, beneath);
    // Set after the file is there. When the save fails the key keeps its former value, and the
    // older picture it may name has not been removed.
    if (storeLabelPicture(drawn, name))
        doc.writeString(name, QStringLiteral("fileext"), QStringLiteral(".png"));
    showLabelPicture(image, drawn);
}

// Without a usable path nothing is written and nothing is said; a write that fails is reported to
// the user.
void saveLabelText(const QString &name, const QString &text)
{
    const QString path = textFilePath(name);
    if (path.isEmpty())
        return;
    QString lines = text;
    // toPlainText separates lines with a bare line feed, so the replacement cannot double a
    // carriage return that was already there.
    lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const core::Status saved =
        core::SaveFile::writeFile(path, core::encodeTextForWriting(lines, core::TextEncoding::Windows1252));
    if (!saved.ok())
        ShowCannotStoreMessage(name + QStringLiteral(".txt"), path, saved);
    core::forgetMediaListing();
}

bool colorPicking()
{
    MainWindowServices *w = mainWindow();
    return w && w->colorPickMode();
}

// Asks the system for the keys held at this moment, not those of the last event Qt has handled.
// Both Ctrl and Alt must be down; one of them alone does not count.
bool linkCursorHeld()
{
    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    return (held & Qt::ControlModifier) && (held & Qt::AltModifier);
}

// Works through a cursor of its own, so the user's cursor and selection stay where they are.
// Merging sets the alignment and leaves the other block properties as they were.
void setAlignment(QTextEdit *box, Qt::Alignment alignment)
{
    QTextCursor cursor(box->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(alignment);
    cursor.mergeBlockFormat(format);
}

} // namespace

// Empty when the wait ends without a pick. The colour is read after a successful wait only, so an
// earlier pick is not handed out again.
std::optional<QColor> ColorPickedFromPage(QWidget *window)
{
    if (!WaitForPagePick(window))
        return std::nullopt;
    return PagePickColor();
}

// The window width that belongs to a stored box width. At 96 pixels per inch with a panel of 160,
// a box of 310 gives 310 + 160 = 470. A box of 50 lies below 220 - 160 = 60 and gets the least
// text area instead: 220 + 160 = 380.
int LabelEditorWidthFor(int boxSizeWidth, int ppi, int panelWidth)
{
    const int least = core::roundHalfEven(ppi * 220 / 96.0);
    if (boxSizeWidth < least - panelWidth)
        return least + panelWidth;
    return core::roundHalfEven(double(boxSizeWidth) * ppi / 96.0) + panelWidth;
}

// Builds the controls by hand and fills them with defaults. The window itself has no layout:
// layOut places the menu, the panel and the text box at each resize. The order counts in several
// places, since setters write into meTekstLabel and the window's width is reckoned from Panel1.
TfmTekstLabel::TfmTekstLabel(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    using controls::makeNamed;
    setObjectName(QStringLiteral("fmTekstLabel"));
    // The program sets the size until the window is first filled (`codeResizeForm`).
    setProperty("suspendResize", true);
    setProperty("fontCharset", 0);
    const int ppi = ppiOf(mainWindow());

    // The names given to the controls are the ones listed in TranslateTekstLabelForm. Renaming a
    // control here means renaming it in both tables there.
    MainMenu1 = makeNamed<QMenuBar>(this, "MainMenu1");
    miSymbols = MainMenu1->addAction(QStringLiteral("Symboler"));
    miSymbols->setObjectName(QStringLiteral("miSymbols"));
    connect(miSymbols, &QAction::triggered, this, [this] { miSymbolsClick(); });
    // The command panel is full; the menu bar has room at its right end.
    MainMenu1->setCornerWidget(MakeWindowCloseButton(this), Qt::TopRightCorner);

    Panel1 = makeNamed<QWidget>(this, "Panel1");
    // Scaled once, when the window is built: 160 at 96 pixels per inch, 240 at 144. boxSizeWidth
    // subtracts this width from the window's, so a panel that changed its width would change the
    // stored box width of labels.
    Panel1->setFixedWidth(core::roundHalfEven(160.0 * ppi / 96.0));
    auto *panel = new QVBoxLayout(Panel1);
    panel->setContentsMargins(4, 2, 4, 2);
    panel->setSpacing(2);

    GroupBoxText = makeNamed<QGroupBox>(Panel1, "GroupBoxText");
    auto *textRows = new QVBoxLayout(GroupBoxText);
    textRows->setContentsMargins(4, 2, 4, 2);
    auto *row1 = new QHBoxLayout;
    auto *row2 = new QHBoxLayout;
    // Adds the button to its row at once, so the order of the calls below is the order on the
    // screen.
    const auto tool = [](QWidget *parent, const char *name, const QString &text, QHBoxLayout *row) {
        auto *button = controls::makeNamed<QToolButton>(parent, name, text);
        row->addWidget(button);
        return button;
    };
    btnCenter = tool(GroupBoxText, "btnCenter", QStringLiteral("≡"), row1);
    btnLeft = tool(GroupBoxText, "btnLeft", QStringLiteral("⫷"), row1);
    // Both buttons are checkable on their own. Nothing in Qt keeps them opposite; alignClick and
    // the code that loads or resets the window do.
    btnCenter->setCheckable(true);
    btnLeft->setCheckable(true);
    btnCenter->setChecked(true);
    ToolButton1 = tool(GroupBoxText, "ToolButton1", QStringLiteral("A"), row1);
    imgInfo = tool(GroupBoxText, "imgInfo", QStringLiteral("?"), row1);
    btnCopy = tool(GroupBoxText, "btnCopy", QStringLiteral("⎘"), row2);
    btnPaste = tool(GroupBoxText, "btnPaste", QStringLiteral("📋"), row2);
    btnFontColor = tool(GroupBoxText, "btnFontColor", QStringLiteral("A̲"), row2);
    btnPickFontColor = tool(GroupBoxText, "btnPickFontColor", QStringLiteral("✎"), row2);
    textRows->addLayout(row1);
    textRows->addLayout(row2);
    panel->addWidget(GroupBoxText);

    // The panel keeps its width in every language (the label's stored box width is reckoned
    // from it), so the longer English title and check box caption go on over two lines.
    gbTaleBoble = makeNamed<controls::WrapGroupBox>(Panel1, "gbTaleBoble");
    auto *commands = new QVBoxLayout(gbTaleBoble);
    commands->setContentsMargins(4, 2, 4, 2);
    btnInsert = makeNamed<QPushButton>(gbTaleBoble, "btnInsert", QStringLiteral("Indsæt ny"));
    btnVendboble1 = makeNamed<QPushButton>(gbTaleBoble, "btnVendboble1", QStringLiteral("Vend boble"));
    cbActivateTTT = makeNamed<controls::WrapCheckBox>(gbTaleBoble, "cbActivateTTT");
    cbActivateTTT->setText(QStringLiteral("Aktiver talesyntese"));
    commands->addWidget(btnInsert);
    commands->addWidget(btnVendboble1);
    commands->addWidget(cbActivateTTT);
    // The title's lines are reckoned at the box's own width, which the panel fixes.
    gbTaleBoble->setFixedWidth(Panel1->width() - panel->contentsMargins().left() - panel->contentsMargins().right());
    panel->addWidget(gbTaleBoble);

    GroupBox9 = makeNamed<QGroupBox>(Panel1, "GroupBox9");
    auto *looksBox = new QVBoxLayout(GroupBox9);
    looksBox->setContentsMargins(4, 2, 4, 2);
    auto *colours = new QHBoxLayout;
    btnColor = makeNamed<QPushButton>(GroupBox9, "btnColor", QStringLiteral("🎨"));
    SpeedButton1 = makeNamed<QPushButton>(GroupBox9, "SpeedButton1", QStringLiteral("✎"));
    Shape1 = makeNamed<QLabel>(GroupBox9, "Shape1");
    Shape1->setFixedSize(20, 20);
    Shape1->setAutoFillBackground(true);
    colours->addWidget(btnColor);
    colours->addWidget(SpeedButton1);
    colours->addWidget(Shape1);
    looksBox->addLayout(colours);
    rbBubbleStyle = makeNamed<QRadioButton>(GroupBox9, "rbBubbleStyle", QStringLiteral("'Boble'"));
    rbBoxStyle = makeNamed<QRadioButton>(GroupBox9, "rbBoxStyle", QStringLiteral("'Box'"));
    rbLabelStyle = makeNamed<QRadioButton>(GroupBox9, "rbLabelStyle", QStringLiteral("Baggrundsfarve"));
    rbCopyBackground = makeNamed<QRadioButton>(GroupBox9, "rbCopyBackground", QStringLiteral("Indkopier baggrund"));
    rbJustText = makeNamed<QRadioButton>(GroupBox9, "rbJustText", QStringLiteral("Transparent"));
    for (QRadioButton *look : {rbBubbleStyle, rbBoxStyle, rbLabelStyle, rbCopyBackground, rbJustText}) {
        // The stored looks may leave every button up; the window keeps them apart itself.
        look->setAutoExclusive(false);
        looksBox->addWidget(look);
        // clicked comes after the button has changed its state, which is why lookMouseUp can turn
        // it back. setChecked does not send it, so loading a label into the window cannot start a
        // save.
        connect(look, &QRadioButton::clicked, this, [this, look] { lookMouseUp(look); });
    }
    rbBubbleStyle->setChecked(true);
    // Only the symbol picker sets the transparent look.
    rbJustText->hide();
    panel->addWidget(GroupBox9);

    SpeedButton2 = makeNamed<QPushButton>(Panel1, "SpeedButton2", QStringLiteral("Konverter til billede"));
    panel->addWidget(SpeedButton2);
    panel->addStretch(1);

    meTekstLabel = makeNamed<QTextEdit>(this, "meTekstLabel");
    // Typed and pasted text stays plain, in keeping with a label that has one font and colour for
    // all of it.
    meTekstLabel->setAcceptRichText(false);
    meTekstLabel->setLineWrapMode(QTextEdit::WidgetWidth);
    // A scroll bar that came and went would change the width left for the text, and the box would
    // wrap differently from the drawn label.
    meTekstLabel->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    meTekstLabel->installEventFilter(this);
    // Stays hidden; it is given the same font as the visible box in setBoxFont, and its key
    // releases go through the same filter.
    reHidden = makeNamed<QTextEdit>(this, "reHidden");
    reHidden->setAcceptRichText(false);
    reHidden->hide();
    reHidden->installEventFilter(this);
    // Has to wait until meTekstLabel exists, because both colour setters write into its palette.
    setBoxColor(Qt::white);
    setFontColor(Qt::black);

    connect(btnCenter, &QToolButton::clicked, this, [this] { alignClick(true); });
    connect(btnLeft, &QToolButton::clicked, this, [this] { alignClick(false); });
    connect(ToolButton1, &QToolButton::clicked, this, [this] { ToolButton1Click(); });
    connect(btnCopy, &QToolButton::clicked, this, [this] { btnCopyClick(); });
    connect(btnPaste, &QToolButton::clicked, this, [this] { btnPasteClick(); });
    // The flag tells the two buttons of a pair apart: false opens the colour dialog, true lets the
    // user pick from the page. The box colour buttons below work the same way.
    connect(btnFontColor, &QToolButton::clicked, this, [this] { btnFontColorClick(false); });
    connect(btnPickFontColor, &QToolButton::clicked, this, [this] { btnFontColorClick(true); });
    connect(imgInfo, &QToolButton::clicked, this, [this] { ShowWindowHelp(this); });
    connect(btnColor, &QPushButton::clicked, this, [this] { btnColorClick(false); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { btnColorClick(true); });
    connect(btnInsert, &QPushButton::clicked, this, [this] { btnInsertClick(); });
    connect(btnVendboble1, &QPushButton::clicked, this, [this] { btnVendboble1Click(); });
    connect(cbActivateTTT, &QCheckBox::clicked, this, [this] { cbActivateTTTClick(); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });

    // At 96 pixels per inch this is 310 + 160 = 470 wide and 412 high, the same size that
    // ResetTextLabelEditor goes back to.
    resizeByCode(core::roundHalfEven(ppi * 310 / 96.0) + Panel1->width(), core::roundHalfEven(ppi * 412 / 96.0));
    // Comes last: the captions go to controls that must already exist, and the least height is
    // measured from the finished panel.
    TranslateTekstLabelForm();
}

TfmTekstLabel::~TfmTekstLabel() = default;

QFont TfmTekstLabel::boxFont() const
{
    return meTekstLabel->font();
}

// Turns the pixel size back into points at 96 pixels per inch: 20 pixels give 20 * 72 / 96 = 15. A
// half goes to the even number, so 14 pixels, which is 10.5, give 10. A font set in points reports
// a pixel size of -1 and its own point size is used.
int TfmTekstLabel::fontPoints() const
{
    const QFont font = meTekstLabel->font();
    return font.pixelSize() > 0 ? core::roundHalfEven(font.pixelSize() * 72.0 / 96.0) : qRound(font.pointSizeF());
}

// The box's font with its size in points, as the font dialog expects it. Qt rejects a point size
// of zero, hence the least value of 1.
QFont TfmTekstLabel::pointFont() const
{
    QFont font = meTekstLabel->font();
    font.setPointSize(qMax(1, fontPoints()));
    return font;
}

// Alignment belongs to the text blocks, and setPlainText replaces them, so it is set again from
// the button. The cursor goes to the end, where typing goes on. Nothing is saved here; that is up
// to the caller.
void TfmTekstLabel::setText(const QString &text)
{
    meTekstLabel->setPlainText(text);
    setAlignment(meTekstLabel, btnCenter->isChecked() ? Qt::AlignHCenter : Qt::AlignLeft);
    meTekstLabel->moveCursor(QTextCursor::End);
}

void TfmTekstLabel::setBoxFont(const QFont &chosen, const QString &storedName)
{
    // The project's name for the font is kept beside the QFont, because the family actually used
    // can differ from it. Without a stored name, as after the font dialog, the chosen family is
    // the name.
    m_fontName = storedName.isEmpty() ? chosen.family() : storedName;
    // Labels are drawn in pixels at 96 pixels per inch in both programs; a font given in
    // points (the font dialog's) is drawn at that size's pixels.
    QFont font = chosen;
    // A font already given in pixels has a point size of -1 and passes through unchanged. Points
    // are held between 1 and kMaxLabelFontSize before they are converted, so a dialog choice of
    // 0.5 would count as 1.
    if (font.pointSizeF() > 0)
        font.setPixelSize(core::fontPixelSize(qBound(1.0, font.pointSizeF(), double(core::kMaxLabelFontSize))));
    meTekstLabel->setFont(font);
    reHidden->setFont(font);
    // Characters typed or pasted before keep no font of their own.
    QTextCursor cursor(meTekstLabel->document());
    cursor.select(QTextCursor::Document);
    QTextCharFormat format;
    format.setFont(font);
    // setCharFormat replaces the whole format of the characters instead of merging, so a colour of
    // their own goes too and the palette's text colour applies to all of them.
    cursor.setCharFormat(format);
    // Covers what is typed next. In an empty box the selection above holds no characters, and the
    // new font would otherwise not reach the first one typed.
    meTekstLabel->setCurrentCharFormat(format);
    measureWith(font);
}

// The member is what gets stored and drawn; the palette just makes the text box look like the
// label.
void TfmTekstLabel::setFontColor(const QColor &colour)
{
    m_fontColor = colour;
    QPalette palette = meTekstLabel->palette();
    palette.setColor(QPalette::Text, colour);
    meTekstLabel->setPalette(palette);
}

// Base is the palette role behind the text in an edit box. Shape1 is not touched: that swatch
// shows the colour picked from the page.
void TfmTekstLabel::setBoxColor(const QColor &colour)
{
    m_boxColor = colour;
    QPalette palette = meTekstLabel->palette();
    palette.setColor(QPalette::Base, colour);
    meTekstLabel->setPalette(palette);
}

// Reads the radio buttons as they stand. A loaded label may leave all of them up, in which case
// every flag is false.
core::TextLabelLooks TfmTekstLabel::looks() const
{
    core::TextLabelLooks looks;
    looks.bubble = rbBubbleStyle->isChecked();
    looks.box = rbBoxStyle->isChecked();
    looks.justText = rbJustText->isChecked();
    looks.label = rbLabelStyle->isChecked();
    looks.copyBackground = rbCopyBackground->isChecked();
    return looks;
}

// The number stored as BoxSizeWidth: a window of 470 with a panel of 160 gives 310.
// LabelEditorWidthFor is the way back.
int TfmTekstLabel::boxSizeWidth() const
{
    return width() - Panel1->width();
}

// Two means keep a width set by code from being taken as the user's. The property covers a resize
// event that arrives at once. A hidden window gets its event when it is shown, with the property
// already off, and is then recognised by the width kept in m_codeWidth.
void TfmTekstLabel::resizeByCode(int width, int height)
{
    setProperty("suspendResize", true);
    m_codeWidth = width;
    resize(width, height);
    setProperty("suspendResize", false);
}

// The panel keeps its fixed width and the text box takes the rest. In a window narrower than the
// panel the box gets a width of 0, not a negative one.
void TfmTekstLabel::layOut()
{
    const int top = MainMenu1->sizeHint().height();
    MainMenu1->setGeometry(0, 0, width(), top);
    Panel1->setGeometry(0, top, Panel1->width(), height() - top);
    meTekstLabel->setGeometry(Panel1->width(), top, qMax(0, width() - Panel1->width()), height() - top);
}

void TfmTekstLabel::fitPanelHeight()
{
    QLayout *panel = Panel1->layout();
    // The layout may still hold the sizes of the former captions; activating it makes the
    // measurement count the new ones.
    panel->activate();
    // Captions that wrap make the height depend on the width, so it is asked for at the panel's
    // fixed width. The plain size hint would miss the extra lines.
    const int needed = MainMenu1->sizeHint().height() +
                       (panel->hasHeightForWidth() ? panel->totalHeightForWidth(Panel1->width()) : panel->totalSizeHint().height());
    setMinimumHeight(needed);
}

void TfmTekstLabel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
    MainWindowServices *w = mainWindow();
    // While code sets the size, the width is just noted as the program's own. Going on would
    // redraw and save the selected label at a width the user did not choose.
    if (property("suspendResize").toBool()) {
        m_codeWidth = width();
        return;
    }
    // An equal width means that only the height changed, or that this is a late event for a size
    // set by code. Neither changes the label's line breaks, so nothing is drawn or saved.
    if ((w && w->Closing()) || width() == m_codeWidth || !isVisible())
        return;
    userResized(width());
}

bool TfmTekstLabel::event(QEvent *event)
{
    // Code outside the window (the undo's refit) sets the width with the resize handling
    // off; the width it leaves is the program's, not the user's.
    if (event->type() == QEvent::DynamicPropertyChange
        && static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName() == "suspendResize"
        && !property("suspendResize").toBool())
        m_codeWidth = width();
    // The event still goes to the base class, since it was only observed here.
    return QWidget::event(event);
}

// Key releases that reach the window itself go on to the main window, so its keys work while this
// window has the focus.
void TfmTekstLabel::keyReleaseEvent(QKeyEvent *event)
{
    if (MainWindowServices *w = mainWindow())
        w->FormKeyUp(event);
}

// Listens to the release, not the press, because by then the typed character is in the text. The
// base class's answer lets the event go on to the box.
bool TfmTekstLabel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease && (watched == meTekstLabel || watched == reHidden))
        meTekstLabelKeyUp();
    return QWidget::eventFilter(watched, event);
}

// Not a plain question: it tells the user when no label is selected. Handlers call it once, before
// they change anything; code that runs without a click of the user uses IsLabelImageSelected
// instead.
bool TfmTekstLabel::labelSelected() const
{
    if (IsLabelImageSelected())
        return true;
    core::dialogs().information(core::TranslateText(kLabelMessage));
    return false;
}

// Makes no check of its own; SaveTextLabel ignores a control that is not a picture.
void TfmTekstLabel::saveSelected()
{
    if (MainWindowServices *w = mainWindow())
        SaveTextLabel(w->SelectObject().Ctrl);
}

void TfmTekstLabel::userResized(int newWidth)
{
    MainWindowServices *w = mainWindow();
    if (!w || !labelSelected())
        return;
    QWidget *image = w->SelectObject().Ctrl;
    w->FreeSelectionPoints(image);
    ShowResizeGrips(false);
    // Narrower than 190 is pushed back to 190, with the height kept. At 96 pixels per inch that
    // leaves 190 - 160 = 30 for the text box. The resize from here does not lead back into this
    // method, as resizeByCode has the handling suspended.
    if (newWidth < 190)
        resizeByCode(190, height());
    // Notes the width as dealt with, so another event at the same width does not draw and save
    // again.
    m_codeWidth = width();
    const std::optional<QString> text = storedLabelText(image->objectName());
    // The label keeps its text and picture, and it gets back the selection points taken off above.
    if (!text) {
        refuseUnreadLabel(image->objectName());
        w->CreateSelectionPoints(image);
        return;
    }
    // The label is redrawn from its stored text, wrapped at the new width; the save then writes
    // that text, the picture and the new BoxSizeWidth together.
    setText(*text);
    SaveTextLabel(image);
    w->CreateSelectionPoints(image);
}

// Asks without a message. labelSelected would put up a dialog at each key typed while no label is
// selected.
void TfmTekstLabel::meTekstLabelKeyUp()
{
    if (IsLabelImageSelected())
        saveSelected();
}

void TfmTekstLabel::lookMouseUp(QRadioButton *look)
{
    if (!labelSelected()) {
        look->setChecked(!look->isChecked()); // the click changed nothing
        return;
    }
    // Does by hand what auto-exclusive buttons would do. It also puts a look back on when the user
    // clicks the one already chosen, which the click has just turned off.
    for (QRadioButton *other : {rbBubbleStyle, rbBoxStyle, rbLabelStyle, rbCopyBackground, rbJustText})
        other->setChecked(other == look);
    // Choosing the bubble starts from centred text. renderFromWindow takes the centring from
    // btnCenter, so the buttons must be set before the save; the user can still choose left
    // afterwards.
    if (look == rbBubbleStyle) {
        btnCenter->setChecked(true);
        btnLeft->setChecked(false);
    }
    btnVendboble1->setVisible(rbBubbleStyle->isChecked());
    saveSelected();
}

void TfmTekstLabel::alignClick(bool centre)
{
    if (!labelSelected()) {
        QToolButton *clicked = centre ? btnCenter : btnLeft;
        clicked->setChecked(!clicked->isChecked()); // the click changed nothing
        return;
    }
    // Both are set outright, so a click on the button already down leaves it down.
    btnCenter->setChecked(centre);
    btnLeft->setChecked(!centre);
    setAlignment(meTekstLabel, centre ? Qt::AlignHCenter : Qt::AlignLeft);
    saveSelected();
}

void TfmTekstLabel::ToolButton1Click()
{
    if (!labelSelected())
        return;
    // The dialog is given the font in points, since the box's own font is in pixels. Cancelling
    // leaves the label and its files as they are.
    const std::optional<QFont> chosen = core::dialogs().chooseFont(pointFont());
    if (!chosen)
        return;
    setBoxFont(*chosen);
    saveSelected();
}

// Shared by the box and font colours; `apply` is the setter to call on this window. The selection
// is checked before the dialog or the wait begins, so the user does not choose a colour for
// nothing. A cancelled choice changes and saves nothing.
void TfmTekstLabel::changeColour(bool pickFromPage, const QColor &current, void (TfmTekstLabel::*apply)(const QColor &))
{
    if (!labelSelected())
        return;
    const std::optional<QColor> chosen = pickFromPage ? ColorPickedFromPage(this) : ChooseColor(current);
    if (!chosen)
        return;
    (this->*apply)(*chosen);
    saveSelected();
}

void TfmTekstLabel::btnColorClick(bool pickFromPage)
{
    changeColour(pickFromPage, boxColor(), &TfmTekstLabel::setBoxColor);
}

void TfmTekstLabel::btnFontColorClick(bool pickFromPage)
{
    changeColour(pickFromPage, fontColor(), &TfmTekstLabel::setFontColor);
}

// Needs no selected label, as it changes none. The whole text is copied, whatever is marked in the
// box.
void TfmTekstLabel::btnCopyClick()
{
    QApplication::clipboard()->setText(meTekstLabel->toPlainText());
}

void TfmTekstLabel::btnPasteClick()
{
    if (!labelSelected())
        return;
    controls::PasteFromClipboard(meTekstLabel);
    // A paste by mouse gives no key release, so the save that typing gets from the event filter
    // has to be asked for here.
    saveSelected();
}

void TfmTekstLabel::btnVendboble1Click()
{
    MainWindowServices *w = mainWindow();
    if (w && w->EditMode())
        FlipSpeechBubble();
}

// Stores one key of the selected picture and nothing else: the setting does not show in the
// drawing, so the label is not redrawn. With no picture selected it does nothing and gives no
// message.
void TfmTekstLabel::cbActivateTTTClick()
{
    MainWindowServices *w = mainWindow();
    if (!w || !IsImageSelected())
        return;
    w->ProjectIni().writeBool(w->SelectObject().Ctrl->objectName(), QStringLiteral("ZuzeRavaShowHide"),
                              cbActivateTTT->isChecked());
    WriteProjectFile();
}

void TfmTekstLabel::SpeedButton2Click()
{
    MainWindowServices *w = mainWindow();
    if (!w || !labelSelected())
        return;
    const QString name = w->SelectObject().Ctrl->objectName();
    // The undo entry is made while the text file is still there. Made after the removal, it would
    // find no text to keep.
    AddUndoEntry(QStringLiteral("ConvertLabelToImage"), name);
    const QString path = textFilePath(name);
    if (!path.isEmpty()) {
        core::MakeFileWritable(path);
        // Without its text file hasTextFile is false, and copyLabel no longer takes the object for
        // a label. A file that cannot be removed is logged and the rest goes on.
        if (QFileInfo::exists(path) && !QFile::remove(path))
            qWarning("Label %s: its text file stays", qPrintable(name));
    }
    core::forgetMediaListing();
    // Read before closing, so the picture window can open at the same spot.
    const QPoint place = pos();
    close();
    // The object is a plain picture now: its window takes this one's place.
    TfmEgenskBillede *pictureWindow = fmEgenskBillede();
    pictureWindow->move(place);
    pictureWindow->show();
    pictureWindow->raise();
}

void TfmTekstLabel::miSymbolsClick()
{
    TfmSymbols *symbols = fmSymbols();
    symbols->move(pos());
    symbols->show();
    symbols->raise();
    close();
}

void TfmTekstLabel::btnInsertClick()
{
    CreateLabelObject();
}

void TfmTekstLabel::TranslateTekstLabelForm()
{
    using P = CaptionProperty;
    // The Danish texts come first, the English ones second, and both lists name the same controls.
    // The entry with an empty name is the window's own title. A control added to one list belongs
    // in the other too, or it keeps the former language's caption after a switch.
    static const CaptionTexts texts{
        {
            {QString(), P::WindowCaption, QStringLiteral("Indsæt Taleboble/Tekst-etikette")},
            {QStringLiteral("btnClose"), P::Caption, QStringLiteral("Luk")},
            {QStringLiteral("miSymbols"), P::Caption, QStringLiteral("Symboler")},
            {QStringLiteral("gbTaleBoble"), P::Caption, QStringLiteral("Skriv teksten i feltet")},
            {QStringLiteral("GroupBox9"), P::Caption, QStringLiteral("Baggrund")},
            {QStringLiteral("GroupBoxText"), P::Caption, QStringLiteral("Tekst")},
            {QStringLiteral("rbBoxStyle"), P::Caption, QStringLiteral("Boks")},
            {QStringLiteral("rbBubbleStyle"), P::Caption, QStringLiteral("Boble")},
            {QStringLiteral("rbLabelStyle"), P::Caption, QStringLiteral("Baggrundsfarve")},
            {QStringLiteral("rbJustText"), P::Caption, QStringLiteral("Kun tekst")},
            {QStringLiteral("rbCopyBackground"), P::Caption, QStringLiteral("Indkopier baggrund")},
            {QStringLiteral("btnInsert"), P::Caption, QStringLiteral("Indsæt ny")},
            {QStringLiteral("btnVendboble1"), P::Caption, QStringLiteral("Vend boble")},
            {QStringLiteral("cbActivateTTT"), P::Caption, QStringLiteral("Aktiver talesyntese")},
            {QStringLiteral("SpeedButton2"), P::Caption, QStringLiteral("Konverter til billede")},
        },
        {
            {QString(), P::WindowCaption, QStringLiteral("Edit label")},
            {QStringLiteral("btnClose"), P::Caption, QStringLiteral("Close")},
            {QStringLiteral("miSymbols"), P::Caption, QStringLiteral("Symbols")},
            {QStringLiteral("gbTaleBoble"), P::Caption, QStringLiteral(" Write your text in the box")},
            {QStringLiteral("GroupBox9"), P::Caption, QStringLiteral("Background")},
            {QStringLiteral("GroupBoxText"), P::Caption, QStringLiteral("Text")},
            {QStringLiteral("rbBoxStyle"), P::Caption, QStringLiteral("Box")},
            {QStringLiteral("rbBubbleStyle"), P::Caption, QStringLiteral("Bubble")},
            {QStringLiteral("rbLabelStyle"), P::Caption, QStringLiteral("Background color")},
            {QStringLiteral("rbJustText"), P::Caption, QStringLiteral("Plain text")},
            {QStringLiteral("rbCopyBackground"), P::Caption, QStringLiteral("Copy background")},
            {QStringLiteral("btnInsert"), P::Caption, QStringLiteral("Insert new label")},
            {QStringLiteral("btnVendboble1"), P::Caption, QStringLiteral("Mirror bubble")},
            {QStringLiteral("cbActivateTTT"), P::Caption, QStringLiteral("Activate Text To Speech")},
            {QStringLiteral("SpeedButton2"), P::Caption, QStringLiteral("Convert to picture")},
        },
    };
    ApplyCaptionTexts(this, texts);
    // Captions differ in length, and some wrap onto a second line, so the least height is measured
    // again after each change of language.
    fitPanelHeight();
}

TfmTekstLabel *fmTekstLabel()
{
    // Built on first use. When there is no main form yet, the window stays without a parent, since
    // the parent is set in this branch alone.
    if (!labelFormInstance) {
        labelFormInstance = new TfmTekstLabel;
        if (MainWindowServices *w = mainWindow(); w && w->Form())
            labelFormInstance->setParent(w->Form(), labelFormInstance->windowFlags());
        // The form is captured as a plain pointer, so the routine always speaks to the window it
        // was registered with and not to a later one.
        registerCaptionRoutine(QStringLiteral("TfmTekstLabel"), labelFormInstance,
                               [f = labelFormInstance.data()] { f->TranslateTekstLabelForm(); });
    }
    // Tests forget the registrations between cases (or register a stand-in); the window stays.
    if (!toolWindow(QStringLiteral("TfmTekstLabel"))) {
        ToolWindowHooks hooks;
        // A picked colour just paints the swatch. The label changes when changeColour gets the
        // colour back and saves.
        hooks.takePickedColor = [f = labelFormInstance.data()](const QColor &colour) {
            QPalette palette = f->Shape1->palette();
            palette.setColor(QPalette::Window, colour);
            f->Shape1->setPalette(palette);
        };
        registerToolWindow(QStringLiteral("TfmTekstLabel"), labelFormInstance, hooks);
    }
    return labelFormInstance;
}

// Gives null instead of building the window, for code that wants to look at it only if it is
// there.
TfmTekstLabel *existingFmTekstLabel()
{
    return labelFormInstance;
}

// Fills the window from the selected object and saves nothing. The setters and setChecked calls
// used here do not send the signals that start a save, and the width is set with the resize
// handling off.
void LoadTextLabelEditor()
{
    MainWindowServices *w = mainWindow();
    if (!w || colorPicking() || linkCursorHeld())
        return;
    // A picture that is not a label passes this test but matches neither branch below, so the
    // window keeps what it showed and no message appears.
    if (!IsImageSelected() && !IsTextFieldSelected()) {
        core::dialogs().information(core::TranslateText(kLabelMessage));
        return;
    }
    TfmTekstLabel *form = fmTekstLabel();
    const core::IniDocument &doc = w->ProjectIni();
    const QString name = w->SelectObject().Ctrl->objectName();
    if (IsLabelImageSelected()) {
        const core::TextLabelKeys keys = core::readTextLabelKeys(doc, name, kLabelEditorDefaults);
        // The stored box width is turned back into a window width; the height stays as the user
        // left it.
        form->resizeByCode(LabelEditorWidthFor(keys.boxSizeWidth, ppiOf(w), form->Panel1->width()), form->height());
        form->setBoxColor(keys.background);
        form->setFontColor(keys.fontColor);
        form->setProperty("fontCharset", doc.readInteger(name, QStringLiteral("LabelFontCharset"), 0));
        form->rbLabelStyle->setChecked(keys.looks.label);
        form->rbBubbleStyle->setChecked(keys.looks.bubble);
        form->rbBoxStyle->setChecked(keys.looks.box);
        form->rbJustText->setChecked(keys.looks.justText);
        form->rbCopyBackground->setChecked(keys.looks.copyBackground);
        // A project can hold LabelStyle together with another look. The other one wins, and the
        // plain background colour is shown only when it stands alone.
        if (keys.looks.bubble || keys.looks.box || keys.looks.copyBackground || keys.looks.justText)
            form->rbLabelStyle->setChecked(false);
        form->btnVendboble1->setVisible(keys.looks.bubble);
        form->cbActivateTTT->setChecked(doc.readBool(name, QStringLiteral("ZuzeRavaShowHide"), false));
        form->btnCenter->setChecked(keys.centred);
        form->btnLeft->setChecked(!keys.centred);
        form->meTekstLabel->clear();
        // Set before the text, with the name as the project has it, so that a later save writes
        // that name back.
        form->setBoxFont(core::textLabelFont(keys, keys.fontSize), keys.fontName);
        const std::optional<QString> text = storedLabelText(name);
        form->setText(text.value_or(QString()));
        // An unreadable text looks just like an empty one in the box. The name noted here is what
        // makes SaveTextLabel refuse this label until it has been loaded properly.
        form->setProperty(kUnreadLabel, text ? QString() : name);
    } else if (IsTextFieldSelected()) {
        form->meTekstLabel->clear();
        form->setBoxColor(core::colorFromWindows(doc.readInteger(name, QStringLiteral("Color"), core::clWhite)));
        form->setFontColor(core::colorFromWindows(doc.readInteger(name, QStringLiteral("stFontColor"), core::clBlack)));
        QString fontName = doc.readString(name, QStringLiteral("stFontName"), QStringLiteral("ariel"));
        if (fontName == QLatin1String("MS Sans Serif"))
            fontName = QStringLiteral("Ariel");
        // A missing key gives 20, and a stored 0 or negative size becomes 1, since a font needs a
        // size above zero.
        const int size = std::clamp(doc.readInteger(name, QStringLiteral("stFontSize"), 20), 1, core::kMaxLabelFontSize);
        // A field without the style key takes over the style of the font the box has at this
        // moment.
        const int style = doc.readInteger(name, QStringLiteral("stFontStyle"), core::fontStyleBits(form->boxFont()));
        form->setProperty("fontCharset", doc.readInteger(name, QStringLiteral("stFontCharset"), 0));
        // Taken from the field on the page and not from its file, so text typed but not yet stored
        // is included.
        if (auto *field = qobject_cast<QTextEdit *>(w->SelectObject().Ctrl))
            form->meTekstLabel->setPlainText(field->toPlainText());
        // Follows the text, because setBoxFont formats the characters that are in the box when it
        // is called.
        form->setBoxFont(core::fontFromStored(fontName, size, style), fontName);
    }
}

// Puts the window back to its starting state: empty, centred, the box look, white ground, black
// Tahoma at 20 points. No label is touched, as nothing here leads to a save.
void ResetTextLabelEditor()
{
    MainWindowServices *w = mainWindow();
    TfmTekstLabel *form = fmTekstLabel();
    form->meTekstLabel->clear();
    setAlignment(form->meTekstLabel, Qt::AlignHCenter);
    form->btnCenter->setChecked(true);
    form->btnLeft->setChecked(false);
    for (QRadioButton *look : {form->rbBubbleStyle, form->rbLabelStyle, form->rbCopyBackground, form->rbJustText})
        look->setChecked(false);
    form->rbBoxStyle->setChecked(true);
    form->btnVendboble1->setVisible(false);
    const int ppi = ppiOf(w);
    form->resizeByCode(core::roundHalfEven(ppi * 310 / 96.0) + form->Panel1->width(),
                       core::roundHalfEven(ppi * 412 / 96.0));
    form->setBoxColor(Qt::white);
    form->setFontColor(Qt::black);
    form->setProperty("fontCharset", 0);
    form->setBoxFont(core::fontFromStored(QStringLiteral("Tahoma"), 20, 0), QStringLiteral("Tahoma"));
}

// Takes the window's contents as the new state of `image`, so the window must have been loaded
// with that label first. Null, other kinds of control and names unfit for a path are ignored
// without a message.
void SaveTextLabel(QWidget *image)
{
    MainWindowServices *w = mainWindow();
    auto *picture = qobject_cast<controls::TImage2 *>(image);
    if (!w || !picture || !core::isSafePathComponent(picture->objectName()))
        return;
    TfmTekstLabel *form = fmTekstLabel();
    // The window shows no text of a label whose file could not be read: saving it would
    // write an empty text and picture over the label's.
    if (form->property(kUnreadLabel).toString() == picture->objectName()) {
        refuseUnreadLabel(picture->objectName());
        return;
    }
    // The points lie around the control, whose size the new drawing may change. They are removed
    // first and made again at the end to fit the new outline.
    w->FreeSelectionPoints(picture);
    renderFromWindow(*form, picture);
    saveLabelText(picture->objectName(), form->meTekstLabel->toPlainText());
    // Follows the drawing because showLabelPicture has by then given the control its new size.
    WriteImageObjectKeys(picture);
    w->CreateSelectionPoints(picture);
    ShowResizeGrips(false);
}

// Redraws one label from its stored keys and text. With `transparent` set, no page is copied and
// the label gets a clear ground. A control that copyLabel does not accept is left alone.
void RenderTextLabel(QWidget *image, bool transparent)
{
    controls::TImage2 *label = copyLabel(image);
    if (!label)
        return;
    core::TextLabelBackground beneath;
    if (!transparent) {
        // The page is grabbed when the drawing asks for it, which is inside drawCopyLabel's guard
        // and so with the label's marks off.
        beneath = [label](const QSize &size) {
            return pieceOf(grabMainWindow({label}), QRect(placeOnMainWindow(label).topLeft(), size));
        };
    }
    drawCopyLabel(label, beneath);
}

void RefreshBackgroundCopyLabels()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    QList<controls::TImage2 *> labels;
    // The labels are gathered before anything is drawn: all of them must be known to be hidden in
    // the one picture of the page.
    for (PMyObject node = w->FirstObject(); node; node = node->PNext) {
        if (controls::TImage2 *label = copyLabel(node->AObject))
            labels << label;
    }
    if (labels.isEmpty())
        return;
    // One picture of the page for all: the labels that copy it are not part of it, nor are
    // their own marks, which come off before the picture is taken and return once they are drawn.
    std::list<LabelMarksOff> marksOff;
    // A list builds each guard in place and does not move it later. A vector would need to move
    // its elements when it grows, which the deleted copy constructor forbids.
    for (controls::TImage2 *label : std::as_const(labels))
        marksOff.emplace_back(label);
    const QImage page = grabMainWindow(QList<QWidget *>(labels.cbegin(), labels.cend()));
    for (controls::TImage2 *label : std::as_const(labels)) {
        // Read anew for each label just before it is drawn. The lambda holds the page by
        // reference, which is fine because drawCopyLabel uses it before returning.
        const QPoint place = placeOnMainWindow(label).topLeft();
        drawCopyLabel(label, [&page, place](const QSize &size) { return pieceOf(page, QRect(place, size)); });
    }
}

// Does not build the window just to ask for its look. Without one it answers with Tahoma at 20
// points, centred, the same as ResetTextLabelEditor sets, and leaves the colours at the defaults
// of LabelEditorLook.
LabelEditorLook CurrentLabelEditorLook()
{
    LabelEditorLook look;
    TfmTekstLabel *form = existingFmTekstLabel();
    if (!form) {
        look.font = core::fontFromStored(QStringLiteral("Tahoma"), 20, 0);
        look.centred = true;
        return look;
    }
    look.font = form->boxFont();
    look.fontColor = form->fontColor();
    look.background = form->boxColor();
    look.centred = form->btnCenter->isChecked();
    return look;
}

} // namespace quorelle::editor
