#include "core/base/scripted_dialog_service.h"
#include "core/files/folders.h"
#include "core/files/media_probe.h"
#include "core/packaging/html_export/web_package_paths.h"
#include "core/packaging/video_conversion.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "editor/fake_main_window.h"
#include "editor/packaging/pak_form.h"
#include "editor/packaging/windows_package.h"
#include "support/file_opener.h"
#include "support/folder_files.h"
#include "support/logged_warnings.h"
#include "support/manual_clock_scope.h"
#include "support/small_drive.h"
#include "support/test_environment.h"
#include "support/test_project.h"
#include "support/tiny_video.h"
#include "support/waiting_clock_driver.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <tuple>

using namespace quorelle;
using namespace quorelle::editor;
using quorelle::core::ScopedScriptedDialogs;
using quorelle::core::ScriptedDialogService;
using quorelle::test::FakeMainWindow;

namespace {

/// A converter standing in for ffmpeg: it records its arguments, then by FAKE_FFMPEG_MODE
/// writes its target ("ok"), fails for sources named "film" ("fail-film"), or writes its
/// process id into FAKE_FFMPEG_STARTED and sleeps ("hang").
const char kFakeConverter[] = R"(#!/bin/sh
printf '%s\0' "$@" >> "$FAKE_FFMPEG_LOG"
printf '\n' >> "$FAKE_FFMPEG_LOG"
for last; do :; done
out="${last#file:}"
case "$FAKE_FFMPEG_MODE" in
  hang) echo $$ > "$FAKE_FFMPEG_STARTED"; exec sleep 300 ;;
  fail-film) case "$*" in *film*) printf 'half' > "$out"; exit 1 ;; esac ;;
esac
printf 'converted' > "$out"
exit 0
)";

class HtmlPackage : public testing::Test
{
protected:
    HtmlPackage()
    {
        core::setUILanguage(core::Language::Danish);
        setPackageDateSource([] { return QDate(2024, 3, 5); });
        root = out.path() + QStringLiteral("/");
        core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("QRPackDir"), root);

        // The fixture project, copied so a run may change it.
        projectFolder = work.path() + QStringLiteral("/");
        copyTree(QStringLiteral(QUORELLE_TEST_DATA "/html_package"), projectFolder);
        test::writeFile(data() + QStringLiteral("lyd/a.wav"), "RIFF....WAVE");
        test::writeFile(data() + QStringLiteral("lyd/a.wma"), "wma");
        test::writeFile(data() + QStringLiteral("lyd/b.mp3"), "mp3");
        test::writeFile(data() + QStringLiteral("billeder/klip.avi"), test::MjpegAviBytes(32, 24, 3));
        test::writeFile(data() + QStringLiteral("billeder/film.wmv"), "wmv");
        QImage icon(20, 20, QImage::Format_RGB32);
        icon.fill(Qt::red);
        EXPECT_TRUE(icon.save(data() + QStringLiteral("billeder/icon.png")));
        window.setEditMode(true);
        window.setProjectPath(projectFolder, QStringLiteral("Dyr"), QStringLiteral(".qtb"));
        EXPECT_TRUE(window.ProjectIni().load(projectFolder + QStringLiteral("Dyr.qtb")));

