#include "editor/objects/object_factory.h"

#include "controls/moviehost/flash_player_control2.h"
#include "controls/objects/gif.h"
#include "controls/objects/many_shape.h"
#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/windows_media_player2.h"
#include "controls/objects/zel_button.h"
#include "core/base/dialog_service.h"
#include "core/base/windows_color.h"
#include "core/files/shell_files.h"
#include "core/files/write_report.h"
#include "core/project/ini_document.h"
#include "core/project/media_listing.h"
#include "core/project/object_names.h"
#include "core/text/translate.h"
#include "editor/common/call_if_filled.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/objects/factory_neighbour_services.h"
#include "editor/objects/object_build_rules.h"
#include "editor/objects/object_builders.h"
#include "editor/objects/object_writers.h"
#include "editor/objects/page_neighbour_services.h"
#include "editor/objects/page_object_controls.h"
#include "editor/objects/shape_type_map.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMap>
#include <QPointer>
#include <QSet>

#include <algorithm>

namespace quorelle::editor {

namespace {

/// The hour-glass while a command runs.
class ObjectFactoryBusyCursor
{
public:
    ObjectFactoryBusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~ObjectFactoryBusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    ObjectFactoryBusyCursor(const ObjectFactoryBusyCursor &) = delete;
    ObjectFactoryBusyCursor &operator=(const ObjectFactoryBusyCursor &) = delete;
};

QList<PMyObject> pageNodes(const MainWindowServices *w)
{
    QList<PMyObject> nodes;
    for (PMyObject node = w->FirstObject(); node; node = node->PNext)
        nodes << node;
    return nodes;
}

/// Where every new object stands unless its kind says otherwise.
QPoint commonPlace(const MainWindowServices *w)
{
    return QPoint(w->Form()->width() / 10, w->Form()->height() / 4);
}

/// The object inserted last, and its page: the next one steps off it.
struct LastInserted
{
    QPointer<QWidget> control;
    int page = 0;
    /// The lowest bottom edge of the row's objects before the last one.
    int rowBottom = 0;
};

LastInserted &lastInserted()
{
    static LastInserted last;
    return last;
}

void selectNew(MainWindowServices *w, QWidget *control)
{
    w->SelectObject().Ctrl = control;
    w->SelectObject().sTag.clear();
}

using NextName = QString (core::ObjectNameCounters::*)(const QStringList &, int);

/// A free name for a video or Flash object: the page's list gives the next one; a stale
/// component of the main window that bears it (a player the page loader would have freed)
/// is freed, anything else that bears it makes the name taken and the next is tried.
QString freeMediaName(MainWindowServices *w, NextName next)
{
    QStringList taken = w->meObject();
    for (;;) {
        const QString name = (core::objectNameCounters().*next)(taken, w->CurrentPage());
        bool clash = false;
        const QList<QObject *> components = w->components();
        for (QObject *component : components) {
            if (component->objectName() != name)
                continue;
            if (qobject_cast<controls::TWindowsMediaPlayer2 *>(component)
                || qobject_cast<controls::TFlashPlayerControl2 *>(component))
                delete component;
            else
                clash = true;
        }
        if (!clash)
            return name;
        taken << name;
    }
}

/// Copies a source file into billeder/ under the object's name; true when it is there.
bool storeObjectFile(MainWindowServices *w, const QString &file, const QString &target, bool overwrite)
{
    if (!overwrite && QFileInfo::exists(target))
        return true;
    QDir().mkpath(w->DataFolder() + QStringLiteral("billeder"));
    const bool copied = core::ShellCopyFiles(file, target, true) == core::ShellResult::Ok && QFileInfo(target).isFile();
    core::forgetMediaListing();
    return copied;
}

/// The extension of a source file with its dot, letter case kept; empty without one.
QString sourceExtension(const QString &file)
{
    const QString suffix = QFileInfo(file).suffix();
    return suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
}

/// Steps shared by videos and Flash movies: a free name, the source copied to
/// billeder/NAME + its extension, a node, the control (hidden, named, at the common place),
/// the selection and `ext`. The file goes first: a project that cannot take it gets no
/// half-made object (none is returned, after a message).
template <typename C>
C *startMediaObject(MainWindowServices *w, QWidget *owner, const QString &file, NextName next, QString *target)
{
    const QString name = freeMediaName(w, next);
    const QString ext = sourceExtension(file);
    *target = w->DataFolder() + QStringLiteral("billeder/") + name + ext;
    if (!storeObjectFile(w, file, *target, true)) {
        ShowCannotStoreMessage(file, *target);
        return nullptr;
    }
    auto *c = new C(owner);
    AppendNewObject(c, name);
    ClearSelection();
    selectNew(w, c);
    w->ProjectIni().writeString(name, QStringLiteral("ext"), ext);
    PlaceNewObject(c, c->size());
    return c;
}

} // namespace

void PlaceNewObject(QWidget *control, QSize size, std::optional<QPoint> place, NewObjectStep step)
{
    MainWindowServices *w = mainWindow();
    if (!w || !control)
        return;
    const QPoint base = place.value_or(commonPlace(w));
    QPoint at = base;
    LastInserted &last = lastInserted();
    const bool afterLast = last.control && last.control != control && last.page == w->CurrentPage() && last.control->parentWidget();
    const QSize page = w->Form()->size();
    if (afterLast && step == NewObjectStep::Beside) {
        // Pictures inserted one after another (the cards of a game, the things to sort) go
        // beside each other in a row, and under the row when the page is too narrow; they
        // start again at the usual place when the next row would leave the page.
        constexpr int kInsertGap = 10;
        const QRect before = last.control->geometry();
        const QPoint beside(before.right() + 1 + kInsertGap, before.top());
        const QPoint below(base.x(), std::max(last.rowBottom, before.bottom()) + 1 + kInsertGap);
        if (beside.x() + size.width() <= page.width() && beside.y() + size.height() <= page.height()) {
            at = beside;
            last.rowBottom = std::max(last.rowBottom, before.bottom());
        } else {
            if (below.y() + size.height() <= page.height())
                at = below;
            last.rowBottom = 0;
        }
    } else if (afterLast) {
        // A new object on the one inserted just before hides it: it steps down and right of it,
        // and starts again at the usual place when the step would leave the page.
        constexpr int kInsertStep = 30;
        const QPoint next = last.control->pos() + QPoint(kInsertStep, kInsertStep);
        if (next.x() + size.width() <= page.width() && next.y() + size.height() <= page.height())
            at = next;
        last.rowBottom = 0;
    } else {
        last.rowBottom = 0;
    }
    control->setGeometry(QRect(at, size));
    last.control = control;
    last.page = w->CurrentPage();
}

void AppendNewObject(QWidget *control, const QString &name)
{
    MainWindowServices *w = mainWindow();
    if (!w || !control)
        return;
    PMyObject node = w->AppendObject(name);
    node->AObject = control;
    control->hide();
    control->setObjectName(name);
    setObjectNode(control, node);
}

void RecordNewObject(const QString &name)
{
    if (callIfFilled(factoryRoutines().undoIdle))
        callIfFilled(factoryRoutines().addUndoEntry, QStringLiteral("NytObjekt"), name);
}

void ShowCannotStoreMessage(const QString &file, const QString &target, const core::Status &written)
{
    const QFileInfo source(file);
    const QString message =
        core::TranslateText(QStringLiteral("Filen kan ikke gemmes i projektets mappe: ")) + source.fileName();
    // A picture from a drive that went away was not read: that is the reason, not the project's folder.
    if (source.isAbsolute() && !source.isReadable())
        core::dialogs().warning(message + QStringLiteral("\n\n") + core::TranslateText(core::ReadFailureReason(file)));
    else
        core::dialogs().warning(core::WithWriteFailureReason(message, target, written, source.size()));
}

void RebuildObjectNameList()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    QStringList built;
    for (PMyObject node = w->FirstObject(); node; node = node->PNext)
        built << node->Navn;
    const QSet<QString> onList(built.cbegin(), built.cend());

