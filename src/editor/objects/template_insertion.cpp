/*
 * Puts a saved template on the current page as a new object, or builds a function button from a
 * PNG. InsertObjectTemplate() runs the work in an undo step when there is one, and the first
 * letter of the stored name picks the insert function. These share one course: the factory creates
 * the object, the main window's selection yields it or confirms its kind, the template's keys and
 * sounds go into its project section, its place is set and its keys are written. The selection
 * must therefore not change between creation and check.
 */
#include "editor/objects/template_insertion.h"

#include "controls/objects/image2.h"
#include "controls/objects/many_shape.h"
#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/zel_button.h"
#include "core/base/numbers.h"
#include "core/base/windows_color.h"
#include "core/files/path_resolver.h"
#include "core/files/picture_file_names.h"
#include "core/files/project_data_file.h"
#include "core/files/safe_names.h"
#include "core/files/write_report.h"
#include "core/pictures/picture_files.h"
#include "core/pictures/png_picture.h"
#include "core/play/event_keys.h"
#include "core/project/ini_document.h"
#include "core/project/stored_sizes.h"
#include "core/text/font_substitution.h"
#include "core/text/translate.h"
#include "editor/common/call_if_filled.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/objects/button_image.h"
#include "editor/objects/factory_neighbour_services.h"
#include "editor/objects/object_build_rules.h"
#include "editor/objects/object_factory.h"
#include "editor/objects/object_writers.h"
#include "editor/objects/picture_objects.h"
#include "editor/objects/shape_type_map.h"
#include "editor/objects/template_store.h"
#include "editor/objects/text_field_content.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace quorelle::editor {

