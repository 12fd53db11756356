// The main tool window's object clipboard: copy, paste (the desktop clipboard's picture or
// text, else copies of the copied objects with their links, files and drop targets) and
// delete of the selected objects or the page.

#include "editor/mainwindow/editing/object_clipboard.h"
#include "editor/mainwindow/editing/text_field_keys.h"
#include "editor/properties/tekst_form.h"
#include "editor/properties/text_field_link_list.h"

#include "core/project/object_clipboard.h"
#include "controls/objects/image2.h"
#include "controls/objects/many_shape.h"
#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/shape2.h"
#include "controls/objects/zel_button.h"
#include "controls/pictures/image_object_picture.h"
#include "controls/services/paste_guard.h"
#include "core/base/dialog_service.h"
#include "core/base/numbers.h"
#include "core/base/windows_color.h"
#include "core/files/folder_containment.h"
#include "core/files/safe_names.h"
#include "core/project/ini_document.h"
#include "core/project/ini_section_copy.h"
#include "core/project/object_names.h"
#include "core/text/translate.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/tool_window_registry.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/editing/move_size_commands.h"
#include "editor/mainwindow/testmode/line_reader.h"
#include "editor/objects/button_image.h"
#include "editor/objects/fm_objects.h"
#include "editor/objects/object_builders.h"
#include "editor/objects/object_deletion.h"
#include "editor/objects/object_factory.h"
#include "editor/objects/object_writers.h"
#include "editor/objects/picture_objects.h"
#include "editor/objects/text_field_content.h"
#include "editor/objects/undo/undo_store.h"
#include "editor/project/multi_paste_form.h"
#include "editor/tools/tools_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QToolButton>

namespace quorelle::editor {

namespace {

ObjectClipboardNeighbours clipboardStandIns;

const QString kClipboardDDTargets = QStringLiteral("DDTargets");

QString clipboardPageSection(int page)
{
    return QStringLiteral("Side") + QString::number(page);
}

/// The hour-glass for as long as a command runs, put back on every way out.
class ClipboardBusyCursor
{
public:
    ClipboardBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~ClipboardBusyCursor() { QApplication::restoreOverrideCursor(); }
    ClipboardBusyCursor(const ClipboardBusyCursor &) = delete;
    ClipboardBusyCursor &operator=(const ClipboardBusyCursor &) = delete;
};

/// A number the copy's look is made from: a value that is no number or lies outside what a
/// control can take is replaced by the default, so a broken file cannot make a font of a
/// billion points or a margin wider than the button.
void keepStoredNumberSane(core::IniDocument &doc, const QString &section, const QString &key, int defaultValue,
                          int lowest, int highest)
{
    if (!doc.valueExists(section, key))
        return;
    bool isNumber = false;
    const int value = doc.readString(section, key, QString()).trimmed().toInt(&isNumber);
    if (!isNumber || value < lowest || value > highest)
        doc.writeInteger(section, key, defaultValue);
}

/// The stored picture, movie or GIF of an object, found whatever its letter case.
QString objectMediaFile(const MainWindowServices &w, const QString &source, const QString &extension)
{
    const QString stored = QStringLiteral("billeder/") + source + extension;
    return core::resolveInsideFolder(w.DataFolder(), stored).value_or(w.DataFolder() + stored);
}

/// The picture window's "Tilpas til Side" when the window has been made.
bool fitPastedPicturesToPage()
{
    QWidget *window = toolWindow(QStringLiteral("TfmEgenskBillede"));
    auto *fit = window ? window->findChild<QCheckBox *>(QStringLiteral("cbTilpasTilSide")) : nullptr;
    return fit && fit->isChecked();
}

} // namespace

ObjectClipboardNeighbours::~ObjectClipboardNeighbours() = default;

void ObjectClipboardNeighbours::StoreTextFieldFont(QWidget *field)
{
    // The window stores the selected field's font, which the paste has just selected.
    if (field)
        FmTekst()->StoreTextFieldFont();
}

void ObjectClipboardNeighbours::DeleteTextFieldLinks(QWidget *field)
{
    if (field)
        editor::DeleteTextFieldLinks(field->objectName());
}

void ObjectClipboardNeighbours::PasteTextIntoField(QWidget *field, const QString &text)
{
    // As the in-place editor pastes: inside the field's key handling, which keeps its links in
    // step and saves its text.
    if (auto *edit = qobject_cast<controls::TRichEditWithLinks *>(field)) {
        Rich1KeyDown(edit, Qt::Key_V, Qt::ControlModifier);
        edit->insertPlainText(text);
        Rich1KeyUp(edit, Qt::Key_V, Qt::ControlModifier);
    }
}

ObjectClipboardNeighbours &objectClipboardNeighbours()
{
    return clipboardStandIns;
}

bool IsIgnoredClipboardText(const QString &text)
{
    return text.trimmed() == QStringLiteral("´´");
}

// ---- The commands on the tool window ----------------------------------------------------

void TTools1::makeClipboardCommands()
{
    btnCopy = addCommandButton(GroupBox2, QStringLiteral("btnCopy"), QStringLiteral("Kopier"), [this] { btnCopyClick(); });
    btnPaste = addCommandButton(GroupBox2, QStringLiteral("btnPaste"), QStringLiteral("Indsæt objekt"),
                                [this] { btnPasteClick(); });
    btnSlet = addCommandButton(GroupBox2, QStringLiteral("btnSlet"), QStringLiteral("SLET"), [this] { btnSletClick(true); });
    MultiPaste1 = addMenuCommand(QStringLiteral("Funktioner1"), QStringLiteral("Funktioner"), QStringLiteral("MultiPaste1"),
                                 QStringLiteral("\"Multikopiering\"  - Kopier et objekt til mange sider."),
                                 [this] { MultiPaste1Click(); });
    // The hidden menu's copy: its key works while the tool window has the focus.
    copy1 = addMenuCommand(QStringLiteral("Skjult1"), QStringLiteral("Skjult"), QStringLiteral("copy1"),
                           QStringLiteral("Kopier"), [this] { btnCopyClick(); }, QKeySequence(Qt::CTRL | Qt::Key_C));
    if (auto *hidden = MainMenu1->findChild<QMenu *>(QStringLiteral("Skjult1")))
        hidden->menuAction()->setVisible(false);
}

void TTools1::MultiPaste1Click()
{
    TfmMultiPaste *window = fmMultiPaste();
    window->pnlMultipaste->show();
    window->pnlAllInDirectory->hide();
    window->show();
    window->raise();
}

// ---- Copy ---------------------------------------------------------------------------------

void TTools1::btnCopyClick()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    if (auto *form = dynamic_cast<TMainForm *>(w); form && form->shCut() && form->shCut()->isVisible()) {
        form->Kopieromrdetilklipbordet1Click();
        return;
    }
    if (!w->EditMode())
        return;
    // An empty clipboard sends the next paste down the road of the copied objects.
    QApplication::clipboard()->clear();
    CopyPage = w->CurrentPage();
    PasteOffset = 0;
    const QStringList selected = w->meSelectList();
    QStringList copied;
    for (const QString &name : w->meObject()) {
        if (selected.contains(name))
            copied << name;
    }
    w->setMeCopyList(copied);
}