        // The fake converter first on the path.
        const QString converter = bin.filePath(QStringLiteral("ffmpeg"));
        test::writeFile(converter, kFakeConverter);
        QFile::setPermissions(converter, QFileDevice::Permissions(0x7755));
        oldPath = qgetenv("PATH");
        usePath(bin.path() + QStringLiteral(":") + QString::fromLocal8Bit(oldPath));
        log = bin.filePath(QStringLiteral("log"));
        qputenv("FAKE_FFMPEG_LOG", log.toLocal8Bit());
        qputenv("FAKE_FFMPEG_MODE", "ok");
        qputenv("FAKE_FFMPEG_STARTED", bin.filePath(QStringLiteral("started")).toLocal8Bit());
    }
    ~HtmlPackage() override
    {
        qputenv("PATH", oldPath);
        setPackageDateSource({});
        core::SettingsIni().deleteKey(QStringLiteral("QTB"), QStringLiteral("QRPackDir"));
        if (TfmPak *pak = existingFmPak()) {
            pak->close();
            pak->cbiPad->setChecked(false);
            pak->cbHtnlPresenter->setChecked(false);
            pak->cbWindowsMouseUp();
        }
    }

    static void copyTree(const QString &from, const QString &to)
    {
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString target = to + QDir(from).relativeFilePath(file);
            QDir().mkpath(QFileInfo(target).absolutePath());
            QFile::copy(file, target);
        }
    }
    static void usePath(const QString &path) { qputenv("PATH", path.toLocal8Bit()); }

    QString data() const { return projectFolder + QStringLiteral("Dyr/"); }
    QString packageRoot() const
    {
        return root + QStringLiteral("Quorelle pakninger/Dyr_Pakning_05-03-2024/Html package for Web - iPad - Android - Mac/");
    }

    /// The pack window as the author uses it: shown from the tool window, "Pak til Html"
    /// clicked, then the boxes named, then "Start".
    void packWeb(std::initializer_list<QCheckBox *(*)(TfmPak *)> boxes = {})
    {
        ShowPackWindow();
        TfmPak *pak = fmPak();
        for (QCheckBox *box : {pak->cbiPad, pak->cbHtnlPresenter, pak->cbConvertOriginal, pak->cbConvertMP4})
            box->setChecked(false);
        QTest::mouseClick(pak->cbWeb, Qt::LeftButton);
        for (auto box : boxes) {
            // On its mark: a box is wider than its text, and only mark and text take clicks.
            QTest::mouseClick(box(pak), Qt::LeftButton, {}, QPoint(8, box(pak)->height() / 2));
        }
        QTest::mouseClick(pak->btnStartPak, Qt::LeftButton);
    }

    /// Every call of the converter, its arguments one list each.
    QList<QStringList> converterCalls() const
    {
        QList<QStringList> calls;
        QFile file(log);
        if (!file.open(QIODevice::ReadOnly))
            return calls;
        for (const QByteArray &record : file.readAll().split('\n')) {
            if (record.isEmpty())
                continue;
            QStringList arguments;
            for (const QByteArray &argument : record.split('\0'))
                arguments << QString::fromUtf8(argument);
            arguments.removeLast();
            calls << arguments;
        }
        return calls;
    }

    QStringList messages(ScriptedDialogService::Kind kind) const
    {
        QStringList texts;
        for (const auto &shown : dialogs.shown())
            if (shown.kind == kind)
                texts << shown.text;
        return texts;
    }

    FakeMainWindow window;
    ScopedScriptedDialogs dialogs;
    test::FileOpener opener;
    test::ManualClockScope clock;
    test::WaitingClockDriver driver{50};
    QTemporaryDir out;
    QTemporaryDir work;
    QTemporaryDir bin;
    QString root;
    QString projectFolder;
    QString log;
    QByteArray oldPath;
};

QCheckBox *convertOriginalBox(TfmPak *pak) { return pak->cbConvertOriginal; }
QCheckBox *iPadBox(TfmPak *pak) { return pak->cbiPad; }
QCheckBox *dropboxBox(TfmPak *pak) { return pak->cbHtnlPresenter; }

} // namespace

