// The text-field window's commands that turn fields into other objects (a picture, buttons)
// and put ready-made function buttons on the page: reading aloud, spelling, and pasting text
// from the clipboard or the shared Dropbox file into a field. The functions themselves run
// in test mode and in the Viewer; here only the objects and their keys are made.

#include "editor/properties/tekst_form.h"

#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/zel_button.h"
#include "core/base/dialog_service.h"
#include "core/base/windows_color.h"
#include "core/files/folders.h"
#include "core/files/project_data_file.h"
#include "core/files/write_report.h"
#include "core/pictures/picture_files.h"
#include "core/project/ini_document.h"
#include "core/text/button_caption.h"
#include "core/text/font_substitution.h"
#include "core/text/translate.h"
#include "editor/common/call_if_filled.h"
#include "editor/common/files/startup_files.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/windows/tool_window_routines.h"
#include "editor/events/link_panel.h"
#include "editor/objects/button_image.h"
#include "editor/objects/object_factory.h"
#include "editor/objects/object_writers.h"
#include "editor/objects/page_object_controls.h"
#include "editor/objects/picture_objects.h"
#include "editor/objects/undo/undo_store.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <functional>

namespace quorelle::editor {

namespace {

/// Runs a command when the label it watches is clicked (released inside it).
class FunctionLabelClicks : public QObject
{
public:
    // The label is made the parent, so it deletes this object along with itself and the caller
    // keeps no pointer. The underline and the hand cursor show the user that the plain label can
    // be clicked.
    FunctionLabelClicks(QLabel *label, std::function<void()> command)
        : QObject(label)
        , m_command(std::move(command))
    {
        label->installEventFilter(this);
        label->setCursor(Qt::PointingHandCursor);
        QFont font = label->font();
        font.setUnderline(true);
        label->setFont(font);
    }

protected:
    // The filter is installed only on the label given to the constructor, so the cast to QLabel
    // holds. The press passes through and the release is consumed.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto *label = static_cast<QLabel *>(watched);
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // A press that is dragged off the label still sends its release here, with a position
            // outside the rectangle. That lets the user back out without running the command.
            if (label->rect().contains(mouse->position().toPoint()))
                m_command();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_command;
};

// The object name must match the one used in the table of TranslateFunctionButtons. The text is
// decoded as UTF-8 because the Danish captions hold letters outside ASCII.
QLabel *functionLabel(QWidget *parent, const char *name, const char *text)
{
    auto *label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

/// A built-in picture of the window, read from the program's pictures at its first use.
QImage tekstBuiltInPicture(QLabel *holder, const char *file)
{
    // The hidden label doubles as the cache: once its pixmap is filled, the disk is not read
    // again. A picture that could not be loaded leaves it null, so the next call tries once more.
    if (holder->pixmap().isNull()) {
        const QString name = QLatin1String(file);
        // The data folder is tried first, and the program's own data folder is used only when the
        // file is not there.
        QString path = core::GetDataFolder() + QStringLiteral("billeder/") + name;
        if (!QFileInfo::exists(path))
            path = ProgramDataFolder() + QStringLiteral("data/billeder/") + name;
        holder->setPixmap(QPixmap(path));
    }
    // Gives a null image when neither folder had a readable picture; the callers go on to test for
    // that.
    return holder->pixmap().toImage();
}

// Joins two tests in one pointer: it is null when there is no main window and also when the window
// is not in edit mode. The commands that add function buttons start here and stop on null.
MainWindowServices *functionButtonWindow()
{
    MainWindowServices *w = mainWindow();
    return w && w->EditMode() ? w : nullptr;
}

// The file is named after the object, so each button has a picture of its own: an object named
// Knap7 gets billeder/Knap7.png in the project's data folder.
QString functionPictureFile(MainWindowServices &w, const QString &object)
{
    return w.DataFolder() + QStringLiteral("billeder/") + object + QStringLiteral(".png");
}

/// Saves the picture as the button's own picture and lays it inside the button's margin.
void layFunctionPicture(MainWindowServices &w, controls::TZelbutton *button, const QImage &picture)
{
    const QString file = functionPictureFile(w, button->objectName());
    // Never written through a link out of the project onto a file of the user's.
    if (!core::MayWriteProjectDataFile(w.DataFolder(), file))
        return;
    // The picture is placed only after it has been saved, because the button is given the file and
    // not the image. With a null picture or a failed write the button stays as it was and the
    // caller carries on.
    if (picture.isNull() || !core::ReportWrite(core::pictures::SaveImageAsPng(picture, file)))
        return;
    PlaceButtonImage(false, file, button, ButtonPictureMargin(button));
}

/// The selected text field's name; empty (after the message) when none is selected.
QString functionTargetFieldName()
{
    // The message is shown here, so callers need only test for an empty name and return without a
    // word of their own.
    controls::TRichEditWithLinks *field = SelectedTextFieldControl();
    if (!field) {
        core::dialogs().information(core::TranslateText("Klik først på et tekstfelt"));
        return QString();
    }
    return field->objectName();
}

/// The field's lines as they show on the page: a long paragraph gives one line per row the
/// field wraps it into, so the button shows the whole text.
QStringList convertedFieldLines(controls::TRichEditWithLinks &field)
{
    QTextDocument *document = field.document();
    // Rows depend on the width, so the document is set to the visible width of the field before
    // any line is counted.
    document->setTextWidth(field.viewport()->width());
    document->documentLayout(); // lays the blocks out at that width
    QStringList lines;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // A paragraph with no laid-out lines still adds its text as one entry, so the number of
        // paragraphs is kept.
        const QTextLayout *layout = block.layout();
        if (!layout || layout->lineCount() == 0) {
            lines << block.text();
            continue;
        }
        const QString text = block.text();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            // Start and length count from the beginning of the paragraph. If "Hej med dig" breaks
            // after "med", row 0 starts at 0 with length 8 and gives "Hej med " with its blank,
            // cut to "Hej med"; row 1 starts at 8 with length 3 and gives "dig". Blanks at the end
            // of the last row are kept.
            QString shown = text.mid(line.textStart(), line.textLength());
            // The blank a row breaks at belongs to no row.
            if (i + 1 < layout->lineCount())
                while (shown.endsWith(QLatin1Char(' ')))
                    shown.chop(1);
            lines << shown;
        }
    }
    return lines;
}

/// The colour the field's text is drawn in: its first character's own colour (the text file
/// keeps it), else the field's stored font colour. A link is drawn in the link colour, which
/// is not the text's: the button takes the colour of the first text outside a link.
core::WinColor convertedFieldColour(const controls::TRichEditWithLinks &field, const core::IniDocument &ini)
{
    // Fragments come in reading order, and the first one that is neither blank nor a link decides.
    // The search ends there even if it has no colour of its own; the stored colour is then used,
    // and a coloured word further on has no say.
    for (QTextBlock block = field.document()->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (fragment.fragment().text().trimmed().isEmpty() || format.isAnchor())
                continue;
            if (format.hasProperty(QTextFormat::ForegroundBrush))
                return core::colorToWindows(format.foreground().color());
            return core::WinColor(ini.readInteger(field.objectName(), QStringLiteral("stFontColor"), 0));
        }
    }
    // Reached when the field is empty or holds only blanks and links. The stored colour decides,
    // or 0 when none is stored.
    return core::WinColor(ini.readInteger(field.objectName(), QStringLiteral("stFontColor"), 0));
}

} // namespace

