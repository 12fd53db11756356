/*
 * Helpers shared by the editor's windows: they refresh page thumbnails, edit object keys in the
 * project file, scale lengths, swap cursors and centre forms. Project state is reached through
 * `mainWindow()`, asked for anew in each routine that needs it, and a missing main window ends the
 * routine or gives a fallback value. Changes to keys go into the `ProjectIni()` document first and
 * reach the disk through one shared write step.
 */
#include "editor/common/editor_window_routines.h"

#include "controls/services/program_cursors.h"
#include "core/base/dialog_service.h"
#include "core/files/path_resolver.h"
#include "core/files/project_data_file.h"
#include "core/files/write_report.h"
#include "core/pictures/picture_files.h"
#include "core/pictures/resampling.h"
#include "core/play/event_keys.h"
#include "core/project/ini_document.h"
#include "core/text/translate.h"
#include "editor/common/editor_page_list.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/tool_window_registry.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <cmath>

namespace quorelle::editor {

namespace {

// Shared by LoadNamedCursor, which fills it, and CustomCursor, which reads it. The table is made
// on the first call, not during static initialisation, when no QGuiApplication exists yet.
QHash<int, QCursor> &customCursors()
{
    static QHash<int, QCursor> cursors;
    return cursors;
}

void writeProjectFile()
{
    // Written only when a command changed a value: a project that is only looked at
    // keeps its file as it is.
    core::ReportWrite(mainWindow()->ProjectIni().updateFileIfModified());
}

// Qt keeps override cursors on a stack, so one restore would only uncover the cursor set before
// it; the loop pops until none is left.
void setScreenCursorDefault()
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

// Keeps the proportions: a 1200 x 800 source at width 300 gives 300 * (800 / 1200) = 200 rows. The
// source width is a divisor, so it must not be zero.
QImage resampled(const QImage &source, int width)
{
    QImage target(width, int(std::lround(width * (double(source.height()) / source.width()))), QImage::Format_BGR888);
    core::pictures::ResampleBitmap(source, target);
    return target;
}

} // namespace

void UpdatePageThumb()
{
    MainWindowServices *w = mainWindow();
    if (!w || !w->EditMode())
        return;
    const int page = w->CurrentPage();
    const QString folder = w->DataFolder() + QStringLiteral("billeder/pgt");
    if (!QDir().mkpath(core::resolvePath(w->DataFolder(), QStringLiteral("billeder/pgt"))))
        qWarning("Thumbnail folder not made: %s", qPrintable(folder));
    // The marks of the play-size arrows are the editor's own guide, not part of the page: a
    // thumbnail shows the page as it plays.
    QWidget *arrowMarks = w->Form()->findChild<QWidget *>(QStringLiteral("PlayArrowMarks"), Qt::FindDirectChildrenOnly);
    // Remembered so that marks which were already hidden stay hidden afterwards.
    const bool marked = arrowMarks && arrowMarks->isVisible();
    if (marked)
        arrowMarks->hide();
    // The grab paints the form with its child widgets, so the marks must be hidden before it. They
    // come back before the check below, which can leave the routine.
    const QImage screen = w->Form()->grab().toImage();
    if (marked)
        arrowMarks->show();
    if (screen.isNull() || screen.width() <= 0)
        return;

    core::pictures::Bitmap thumb{resampled(screen, 300)};
    const QString file =
        core::resolvePath(w->DataFolder(), QStringLiteral("billeder/pgt/") + QString::number(page) + QStringLiteral(".jpg"));
    // A thumbnail is written at every page change: one that is a link out of the project
    // (or a "pgt" folder that is one) would have the user's own picture written over unasked.
    if (core::MayWriteProjectDataFile(w->DataFolder(), file)) {
        // A failed save is only logged, and the tiles below still get the new picture, because
        // they draw from memory and not from the file.
        if (const core::Status saved = core::pictures::SaveBitmapByExtension(thumb, file); !saved)
            qWarning("Thumbnail not saved: %s", qPrintable(saved.details()));
    }

    QWidget *pageList = toolWindow(QStringLiteral("TfmSideliste"));
    QWidget *panel = pageList ? pageList->findChild<QWidget *>(QStringLiteral("ScrollboxPanel")) : nullptr;
    bool found = false;
    if (panel) {
        const QString tileName = QStringLiteral("Image") + QString::number(page);
        const QList<QLabel *> tiles = panel->findChildren<QLabel *>(tileName);
        for (auto it = tiles.rbegin(); it != tiles.rend(); ++it) {
            found = true;
            DrawPageTile(*it, thumb.image, GetPageName(page));
        }
    }
    // Called by name through Qt's meta-object system, so this code needs no header of the page
    // list's class. It also runs when the list has no `ScrollboxPanel`.
    if (!found && pageList)
        QMetaObject::invokeMethod(pageList, "CreatePageThumbs");
}

QString GetPageName(int page)
{
    return GetPageCaption(page);
}

void SetSelectionVisible(bool visible)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // The names are held in a list of their own, because the loop changes the selection it was
    // taken from.
    const QStringList names = w->meSelectList();
    if (names.isEmpty()) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Vælg mindst 1 objekt")));
        return;
    }
    for (const QString &name : names) {
        SelectObjectByName(name);
        // `Ctrl` is used without a further check below, so a name that leaves nothing selected is
        // skipped.
        if (!IsAnyObjectSelected())
            continue;
        QWidget *control = w->SelectObject().Ctrl;
        w->ProjectIni().writeBool(control->objectName(), QStringLiteral("VisObjekt"), visible);
        writeProjectFile();
        w->FreeSelectionPoints(control);
        w->CreateSelectionPoints(control);
    }
}

