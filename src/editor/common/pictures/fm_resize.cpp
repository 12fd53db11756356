/*
 * Shows a dialog that rescales the pictures in the project's billeder folder and reports progress.
 * One instance is reused; each show refills a hidden file list, and that list is the work the
 * Start button hands to OptimizeProjectPictures. The run takes place inside the click handler and
 * processes events between pictures, so the interface keeps responding. Closing only hides the
 * dialog, which is then ready for its next show.
 */
#include "editor/common/pictures/fm_resize.h"

#include "core/base/dialog_service.h"
#include "core/help/context_help.h"
#include "core/pictures/picture_optimisation.h"
#include "core/pictures/rescale_image_file.h"
#include "core/project/ini_document.h"
#include "core/project/media_listing.h"
#include "core/text/translate.h"
#include "editor/common/main_window_services.h"
#include "editor/common/tool_window_registry.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace quorelle::editor {

namespace {

// Turns null by itself if the dialog is destroyed, so fmResize() then makes a new one instead of
// returning a dangling pointer.
QPointer<TfmResize> instance;

// The label has no text until the caption routine fills it in under this object name.
QLabel *makeLabel(QWidget *parent, QVBoxLayout *layout, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    layout->addWidget(label);
    return label;
}

} // namespace

TfmResize::TfmResize(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmResize"));
    auto *layout = new QVBoxLayout(this);
    makeLabel(this, layout, "Label1");
    makeLabel(this, layout, "Label2");
    makeLabel(this, layout, "Label3");
    makeLabel(this, layout, "Label4");
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setRange(0, 100);
    layout->addWidget(m_progress);
    m_files = new QListWidget(this);
    m_files->setObjectName(QStringLiteral("FileListBox1"));
    m_files->hide();
    auto *buttons = new QHBoxLayout;
    m_info = new QToolButton(this);
    m_info->setObjectName(QStringLiteral("imgInfo"));
    m_info->setText(QStringLiteral("?"));
    m_start = new QPushButton(this);
    m_start->setObjectName(QStringLiteral("btnStart"));
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(m_info);
    buttons->addStretch();
    buttons->addWidget(m_start);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    connect(m_start, &QPushButton::clicked, this, &TfmResize::btnStartClick);
    connect(m_cancel, &QPushButton::clicked, this, &TfmResize::btnCancelClick);
    connect(m_info, &QToolButton::clicked, this, &TfmResize::imgInfoClick);
    resize(420, 260);
    // Must follow the resize, as rect() needs the final size: with 1920 x 1080 available from the
    // origin, the centre (959, 539) minus (209, 129) puts the window at (750, 410).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // The child widgets must have their object names by now, since the caption table refers to
    // them by name.
    TranslateResizeForm();
    registerCaptionRoutine(QStringLiteral("TfmResize"), this, [this] { TranslateResizeForm(); });
}


const CaptionTexts &TfmResize::captionTexts()
{
    using P = CaptionProperty;
    // Both lists hold the same keys, Danish texts first and English second; an empty name stands
    // for the window itself. Renaming a child means changing its key in both.
    static const CaptionTexts texts{
        {
            {QString(), P::WindowCaption, QStringLiteral("Skal projektet optimeres?")},
            {QStringLiteral("Label1"), P::Caption, QStringLiteral("Projektet fylder mindre!")},
            {QStringLiteral("Label2"), P::Caption, QStringLiteral("Billederne indlæses hurtigere.")},
            {QStringLiteral("Label3"), P::Caption, QStringLiteral("Der kræves mindre \"computerkraft\"")},
            {QStringLiteral("Label4"), P::Caption,
             QStringLiteral("NB!! Det kan ikke fortrydes. Billederne kan ikke efterfølgende gøres større "
                            "uden kvalitetstab, hvis de ikke indsættes på ny.")},
            {QStringLiteral("btnStart"), P::Caption, QStringLiteral("Start")},
            {QStringLiteral("btnCancel"), P::Caption, QStringLiteral("&Annuller")},
        },
        {
            {QString(), P::WindowCaption, QStringLiteral("Optimize the project?")},
            {QStringLiteral("Label1"), P::Caption, QStringLiteral("The project takes up less space!")},
            {QStringLiteral("Label2"), P::Caption, QStringLiteral("The pictures load faster.")},
            {QStringLiteral("Label3"), P::Caption, QStringLiteral("Less \"computer power\" is needed")},
            {QStringLiteral("Label4"), P::Caption,
             QStringLiteral("NB!! This cannot be undone. The pictures cannot be made larger afterwards "
                            "without loss of quality unless they are inserted again.")},
            {QStringLiteral("btnStart"), P::Caption, QStringLiteral("Start")},
            {QStringLiteral("btnCancel"), P::Caption, QStringLiteral("&Cancel")},
        },
    };
    return texts;
}