void DrawButtonCaptionOnPicture(const QString &file, const QString &text, int place)
{
    QImage picture(file);
    if (picture.isNull())
        return;
    // QPainter cannot draw on an indexed image, which a PNG with a palette may load as, so the
    // picture is first brought to 32 bits with alpha.
    picture = picture.convertToFormat(QImage::Format_ARGB32);
    {
        // The inner block ends the painter before the image is saved, so all drawing is finished
        // by then.
        QPainter p(&picture);
        QFont font = core::fontFromStored(QStringLiteral("Comic Sans MS"), 16, core::FontStyleBold);
        p.setFont(font);
        p.setPen(Qt::black);
        const QFontMetrics metrics(font);
        const int textWidth = metrics.horizontalAdvance(text);
        const int textHeight = metrics.height();
        // Text wider than the picture gives a negative x, so it is cut equally at both sides
        // instead of only at the right.
        const int x = (picture.width() - textWidth) / 2;
        // With a picture 100 high and text 24 high, place -1 gives y 25 (rows 25 to 48), place 1
        // gives y 51 (rows 51 to 74) and the middle gives 38. One call above and one below
        // therefore make two lines that do not overlap.
        const int y = place == -1 ? picture.height() / 2 - textHeight - 1
                      : place == 1 ? picture.height() / 2 + 1
                                   : (picture.height() - textHeight) / 2;
        p.drawText(QRect(x, y, textWidth, textHeight), Qt::AlignLeft | Qt::AlignTop, text);
    }
    core::ReportWrite(core::pictures::SaveImageAsPng(picture, file));
}

