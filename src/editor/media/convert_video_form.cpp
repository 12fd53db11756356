/*
 * Converts the videos of a folder to MP4 through a core::VideoConversionJob and shows its
 * progress. The entry functions at the end set convertDir by way of showConvertWindow; the Start
 * button then gives the job its rules for skipping and naming files and starts it. The job answers
 * with signals: fileStarted moves the bars, fileReplaced leads to relink, which updates the
 * project's video links, and finished restores the buttons and reports the outcome. Closing the
 * window cancels a running job.
 */
#include "editor/media/convert_video_form.h"

#include "core/base/choose_folder.h"
#include "core/base/dialog_service.h"
#include "core/files/picture_file_names.h"
#include "core/files/project_data_file.h"
#include "core/files/write_report.h"
#include "core/packaging/video_conversion.h"
#include "core/play/event_keys.h"
#include "core/project/ini_document.h"
#include "core/project/page_list.h"
#include "core/text/translate.h"
#include "editor/common/main_window_services.h"
#include "editor/common/tool_window_registry.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

namespace quorelle::editor {

namespace {

// Turns null by itself when the window is deleted, so fmConvertVideo then makes a new one.
QPointer<TfmConvertVideo> convertVideoInstance;

const QString kClassName = QStringLiteral("TfmConvertVideo");

bool sameFile(const QString &a, const QString &b)
{
    // Compares absolute paths as text, not file contents; symbolic links are not resolved.
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

/// The page numbers of the open project's page list.
QList<int> projectPages()
{
    // Stays empty without a main window or readable page lists; entries that give no page number
    // are left out.
    QList<int> pages;
    if (MainWindowServices *w = mainWindow())
        if (const std::optional<core::PageListFiles> lists = core::ReadPageListFiles(w->DataFolder()))
            for (qsizetype i = 0; i < lists->numbers.size(); ++i)
                if (const std::optional<int> page = lists->numberAt(i))
                    pages << *page;
    return pages;
}

} // namespace

TfmConvertVideo::TfmConvertVideo(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmConvertVideo"));
    setWindowTitle(QStringLiteral("Konvertering - MP4 "));
    auto *layout = new QVBoxLayout(this);

    lbCaption = new QLabel(QStringLiteral("Konverter videoeer til MP4"), this);
    lbCaption->setObjectName(QStringLiteral("lbCaption"));
    QFont heading = lbCaption->font();
    heading.setBold(true);
    lbCaption->setFont(heading);
    layout->addWidget(lbCaption);

    cbConvertMP4 = new QCheckBox(QStringLiteral("Re-konverter også  MP4 -video"), this);
    cbConvertMP4->setObjectName(QStringLiteral("cbConvertMP4"));
    layout->addWidget(cbConvertMP4);

    imgWaitWeb = new QLabel(this);
    imgWaitWeb->setObjectName(QStringLiteral("imgWaitWeb"));
    imgWaitWeb->setText(QStringLiteral("\u231B"));
    imgWaitWeb->setAlignment(Qt::AlignCenter);
    imgWaitWeb->hide();
    layout->addWidget(imgWaitWeb);

    lbConvert = new QLabel(this);
    lbConvert->setObjectName(QStringLiteral("lbConvert"));
    lbConvert->setWordWrap(true);
    layout->addWidget(lbConvert);

    ProgressBarWeb1 = new QProgressBar(this);
    ProgressBarWeb1->setObjectName(QStringLiteral("ProgressBarWeb1"));
    ProgressBarWeb2 = new QProgressBar(this);
    ProgressBarWeb2->setObjectName(QStringLiteral("ProgressBarWeb2"));
    for (QProgressBar *bar : {ProgressBarWeb1, ProgressBarWeb2}) {
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setTextVisible(false);
        layout->addWidget(bar);
    }

    auto *buttons = new QHBoxLayout;
    btnStartPak = new QPushButton(QStringLiteral("Start"), this);
    btnStartPak->setObjectName(QStringLiteral("btnStartPak"));
    btnCancel = new QPushButton(QStringLiteral("Luk"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addStretch(1);
    buttons->addWidget(btnStartPak);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnStartPak, &QPushButton::clicked, this, &TfmConvertVideo::btnStartPakClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfmConvertVideo::btnCancelClick);

    tiConvertVideo = new QTimer(this);
    tiConvertVideo->setObjectName(QStringLiteral("tiConvertVideo"));
    tiConvertVideo->setInterval(300);
    connect(tiConvertVideo, &QTimer::timeout, this, &TfmConvertVideo::tiConvertVideoTimer);

    job_ = new core::VideoConversionJob(this);
    // Index 1 of 4 puts the upper bar at 25. The signal says nothing about progress within a file,
    // so the lower bar starts from 0 and is moved by the timer as a mere sign of life.
    connect(job_, &core::VideoConversionJob::fileStarted, this, [this](int index, int count) {
        ProgressBarWeb1->setValue(qRound(index * 100.0 / count));
        ProgressBarWeb2->setValue(0);
        tiConvertVideo->start();
        lbConvert->setText(core::TranslateText(QStringLiteral("Konverterer videoer (")) + QString::number(index) +
                           QLatin1Char('/') + QString::number(count) +
                           core::TranslateText(QStringLiteral(") - det kan tage lidt tid!")));
    });
    connect(job_, &core::VideoConversionJob::fileReplaced, this, &TfmConvertVideo::relink);
    connect(job_, &core::VideoConversionJob::finished, this, &TfmConvertVideo::conversionFinished);
    resize(420, 220);
}

TfmConvertVideo::~TfmConvertVideo() = default;

bool TfmConvertVideo::isConverting() const
{
    return job_->isRunning();
}

void TfmConvertVideo::btnStartPakClick()
{
    if (job_->isRunning() || convertDir.isEmpty())
        return;
    // The slash is added because the rules below append bare file names to the folder.
    const QString folder = QDir(convertDir).absolutePath() + QLatin1Char('/');
    MainWindowServices *w = mainWindow();
    // False without a main window, which is why the project branch below can use `w` without a
    // check of its own.
    projectFolder_ = w && sameFile(folder, w->DataFolder() + QStringLiteral("billeder/"));

    // In the project's own folder an object's video is found by the object's name, so it
    // keeps that name as <object>.mp4; a button's "_V" animation is only ever looked up
    // under its own name and stays as it is.
    if (projectFolder_) {
        const QString dataFolder = w->DataFolder();
        // Gathers the object names of all pages, which are kept as one space-separated string per
        // page; the set drops names that occur more than once.
        QSet<QString> objects;
        for (int page : projectPages())
            for (const QString &name : w->ProjectIni()
                                           .readString(core::pageSection(page), QStringLiteral("Objstr"), QString())
                                           .split(QLatin1Char(' '), Qt::SkipEmptyParts))
                objects.insert(name);
        // A link leading out of the project is not the project's video: converting it would
        // copy a file of the machine into the project as one of its own.
        job_->setSkipRule([dataFolder, folder](const QString &name) {
            // True means that the file is left alone: knap_V.avi has the stem knap_V and is
            // skipped. The rules capture by value because the job calls them after this function
            // has returned.
            return core::pictures::StripExtension(name).endsWith(QLatin1String("_V"), Qt::CaseInsensitive)
                   || !core::IsProjectDataFile(dataFolder, folder + name);
        });
        job_->setTargetNameRule([dataFolder, folder, objects](const QString &name) {
            const QString stem = core::pictures::StripExtension(name);
            // An empty result means no special name is asked for.
            if (!objects.contains(stem))
                return QString();
            const QString found = core::pictures::FindObjectVideoFile(dataFolder, stem);
            // Several files can share a stem, such as Video3.avi and Video3.wmv. Only the one
            // FindObjectVideoFile picks for the object becomes Video3.mp4; "n\a" is its answer for
            // none found.
            if (found != QLatin1String("n\\a") && sameFile(found, folder + name))
                return stem + QStringLiteral(".mp4");
            return QString();
        });
    } else {
        // Any other folder: a video that is a link leading out of it (or out of the project
        // it lies in) is none of the folder's to convert.
        const QString scope = core::ShownFolderScope(folder, w ? w->DataFolder() : QString());
        job_->setSkipRule([scope, folder](const QString &name) { return !core::IsProjectDataFile(scope, folder + name); });
        // The same job object is used for each run, so a naming rule left by an earlier run on the
        // project folder has to be removed.
        job_->setTargetNameRule({});
    }

    // The buttons are switched before the start, so that conversionFinished can set them back even
    // if the job ends at once.
    btnStartPak->setEnabled(false);
    btnCancel->setText(core::TranslateText(QStringLiteral("Afbryd")));
    imgWaitWeb->show();
    job_->start(folder, cbConvertMP4->isChecked());
}

// Handles only files that got their full old name plus .mp4, as film.avi becoming film.avi.mp4. An
// object's video renamed to <object>.mp4 is found by the object's name and needs no link changed.
void TfmConvertVideo::relink(const QString &sourceName, const QString &targetName)
{
    if (targetName.compare(sourceName + QStringLiteral(".mp4"), Qt::CaseInsensitive) != 0)
        return;
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // Saved now, before the source goes, so no link to a removed file outlives a crash.
    if (core::ChangeVideolink(w->ProjectIni(), projectPages(), sourceName) > 0)
        core::ReportWrite(w->ProjectIni().updateFile());
}

void TfmConvertVideo::conversionFinished(const core::VideoConversionResult &result)
{
    // The controls are reset first for every outcome, since each branch below may return early.
    tiConvertVideo->stop();
    imgWaitWeb->hide();
    ProgressBarWeb1->setValue(0);
    ProgressBarWeb2->setValue(0);
    btnCancel->setText(core::TranslateText(QStringLiteral("Luk")));
    btnStartPak->setEnabled(true);
    lbConvert->clear();
    // A cancelled run or a hidden window gets no message. After a problem the window stays open
    // for another try; only full success closes it.
    if (result.cancelled || !isVisible())
        return;
    if (result.noVideos) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Ingen videoer at konvertere!")));
        return;
    }
    if (!result.startError.isEmpty()) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Videokonverteringsprogrammet ffmpeg kunne ikke startes")) +
                                    QStringLiteral(": ") + result.startError);
        return;
    }
    if (!result.failed.isEmpty()) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Disse videoer kunne ikke konverteres:")) +
                                    QLatin1Char('\n') + result.failed.join(QLatin1Char('\n')));
        return;
    }
    core::dialogs().information(core::TranslateText(QStringLiteral("Videoerne er konverteret")));
    close();
}