TEST_F(HtmlPackage, PackWritesTheTreeOfEveryProjectWithAPageList)
{
    // An earlier run's leftovers go.
    test::writeFile(packageRoot() + QStringLiteral("stale.html"), "old");
    packWeb();

    const QStringList fixed{QStringLiteral("delete128.png"), QStringLiteral("exit.htm"), QStringLiteral("left.png"),
                            QStringLiteral("logo200.png"), QStringLiteral("minus.png"), QStringLiteral("plus.png"),
                            QStringLiteral("qrIniScript.js"), QStringLiteral("qrwebviewerexit.htm"),
                            QStringLiteral("return.png"), QStringLiteral("right.png"), QStringLiteral("speaker.png"),
                            QStringLiteral("tomenu.htm"), QStringLiteral("wait.png"), QStringLiteral("youtubelogo.png"),
                            // The browser run-time with the libraries it names and its pictures.
                            QStringLiteral("qrscript.js"), QStringLiteral("qr-object-styles.css"),
                            QStringLiteral("userscript.js"), QStringLiteral("cordova-2.2.0.js"),
                            QStringLiteral("jquery.min.js"), QStringLiteral("jquery-ui.min.js"),
                            QStringLiteral("jquery.ui.touch-punch.min.js"), QStringLiteral("sldback.png"),
                            QStringLiteral("sldnext.png"), QStringLiteral("sldpause.png"), QStringLiteral("sldplay.png"),
                            QStringLiteral("sldsettings.png"),
                            // The templates of the link pages.
                            QStringLiteral("vlinktemplate.htm"), QStringLiteral("y2template2.htm"),
                            QStringLiteral("fvtemplate.htm")};
    // The pages: the first as index.html, the closing page left out.
    QStringList expected{QStringLiteral("Dyr/index.html"), QStringLiteral("Dyr/pages/2.html"),
                         QStringLiteral("Dyr/pages/3.html"), QStringLiteral("Fisk/Dyr/index.html"),
                         QStringLiteral("Dyr/icon.png"), QStringLiteral("Dyr/pages/exit.htm"),
                         QStringLiteral("Dyr/pages/qrwebviewerexit.htm"), QStringLiteral("Dyr/tomenu.htm"),
                         QStringLiteral("Fisk/Dyr/pages/exit.htm"), QStringLiteral("Fisk/Dyr/pages/qrwebviewerexit.htm"),
                         QStringLiteral("Fisk/Dyr/tomenu.htm")};
    for (const QString &file : fixed)
        expected << QStringLiteral("Dyr/pages/data/") + file << QStringLiteral("Fisk/Dyr/pages/data/") + file;
    // The open project's media: its pictures, videos as MP4, a.wav and a.wma as one a.mp3.
    for (const char *media : {"a.mp3", "b.mp3", "film.mp4", "icon.png", "klip.mp4"})
        expected << QStringLiteral("Dyr/pages/data/") + QLatin1String(media);
    expected.sort();
    EXPECT_EQ(test::filesBelow(packageRoot()), expected);

    // No zip unless asked for; the window closes ready for the next run.
    TfmPak *pak = fmPak();
    EXPECT_FALSE(pak->isVisible());
    EXPECT_TRUE(pak->btnStartPak->isEnabled());
    EXPECT_EQ(messages(ScriptedDialogService::Kind::Information).value(0),
              QStringLiteral("Projektet ligger i mappen: ") + root + QStringLiteral("Quorelle pakninger/"));
    // Two videos and two sounds went to the converter with the source as one argument.
    const QList<QStringList> calls = converterCalls();
    ASSERT_EQ(calls.size(), 4);
    EXPECT_EQ(calls.at(0).mid(0, 3), (QStringList{QStringLiteral("-nostdin"), QStringLiteral("-y"), QStringLiteral("-i")}));
    EXPECT_EQ(calls.at(2).value(3), QStringLiteral("file:") + data() + QStringLiteral("lyd/a.wav"));
    // The package is made beside its place and takes it when whole.
    const QString target = calls.at(3).value(4);
    EXPECT_TRUE(target.startsWith(QStringLiteral("file:") + root + QStringLiteral("Quorelle pakninger/Dyr_Pakning_05-03-2024/")))
        << qPrintable(target);
    EXPECT_TRUE(target.endsWith(QStringLiteral("/Dyr/pages/data/a.mp3"))) << qPrintable(target);

    // The settings script carries the window's layout and the page names.
    QFile script(packageRoot() + QStringLiteral("Dyr/pages/data/qrIniScript.js"));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    const QByteArray text = script.readAll();
    EXPECT_TRUE(text.contains("        if (key == \"Pages\") value = \" 1 2 3\";\r\n"));
    EXPECT_TRUE(text.contains("        if (key == \"Name\") value = \"Forside\";\r\n"));
    EXPECT_TRUE(text.contains("        if (key == \"ClientWidth\") value = \""));
    EXPECT_TRUE(text.contains("    if (section == \"Arrows\") {"));
    // The arrows take the project's arrow colour.
    EXPECT_EQ(QImage(packageRoot() + QStringLiteral("Dyr/pages/data/right.png")).pixel(125, 125), qRgb(0, 255, 0));
    // Nothing of the working copy is left on disk, and the project file is untouched.
    EXPECT_TRUE(QDir(packageRoot()).entryList({QStringLiteral("temp.ini")}).isEmpty());
    EXPECT_EQ(core::IniDocument(projectFolder + QStringLiteral("Dyr.qtb"))
                  .readString(QStringLiteral("V1S1"), QStringLiteral("ExeFile"), QString()),
              QStringLiteral("klip.avi"));

    // A second run replaces the root.
    test::writeFile(packageRoot() + QStringLiteral("Dyr/extra.txt"), "x");
    packWeb();
    EXPECT_FALSE(QFileInfo::exists(packageRoot() + QStringLiteral("Dyr/extra.txt")));
    EXPECT_TRUE(QFileInfo::exists(packageRoot() + QStringLiteral("Dyr/pages/data/qrIniScript.js")));
}