    // A name the page loader could not build (a film whose file is missing) has no node, yet
    // its section is the object: dropping the name would lose it from `Objstr` for good and
    // let the counters hand it to a new object that overwrites its section. It stays,
    // behind the built object it followed (or at the back), for as long as its section is
    // there; RemovePageObject takes a name off the list on purpose.
    QMap<QString, QStringList> keptAfter; // built name (empty: the back) -> unbuilt names
    QSet<QString> kept;
    QString anchor;
    for (const QString &name : w->meObject()) {
        if (onList.contains(name))
            anchor = name;
        else if (!kept.contains(name) && w->ProjectIni().sectionExists(name)) {
            kept.insert(name);
            keptAfter[anchor] << name;
        }
    }
    QStringList names = keptAfter.value(QString());
    for (const QString &name : built)
        names << name << keptAfter.value(name);
    w->setMeObject(names);
}

void WritePageObjectList()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    QString list;
    for (const QString &name : w->meObject())
        list += name + QLatin1Char(' ');
    list = list.trimmed();
    const QString page = QStringLiteral("Side") + QString::number(w->CurrentPage());
    core::IniDocument &ini = w->ProjectIni();
    const QString stored = ini.readStringAsStored(page, QStringLiteral("Objstr"), QString());
    if (list.isEmpty())
        ini.deleteKey(page, QStringLiteral("Objstr"));
    else if (stored.split(QLatin1Char(' '), Qt::SkipEmptyParts).join(QLatin1Char(' ')) != list) {
        // The page loader stores the list with a leading blank: a change keeps that form, so
        // undoing it gives the file back byte for byte.
        ini.writeString(page, QStringLiteral("Objstr"),
                        stored.startsWith(QLatin1Char(' ')) ? QLatin1Char(' ') + list : list);
    }
    WriteProjectFile();
}