namespace {

// The factory leaves the object it made selected, and the insert functions get hold of it here.
// The result may be null, so callers test it before use.
QWidget *templateInsertionSelected(MainWindowServices *w)
{
    return w->SelectObject().Ctrl;
}

// Keeps an existing target. An empty source, which is how existingFile() reports a missing file,
// is passed by quietly; a failed copy is logged and the insertion goes on.
void copyIfMissing(const QString &source, const QString &target)
{
    if (source.isEmpty() || !QFileInfo(source).isFile() || QFileInfo::exists(target))
        return;
    if (!QFile::copy(source, target))
        qWarning("Template: %s was not copied", qUtf8Printable(source));
}

/// Step 5 of an insertion: the template's place and size, each defaulting to the control's.
void templateInsertionPlace(QWidget *c, const core::IniDocument &ini, const QString &n)
{
    // The widget's present value is the default for each key, so a section holding only left = 40
    // moves the object sideways and changes nothing else.
    const int top = core::SaneStoredPlace(ini.readInteger(n, QStringLiteral("top"), c->y()), n, "top");
    const int left = core::SaneStoredPlace(ini.readInteger(n, QStringLiteral("left"), c->x()), n, "left");
    c->move(c->x(), top);
    c->move(left, c->y());
    c->resize(core::ReadStoredExtent(ini, n, QStringLiteral("width"), c->width()), c->height());
    c->resize(c->width(), core::ReadStoredExtent(ini, n, QStringLiteral("height"), c->height()));
}

QFont storedFont(const core::IniDocument &ini, const QString &n, const QFont &current, int ppi)
{
    const int size = ini.readInteger(n, QStringLiteral("FontSize"), current.pointSize() > 0 ? current.pointSize() : 14);
    QFont font = core::fontFromStored(ini.readString(n, QStringLiteral("FontName"), current.family()), size,
                                      ini.readInteger(n, QStringLiteral("FontStyle"), core::fontStyleBits(current)));
    // Points become pixels at 72 points to the inch: a stored 12 at 96 pixels per inch gives 12 *
    // 96 / 72 = 16, and 14 gives 18.67, so 19. The lower bound is there because QFont takes no
    // pixel size of zero or less.
    font.setPixelSize(qMax(1, core::roundHalfEven(size * ppi / 72.0)));
    return font;
}

// Runs after the object exists, since its name is the target section, and before the object's key
// writer, whose values then stand over the copied ones.
void copyKeysAndSounds(MainWindowServices *w, const TemplateStore &store, int number, const QString &x)
{
    store.copyInto(number, x, w->ProjectIni(), w->DataFolder());
    // The lock names an object of the page the template was saved from: kept, it would pull
    // whatever object bears that name here onto the new one, as a pasted copy's would.
    w->ProjectIni().deleteKey(x, QStringLiteral("LockedToObjekt"));
}

// The copied keys reach only the project section, so the widget is set from the store as well. A
// missing colour keeps the factory's value, while a missing caption becomes empty.
bool insertButton(MainWindowServices *w, const TemplateStore &store, int number)
{
    CreateButtonObject(100, 100, true);
    auto *c = qobject_cast<controls::TZelbutton *>(templateInsertionSelected(w));
    if (!c || !IsButtonSelected())
        return false;
    const core::IniDocument &ini = store.ini();
    const QString n = QString::number(number);
    const QString x = c->objectName();
    copyKeysAndSounds(w, store, number, x);
    c->setColor(ini.readInteger(n, QStringLiteral("Color"), c->color()));
    const int over = ini.readInteger(n, QStringLiteral("MouseOverColor"), c->colorOver());
    c->setColorOver(over);
    c->setColorDown(over);
    c->setFontColor(ini.readInteger(n, QStringLiteral("FontColor"), c->fontColor()));
    // Buttons store their size as points at 96 pixels per inch, as the page loader reads them.
    c->setFont(core::fontFromStoredSize(
        ini.readString(n, QStringLiteral("FontName"), c->font().family()),
        ini.readInteger(n, QStringLiteral("FontSize"), c->font().pointSize() > 0 ? c->font().pointSize() : 14),
        ini.readInteger(n, QStringLiteral("FontStyle"), core::fontStyleBits(c->font())), w->PixelsPerInch()));
    c->setCaption(ini.readString(n, QStringLiteral("Caption"), QString()));
    templateInsertionPlace(c, ini, n);
    c->setShowBorder(ini.readBool(n, QStringLiteral("SHBorder"), c->showBorder()));
    // Pulls back a button that reaches past the bottom or right edge: at y 500 and 200 high on a
    // form 600 high it moves to 400. Place and size must be set before this.
    if (QWidget *form = w->Form()) {
        const QSize client = form->size();
        if (c->y() + c->height() > client.height())
            c->move(c->x(), client.height() - c->height());
        if (c->x() + c->width() > client.width())
            c->move(client.width() - c->width(), c->y());
    }
    switch (ini.readInteger(n, QStringLiteral("TAlignV"), 1)) {
    case 2: c->setTextAlignment(controls::atTop); break;
    case 1: c->setTextAlignment(controls::atMiddle); break;
    case 0: c->setTextAlignment(controls::atBottom); break;
    default: break;
    }
    const QString billeder = w->DataFolder() + QStringLiteral("billeder/");
    const QString bmp = store.existingFile(number, QStringLiteral(".bmp"));
    const QString png = store.existingFile(number, QStringLiteral(".png"));
    // The files are copied first because PlaceButtonImage() is given the project's path, not the
    // template's. With both formats present the .bmp is shown. The default margin is a twentieth
    // of the width: 105 pixels give 5.25, so 5.
    if (!bmp.isEmpty() || !png.isEmpty()) {
        copyIfMissing(bmp, billeder + x + QStringLiteral(".bmp"));
        copyIfMissing(png, billeder + x + QStringLiteral(".png"));
        c->update();
        const QString picture = core::resolvePath(billeder, x + (bmp.isEmpty() ? QStringLiteral(".png") : QStringLiteral(".bmp")));
        PlaceButtonImage(false, picture, c,
                         ini.readInteger(n, QStringLiteral("Margen"), core::roundHalfEven(c->width() / 20.0)));
    }
    for (const char *ending : {"_V.avi", "_V.wmv", "_V.mpg", "_V.mpeg", "_V.gif"})
        copyIfMissing(store.existingFile(number, QString::fromLatin1(ending)), billeder + x + QString::fromLatin1(ending));
    WriteButtonObjectKeys(c);
    return true;
}

// The text travels as a file: the template's .txt replaces the field's own, is loaded into the
// widget and is then saved again from there. Without a .txt the cleared field is saved.
bool insertTextField(MainWindowServices *w, const TemplateStore &store, int number)
{
    CreateTextFieldObject();
    auto *c = qobject_cast<controls::TRichEditWithLinks *>(templateInsertionSelected(w));
    if (!c || !IsTextFieldSelected())
        return false;
    const core::IniDocument &ini = store.ini();
    const QString n = QString::number(number);
    const QString x = c->objectName();
    // A page has one line-reader field: a template's marked field joins as a plain one.
    const bool pageHadLineReader = factoryNeighbours().PageHasLineReader();
    // The line-reader question above comes before this copy, since the copy can bring the SLD key
    // with it and the new field could then count as the page's line reader itself.
    copyKeysAndSounds(w, store, number, x);
    templateInsertionPlace(c, ini, n);
    core::IniDocument &doc = w->ProjectIni();
    if (pageHadLineReader)
        doc.deleteKey(x, QStringLiteral("SLD"));
    // The mark belongs to the page's section, not the field's: on page 3 the field's name goes
    // under TextTarget in [Side3] and replaces a field named there before.
    if (ini.readBool(n, QStringLiteral("IsTextTarget"), false))
        doc.writeString(QStringLiteral("Side") + QString::number(w->CurrentPage()), QStringLiteral("TextTarget"), x);
    QPalette palette = c->palette();
    palette.setColor(QPalette::Base,
                     core::colorFromWindows(ini.readInteger(n, QStringLiteral("Color"),
                                                            core::colorToWindows(palette.color(QPalette::Base)))));
    c->setPalette(palette);
    c->setFontColor(ini.readInteger(n, QStringLiteral("FontColor"), c->fontColor()));
    c->setFont(storedFont(ini, n, c->font(), w->PixelsPerInch()));
    c->clear();
    const QString text = store.existingFile(number, QStringLiteral(".txt"));
    if (!text.isEmpty()) {
        const QString target = TextFieldFilePath(x);
        // QFile::copy() refuses an existing target, so a file already stored under this name has
        // to go first.
        QFile::remove(target);
        QFile::copy(text, target);
        // A text that could not be read leaves the field marked so: the save below refuses it.
        if (const core::Status loaded = LoadTextFieldContent(c); !loaded)
            qWarning("The template's text of %s was not read: %s", qPrintable(x), qPrintable(loaded.details()));
    }
    core::ReportWrite(SaveTextFieldContent(c));
    c->setReadOnly(doc.readBool(x, QStringLiteral("Readonly"), true));
    WriteProjectFile();
    WriteTextFieldObjectKeys(c);
    WriteTextFieldColor();
    w->ShowPage();
    return true;
}

// One factory call serves two kinds: AShape true gives a figure with the template's looks, false a
// hotspot with a fixed outline and a transparent surface. Either selection kind is therefore
// accepted after creation.
bool insertShape(MainWindowServices *w, const TemplateStore &store, int number)
{
    const core::IniDocument &ini = store.ini();
    const QString n = QString::number(number);
    const bool shape = ini.readBool(n, QStringLiteral("AShape"), false);
    CreateShapeObject(shape);
    auto *c = qobject_cast<controls::TManyShape *>(templateInsertionSelected(w));
    if (!c || !(IsShapeSelected() || IsHotspotSelected()))
        return false;
    if (shape) {
        c->setOutlineStyle(controls::psSolid);
        c->setOutlineWidth(ini.readInteger(n, QStringLiteral("OLWidth"), 1));
        c->setOutlineColor(ini.readInteger(n, QStringLiteral("PColor"), 0));
        c->setBackColor(ini.readInteger(n, QStringLiteral("BRColor"), 0xFFFFFF));
        c->setSurfaceType(controls::stBrushOpaque);
        c->raise();
        c->setShape(SShapeToShapeType(ini.readInteger(n, QStringLiteral("SShape"), 1)));
        c->setRoundPerc(10);
        c->setToolTip(core::TranslateText(QStringLiteral("Figur: ")) + c->objectName());
        c->setSurfaceType(ini.readInteger(n, QStringLiteral("SurfaceType"), 1) != 0 ? controls::stBrushOpaque
                                                                                   : controls::stBrushTransparent);
    } else {
        c->raise();
        c->setSurfaceType(controls::stBrushTransparent);
        c->setOutlineWidth(1);
        c->setOutlineColor(33023);
        c->setOutlineStyle(controls::psDashDot);
    }
    copyKeysAndSounds(w, store, number, c->objectName());
    templateInsertionPlace(c, ini, n);
    WriteShapeObjectKeys(c);
    return true;
}

// The file is looked up before anything is created, so a template without its movie ends here with
// no new object. Flash and video differ in the factory call, the kind check and the key writer.
bool insertMovie(MainWindowServices *w, const TemplateStore &store, int number, bool flash)
{
    // One object, from the one file the page loader would play; the template may hold
    // several files of the kind.
    const QString file = flash ? store.flashFile(number) : store.videoFile(number);
    if (file.isEmpty())
        return false;
    QWidget *c = flash ? CreateFlashObject(file) : CreateVideoObject(file);
    if (!c || !(flash ? IsFlashSelected() : IsVideoSelected()))
        return false;
    copyKeysAndSounds(w, store, number, c->objectName());
    templateInsertionPlace(c, store.ini(), QString::number(number));
    if (flash)
        WriteFlashObjectKeys(c);
    else
        WriteVideoObjectKeys(c);
    return true;
}

// Takes the same course as insertMovie(), but with one fixed ending, and likewise creates nothing
// when the file is missing.
bool insertGif(MainWindowServices *w, const TemplateStore &store, int number)
{
    const QString file = store.existingFile(number, QStringLiteral(".gif"));
    if (file.isEmpty())
        return false;
    QWidget *c = CreateGifObject(file);
    if (!c || !IsGifSelected())
        return false;
    copyKeysAndSounds(w, store, number, c->objectName());
    templateInsertionPlace(c, store.ini(), QString::number(number));
    WriteGifObjectKeys(c);
    return true;
}

// Prefers a .bmp or .png and falls back on a .jpg. The factory stores the picture under the new
// object's name, and the stored copy is what the object shows in the end.
bool insertPicture(MainWindowServices *w, const TemplateStore &store, int number)
{
    QString file = core::pictures::FindBmpOrPng(store.folder() + QString::number(number));
    // FindBmpOrPng() answers a miss with this word and not with an empty string, so it is turned
    // into one for the tests below.
    if (file == QLatin1String("notfound"))
        file.clear();
    if (file.isEmpty())
        file = store.existingFile(number, QStringLiteral(".jpg"));
    if (file.isEmpty() || !CreateImageObject(file, false, false))
        return false;
    QWidget *c = templateInsertionSelected(w);
    if (!c || !IsImageSelected())
        return false;
    const QString x = c->objectName();
    // The new picture is the file the factory stored, under the extension it chose; the
    // template's `fileext` named the file of the object it was saved from (an old ".bmp",
    // say) and would leave the new object without its picture.
    core::IniDocument &doc = w->ProjectIni();
    // Read before the copy, which writes the template's fileext over it. If the factory stored
    // .png and the template says .bmp, the section reads .bmp after the copy and .png again after
    // the write below.
    const QString extension = doc.readString(x, QStringLiteral("fileext"), QStringLiteral(".bmp"));
    copyKeysAndSounds(w, store, number, x);
    doc.writeString(x, QStringLiteral("fileext"), extension);
    templateInsertionPlace(c, store.ini(), QString::number(number));
    // The stored picture is shown again at the template's size.
    if (auto *image = qobject_cast<controls::TImage2 *>(c)) {
        const QString stored = core::FindProjectDataFile(w->DataFolder(), QStringLiteral("billeder"), x + extension);
        // A missing or unreadable file gives a null QImage, and the object then keeps the picture
        // it has.
        const QImage picture = stored.isEmpty() ? QImage() : QImage(stored);
        if (!picture.isNull())
            image->setPicture(picture);
    }
    copyIfMissing(store.existingFile(number, QStringLiteral(".txt")),
                  w->DataFolder() + QStringLiteral("tekster/") + x + QStringLiteral(".txt"));
    WriteImageObjectKeys(c);
    return true;
}

} // namespace