// The converter gets a file whose name a shell would split or expand as one argument.
TEST_F(HtmlPackage, AwkwardSourceNamesReachTheConverterWhole)
{
    QFile::rename(data() + QStringLiteral("billeder/film.wmv"), data() + QStringLiteral("billeder/a \"b\" $c.avi"));
    packWeb();
    bool found = false;
    for (const QStringList &call : converterCalls())
        found = found || call.contains(QStringLiteral("file:") + data() + QStringLiteral("billeder/a \"b\" $c.avi"));
    EXPECT_TRUE(found);
    EXPECT_TRUE(QFileInfo::exists(packageRoot() + QStringLiteral("Dyr/pages/data/a \"b\" $c.mp4")));
}

// A failed conversion keeps the author's original, is named at the end, and the package
// keeps the file as it was; a converted file that is no whole video replaces nothing.
TEST_F(HtmlPackage, AFailingConverterKeepsTheOriginalAndIsListed)
{
    qputenv("FAKE_FFMPEG_MODE", "fail-film");
    packWeb({convertOriginalBox});
    EXPECT_TRUE(QFileInfo::exists(data() + QStringLiteral("billeder/film.wmv")));
    EXPECT_FALSE(QFileInfo::exists(packageRoot() + QStringLiteral("Dyr/pages/data/film.mp4")));
    EXPECT_TRUE(QFileInfo::exists(packageRoot() + QStringLiteral("Dyr/pages/data/film.wmv")));
    // The fake's "converted" text has no length: klip.avi stays too.
    EXPECT_TRUE(QFileInfo::exists(data() + QStringLiteral("billeder/klip.avi")));
    EXPECT_FALSE(QFileInfo::exists(data() + QStringLiteral("billeder/klip.avi.mp4")));
    const QString end = messages(ScriptedDialogService::Kind::Information).value(0);
    EXPECT_TRUE(end.contains(QStringLiteral("Disse filer kunne ikke konverteres og er kopieret som de var:\nfilm.wmv")))
        << end.toStdString();
}

// One real conversion: the original is replaced by an MP4 with a length and its link follows.
TEST_F(HtmlPackage, RealConversionReplacesTheOriginalWhenAsked)
{
    usePath(QString::fromLocal8Bit(oldPath));
    QFile::remove(data() + QStringLiteral("billeder/film.wmv"));
    ASSERT_FALSE(core::FindMediaConverter().isEmpty());
    packWeb({convertOriginalBox});
    EXPECT_TRUE(core::ProbeMediaDurationMs(packageRoot() + QStringLiteral("Dyr/pages/data/klip.mp4")).has_value());
    EXPECT_TRUE(core::ProbeMediaDurationMs(data() + QStringLiteral("billeder/klip.avi.mp4")).has_value());
    EXPECT_FALSE(QFileInfo::exists(data() + QStringLiteral("billeder/klip.avi")));
    EXPECT_EQ(window.ProjectIni().readString(QStringLiteral("V1S1"), QStringLiteral("ExeFile"), QString()),
              QStringLiteral("klip.avi.mp4"));
    EXPECT_EQ(core::IniDocument(projectFolder + QStringLiteral("Dyr.qtb"))
                  .readString(QStringLiteral("V1S1"), QStringLiteral("ExeFile"), QString()),
              QStringLiteral("klip.avi.mp4"));
}