void BringObjectToFront(const QString &name)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    QList<PMyObject> nodes = pageNodes(w);
    if (nodes.isEmpty())
        return;
    if (nodes.size() == 1) {
        pageNeighbours().RefreshObjectList();
        return;
    }
    for (int i = 0; i < nodes.size(); ++i) {
        if (nodes[i]->Navn != name)
            continue;
        if (i == nodes.size() - 1)
            return; // front-most already: nothing changes and nothing is written
        PMyObject node = nodes.takeAt(i);
        if (node->AObject)
            node->AObject->raise();
        nodes.append(node);
        break;
    }
    w->relinkObjects(nodes);
    RebuildObjectNameList();
    WritePageObjectList();
    pageNeighbours().RefreshObjectList();
}

void SendObjectToBack(const QString &name)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    QList<PMyObject> nodes = pageNodes(w);
    if (nodes.size() == 1) {
        if (QWidget *page = w->Siden())
            page->lower();
        pageNeighbours().RefreshObjectList();
        return;
    }
    if (nodes.isEmpty() || nodes.first()->Navn == name)
        return;
    for (int i = 1; i < nodes.size(); ++i) {
        if (nodes[i]->Navn != name)
            continue;
        PMyObject node = nodes.takeAt(i);
        if (node->AObject)
            node->AObject->lower();
        nodes.prepend(node);
        break;
    }
    w->relinkObjects(nodes);
    RebuildObjectNameList();
    WritePageObjectList();
    // The page's background stays behind every object.
    if (QWidget *page = w->Siden())
        page->lower();
    pageNeighbours().RefreshObjectList();
}