// ---- Paste --------------------------------------------------------------------------------

void TTools1::btnPasteClick()
{
    TMainForm *w = MainForm();
    if (!w)
        return;
    if (!w->EditMode()) {
        SayNotInEditMode();
        return;
    }
    // A paste that is still running (its creators let events through) is not entered twice.
    if (w->PasteInProgress())
        return;
    ClipboardBusyCursor busy;
    ProjectFileWriteBatch oneWrite;
    PasteOffset += 20;
    w->setMePasteList({});
    // No metafile format exists here: a picture on the clipboard is a bitmap.
    const QMimeData *data = QApplication::clipboard()->mimeData();
    if (data && data->hasImage())
        pasteClipboardPicture();
    else if (data && data->hasText())
        pasteClipboardText(data->text());
    else
        pasteCopyList();
    w->setPasteInProgress(false);
}

void TTools1::pasteClipboardPicture()
{
    MainWindowServices *w = mainWindow();
    if (!PasteClipboardImageObject())
        return;
    auto *picture = qobject_cast<controls::TImage2 *>(w->SelectObject().Ctrl);
    if (!picture)
        return;
    if (fitPastedPicturesToPage())
        MoveSizeSelectedObject(QStringLiteral("tilpas"), picture);
    WriteImageObjectKeys(picture);
    const core::Status loaded = controls::LoadImageObjectPicture(*picture, w->ProjectIni(), w->DataFolder());
    if (!loaded)
        qWarning("The pasted picture was not reloaded: %s", qPrintable(loaded.details()));
}