namespace {

// Clears the selection first, so that what is found selected after creation is not an object from
// before. This happens even when the template is then refused, for instance for having no Name.
bool insertObjectTemplateNow(const TemplateStore &store, int number)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return false;
    w->DeselectAllObjects();
    ClearSelection();
    const QString n = QString::number(number);
    const QString name = store.ini().readString(n, QStringLiteral("Name"), QString());
    if (name.isEmpty())
        return false;
    // The store travels between users: a picture extension that is a path would name a
    // file outside the project's picture folder.
    const QString extension = store.ini().readString(n, QStringLiteral("fileext"), QStringLiteral(".bmp"));
    // The name is checked alone and joined with its extension, because a separator in the
    // extension shows up only in the joined form.
    if (!core::isSafePathComponent(name) || !core::isSafePathComponent(name + extension)) {
        qWarning("Template %d refused: its object name or picture extension is not a plain file name",
                 number);
        return false;
    }
    // The empty-name test above makes at(0) valid. Case does not matter: Q12 and q12 both go to
    // insertShape(), where AShape settles figure or hotspot. Another letter inserts nothing.
    switch (name.at(0).toLower().unicode()) {
    case 'k': return insertButton(w, store, number);
    case 't': return insertTextField(w, store, number);
    case 'g': return insertGif(w, store, number);
    case 'f': return insertMovie(w, store, number, true);
    case 'v': return insertMovie(w, store, number, false);
    case 'q': return insertShape(w, store, number);
    case 'b': return insertPicture(w, store, number);
    default: return false;
    }
}

} // namespace