// Needs the tabs, lbKonverter and Label1 to exist already, since it adds to the first and hooks
// clicks onto the other two. Tabs are counted from 0, so 3 is "Speech" and 4 is "Diverse".
void TFmTekst::makeFunctionButtons()
{
    QWidget *speech = PageControl1->widget(3);
    QWidget *diverse = PageControl1->widget(4);
    lbAddSpeakAll = functionLabel(speech, "lbAddSpeakAll", "Oplæs alle tekstfelter");
    lbAddSpeakBtn = functionLabel(speech, "lbAddSpeakBtn", "Oplæs tekstfeltet");
    lbAddSpellButtonClick = functionLabel(speech, "lbAddSpellButtonClick", "Indsæt stavefelt");
    cbAsImage = new QCheckBox(QStringLiteral("Indsæt som billede"), speech);
    cbAsImage->setObjectName(QStringLiteral("cbAsImage"));
    btnTextPaste = functionLabel(diverse, "btnTextPaste", "Indsæt tekst fra klipbordet");
    btnDropboxPaste = functionLabel(diverse, "btnDropboxPaste", "Indsæt tekst fra Dropbox");
    imgSpeak = functionLabel(this, "imgSpeak", "");
    imgPaste = functionLabel(this, "imgPaste", "");
    imgDropbox = functionLabel(this, "imgDropbox", "");
    // These labels only hold pixmaps and are in no layout. Without an explicit hide, Qt would show
    // them in the corner of the window together with their parent.
    for (QLabel *held : {imgSpeak, imgPaste, imgDropbox})
        held->hide();

    if (auto *g = qobject_cast<QGridLayout *>(speech->layout())) {
        // The row count is read once, before widgets are added, because adding them raises it. The
        // stretch moves from the old last row to one below the new ones: with 5 rows, row 4 loses
        // it, the new controls take rows 5 and 6, and row 7 gets it, which keeps everything packed
        // at the top.
        const int row = g->rowCount();
        g->setRowStretch(row - 1, 0);
        g->addWidget(lbAddSpeakAll, row, 0);
        g->addWidget(lbAddSpeakBtn, row, 1);
        g->addWidget(lbAddSpellButtonClick, row + 1, 0);
        g->addWidget(cbAsImage, row + 1, 1);
        g->setRowStretch(row + 2, 1);
    }
    if (auto *g = qobject_cast<QGridLayout *>(diverse->layout())) {
        const int row = g->rowCount();
        // The same move of the stretch as on the speech tab, here with one label in each of the
        // two new rows.
        g->setRowStretch(row - 1, 0);
        g->addWidget(btnTextPaste, row, 0);
        g->addWidget(btnDropboxPaste, row + 1, 0);
        g->setRowStretch(row + 2, 1);
    }

    // The objects are not stored, since each belongs to its label. The last two hook labels this
    // method did not make, which get their underline and hand cursor here as well.
    new FunctionLabelClicks(lbAddSpeakAll, [this] { btnAddSpeakAllClick(); });
    new FunctionLabelClicks(lbAddSpeakBtn, [this] { btnAddSpeakBtnClick(); });
    new FunctionLabelClicks(lbAddSpellButtonClick, [this] { btnAddSpellButtonClick(); });
    new FunctionLabelClicks(btnTextPaste, [this] { lbTextPasteClick(); });
    new FunctionLabelClicks(btnDropboxPaste, [this] { btnDropboxPasteClick(); });
    new FunctionLabelClicks(lbKonverter, [this] { lbKonverterClick(); });
    new FunctionLabelClicks(Label1, [this] { Label1Click(); });
}

