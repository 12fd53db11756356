#include "editor/packaging/html_pack.h"

#include "core/base/dialog_service.h"
#include "core/base/queued_messages.h"
#include "core/files/folders.h"
#include "core/files/media_probe.h"
#include "core/files/path_resolver.h"
#include "core/files/program_folders.h"
#include "core/files/project_data_file.h"
#include "core/files/replace_file.h"
#include "core/files/safe_names.h"
#include "core/files/shell_files.h"
#include "core/files/write_report.h"
#include "core/packaging/html_export/arrow_pictures.h"
#include "core/packaging/html_export/ini_script.h"
#include "core/packaging/html_export/web_package_paths.h"
#include "core/packaging/html_export/web_pictures.h"
#include "core/packaging/package_copy.h"
#include "core/packaging/package_layout.h"
#include "core/packaging/video_conversion.h"
#include "core/play/click_links.h"
#include "core/project/ini_document.h"
#include "core/project/page_list.h"
#include "core/text/translate.h"
#include "editor/common/main_window_services.h"
#include "editor/packaging/html_page_writer.h"
#include "editor/packaging/pak_form.h"
#include "editor/packaging/windows_package.h"
#include "platform/wait.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

namespace quorelle::editor {

namespace {

int htmlPackPercent(qsizetype part, qsizetype whole)
{
    return whole > 0 ? int(qRound(double(part) * 100.0 / double(whole))) : 0;
}

/// The template of the package, delivered with the program.
QString webTemplateFolder()
{
    return core::InstalledDataFolder() + QStringLiteral("web/");
}

/// The sounds the browser cannot play as they are, in name order.
QStringList soundsToConvert(const QString &folder)
{
    QStringList out;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo &info : entries) {
        const QString ext = info.suffix().toLower();
        if (ext == QLatin1String("wav") || ext == QLatin1String("wma"))
            out << info.fileName();
    }
    return out;
}

/// What the files of a folder and below it hold, in bytes.
qint64 folderBytes(const QString &folder)
{
    qint64 bytes = 0;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        bytes += it.nextFileInfo().size();
    return bytes;
}

/// The page numbers of a project's page list.
QList<int> pageNumbersOf(const QString &dataFolder)
{
    QList<int> pages;
    if (const std::optional<core::PageListFiles> lists = core::ReadPageListFiles(dataFolder))
        for (qsizetype i = 0; i < lists->numbers.size(); ++i)
            if (const std::optional<int> page = lists->numberAt(i))
                pages << *page;
    return pages;
}

/// The run's shared state and its steps.
class HtmlPackRun
{
public:
    HtmlPackRun(TfmPak &pak, MainWindowServices &w) : pak_(pak), w_(w) {}

    HtmlPackOutcome run();

private:
    bool stopRequested() const { return !pak_.isVisible(); }
    /// Keeps the first failed write of the run; true when `written` succeeded.
    bool wrote(const core::Status &written);
    /// `bytes`: what the write needed, so that a full drive is named as such.
    bool wrote(bool written, const QString &file, const QString &systemError = QString(), qint64 bytes = 1);
    bool failed() const { return !outcome_.failedFile.isEmpty(); }
    /// The place the package is built in goes, with everything in it.
    void removeBuilding();
    void label(const QString &text)
    {
        pak_.lbPakningWeb->setText(text);
        QApplication::processEvents();
    }
    /// One project of the list; false when the run was stopped inside it.
    bool packProject(const QString &entry, qsizetype index);
    void copyTemplate(const QString &out, const QString &pagesData);
    /// False when stopped.
    bool convertVideos(const QString &dataFolder, const QString &pagesData, qsizetype index);
    /// False when stopped.
    bool convertSounds(const QString &dataFolder, const QString &pagesData);
    void replaceOriginalVideo(const QString &billeder, const QString &file, const QString &converted, qsizetype index);
    void writeWindowKeys(core::IniDocument &webIni);
    void zip(const QString &webOutputDir);