void TTools1::pasteClipboardText(const QString &text)
{
    // A text the new field could not lay out at once is refused, and told, as a paste into a
    // field is.
    if (IsIgnoredClipboardText(text) || !controls::AcceptPastedText(text))
        return;
    QWidget *field = CreateTextFieldObject();
    if (!field)
        return;
    objectClipboardNeighbours().PasteTextIntoField(field, text);
    WriteTextFieldObjectKeys(field);
    WriteTextFieldColor();
}

void TTools1::pasteCopyList()
{
    TMainForm *w = MainForm();
    core::IniDocument &doc = w->ProjectIni();
    const QStringList copied = w->meCopyList();
    if (copied.isEmpty())
        return;
    QStringList pasted;
    for (const QString &name : copied) {
        PasteSource = name;
        // The source is on the page only when pasting on the copy page.
        SelectObjectByName(name);
        QWidget *copy = pasteOneObject(name);
        // A name with no copy keeps its place, so that the lists stay index for index.
        pasted << (copy ? copy->objectName() : QString());
        w->setMePasteList(pasted);
    }
    const bool otherPage = w->CurrentPage() != CopyPage;
    for (qsizetype i = 0; i < copied.size(); ++i) {
        const QString &copy = pasted.at(i);
        if (copy.isEmpty())
            continue;
        // A text field's links carry show and hide lists of their own.
        for (const QString &section : QStringList{copy} + core::LinkSectionsOf(doc, copy)) {
            for (const QString &key : core::ObjectReferenceKeys()) {
                if (!doc.valueExists(section, key))
                    continue;
                if (const std::optional<QString> value =
                        core::RemapObjectReferences(doc.readString(section, key, QString()), copied, pasted))
                    doc.writeString(section, key, *value);
            }
        }
        if (!otherPage)
            continue;
        const QStringList targets = core::SafeDropTargets(doc.readString(copied.at(i), kClipboardDDTargets, QString()));
        const auto renamed = core::RenameDropTargetKeys(doc, copy, targets, copied, pasted);
        for (const auto &[target, newTarget] : renamed) {
            for (const core::ObjectFileCopy &sound : core::DropTargetSoundFiles(copy, target, copy, newTarget))
                core::RenameDataFileIfAbsent(w->DataFolder(), sound);
        }
    }
    WriteProjectFile();
    RefreshObjectList();
}