// Closing the window during a conversion ends the converter; "Start" is ready again and no
// end message follows.
TEST_F(HtmlPackage, ClosingTheWindowEndsARunningConversion)
{
    qputenv("FAKE_FFMPEG_MODE", "hang");
    const QString started = bin.filePath(QStringLiteral("started"));
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QFileInfo::exists(started) && QFileInfo(started).size() > 0)
            fmPak()->close();
    });
    closer.start(5);
    packWeb();
    closer.stop();
    QFile pidFile(started);
    ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
    const pid_t pid = pid_t(pidFile.readAll().trimmed().toInt());
    ASSERT_GT(pid, 0);
    EXPECT_NE(::kill(pid, 0), 0) << "the converter was ended";
    EXPECT_TRUE(fmPak()->btnStartPak->isEnabled());
    EXPECT_TRUE(messages(ScriptedDialogService::Kind::Information).isEmpty());
    EXPECT_EQ(converterCalls().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(packageRoot() + QStringLiteral("Dyr/pages/data/qrIniScript.js")));
}

// Without a converter the author hears it once, and the rest of the package is written.
TEST_F(HtmlPackage, NoConverterOnThePathWritesTheRest)
{
    QTemporaryDir empty;
    usePath(empty.path());
    packWeb();
    const QStringList told = messages(ScriptedDialogService::Kind::Information);
    ASSERT_EQ(told.size(), 2);
    EXPECT_EQ(told.at(0), QStringLiteral("Videokonverteringsprogrammet ffmpeg kunne ikke startes"));
    const QString pagesData = packageRoot() + QStringLiteral("Dyr/pages/data/");
    for (const char *file : {"klip.avi", "film.wmv", "a.wav", "qrIniScript.js", "right.png"})
        EXPECT_TRUE(QFileInfo::exists(pagesData + QLatin1String(file))) << file;
}

// The zip holds the project's folder stored, named by the title as one file name; with the
// Dropbox box it lands in the web viewer's app folder.
TEST_F(HtmlPackage, ZipGoesToTheOutputFolderOrTheDropboxAppFolder)
{
    window.ProjectIni().writeString(QStringLiteral("Project"), QStringLiteral("Titel"), QStringLiteral("a/../b"));
    packWeb({iPadBox});
    const QString zip = packageRoot() + QStringLiteral("Fisk/a_.._b.zip");
    ASSERT_TRUE(QFileInfo::exists(zip)) << "beside the project handled last";
    QProcess list;
    list.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), zip});
    ASSERT_TRUE(list.waitForFinished(quorelle::test::untilHangMs()));
    const QByteArray names = list.readAllStandardOutput();
    EXPECT_TRUE(names.contains("pages/data/qrIniScript.js\n"));
    EXPECT_TRUE(names.contains("tomenu.htm\n"));
    list.start(QStringLiteral("unzip"), {QStringLiteral("-v"), zip});
    ASSERT_TRUE(list.waitForFinished(quorelle::test::untilHangMs()));
    EXPECT_FALSE(list.readAllStandardOutput().contains("Defl")) << "every entry stored";

    // A Dropbox client's info.json names the folder; the app folder must exist for the box.
    const QString dropbox = out.path() + QStringLiteral("/Dropbox");
    QDir().mkpath(dropbox + QStringLiteral("/apps/QR Web Viewer"));
    const QString info = QDir(core::GetSpecialFolder(QStringLiteral("APPDATA"))).filePath(QStringLiteral("Dropbox/info.json"));
    test::writeFile(info, QStringLiteral("{\"personal\": {\"path\": \"%1\"}}").arg(dropbox).toUtf8());
    window.ProjectIni().writeString(QStringLiteral("Project"), QStringLiteral("Titel"), QStringLiteral("Dyr"));
    const_cast<QList<ScriptedDialogService::Shown> &>(dialogs.shown()).clear();
    packWeb({iPadBox, dropboxBox});
    EXPECT_TRUE(QFileInfo::exists(dropbox + QStringLiteral("/apps/QR Web Viewer/Dyr.zip")));
    EXPECT_TRUE(messages(ScriptedDialogService::Kind::Information)
                    .value(0)
                    .endsWith(QStringLiteral(". Zipfil kopieret til \"QR Web Viewer\" mappe i Dropbox.")));

    // An info.json that is no JSON: the zip goes to the output folder.
    test::writeFile(info, "not json");
    packWeb({iPadBox});
    EXPECT_TRUE(QFileInfo::exists(packageRoot() + QStringLiteral("Fisk/Dyr.zip")));
    QFile::remove(info);
}