    TfmPak &pak_;
    MainWindowServices &w_;
    QString name_;
    QString converter_;
    bool converterMissingTold_ = false;
    QStringList projects_;
    core::CrossProjectTables tables_;
    QString root_;     // where the package is built meanwhile
    QString finalRoot_; // R, which it takes when whole
    HtmlPackOutcome outcome_;
};

bool HtmlPackRun::wrote(const core::Status &written)
{
    if (written.ok())
        return true;
    if (!failed()) {
        const QString file = written.filePath().isEmpty() ? written.details() : written.filePath();
        qWarning("The HTML package was not written: %s: %s", qUtf8Printable(file), qUtf8Printable(written.details()));
        outcome_.failedFile = file.startsWith(root_) ? finalRoot_ + file.mid(root_.size()) : file;
        outcome_.failureReason = written.message();
    }
    return false;
}

bool HtmlPackRun::wrote(bool written, const QString &file, const QString &systemError, qint64 bytes)
{
    if (written)
        return true;
    core::Status status = core::Status::failure(core::WriteFailureReason(file, systemError, bytes), systemError);
    return wrote(status.setFilePath(file));
}

void HtmlPackRun::removeBuilding()
{
    const QString parent = QFileInfo(root_).absolutePath();
    if (QFileInfo::exists(root_) || QFileInfo(root_).isSymLink())
        core::ShellDeleteFiles(root_, parent);
    // The dated folder goes too when this package was all it was to hold.
    QDir().rmdir(parent);
}

HtmlPackOutcome HtmlPackRun::run()
{
    const std::optional<QString> safeName = PackableProjectName(w_.ProjectName());
    if (!safeName)
        return outcome_;
    name_ = *safeName;
    if (!ProjectMayBePacked(CurrentPackagesFolder())) {
        outcome_.refused = true;
        return outcome_;
    }

    // 1. The package root afresh.
    pak_.imgWaitWeb->show();
    const QString packages = CurrentPackagesFolder();
    const QDate date = PackageDate();
    finalRoot_ = core::WebPackageRoot(packages, name_, date);
    if (QFileInfo::exists(finalRoot_))
        core::ShellDeleteFiles(finalRoot_, packages);
    EnsurePackagesFolder(packages);
    const QFileInfo place(finalRoot_);
    root_ = place.absolutePath() + QStringLiteral("/.") + place.fileName() + QStringLiteral(".quorelle-part");
    removeBuilding();
    if (!wrote(QDir().mkpath(root_), root_))
        return outcome_;

    // 2. The projects and the tables between them.
    projects_ = core::BuildProjectList(w_.ProjectFolder(), name_, w_.ProjectExt());
    const QString desktopRoot =
        core::WebPackageRoot(core::PackagesFolder(core::GetSpecialFolder(QStringLiteral("DESKTOP"))), name_, date);
    tables_ = core::BuildCrossProjectTables(w_.ProjectFolder(), projects_, name_, desktopRoot);
    converter_ = core::FindMediaConverter();

    // 3. Each project that has a page list.
    for (qsizetype k = 0; k < projects_.size(); ++k) {
        if (!packProject(projects_.at(k), k)) {
            outcome_.stopped = !failed();
            break;
        }
    }

    // 4. The zip, made inside the package before it takes its place.
    if (!failed() && !outcome_.stopped) {
        label(core::TranslateText("Projektet er konverteret!"));
        if (pak_.cbiPad->isChecked() && !stopRequested() && !outcome_.webOutputDir.isEmpty())
            zip(outcome_.webOutputDir);
        outcome_.stopped = stopRequested();
    }
    if (failed() || outcome_.stopped) {
        removeBuilding();
        outcome_.webOutputDir.clear();
        outcome_.zipFile.clear();
        outcome_.zipInDropbox = false;
        return outcome_;
    }
    if (!wrote(QDir().rename(root_, finalRoot_), finalRoot_)) {
        removeBuilding();
        outcome_.webOutputDir.clear();
        outcome_.zipFile.clear();
        return outcome_;
    }
    const auto placed = [this](const QString &path) {
        return path.startsWith(root_) ? finalRoot_ + path.mid(root_.size()) : path;
    };
    outcome_.webOutputDir = placed(outcome_.webOutputDir);
    outcome_.zipFile = placed(outcome_.zipFile);
    return outcome_;
}

bool HtmlPackRun::packProject(const QString &entry, qsizetype index)
{
    const QFileInfo projectFile(w_.ProjectFolder() + entry);
    const QString folder = projectFile.absolutePath() + QLatin1Char('/');
    const QString projectName = projectFile.completeBaseName();
    const QString dataFolder = folder + projectName + QLatin1Char('/');
    const QString numbersFile = core::PageNumbersFile(dataFolder);
    if (!QFileInfo(numbersFile).isFile())
        return true; // no page list: not a project the package can show

    // 3.1
    const QString webOutputDir = core::WebOutputFolder(root_, core::WebRelativePart(entry, name_, index == 0));
    outcome_.webOutputDir = webOutputDir;
    const QString out = webOutputDir + name_ + QLatin1Char('/');
    const QString pagesData = out + QStringLiteral("pages/data/");
    label(core::TranslateText("Kopierer filer"));
    for (QProgressBar *bar : {pak_.ProgressBarWeb, pak_.ProgressBarWeb2}) {
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->show();
    }

    // 3.2 The template, the small pages, the icon and the fixed pictures.
    if (!wrote(QDir().mkpath(pagesData), pagesData))
        return false;
    copyTemplate(out, pagesData);
    if (failed())
        return false;
    const QString billeder = core::resolvePath(dataFolder, QStringLiteral("billeder")) + QLatin1Char('/');
    for (const QString &icon : {QStringLiteral("icon.png"), QStringLiteral("icon.jpg")}) {
        const QString source = billeder + icon;
        if (core::IsProjectDataFile(dataFolder, source)) {
            QFile::remove(out + icon);
            QFile copy(source);
            wrote(copy.copy(out + icon), out + icon, copy.errorString());
        } else if (QFileInfo(source).isSymLink()) {
            outcome_.leftOut << QDir(dataFolder).relativeFilePath(source);
        }
    }
    for (const core::WebPackPicture &picture : core::WebPackPictures())
        wrote(pak_.WebPackPicture(picture.component).save(pagesData + picture.fileName, "PNG"), pagesData + picture.fileName);
    if (failed())
        return false;

    // 3.3 The working copy of the project file stays in memory; the media are copied.
    core::IniDocument webIni(projectFile.absoluteFilePath());
    const QStringList numbers =
        core::ProjectPageEntries(core::PageListFiles{{}, core::ReadTextLines(numbersFile)}, webIni, numbersFile).numbers;
    const QString lyd = core::resolvePath(dataFolder, QStringLiteral("lyd")) + QLatin1Char('/');
    for (const QString &media : {billeder, lyd}) {
        QString copyFailed;
        if (!wrote(core::CopyProjectFilesForPackage(dataFolder, media, pagesData, &outcome_.leftOut, &copyFailed),
                   copyFailed.isEmpty() ? pagesData : copyFailed, QString(), folderBytes(media)))
            return false;
    }

    // 3.4 and 3.5
    if (!convertVideos(dataFolder, pagesData, index))
        return false;
    core::ShellDeleteFiles(pagesData + QStringLiteral("pgt"), pagesData);
    if (!convertSounds(dataFolder, pagesData))
        return false;

    // 3.6
    if (!wrote(core::WriteWebArrowPictures(pagesData, webIni,
                                           w_.ProjectIni().readBool(QStringLiteral("Project"), QStringLiteral("SArrows"), true))))
        return false;

    // 3.7 The pages, the closing page left out.
    WebPageContext context{webIni, webOutputDir, name_, folder, projectName, numbers, tables_, w_.ProjectFolder()};
    const qsizetype lines = numbers.size();
    for (qsizetype i = 0; i + 1 < lines; ++i) {
        if (stopRequested())
            return false;
        pak_.ProgressBarWeb->setValue(htmlPackPercent(i + 1, lines - 1));
        label(core::TranslateText("Opretter websider: ") + QString::number(i) + QLatin1Char('/') + QString::number(lines - 2));
        if (!wrote(htmlPageWriter().WriteHtmlPage(numbers.at(i).trimmed(), context)))
            return false;
    }

    // 3.8 The window's layout and the settings script.
    label(core::TranslateText("Konverterer projektfil!"));
    writeWindowKeys(webIni);
    if (stopRequested())
        return false;
    const core::Status written =
        core::WriteIniScript(webIni, dataFolder, pagesData + QStringLiteral("qrIniScript.js"), [this](int k, int count) {
            pak_.ProgressBarWeb2->setValue(htmlPackPercent(k, count));
            QApplication::processEvents();
        });
    if (!wrote(written))
        return false;
    return !stopRequested();
}

void HtmlPackRun::copyTemplate(const QString &out, const QString &pagesData)
{
    const QString web = webTemplateFolder();
    if (QFileInfo(web).isDir()) {
        wrote(core::ShellCopyFiles(web + QStringLiteral("*.*"), pagesData, true) == core::ShellResult::Ok, pagesData, QString(),
              folderBytes(web));
    }
    // The template's own "data" folder would nest a second data folder.
    if (QFileInfo(pagesData + QStringLiteral("data")).isDir())
        core::ShellDeleteFiles(pagesData + QStringLiteral("data"), pagesData);
    const std::pair<QString, QString> pages[] = {
        {QStringLiteral("tomenu.htm"), out + QStringLiteral("tomenu.htm")},
        {QStringLiteral("exit.htm"), out + QStringLiteral("pages/exit.htm")},
        {QStringLiteral("qrwebviewerexit.htm"), out + QStringLiteral("pages/qrwebviewerexit.htm")},
    };
    for (const auto &[file, target] : pages) {
        if (!QFileInfo(web + file).isFile()) {
            core::dialogs().warning(core::TranslateText("Denne programfil mangler og kommer ikke med i pakningen: ") + web + file);
            continue;
        }
        QFile::remove(target);
        QFile copy(web + file);
        wrote(copy.copy(target), target, copy.errorString());
    }
}

bool HtmlPackRun::convertVideos(const QString &dataFolder, const QString &pagesData, qsizetype index)
{
    const QString billeder = core::resolvePath(dataFolder, QStringLiteral("billeder")) + QLatin1Char('/');
    QStringList videos = core::VideosToConvert(billeder, pak_.cbConvertMP4->isChecked());
    // What the copy left out is not read by the converter either.
    videos.removeIf([&](const QString &file) { return !core::IsProjectDataFile(dataFolder, billeder + file); });
    if (videos.isEmpty())
        return true;
    if (converter_.isEmpty()) {
        // Without a converter the videos travel as they are, the rest of the package is written.
        if (!converterMissingTold_)
            core::dialogs().information(core::TranslateText("Videokonverteringsprogrammet ffmpeg kunne ikke startes"));
        converterMissingTold_ = true;
        return true;
    }
    for (const QString &file : videos)
        QFile::remove(pagesData + file);
    platform::WaitWithMessages(1000);
    const qsizetype count = videos.size();
    for (qsizetype v = 0; v < count; ++v) {
        if (stopRequested())
            return false;
        const QString &file = videos.at(v);
        pak_.ProgressBarWeb->setValue(htmlPackPercent(v + 1, count));
        pak_.tiConvertVideo->start();
        pak_.ProgressBarWeb2->setValue(0);
        label(core::TranslateText("Konverterer videoer (") + QString::number(v + 1) + QLatin1Char('/') + QString::number(count) +
              core::TranslateText(") - det kan tage lidt tid!"));
        const QString target = pagesData + QFileInfo(file).completeBaseName() + QStringLiteral(".mp4");
        const core::MediaConversionOutcome done =
            core::ConvertMediaFile(converter_, billeder + file, target, [this] { return stopRequested(); });
        pak_.tiConvertVideo->stop();
        pak_.ProgressBarWeb2->setValue(0);
        if (done.stopped || stopRequested())
            return false;
        if (!done.converted) {
            outcome_.failedConversions << file;
            // The package keeps the video as it was.
            QFile copy(billeder + file);
            if (!wrote(copy.copy(pagesData + file), pagesData + file, copy.errorString()))
                return false;
            continue;
        }
        if (pak_.cbConvertOriginal->isChecked())
            replaceOriginalVideo(billeder, file, target, index);
    }
    return true;
}

void HtmlPackRun::replaceOriginalVideo(const QString &billeder, const QString &file, const QString &converted,
                                       qsizetype index)
{
    // Only a whole video takes the original's place: one the probe reads a length from.
    if (!core::ProbeMediaDurationMs(converted)) {
        outcome_.failedConversions << file;
        return;
    }
    const bool isMp4 = QFileInfo(file).suffix().compare(QLatin1String("mp4"), Qt::CaseInsensitive) == 0;
    const QString source = billeder + file;
    const QString target = isMp4 ? source : source + QStringLiteral(".mp4");
    // The new file is written first and put in place by one rename; the old goes last.
    const QString staging = billeder + QStringLiteral(".quorelle-converted.mp4");
    QFile::remove(staging);
    if (!QFile::copy(converted, staging) || !core::ReplaceFile(staging, target)) {
        QFile::remove(staging);
        outcome_.failedConversions << file;
        return;
    }
    if (isMp4)
        return;
    // The project that owns the video gets its link: the open one in memory, a linked one
    // in its own file.
    if (index == 0) {
        if (core::ChangeVideolink(w_.ProjectIni(), pageNumbersOf(w_.DataFolder()), file) > 0)
            core::ReportWrite(w_.ProjectIni().updateFile());
    } else {
        const QFileInfo projectFile(w_.ProjectFolder() + projects_.at(index));
        core::IniDocument linked(projectFile.absoluteFilePath());
        const QString linkedData =
            projectFile.absolutePath() + QLatin1Char('/') + projectFile.completeBaseName() + QLatin1Char('/');
        if (core::ChangeVideolink(linked, pageNumbersOf(linkedData), file) > 0)
            core::ReportWrite(linked.updateFile());
    }
    QFile::remove(source);
}

bool HtmlPackRun::convertSounds(const QString &dataFolder, const QString &pagesData)
{
    label(core::TranslateText("Lyde konverteres til mp3!"));
    const QString lyd = core::resolvePath(dataFolder, QStringLiteral("lyd")) + QLatin1Char('/');
    QStringList sounds = soundsToConvert(lyd);
    sounds.removeIf([&](const QString &file) { return !core::IsProjectDataFile(dataFolder, lyd + file); });
    if (sounds.isEmpty())
        return true;
    if (converter_.isEmpty()) {
        if (!converterMissingTold_)
            core::dialogs().information(core::TranslateText("Videokonverteringsprogrammet ffmpeg kunne ikke startes"));
        converterMissingTold_ = true;
        return true;
    }
    QStringList failed;
    const qsizetype count = sounds.size();
    for (qsizetype s = 0; s < count; ++s) {
        if (stopRequested())
            return false;
        const QString &file = sounds.at(s);
        pak_.ProgressBarWeb->setValue(htmlPackPercent(s + 1, count));
        const QString target = pagesData + QFileInfo(file).completeBaseName() + QStringLiteral(".mp3");
        const core::MediaConversionOutcome done =
            core::ConvertMediaFile(converter_, lyd + file, target, [this] { return stopRequested(); });
        if (done.stopped || stopRequested())
            return false;
        if (!done.converted)
            failed << file;
    }
    // The copies that became MP3s go; a sound that could not be converted stays as it was.
    for (const QString &file : sounds)
        if (!failed.contains(file))
            QFile::remove(pagesData + file);
    outcome_.failedConversions << failed;
    return true;
}

void HtmlPackRun::writeWindowKeys(core::IniDocument &webIni)
{
    if (QWidget *form = w_.Form()) {
        webIni.writeInteger(QStringLiteral("Project"), QStringLiteral("ClientWidth"), form->width());
        webIni.writeInteger(QStringLiteral("Project"), QStringLiteral("ClientHeight"), form->height());
    }
    QWidget *back = w_.Tilbage();
    QWidget *forward = w_.Frem();
    if (back) {
        // The Viewer keeps an arrow's top where the author placed the arrows and its bottom
        // above the page's lower edge where no one did; the browser follows it and must know
        // which, once Top holds the editor's place either way.
        webIni.writeBool(QStringLiteral("Arrows"), QStringLiteral("TopPlaced"),
                         webIni.valueExists(QStringLiteral("Arrows"), QStringLiteral("Top")));
        webIni.writeInteger(QStringLiteral("AB"), QStringLiteral("Height"), back->height());
        webIni.writeInteger(QStringLiteral("AB"), QStringLiteral("Width"), back->width());
        webIni.writeInteger(QStringLiteral("Arrows"), QStringLiteral("LLeft"), back->x());
        webIni.writeInteger(QStringLiteral("Arrows"), QStringLiteral("Top"), back->y());
    }
    if (forward)
        webIni.writeInteger(QStringLiteral("Arrows"), QStringLiteral("RLeft"), forward->x());
}

void HtmlPackRun::zip(const QString &webOutputDir)
{
    label(core::TranslateText("Zipfil dannes!"));
    QString zipFolder = webOutputDir;
    const QString dropbox = core::GetDropboxFolder();
    if (pak_.cbHtnlPresenter->isChecked() && dropbox != QLatin1String("notfound")) {
        const QString app = QDir(dropbox).filePath(QStringLiteral("apps/QR Web Viewer"));
        QDir().mkpath(app);
        if (QFileInfo(app).isDir()) {
            zipFolder = app + QLatin1Char('/');
            outcome_.zipInDropbox = true;
        }
    }
    // The title becomes one file name: "a/../b" stays in the zip folder.
    const QString title = w_.ProjectIni().readString(QStringLiteral("Project"), QStringLiteral("Titel"), name_);
    QString zipName = title;
    zipName.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    zipName.remove(QChar(0));
    if (!core::isSafePathComponent(zipName) || core::startsWithDriveLetter(zipName))
        zipName = name_;
    const QString zipFile = zipFolder + zipName + QStringLiteral(".zip");

    pak_.ProgressBarWeb2->setRange(1, 10);
    pak_.ProgressBarWeb2->setValue(1);
    pak_.ProgressBarWeb2->show();
    core::ZipFolderOptions options;
    options.topFolderEntry = false;
    options.storeOnly = true;
    options.progress = [this](int percent) { pak_.ZipMaster1Progress(percent); };
    const core::Status zipped = core::ZipFolder(webOutputDir + name_, zipFile, options);
    if (!zipped) {
        qWarning("The zip was not written: %s", qUtf8Printable(zipped.details()));
        outcome_.zipInDropbox = false;
        // A link leading out of the package is told as such. Any other failure is the zip
        // engine's, which keeps its own text; the zip's file and why follow at the end, and
        // the package goes.
        if (!TellLinkLeavingPackage(zipped)) {
            core::QueueWarning(QStringLiteral("Error in Add; Fatal DLL Exception in mainunit"));
            wrote(false, zipFile, zipped.details());
        }
        return;
    }
    outcome_.zipFile = zipFile;
}

} // namespace

HtmlPackOutcome PackHtmlPackage(TfmPak &pak)
{
    MainWindowServices *w = mainWindow();
    if (!w || !w->ProjectOpen())
        return {};
    HtmlPackRun run(pak, *w);
    return run.run();
}

} // namespace quorelle::editor