QWidget *TTools1::pasteOneObject(const QString &source)
{
    MainWindowServices *w = mainWindow();
    core::IniDocument &doc = w->ProjectIni();
    // A name from the copy list whose object has gone since (deleted, or its page) makes
    // no default object; nor does one that cannot name the files it would copy.
    if (!doc.sectionExists(source) || !core::isSafePathComponent(source)) {
        qWarning("The copied object %s is no longer there and is passed by", qPrintable(source));
        return nullptr;
    }
    w->setPasteInProgress(true);
    if (const QCursor *cursor = QApplication::overrideCursor(); cursor && cursor->shape() == Qt::WhatsThisCursor)
        QApplication::restoreOverrideCursor();

    const QString kind = core::ObjectKindFromName(source, doc);
    const bool otherPage = w->CurrentPage() != CopyPage;
    const bool pageHadLineReader = PageHasLineReader();
    QWidget *control = nullptr;
    QString ownFileKey; // the key of the file the creator stored under the copy's name
    if (kind == QLatin1String("knap")) {
        control = CreateButtonObject(50, 100, true);
    } else if (kind == QLatin1String("gif")) {
        control = CreateGifObject(objectMediaFile(*w, source, QStringLiteral(".gif")));
    } else if (kind == QLatin1String("video")) {
        control = CreateVideoObject(objectMediaFile(*w, source, doc.readString(source, QStringLiteral("ext"), QStringLiteral(".avi"))));
        ownFileKey = QStringLiteral("ext");
    } else if (kind == QLatin1String("flash")) {
        control = CreateFlashObject(objectMediaFile(*w, source, doc.readString(source, QStringLiteral("ext"), QStringLiteral(".swf"))));
        ownFileKey = QStringLiteral("ext");
    } else if (kind == QLatin1String("billede")) {
        const QString file = objectMediaFile(*w, source, doc.readString(source, QStringLiteral("fileext"), QStringLiteral(".bmp")));
        if (CreateImageObject(file, true, false))
            control = w->SelectObject().Ctrl;
        ownFileKey = QStringLiteral("fileext");
    } else if (kind == QLatin1String("tekst")) {
        control = CreateTextFieldObject();
    } else if (kind == QLatin1String("hotspot") || kind == QLatin1String("shape")) {
        control = CreateShapeObject(kind == QLatin1String("shape"));
    }
    if (!control)
        return nullptr;
    const QString copy = control->objectName();

    // The common step: the source's keys, its self-references and its files.
    const QString ownFile = ownFileKey.isEmpty() ? QString() : doc.readString(copy, ownFileKey, QString());
    core::CopyIniSection(source, doc, copy, doc, false);
    if (!ownFileKey.isEmpty() && !ownFile.isEmpty())
        doc.writeString(copy, ownFileKey, ownFile);
    doc.deleteKey(copy, QStringLiteral("LockedToObjekt"));
    for (const char *key : {"MusKlikSkjul", "MusKlikVis"}) {
        if (doc.readString(source, QLatin1String(key), QString()) == source)
            doc.writeString(copy, QLatin1String(key), copy);
    }
    WriteProjectFile();
    for (const core::ObjectFileCopy &file : core::ObjectCopyFiles(source, copy, kind == QLatin1String("knap")))
        core::CopyDataFileIfAbsent(w->DataFolder(), file);
    for (const QString &target : core::SafeDropTargets(doc.readString(source, kClipboardDDTargets, QString()))) {
        for (const char *action : {"_Skjul", "_Vis"}) {
            const QString key = QStringLiteral("DD_") + target + QLatin1String(action);
            if (doc.readString(source, key, QString()) == source)
                doc.writeString(copy, key, copy);
        }
        for (const core::ObjectFileCopy &sound : core::DropTargetSoundFiles(source, target, copy, target))
            core::CopyDataFileIfAbsent(w->DataFolder(), sound);
    }

    // Place and size: beside the source on its own page, on its place elsewhere.
    QRect bounds(doc.readInteger(source, QStringLiteral("left"), 100), doc.readInteger(source, QStringLiteral("top"), 100),
                 doc.readInteger(source, QStringLiteral("width"), 100), doc.readInteger(source, QStringLiteral("height"), 100));
    if (otherPage)
        doc.writeString(copy, QStringLiteral("OriginalName"), source);
    else
        bounds.translate(PasteOffset, PasteOffset);
    control->setGeometry(bounds);

    if (kind == QLatin1String("knap")) {
        for (const char *key : {"RowNumber", "ColNumber", "MemTemplate", "MemValue"})
            doc.deleteKey(copy, QLatin1String(key));
        keepStoredNumberSane(doc, copy, QStringLiteral("FontSize"), 14, 1, 500);
        keepStoredNumberSane(doc, copy, QStringLiteral("TAlignV"), 1, 0, 2);
        const int margin = core::roundHalfEven(control->width() / 20.0);
        keepStoredNumberSane(doc, copy, QStringLiteral("Margen"), margin, 0, qMax(0, qMin(control->width(), control->height()) / 2));
        auto *button = static_cast<controls::TZelbutton *>(control);
        ApplyButtonLook(button);
        button->setCaption(doc.readString(copy, QStringLiteral("Caption"), QString()));
        for (const char *extension : {".bmp", ".png"}) {
            const auto picture = core::resolveInsideFolder(w->DataFolder(), QStringLiteral("billeder/") + copy + QLatin1String(extension));
            if (picture && QFileInfo(*picture).isFile()) {
                PlaceButtonImage(false, *picture, button, doc.readInteger(copy, QStringLiteral("Margen"), margin));
                break;
            }
        }
        WriteButtonObjectKeys(button);
    } else if (kind == QLatin1String("gif")) {
        WriteGifObjectKeys(control);
    } else if (kind == QLatin1String("video")) {
        WriteVideoObjectKeys(control);
    } else if (kind == QLatin1String("flash")) {
        WriteFlashObjectKeys(control);
    } else if (kind == QLatin1String("billede")) {
        WriteImageObjectKeys(control);
        // The copied keys (transparency, brightness) shape the picture as they do the source's.
        const core::Status loaded =
            controls::LoadImageObjectPicture(*static_cast<controls::TImage2 *>(control), doc, w->DataFolder());
        if (!loaded)
            qWarning("The picture of %s was not loaded: %s", qPrintable(copy), qPrintable(loaded.details()));
    } else if (kind == QLatin1String("tekst")) {
        if (otherPage
            && doc.readString(clipboardPageSection(CopyPage), QStringLiteral("TextTarget"), QStringLiteral("xyzv")) == source)
            doc.writeString(clipboardPageSection(w->CurrentPage()), QStringLiteral("TextTarget"), copy);
        // One line reader to a page: the copy keeps the reader only on a page that had none.
        // The source's own section is never touched.
        if (pageHadLineReader)
            doc.deleteKey(copy, QStringLiteral("SLD"));
        keepStoredNumberSane(doc, copy, QStringLiteral("stFontSize"), 20, 1, 500);
        auto *field = static_cast<controls::TRichEditWithLinks *>(control);
        QPalette palette = field->palette();
        palette.setColor(QPalette::Base,
                         core::colorFromWindows(doc.readInteger(copy, QStringLiteral("Color"), core::clWhite)));
        field->setPalette(palette);
        ApplyTextFieldBaseFont(field);
        if (!TextFieldFilePath(copy).isEmpty() && QFileInfo(TextFieldFilePath(copy)).isFile()) {
            const core::Status loaded = LoadTextFieldContent(field);
            if (!loaded)
                qWarning("The text of %s was not loaded: %s", qPrintable(copy), qPrintable(loaded.details()));
        }
        // The copied `Linkstr` names links that only work with their sections and sounds.
        for (const core::ObjectFileCopy &sound : core::CopyLinkSections(doc, w->DataFolder(), source, copy))
            core::CopyDataFileIfAbsent(w->DataFolder(), sound);
        WriteTextFieldObjectKeys(field);
        WriteTextFieldColor();
        objectClipboardNeighbours().StoreTextFieldFont(field);
    } else {
        keepStoredNumberSane(doc, copy, QStringLiteral("SShape"), 1, 0, 100);
        auto *shape = static_cast<controls::TManyShape *>(control);
        ApplyShapeLook(shape);
        shape->raise();
        WriteShapeObjectKeys(shape);
    }
    if (!w->MultiPasteRunning())
        control->show();
    return control;
}