// A picture or sound that is a link out of the project carried the machine's own file (or the
// link itself, with its absolute target) into the package. The package holds copies of the
// project's files, never a link; a link leading out is left out, named in the end message,
// and never reaches the converter.
TEST_F(HtmlPackage, LinksAreCopiedAsTheirFilesAndLinksLeadingOutAreLeftOutAndNamed)
{
    QTemporaryDir outside;
    test::writeFile(outside.filePath(QStringLiteral("hemmelig.png")), "hemmelig");
    test::writeFile(outside.filePath(QStringLiteral("hemmelig.wav")), "RIFF....WAVE");
    ASSERT_TRUE(QFile::link(QStringLiteral("icon.png"), data() + QStringLiteral("billeder/inde.png")));
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("hemmelig.png")), data() + QStringLiteral("billeder/ude.png")));
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("hemmelig.wav")), data() + QStringLiteral("lyd/ude.wav")));
    ASSERT_TRUE(QFile::link(outside.path(), data() + QStringLiteral("billeder/udemappe")));

    packWeb();

    const QString pagesData = packageRoot() + QStringLiteral("Dyr/pages/data/");
    QDirIterator it(packageRoot(), QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        EXPECT_FALSE(entry.isSymLink()) << entry.filePath().toStdString();
    }
    EXPECT_EQ(test::fileBytes(pagesData + QStringLiteral("inde.png")), test::fileBytes(data() + QStringLiteral("billeder/icon.png")));
    for (const char *leftOut : {"ude.png", "ude.wav", "ude.mp3", "udemappe"})
        EXPECT_FALSE(QFileInfo::exists(pagesData + QLatin1String(leftOut))) << leftOut;
    for (const QStringList &call : converterCalls())
        EXPECT_FALSE(call.join(QLatin1Char(' ')).contains(QStringLiteral("ude."))) << call.join(QLatin1Char(' ')).toStdString();
    const QString end = messages(ScriptedDialogService::Kind::Information).value(0);
    EXPECT_TRUE(end.contains(QStringLiteral("Disse filer fører ud af projektet og er ikke kommet med i pakningen:\n"
                                            "billeder/ude.png\nbilleder/udemappe\nlyd/ude.wav")))
        << end.toStdString();
}

// A page list is project data like any other: a line of "../" steps must not become a page
// file far outside the package, nor make the folders on its way.
TEST_F(HtmlPackage, PageEntriesThatAreNoPageNumbersWriteNothingOutsideThePackage)
{
    QTemporaryDir far;
    const QString ups = QStringLiteral("../").repeated(40);
    const QStringList hostile{ups + far.path().mid(1) + QStringLiteral("/made/ESCAPED"), QStringLiteral("2/../../../../x"),
                              QStringLiteral("/tmp/abs"), QStringLiteral("3a"), QString()};
    QByteArray numbers = "1\r\n";
    QByteArray names = "Forside\r\n";
    for (const QString &line : hostile) {
        numbers += line.toUtf8() + "\r\n";
        names += "Ond\r\n";
    }
    numbers += "2\r\n3\r\n1000000\r\n";
    names += "Side2\r\nSide3\r\nSlut\r\n";
    test::writeFile(data() + QStringLiteral("tekster/st.qtt"), numbers);
    test::writeFile(data() + QStringLiteral("tekster/sn.qtt"), names);

    packWeb();

    EXPECT_TRUE(QDir(far.path()).isEmpty()) << "nothing made on the way out";
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/abs.html")));
    QStringList pages;
    for (const QString &file : test::filesBelow(packageRoot()))
        if (file.startsWith(QLatin1String("Dyr/")) && file.endsWith(QLatin1String(".html")))
            pages << file;
    EXPECT_EQ(pages, (QStringList{QStringLiteral("Dyr/index.html"), QStringLiteral("Dyr/pages/2.html"),
                                  QStringLiteral("Dyr/pages/3.html")}));
    // The settings script leads the browser to those pages alone.
    const QByteArray script = test::fileBytes(packageRoot() + QStringLiteral("Dyr/pages/data/qrIniScript.js"));
    EXPECT_TRUE(script.contains("        if (key == \"Pages\") value = \" 1 2 3\";\r\n"));
}