void TFmTekst::TranslateFunctionButtons()
{
    using P = CaptionProperty;
    // The first list holds the Danish captions and the second the English. Both name the same
    // controls, so a new label needs an entry in each.
    static const CaptionTexts texts{
        {
            {QStringLiteral("lbAddSpeakAll"), P::Caption, QStringLiteral("Oplæs alle tekstfelter")},
            {QStringLiteral("lbAddSpeakBtn"), P::Caption, QStringLiteral("Oplæs tekstfeltet")},
            {QStringLiteral("lbAddSpellButtonClick"), P::Caption, QStringLiteral("Indsæt stavefelt")},
            {QStringLiteral("cbAsImage"), P::Caption, QStringLiteral("Indsæt som billede")},
            {QStringLiteral("btnTextPaste"), P::Caption, QStringLiteral("Indsæt tekst fra klipbordet")},
            {QStringLiteral("btnDropboxPaste"), P::Caption, QStringLiteral("Indsæt tekst fra Dropbox")},
        },
        {
            {QStringLiteral("lbAddSpeakAll"), P::Caption, QStringLiteral("Read all text boxes")},
            {QStringLiteral("lbAddSpeakBtn"), P::Caption, QStringLiteral("Read the text box")},
            {QStringLiteral("lbAddSpellButtonClick"), P::Caption, QStringLiteral("Insert spelling button")},
            {QStringLiteral("cbAsImage"), P::Caption, QStringLiteral("Insert as picture")},
            {QStringLiteral("btnTextPaste"), P::Caption, QStringLiteral("Paste text from the clipboard")},
            {QStringLiteral("btnDropboxPaste"), P::Caption, QStringLiteral("Paste text from Dropbox")},
        },
    };
    // The labels are null until makeFunctionButtons has run; a translation asked for before that
    // does nothing.
    if (lbAddSpeakAll)
        ApplyCaptionTexts(this, texts);
}

void TFmTekst::btnAddSpeakAllClick()
{
    addReadingButton(false);
}

void TFmTekst::btnAddSpeakBtnClick()
{
    addReadingButton(true);
}

// Makes either a picture or a button, according to cbAsImage, and then gives both kinds the same
// function keys. The target field is looked up first because making the new object changes the
// selection it is read from.
void TFmTekst::addReadingButton(bool oneField)
{
    MainWindowServices *w = functionButtonWindow();
    if (!w)
        return;
    QString target;
    if (oneField) {
        target = functionTargetFieldName();
        if (target.isEmpty())
            return;
    }
    const QImage speaker = tekstBuiltInPicture(imgSpeak, "imgSpeak.png");
    QWidget *made = nullptr;
    if (cbAsImage->isChecked()) {
        // The picture is drawn in a file of its own that the new picture object copies; the
        // selected object's own picture file is never written.
        QTemporaryDir scratch;
        if (!scratch.isValid())
            return;
        const QString file = scratch.filePath(QStringLiteral("speak.png"));
        // The picture form cannot do without the speaker image and gives up here, while the button
        // form goes on with its caption alone.
        if (speaker.isNull() || !speaker.save(file, "PNG"))
            return;
        // The caption is drawn in two passes on the same file, one line above the middle and one
        // below. Each pass loads and saves the file again, so the second adds to the first.
        DrawButtonCaptionOnPicture(file, oneField ? QStringLiteral("Oplæs") : QStringLiteral("Oplæs alle"), -1);
        DrawButtonCaptionOnPicture(file, oneField ? QStringLiteral("tekstfelt") : QStringLiteral("tekster"), 1);
        if (!CreateImageObject(file, false, false))
            return;
        // CreateImageObject only reports success; the new picture is found as the object now
        // selected.
        made = w->SelectObject().Ctrl;
    } else {
        auto *button = qobject_cast<controls::TZelbutton *>(CreateButtonObject(100, 100, true));
        if (!button)
            return;
        made = button;
        core::IniDocument &ini = w->ProjectIni();
        const QString name = button->objectName();
        ini.writeString(name, QStringLiteral("FontName"), QStringLiteral("Comic Sans MS"));
        // Bold is added to the style bits the button already has, so its other styles are kept.
        const int style = core::fontStyleBits(button->font()) | core::FontStyleBold;
        button->setFont(core::fontFromStoredSize(QStringLiteral("Comic Sans MS"), 10, style, w->PixelsPerInch()));
        const QString caption = oneField ? core::TranslateText("Oplæs~ tekstfelt~") : core::TranslateText("Oplæs alle~ tekster~");
        button->setCaption(caption);
        ini.writeString(name, QStringLiteral("Caption"), caption);
        layFunctionPicture(*w, button, speaker);
        WriteButtonObjectKeys(button);
    }
    if (!made)
        return;
    core::IniDocument &ini = w->ProjectIni();
    // The running program acts on these keys. "ttt:speak" needs ttt_target to name its field,
    // while "ttt:speakall" covers every field and gets no target.
    ini.writeString(made->objectName(), QStringLiteral("Function"),
                    oneField ? QStringLiteral("ttt:speak") : QStringLiteral("ttt:speakall"));
    if (oneField)
        ini.writeString(made->objectName(), QStringLiteral("ttt_target"), target);
    // Comes last, when the function and target keys have been set, so the file is written with the
    // finished object.
    WriteProjectFile();
}