void TfmConvertVideo::btnCancelClick()
{
    // The button reads Luk or Afbryd but does the same in both cases: closeEvent cancels the job.
    close();
    btnCancel->setText(core::TranslateText(QStringLiteral("Luk")));
}

void TfmConvertVideo::tiConvertVideoTimer()
{
    const int next = ProgressBarWeb2->value() + 3;
    // Steps by 3 up to 99; the next value, 102, is over the range and the bar starts again at 3.
    // At 300 ms a step, a round takes about ten seconds.
    ProgressBarWeb2->setValue(next > 100 ? 3 : next);
}

void TfmConvertVideo::showEvent(QShowEvent *event)
{
    // Made once at start-up; the language may have changed since.
    setWindowTitle(core::TranslateText(QStringLiteral("Konvertering - MP4 ")));
    cbConvertMP4->setText(core::TranslateText(QStringLiteral("Re-konverter også  MP4 -video")));
    // During a run the button must keep the text Afbryd, also when the window is shown again.
    if (!job_->isRunning())
        btnCancel->setText(core::TranslateText(QStringLiteral("Luk")));
    lbConvert->clear();
    QWidget::showEvent(event);
}

void TfmConvertVideo::closeEvent(QCloseEvent *event)
{
    // Closing ends a running converter; nothing more is replaced.
    job_->cancel();
    QWidget::closeEvent(event);
}