// Without a main window the page counts as 0 and the insertion returns false. With an undo runner
// the result is the runner's; without one the insertion runs directly, outside a step.
bool InsertObjectTemplate(const TemplateStore &store, int number)
{
    // A template that cannot be made whole leaves no half-made object on the page. The page's
    // section and picture are kept with the step: a text field template can make itself the
    // page's answer field, and the page is shown again.
    MainWindowServices *w = mainWindow();
    const int page = w ? w->CurrentPage() : 0;
    const auto insert = [&] {
        if (w)
            callIfFilled(factoryRoutines().keepUndoDataFile, QStringLiteral("billeder/pgt"),
                         QString::number(page) + QStringLiteral(".jpg"));
        return insertObjectTemplateNow(store, number);
    };
    const auto &runUndoStep = factoryRoutines().runUndoStep;
    if (!runUndoStep)
        return insert();
    return runUndoStep(QStringLiteral("IndsaetSkabelon"), w ? QStringList{core::pageSection(page)} : QStringList(),
                       insert);
}

// Both branches leave the new object selected, and the shared end fetches it again to write the
// action into its section. A failed creation returns false before that.
bool InsertFunctionButtonObject(const QString &key, const QString &action, const QString &pngFile, bool asPicture)
{
    MainWindowServices *w = mainWindow();
    if (!w || !QFileInfo(pngFile).isFile())
        return false;
    core::pictures::PngPicture png;
    if (asPicture) {
        if (!core::pictures::LoadPictureAsPng(pngFile, png).ok()
            || !CreateImageObjectFromPng(png, QStringLiteral(".png")))
            return false;
        QWidget *c = templateInsertionSelected(w);
        if (!c)
            return false;
        c->resize(130, 130);
        WriteImageObjectKeys(c);
    } else {
        CreateButtonObject(105, 105, true);
        auto *c = qobject_cast<controls::TZelbutton *>(templateInsertionSelected(w));
        if (!c)
            return false;
        core::IniDocument &doc = w->ProjectIni();
        const QString x = c->objectName();
        doc.writeInteger(x, QStringLiteral("Color"), core::clBtnFace);
        doc.writeInteger(x, QStringLiteral("MouseOverColor"), core::clBtnFace);
        doc.writeString(x, QStringLiteral("Caption"), QString());
        c->setCaption(QString());
        WriteButtonObjectKeys(c);
        // The button's own picture is billeder/NAME.png, laid on it inside its margin.
        const QString target = w->DataFolder() + QStringLiteral("billeder/") + x + QStringLiteral(".png");
        // A file already stored under this name is used as it is. If the name is no plain file
        // name or the copy fails, no picture is laid on the button, but it still gets its key and
        // action.
        if (core::isSafePathComponent(x) && (QFileInfo::exists(target) || QFile::copy(pngFile, target)))
            PlaceButtonImage(false, target, c, core::roundHalfEven(c->width() / 20.0));
    }
    QWidget *c = templateInsertionSelected(w);
    if (!c)
        return false;
    // Written after the object's own keys, so the action stands whatever the writer put under the
    // same key.
    w->ProjectIni().writeString(c->objectName(), key, action);
    WriteProjectFile();
    return true;
}

} // namespace quorelle::editor