void PurgeObjectKeys(const QString &section)
{
    MainWindowServices *w = mainWindow();
    if (!w || section.isEmpty())
        return;
    core::IniDocument &doc = w->ProjectIni();
    // The keys are listed before the loop, so deleting one does not disturb the walk.
    const QStringList keys = doc.readSection(section);
    // An empty caption and a right answer "1234567" are the author's text; only a page
    // target holds 1234567 as "no page change".
    auto isPageTarget = [](const QString &key) {
        // A key counts as a page target if its row in at least one of these five sections says so;
        // one match is enough.
        for (core::EventSection kind : {core::EventSection::Object, core::EventSection::Link, core::EventSection::Page,
                                        core::EventSection::Project, core::EventSection::Video})
            if (const core::EventKeyRow *row = core::findEventKey(key, kind); row && row->value == core::EventValue::PageTarget)
                return true;
        return false;
    };
    for (const QString &key : keys) {
        const QString value = doc.readString(section, key, QString());
        if ((value.isEmpty() && key != QLatin1String("Caption")) ||
            (value == QLatin1String("1234567") && isPageTarget(key)))
            doc.deleteKey(section, key);
    }
    writeProjectFile();
}

bool TestAndSetOpenEditing()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return false;
    core::IniDocument &doc = w->ProjectIni();
    // Read before the write below, or the answer would always be true. A missing key counts as not
    // set.
    const bool wasOpen = doc.readBool(QStringLiteral("Project"), QStringLiteral("open_editing"), false);
    doc.writeBool(QStringLiteral("Project"), QStringLiteral("open_editing"), true);
    writeProjectFile();
    return wasOpen;
}

void ComputeProjectScale()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    w->setProjectScale(core::projectScaleForWindow(w->Form()->frameGeometry().size()));
}

int ScaleToProject(int value, bool roundUp)
{
    MainWindowServices *w = mainWindow();
    // Uses the scale stored by ComputeProjectScale, so that must run again after the window
    // changes size. Without a main window the scale is 1.0.
    return core::scaleToProject(w ? w->ProjectScale() : 1.0, value, roundUp);
}

double PictureScaleFactor()
{
    MainWindowServices *w = mainWindow();
    return core::pictureScaleFactor(w ? w->Form()->frameGeometry().height() : 0);
}

void LoadNamedCursor(const QString &name)
{
    MainWindowServices *w = mainWindow();
    setScreenCursorDefault();
    if (w)
        w->setObjectCursorNumber(1);
    QString resource;
    const bool testMode = w && !w->EditMode();
    if (name == QLatin1String("BigRed") && testMode)
        resource = QStringLiteral("bigred");
    else if (name == QLatin1String("Speaker") && testMode)
        resource = QStringLiteral("Speaker");
    else if (name == QLatin1String("FloodFill") || name == QLatin1String("CutCursor")
             || name == QLatin1String("CopyAreaCursor") || name == QLatin1String("ColorPick")
             || name == QLatin1String("Link"))
        resource = name;
    // Reached with no resource for "Default", for unknown names, and for "BigRed" or "Speaker" in
    // edit mode. The screen cursor and the object cursor number have been reset by then.
    if (resource.isEmpty())
        return;
    if (const auto cursor = controls::ProgramCursor(resource))
        customCursors().insert(1, *cursor);
}

QCursor CustomCursor(int number)
{
    return customCursors().value(number, QCursor(Qt::ArrowCursor));
}

void CenterFormOver(QWidget *form, QWidget *other)
{
    if (!form)
        return;
    const QSize size = form->frameGeometry().size();
    if (other) {
        const QRect o = other->frameGeometry();
        // Half the difference in size is added to the other form's corner: left 100, width 800 and
        // a form 300 wide give 100 + 250 = 350. A wider form gets a negative offset and sticks out
        // equally on both sides.
        form->move(o.left() + (o.width() - size.width()) / 2, o.top() + (o.height() - size.height()) / 2);
        return;
    }
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize s = screen ? screen->geometry().size() : QSize();
    form->move((s.width() - size.width()) / 2, (s.height() - size.height()) / 2);
}

} // namespace quorelle::editor