// Closing only hides the window, so later calls get the same object with its job and checkbox
// state; registration is repeated on each call.
TfmConvertVideo *fmConvertVideo()
{
    if (!convertVideoInstance)
        convertVideoInstance = new TfmConvertVideo;
    keepToolWindowRegistered(kClassName, convertVideoInstance);
    return convertVideoInstance;
}

namespace {

// The caption is passed in Danish and translated here, at each showing, so it follows the current
// language.
void showConvertWindow(const QString &folder, const QString &caption)
{
    TfmConvertVideo *window = fmConvertVideo();
    window->convertDir = folder;
    window->lbCaption->setText(core::TranslateText(caption));
    // Subtracting half the window's size centres it: with the screen's centre at (960, 540), a
    // window of 420 by 220 is moved to (751, 431).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
    window->show();
    window->raise();
}

} // namespace

void ConvertVideoes1Click()
{
    // This is the same path btnStartPakClick compares with, so the run follows the project's own
    // rules. Without a main window nothing happens.
    if (MainWindowServices *w = mainWindow())
        showConvertWindow(w->DataFolder() + QStringLiteral("billeder/"),
                          QStringLiteral("Konverter alle videoer i projektet til MP4"));
}

void KonvertervideoerivalgtmappetilMP4Click()
{
    // Kept between calls until the program ends and handed to the next folder dialog; a cancelled
    // dialog leaves it unchanged.
    static QString lastFolder;
    QString folder;
    if (!core::ChooseFolder(core::TranslateText(QStringLiteral("Vælg den mappe med videoklip")), lastFolder, folder,
                            true, false, true))
        return;
    lastFolder = folder;
    showConvertWindow(folder, QStringLiteral("Konverter alle videoer i mappen til MP4"));
}

void ShowConvertVideoForFolder(const QString &folder)
{
    // If the folder given is the project's own video folder, btnStartPakClick recognises it and
    // applies the project's rules, whatever the caption says.
    showConvertWindow(folder, QStringLiteral("Konverter alle videoer i mappen til MP4"));
}

} // namespace quorelle::editor
