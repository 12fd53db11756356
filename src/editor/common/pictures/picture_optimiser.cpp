/*
 * Runs the core picture routines with the main window's project and height filled in, and keeps
 * two waiting flags and the answers given about folders for the whole process. Both single-picture
 * routines test the folder against the open project's data folder: OptimizeObjectPicture skips one
 * outside it, while ShrinkFolderPicture asks. The picture routines let pending events run during
 * or after the work, so other handlers can run before they return.
 */
#include "editor/common/pictures/picture_optimiser.h"

#include "core/base/dialog_service.h"
#include "core/files/folder_containment.h"
#include "core/pictures/picture_optimisation.h"
#include "core/pictures/rescale_image_file.h"
#include "core/project/ini_document.h"
#include "core/project/media_listing.h"
#include "core/text/translate.h"
#include "editor/common/main_window_services.h"
#include "editor/common/tool_window_registry.h"

#include <QCoreApplication>
#include <QHash>
#include <QProgressBar>
#include <QWidget>

#include <cmath>

namespace quorelle::editor {

namespace {

bool busy = false;
bool buttonBusy = false;
QHash<QString, bool> linkedFolderAnswers;

double scaleFactor(MainWindowServices *w)
{
    return core::pictures::PictureScaleFactor(w->Form() ? w->Form()->height() : 0);
}

} // namespace

bool OptimizeBusy()
{
    return busy;
}

void setOptimizeBusy(bool value)
{
    busy = value;
}

bool ButtonPictureBusy()
{
    return buttonBusy;
}

void setButtonPictureBusy(bool value)
{
    buttonBusy = value;
}

void OptimizeObjectPicture(const QString &name, const QString &folder)
{
    MainWindowServices *w = mainWindow();
    if (w && w->ProjectOpen() && core::isInsideFolder(folder, w->DataFolder())) {
        if (core::pictures::OptimizeObjectPicture(name, folder, w->ProjectIni(), scaleFactor(w),
                                                  core::pictures::UseBitmapResize()))
            core::forgetMediaListing();
        QCoreApplication::processEvents();
    }
    // Cleared after the events have run, so a handler called from processEvents still sees a flag
    // the caller set. It stands outside the condition so that a skipped folder also releases the
    // waiting caller.
    busy = false;
}

void OptimizeFolderPictures(const QString &folder)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    QProgressBar *bar = nullptr;
    if (QWidget *pak = toolWindow(QStringLiteral("TfmPak")))
        bar = pak->findChild<QProgressBar *>(QStringLiteral("ProgressBarWindows"));
    if (bar) {
        bar->setValue(0);
        bar->show();
    }
    const QStringList files = core::pictures::ListFolderFiles(folder);
    if (files.isEmpty())
        return;
    core::pictures::OptimizeFolderPictureList(
        files, folder, w->ProjectIni(), scaleFactor(w), core::pictures::UseBitmapResize(),
        [bar](int k, int count) {
            // Floating-point division keeps the fraction: with 3 files, step 2 gives 66.7 and so
            // 67, where whole-number division would give 66.
            if (bar)
                bar->setValue(int(std::nearbyint(100.0 / count * k)));
            QCoreApplication::processEvents();
        });
}

void ShrinkFolderPicture(const QString &fileName, const QString &folder)
{
    MainWindowServices *w = mainWindow();
    const bool inside = w && w->ProjectOpen() && core::isInsideFolder(folder, w->DataFolder());
    if (!inside) {
        // Two spellings that resolve to one folder share an answer; a path that cannot be resolved
        // is its own key. A refusal is kept too, so later pictures of that folder are skipped
        // without a question.
        const QString key = core::resolvedAbsolutePath(folder).value_or(folder);
        auto known = linkedFolderAnswers.constFind(key);
        if (known == linkedFolderAnswers.constEnd()) {
            const bool agreed = core::dialogs().question(
                core::TranslateText(QStringLiteral("Billederne i denne mappe bliver gjort mindre. Det kan ikke fortrydes. Fortsæt?"))
                + QStringLiteral("\n") + folder);
            known = linkedFolderAnswers.insert(key, agreed);
        }
        if (!known.value())
            return;
    }
    core::pictures::ShrinkFolderPicture(fileName, folder);
    QCoreApplication::processEvents();
}

void forgetLinkedFolderAnswers()
{
    linkedFolderAnswers.clear();
}

} // namespace quorelle::editor