// ---- Delete -------------------------------------------------------------------------------

void TTools1::btnSletClick(bool askFirst)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    if (!w->EditMode()) {
        SayNotInEditMode();
        return;
    }
    if (w->SelectObject().Ctrl && w->SelectObject().Ctrl == w->Siden() && w->meSelectList().isEmpty()) {
        const int page = w->CurrentPage();
        DeleteSelection();
        if (page == CopyPage)
            w->setMeCopyList({});
        return;
    }
    w->SelectObject().Ctrl = nullptr;
    w->SelectObject().sTag.clear();
    w->SetRecButtons(nullptr, false);
    const QStringList selected = w->meSelectList();
    if (selected.isEmpty())
        return;
    if (askFirst) {
        const QString question = selected.size() == 1
            ? core::TranslateText("Vil du slette Objektet?")
            : core::TranslateText("Vil du slette disse ") + QString::number(selected.size()) + core::TranslateText(" objekter??");
        if (!core::dialogs().question(question, core::TranslateText("Bekræft sletning!!")))
            return;
    }
    if (w->CurrentPage() == CopyPage)
        w->setMeCopyList({});
    QStringList doomed;
    for (const QString &name : w->meObject()) {
        if (selected.contains(name))
            doomed << name;
    }
    // The page's video keeps its settings in the section Video<page>.
    if (selected.contains(QStringLiteral("Video")) && !doomed.contains(QStringLiteral("Video")))
        doomed << QStringLiteral("Video");
    w->setMeSletList(doomed);
    w->DeselectAllObjects();
    {
        ClipboardBusyCursor busy;
        for (const QString &name : doomed) {
            if (!SelectObjectByName(name))
                continue;
            // The undo entry is taken before anything of the object changes: a text field's
            // links (sections and sounds) go next, and the delete drops the object's lock.
            if (UndoIdle()) {
                AddUndoEntry(QStringLiteral("SletObjekt"), name);
                undoStore().noteDeletionRecorded(name);
            }
            if (IsTextFieldSelected())
                objectClipboardNeighbours().DeleteTextFieldLinks(w->SelectObject().Ctrl);
            DeleteSelection();
            undoStore().noteDeletionRecorded(QString());
        }
        core::IniDocument &doc = w->ProjectIni();
        for (const QString &name : w->meObject()) {
            if (!doc.valueExists(name, kClipboardDDTargets))
                continue;
            const QString kept = core::RemoveNamesFromList(doc.readString(name, kClipboardDDTargets, QString()), doomed);
            if (kept.isEmpty())
                doc.deleteKey(name, kClipboardDDTargets);
            else
                doc.writeString(name, kClipboardDDTargets, kept);
        }
        WriteProjectFile();
    }
    w->setMeSletList({});
    w->setMeSelectList({});
    RefreshObjectList();
}

} // namespace quorelle::editor