void TFmTekst::btnAddSpellButtonClick()
{
    MainWindowServices *w = functionButtonWindow();
    if (!w)
        return;
    // The first number is the height and the second the width, as the call in Label1Click shows,
    // so this button is 80 high and 300 wide. It serves the page, so no text field has to be
    // selected.
    auto *button = qobject_cast<controls::TZelbutton *>(CreateButtonObject(80, 300, true));
    if (!button)
        return;
    QFont font = button->font();
    font.setBold(true);
    // The stored font name goes before the control's own family, which is used only when the
    // button has no FontName key.
    const QString stored = w->ProjectIni().readString(button->objectName(), QStringLiteral("FontName"), font.family());
    button->setFont(core::fontFromStoredSize(stored, 30, core::fontStyleBits(font), w->PixelsPerInch()));
    const QString caption = QStringLiteral("Staveknap");
    button->setCaption(caption);
    core::IniDocument &ini = w->ProjectIni();
    ini.writeString(button->objectName(), QStringLiteral("Caption"), caption);
    ini.writeString(button->objectName(), QStringLiteral("Function"), QStringLiteral("ttt:spellbtn"));
    WriteButtonObjectKeys(button);
    WriteProjectFile();
}

void TFmTekst::lbTextPasteClick()
{
    addPasteButton(false);
}

void TFmTekst::btnDropboxPasteClick()
{
    addPasteButton(true);
}

void TFmTekst::addPasteButton(bool dropbox)
{
    MainWindowServices *w = functionButtonWindow();
    if (!w)
        return;
    // Asked before the button is made, so a missing selection leaves no button without a target on
    // the page.
    const QString target = functionTargetFieldName();
    if (target.isEmpty())
        return;
    auto *button = qobject_cast<controls::TZelbutton *>(CreateButtonObject(100, 100, true));
    if (!button)
        return;
    layFunctionPicture(*w, button, dropbox ? tekstBuiltInPicture(imgDropbox, "imgDropbox.png")
                                           : tekstBuiltInPicture(imgPaste, "imgPaste.png"));
    core::IniDocument &ini = w->ProjectIni();
    const QString name = button->objectName();
    // The Function key picks the source of the text. Only the Dropbox form also stores a file
    // name, under the key "dropbox".
    ini.writeString(name, QStringLiteral("Function"),
                    dropbox ? QStringLiteral("dropbox:paste") : QStringLiteral("clipboard:paste"));
    if (dropbox)
        ini.writeString(name, QStringLiteral("dropbox"), QStringLiteral("dbtoqr.txt"));
    // Paste buttons keep their field under "ftarget", while reading buttons use "ttt_target"; code
    // that looks for buttons tied to a field has to check both.
    ini.writeString(name, QStringLiteral("ftarget"), target);
    WriteProjectFile();
}