QWidget *CreateVideoObject(const QString &file)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return nullptr;
    ObjectFactoryBusyCursor busy;
    QString target;
    QWidget *parking = callIfFilled(factoryRoutines().hiddenParent);
    auto *c = startMediaObject<controls::TWindowsMediaPlayer2>(w, parking ? parking : w->Form(), file,
                                                               &core::ObjectNameCounters::NextVideoObjectName, &target);
    if (!c)
        return nullptr;
    const QString name = c->objectName();
    c->setStretchToFit(true);
    c->setParent(w->Form());
    c->hide();
    AttachVideoHandlers(c);
    setObjectPopupMenu(c, w->PopupMenuVideo());
    c->setToolTip(QStringLiteral("Windows video: ") + name);
    c->setCursor(Qt::ArrowCursor);
    c->setUiMode(QStringLiteral("full"));

    RebuildObjectNameList();
    WritePageObjectList();
    WriteVideoObjectKeys(c);

    const int pictureWidth = c->imageSourceWidth();
    const int pictureHeight = c->imageSourceHeight();
    if (pictureWidth > 0 && pictureHeight > 0) {
        int width = c->width();
        if (width > w->Form()->width() / 2)
            width = w->Form()->width() / 2;
        c->resize(width, int(width * (double(pictureHeight) / pictureWidth)) + controls::TWindowsMediaPlayer2::kControlBarHeight);
    } else {
        c->resize(300, 300);
    }
    // Stored in both cases, so the page shows the video at this size when it is next loaded.
    WriteVideoObjectKeys(c);

    c->setMute(false);
    c->play();
    c->setStretchToFit(true);
    w->Form()->setFocus();
    AddVideoOverlayIcons(c);
    c->show();
    pageNeighbours().RefreshObjectList();
    return c;
}

QWidget *CreateFlashObject(const QString &file)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return nullptr;
    ObjectFactoryBusyCursor busy;
    QString target;
    auto *c = startMediaObject<controls::TFlashPlayerControl2>(w, w->Form(), file,
                                                               &core::ObjectNameCounters::NextFlashObjectName, &target);
    if (!c)
        return nullptr;
    const QString name = c->objectName();
    // The page loader's set-up: the movie's own menu off, the context menu, the handlers,
    // the hint "Flash: " + name, the stored copy loaded and stopped.
    SetUpFlashControl(c, name, target);
    c->show();

    RebuildObjectNameList();
    WritePageObjectList();
    WriteFlashObjectKeys(c);
    w->Form()->setFocus();
    pageNeighbours().RefreshObjectList();
    return c;
}

QWidget *CreateGifObject(const QString &file)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return nullptr;
    factoryNeighbours().StopGifAnimations();
    QCoreApplication::processEvents();
    const QString name = core::objectNameCounters().NextGifObjectName(w->meObject(), w->CurrentPage());
    const QString target = w->DataFolder() + QStringLiteral("billeder/") + name + QStringLiteral(".gif");

    auto *c = new controls::TGif(w->Form());
    c->hide();
    const bool loaded = QFileInfo(file).isFile() && c->loadFromFile(file);
    if (!loaded) {
        core::dialogs().warning(QStringLiteral("Error"));
    } else if (!storeObjectFile(w, file, target, false)) {
        delete c;
        ShowCannotStoreMessage(file, target);
        return nullptr;
    }

    AppendNewObject(c, name);
    if (loaded) {
        c->setAutoSize(true);
        c->setAutoSize(false);
    }
    c->setStretch(true);
    c->setAnimate(loaded);
    PlaceNewObject(c, c->size());
    setObjectPopupMenu(c, w->PopupMenuGif());
    AttachGifHandlers(c);
    c->setToolTip(w->EditMode() ? ObjectHintText(QStringLiteral("gif"), name, w->ProjectIni()) : QString());
    if (!w->MultiPasteRunning())
        c->show();

    selectNew(w, c);
    RebuildObjectNameList();
    WritePageObjectList();
    WriteGifObjectKeys(c);
    RecordNewObject(name);
    pageNeighbours().RefreshObjectList();
    return c;
}