void TfmResize::TranslateResizeForm()
{
    ApplyCaptionTexts(this, captionTexts());
}

void TfmResize::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    MainWindowServices *w = mainWindow();
    if (w)
        w->ShowPage();
    // The dialog is reused, so names and progress from the last show are cleared. Without an open
    // project the list stays empty, and Start then only reports that there are no pictures.
    m_files->clear();
    if (w && w->ProjectOpen())
        m_files->addItems(core::pictures::ListFolderFiles(w->DataFolder() + QStringLiteral("billeder/")));
    m_progress->setValue(0);
}

void TfmResize::btnStartClick()
{
    if (m_files->count() == 0) {
        core::dialogs().information(
            core::TranslateText(QStringLiteral("Der er ikke indsat nogen billeder der kan \"Resizes\".")));
        close();
        return;
    }
    // The message loop runs between pictures; a second start meanwhile would work on
    // files the first run is replacing.
    m_start->setEnabled(false);
    // Override cursors stack, so this call needs exactly the one restore below.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    OptimizeProjectPictures();
    QApplication::restoreOverrideCursor();
    m_start->setEnabled(true);
}

void TfmResize::OptimizeProjectPictures()
{
    MainWindowServices *w = mainWindow();
    if (!w || !w->ProjectOpen())
        return;
    // The names are copied because events handled during the run can show the dialog again, which
    // clears and refills the list widget.
    QStringList files;
    for (int i = 0; i < m_files->count(); ++i)
        files << m_files->item(i)->text();
    const double factor = core::pictures::PictureScaleFactor(w->Form() ? w->Form()->height() : 0);
    const int replaced = core::pictures::OptimizeFolderPictureList(
        files, w->DataFolder() + QStringLiteral("billeder/"), w->ProjectIni(), factor,
        core::pictures::UseBitmapResize(), [this](int k, int count) {
            // Dividing in floating point keeps small steps: with 300 files the integer 100 / 300
            // would be 0. With 3 files the bar goes 33, 67, 100.
            m_progress->setValue(int(std::nearbyint(k * (100.0 / count))));
            QCoreApplication::processEvents();
        });
    // When no file was replaced, the media listing is kept.
    if (replaced > 0)
        core::forgetMediaListing();
    QWidget *pak = toolWindow(QStringLiteral("TfmPak"));
    // The message is left out while TfmPak is visible; a null window counts as not visible.
    if (!pak || !pak->isVisible())
        core::dialogs().information(core::TranslateText(QStringLiteral("Resizening gennemført")));
    close();
    // Lets the dialog disappear from the screen before the page is shown again.
    QCoreApplication::processEvents();
    w->ShowPage();
}

void TfmResize::btnCancelClick()
{
    close();
}

void TfmResize::imgInfoClick()
{
    core::ShowContextHelp(QStringLiteral("5"));
}

TfmResize *fmResize()
{
    if (!instance)
        instance = new TfmResize;
    return instance;
}

} // namespace quorelle::editor