// Page "0" made a pages/0.html, and a number the project never gave out a page of nothing:
// only the project's pages become web pages and reach the settings script, the first of them
// the index page, and each line left out is named in the log.
TEST_F(HtmlPackage, PageEntriesThatAreNoPagesOfTheProjectAreLeftOutWithALogLine)
{
    // The project has pages 1 to 3 (their sections), none of 7 or 12345.
    test::writeFile(data() + QStringLiteral("tekster/st.qtt"), "0\r\n1\r\n-2\r\n7\r\n2\r\n12345\r\n3\r\n1000000\r\n");
    test::writeFile(data() + QStringLiteral("tekster/sn.qtt"), "Nul\r\nForside\r\nMinus\r\nSyv\r\nSide2\r\nLangt\r\nSide3\r\nSlut\r\n");
    test::Warnings warnings;
    packWeb();

    QStringList pages;
    for (const QString &file : test::filesBelow(packageRoot()))
        if (file.startsWith(QLatin1String("Dyr/")) && file.endsWith(QLatin1String(".html")))
            pages << file;
    EXPECT_EQ(pages, (QStringList{QStringLiteral("Dyr/index.html"), QStringLiteral("Dyr/pages/2.html"),
                                  QStringLiteral("Dyr/pages/3.html")}));
    const QByteArray script = test::fileBytes(packageRoot() + QStringLiteral("Dyr/pages/data/qrIniScript.js"));
    EXPECT_TRUE(script.contains("        if (key == \"Pages\") value = \" 1 2 3\";\r\n"));
    for (const char *gone : {"Side0", "Side7", "Side12345"})
        EXPECT_FALSE(script.contains(QByteArray("if (section == \"") + gone + "\")")) << gone;
    const QString numbersFile = data() + QStringLiteral("tekster/st.qtt");
    const QString log = warnings.texts.join(QLatin1Char('\n'));
    for (const auto &[line, entry, why] : {std::tuple{1, "0", "is no page of the project"}, std::tuple{3, "-2", "is no page number"},
                                           std::tuple{4, "7", "is no page of the project"},
                                           std::tuple{6, "12345", "is no page of the project"}})
        EXPECT_TRUE(log.contains(QStringLiteral("%1, line %2: \"%3\" %4; the line is left out")
                                     .arg(numbersFile)
                                     .arg(line)
                                     .arg(QLatin1String(entry), QLatin1String(why))))
            << entry << "\n" << log.toStdString();
}

// A drive that fills up during the run: the failure is told with the file and why, no
// success follows, and nothing of the half-made package is left (no file of 0 bytes).
TEST_F(HtmlPackage, AFullDriveIsToldAndLeavesNoHalfPackage)
{
    const QString packages = root + QStringLiteral("Quorelle pakninger");
    test::SmallDrive drive(packages, "96k");
    if (!drive.mounted())
        GTEST_SKIP() << drive.whyNotMounted();
    packWeb();
    QCoreApplication::processEvents();

    EXPECT_TRUE(messages(ScriptedDialogService::Kind::Information).isEmpty()) << "no success is told";
    const QStringList told = messages(ScriptedDialogService::Kind::Warning);
    ASSERT_EQ(told.size(), 1) << qPrintable(told.join(QStringLiteral("\n--\n")));
    EXPECT_TRUE(told.first().startsWith(QStringLiteral("Pakningen kunne ikke gøres færdig. Denne fil kunne ikke skrives: ")
                                        + packageRoot()))
        << qPrintable(told.first());
    EXPECT_TRUE(told.first().endsWith(QStringLiteral("Der er ikke plads på drevet."))) << qPrintable(told.first());
    EXPECT_TRUE(QDir(packages).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
        << qPrintable(QDir(packages).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).join(QLatin1Char(' ')));
    TfmPak *pak = fmPak();
    EXPECT_FALSE(pak->isVisible());
    EXPECT_TRUE(pak->btnStartPak->isEnabled());
    EXPECT_FALSE(pak->btnOpenWebsite->isVisible());
}