QWidget *CreateButtonObject(int height, int width, bool shown)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return nullptr;
    const QString name = core::objectNameCounters().NextButtonObjectName(w->meObject(), w->CurrentPage());
    auto *c = new controls::TZelbutton(w->Form());
    AppendNewObject(c, name);
    RecordNewObject(name);
    PlaceNewObject(c, QSize(width, height));
    c->setCaption(core::TranslateText(QStringLiteral("Dobbeltklik for at ændre tekst og farve")));
    c->setToolTip(ObjectHintText(QStringLiteral("knap"), name, w->ProjectIni()));
    setObjectPopupMenu(c, w->PopupMenuButton());
    AttachButtonHandlers(c);
    if (shown && !w->MultiPasteRunning() && !factoryNeighbours().CrosswordCreating())
        c->show();

    selectNew(w, c);
    WriteButtonObjectKeys(c);
    RebuildObjectNameList();
    WritePageObjectList();
    pageNeighbours().RefreshObjectList();
    return c;
}

QWidget *CreateTextFieldObject()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return nullptr;
    const QString name = core::objectNameCounters().NextTextFieldObjectName(w->meObject(), w->CurrentPage());
    auto *c = new controls::TRichEditWithLinks(w->Form());
    AppendNewObject(c, name);
    RecordNewObject(name);

    PlaceNewObject(c, QSize(300, 200));
    setSingleBorder(c, false);
    setObjectPopupMenu(c, w->PopupMenuText());
    c->clear();
    c->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    c->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    c->setReadOnly(false);
    if (QAction *readOnlyItem = w->Form()->findChild<QAction *>(QStringLiteral("Skrivebeskytfelt1")))
        readOnlyItem->setChecked(false);
    QFont font = c->font();
    font.setPointSize(20);
    c->setFont(font);
    c->document()->setDefaultFont(font);
    c->setCurrentFont(font);
    c->setToolTip(w->EditMode() ? core::TranslateText(QStringLiteral("Tekstfelt: ")) + name : QString());

    selectNew(w, c);
    RebuildObjectNameList();
    WritePageObjectList();
    // Its place is stored now: a field left where it was made came back at the page
    // loader's default place once the page was shown again.
    WriteTextFieldObjectKeys(c);
    if (!w->MultiPasteRunning())
        c->show();
    // Attached last: making the field empty is no edit to save.
    AttachTextFieldHandlers(c, true);
    pageNeighbours().RefreshObjectList();
    return c;
}

QWidget *CreateShapeObject(bool shape)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return nullptr;
    core::IniDocument &doc = w->ProjectIni();
    const QString name = core::objectNameCounters().NextShapeObjectName(w->meObject(), w->CurrentPage());
    auto *c = new controls::TManyShape(w->Form());
    AppendNewObject(c, name);
    RecordNewObject(name);

    PlaceNewObject(c, QSize(100, 100), QPoint(100, 200));
    doc.writeBool(name, QStringLiteral("AShape"), shape);
    QString hint;
    if (shape) {
        hint = core::TranslateText(QStringLiteral("Figur: ")) + name;
        c->setOutlineStyle(controls::psSolid);
        c->setOutlineWidth(doc.readInteger(name, QStringLiteral("OLWidth"), 1));
        c->setOutlineColor(doc.readInteger(name, QStringLiteral("PColor"), core::clBlack));
        c->setBackColor(core::clWhite);
        c->setSurfaceType(controls::stBrushOpaque);
    } else {
        hint = core::TranslateText(QStringLiteral("Hotspot: ")) + name;
        c->setOutlineStyle(controls::psDashDot);
        c->setOutlineWidth(1);
        c->setOutlineColor(33023);
        c->setSurfaceType(controls::stBrushTransparent);
    }
    c->raise();
    setObjectPopupMenu(c, w->PopupMenuHotSpot());
    AttachShapeHandlers(c);
    c->setToolTip(w->EditMode() ? hint : QString());
    if (!w->MultiPasteRunning())
        c->show();

    selectNew(w, c);
    WriteShapeObjectKeys(c);
    RebuildObjectNameList();
    WritePageObjectList();
    pageNeighbours().RefreshObjectList();
    return c;
}

} // namespace quorelle::editor