// Makes the picture first and removes the field afterwards, so a refused question or a failed
// conversion ends before anything is deleted.
void TFmTekst::lbKonverterClick()
{
    MainWindowServices *w = mainWindow();
    controls::TRichEditWithLinks *field = SelectedTextFieldControl();
    if (!w || !field)
        return;
    if (!core::dialogs().question(core::TranslateText("Teksten vil ikke længere kunne redigeres!"),
                                  core::TranslateText("Bekræft konvertering!!")))
        return;
    // Name and position are noted now, because the selection passes to the new picture and the
    // field is to be deleted.
    const QString fieldName = field->objectName();
    const QPoint place = field->pos();
    if (!ConvertTextFieldToImage(field))
        return;
    // The selected object is now the picture. It is moved to the field's old place before its keys
    // are written, so that the keys are taken from the final position.
    if (QWidget *picture = w->SelectObject().Ctrl) {
        picture->move(place);
        WriteImageObjectKeys(picture);
    }
    // The deletion below works on the selection, so the selection is turned from the new picture
    // back to the old field. Clearing Ctrl and sTag keeps the picture from being taken as the
    // selected object.
    w->setMeSelectList({fieldName});
    w->DeselectAllObjects();
    w->SelectObject().Ctrl = nullptr;
    w->SelectObject().sTag.clear();
    callIfFilled(toolWindowRoutines().deleteSelection, false);
}

void TFmTekst::Label1Click()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on every way out, including the early return when nothing was converted.
    const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    // The buttons made and the fields they replace are one "Fortryd".
    UndoStep step(QStringLiteral("KonverterTilKnap"));
    // Collects only the fields that really got a button. These alone are deleted at the end; other
    // selected objects and fields whose button could not be made stay.
    QStringList converted;
    {
        // The block closes the batch after the project file is written and before the fields are
        // deleted.
        ProjectFileWriteBatch batch;
        core::IniDocument &ini = w->ProjectIni();
        for (const QString &name : w->meSelectList()) {
            auto *field = qobject_cast<controls::TRichEditWithLinks *>(MainFormWidget(name));
            if (!field)
                continue;
            // The field's height and width are passed on, so the button covers the same area once
            // it is moved to the field's position.
            auto *button = qobject_cast<controls::TZelbutton *>(CreateButtonObject(field->height(), field->width(), true));
            if (!button)
                continue;
            const QString buttonName = button->objectName();
            button->move(field->pos());
            // The font name is copied from the field's stored key, and the family the control
            // shows is used only when that key is missing.
            ini.writeString(buttonName, QStringLiteral("FontName"),
                            ini.readString(name, QStringLiteral("stFontName"), field->font().family()));
            button->setFont(field->font());
            button->setFontColor(convertedFieldColour(*field, ini));
            const QString caption = core::EncodeButtonCaption(convertedFieldLines(*field));
            button->setCaption(caption);
            ini.writeString(buttonName, QStringLiteral("Caption"), caption);
            // The Base role is the background a text field is painted with. The same colour is
            // used for the mouse-over state, so the button does not change colour under the
            // pointer, just as the field did not.
            const core::WinColor colour = core::colorToWindows(field->palette().color(QPalette::Base));
            button->setColor(colour);
            button->setColorOver(colour);
            ini.writeInteger(buttonName, QStringLiteral("Color"), int(colour));
            ini.writeInteger(buttonName, QStringLiteral("MouseOverColor"), int(colour));
            const bool border = hasSingleBorder(field);
            button->setShowBorder(border);
            ini.writeBool(buttonName, QStringLiteral("SHBorder"), border);
            // Called after position, font, caption, colours and border are set, so the keys are
            // written from the finished button.
            WriteButtonObjectKeys(button);
            // The events are read under the field's name, so they must be copied while the field's
            // section still exists.
            CopyObjectEvents(name, buttonName);
            converted << name;
        }
        WriteProjectFile();
    }
    // With nothing converted the selection is left alone and no deletion is started.
    if (converted.isEmpty())
        return;
    // The list is narrowed to the converted fields before the deletion, so the new buttons and the
    // skipped objects are not in it. The undo step is still open here and covers the deletion too.
    w->setMeSelectList(converted);
    w->DeselectAllObjects();
    w->SelectObject().Ctrl = nullptr;
    w->SelectObject().sTag.clear();
    callIfFilled(toolWindowRoutines().deleteSelection, false);
}

} // namespace quorelle::editor
