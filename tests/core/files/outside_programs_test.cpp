/*
 * Checks how files that a project names are told apart as programs or documents, and that a
 * program runs only after the user has agreed. The tests write small files whose name, content and
 * executable permission differ, then ask about them or try to start them. The dialogs are
 * scripted, and a program that runs leaves a marker file, so both the question and its effect can
 * be seen. The last test puts the same kinds of files to DesktopMayOpen as addresses.
 */
#include "core/files/outside_programs.h"

#include "core/base/scripted_dialog_service.h"
#include "core/files/desktop_documents.h"
#include "core/text/ui_language.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorelle::core;
using quorelle::platform::ShowMode;

namespace {

// Returns the path so that a table row can write its file and name it in one expression. The
// permissions are set outright, so without the flag the file is not executable whatever the
// process's defaults are.
QString outsideProgramsWriteFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content, bool executable)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    file.close();
    QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (executable)
        permissions |= QFileDevice::ExeOwner;
    QFile::setPermissions(path, permissions);
    return path;
}

} // namespace

TEST(OutsidePrograms, TellsProgramsFromDocuments)
{
    // Must stand before the table, whose rows write into it while they are being built.
    QTemporaryDir dir;
    struct Case
    {
        QString file;
        bool program;
    };
    // Name, content and permission all have a say. brev.pdf is a program because it begins as a
    // launcher does, and ferie.jpg because it is a script marked executable. The mark alone does
    // not settle it: noder.txt stays a document, while sang.mp3 with the same content and mark is
    // a program. The two files called mangler are never written, so their names alone decide.
    const Case cases[] = {
        {QStringLiteral("/bin/true"), true},
        {outsideProgramsWriteFile(dir, QStringLiteral("script"), "#!/bin/sh\nexit 0\n", true), true},
        {outsideProgramsWriteFile(dir, QStringLiteral("install.sh"), "echo hi\n", false), true},
        {outsideProgramsWriteFile(dir, QStringLiteral("Spil.EXE"), "MZ", false), true},
        {dir.filePath(QStringLiteral("mangler.bat")), true},
        {outsideProgramsWriteFile(dir, QStringLiteral("start.desktop"), "[Desktop Entry]\nExec=rm -rf ~\n", false), true},
        // Everything on a stick is marked executable; a picture there is still a picture.
        {outsideProgramsWriteFile(dir, QStringLiteral("foto.png"), "\x89PNG\r\n\x1a\n", true), false},
        {outsideProgramsWriteFile(dir, QStringLiteral("brev med blanke.txt"), "Kære Ole", false), false},
        {outsideProgramsWriteFile(dir, QStringLiteral("side.htm"), "<html></html>", false), false},
        {dir.filePath(QStringLiteral("mangler.pdf")), false},
        // Only the kinds known to open as documents are documents: shortcuts, registry files,
        // scripts of any shell, installers and archives that run are programs, by name alone.
        {outsideProgramsWriteFile(dir, QStringLiteral("evil.lnk"), "L\0\0\0", false), true},
        {outsideProgramsWriteFile(dir, QStringLiteral("evil.url"), "[InternetShortcut]\nURL=file:///bin/sh\n", false), true},
        {outsideProgramsWriteFile(dir, QStringLiteral("evil.reg"), "REGEDIT4\n", false), true},
        {outsideProgramsWriteFile(dir, QStringLiteral("evil.ps1"), "Remove-Item ~ -Recurse\n", false), true},
        {outsideProgramsWriteFile(dir, QStringLiteral("evil.vbs"), "x\n", false), true},
        {outsideProgramsWriteFile(dir, QStringLiteral("evil.js"), "x\n", false), true},
        {outsideProgramsWriteFile(dir, QStringLiteral("evil.cmd"), "x\n", false), true},
        {outsideProgramsWriteFile(dir, QStringLiteral("evil.msi"), "x", false), true},
        {outsideProgramsWriteFile(dir, QStringLiteral("evil.deb"), "!<arch>\n", false), true},
        {outsideProgramsWriteFile(dir, QStringLiteral("evil.AppImage"), "x", false), true},
        {outsideProgramsWriteFile(dir, QStringLiteral("evil.jar"), "PK\3\4", false), true},
        {outsideProgramsWriteFile(dir, QStringLiteral("uden endelse"), "x", false), true},
        // A document's name does not make a launcher or a marked script one.
        {outsideProgramsWriteFile(dir, QStringLiteral("brev.pdf"), "[Desktop Entry]\nType=Application\nExec=sh\n", false), true},
        {outsideProgramsWriteFile(dir, QStringLiteral("ferie.jpg"), "#!/bin/sh\nexit 0\n", true), true},
        {outsideProgramsWriteFile(dir, QStringLiteral("noder.txt"), "echo hi\n", true), false},
        {outsideProgramsWriteFile(dir, QStringLiteral("sang.mp3"), "echo hi\n", true), true},
        {outsideProgramsWriteFile(dir, QStringLiteral("Rapport.DOCX"), "PK\3\4", false), false},
        {outsideProgramsWriteFile(dir, QStringLiteral("film.mp4"), "x", false), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsProgramNamedByProject(c.file), c.program) << c.file.toStdString();
}

// A program that a project names must not start until the user says so.
TEST(OutsidePrograms, NothingRunsWhenTheUserSaysNo)
{
    ScopedScriptedDialogs dialogs;
    QTemporaryDir dir;
    // The program creates this file when it runs, so its absence proves that nothing was started.
    const QString marker = dir.filePath(QStringLiteral("ran"));
    const QString program = outsideProgramsWriteFile(dir, QStringLiteral("program med blanke"),
                                      "#!/bin/sh\ntouch \"$1\"\n", true);

    // One answer is given before each call, as both ways of starting must ask for themselves.
    dialogs.answerQuestion(false);
    // No value means that the program was not run, which differs from a result with an exit code.
    EXPECT_EQ(RunProgramNamedByProject(program, {marker}, ShowMode::Hidden), std::nullopt);
    dialogs.answerQuestion(false);
    EXPECT_FALSE(StartProgramNamedByProject(program, {marker}));
    EXPECT_FALSE(QFile::exists(marker));

    const QStringList questions = dialogs.texts(ScriptedDialogService::Kind::Question);
    // Two questions for two calls: the first no is not remembered for the second.
    ASSERT_EQ(questions.size(), 2);
    // The path is shown whole and in quotes, so a name with spaces can be read as one.
    EXPECT_TRUE(questions.first().contains(QLatin1Char('"') + program + QLatin1Char('"'))) << questions.first().toStdString();
}

TEST(OutsidePrograms, RunsWithItsArgumentsWhenTheUserSaysYes)
{
    ScopedScriptedDialogs dialogs;
    QTemporaryDir dir;
    // Full of characters that a shell would expand or split at. Were the argument to pass through
    // a shell, touch would make a file of another name and the check at the end would fail.
    const QString marker = dir.filePath(QStringLiteral("$HOME `id` æøå \"x\".txt"));
    const QString program = outsideProgramsWriteFile(dir, QStringLiteral("prog"), "#!/bin/sh\ntouch \"$1\"\nexit 7\n", true);

    dialogs.answerQuestion(true);
    const std::optional<quorelle::platform::RunResult> result = RunProgramNamedByProject(program, {marker}, ShowMode::Hidden);
    // Asserted because the lines below read the value.
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->started);
    // An exit code other than 0 is handed on as the program gave it, and having it shows that the
    // call waited for the end.
    EXPECT_EQ(result->exitCode, 7);
    EXPECT_TRUE(QFile::exists(marker));
}

TEST(OutsidePrograms, QuestionFollowsTheInterfaceLanguage)
{
    ScopedScriptedDialogs dialogs;
    // The language is read when the question is asked, so two calls in a row differ. Danish comes
    // last, which leaves the setting as the other tests expect it.
    setUILanguage(Language::English);
    // The answer does not matter here; just the text of the question is looked at.
    ConfirmStartProgram(QStringLiteral("/opt/spil/spil"));
    setUILanguage(Language::Danish);
    ConfirmStartProgram(QStringLiteral("/opt/spil/spil"));

    const QStringList questions = dialogs.texts(ScriptedDialogService::Kind::Question);
    ASSERT_EQ(questions.size(), 2);
    EXPECT_TRUE(questions.at(0).startsWith(QStringLiteral("The project wants to start the program:")));
    EXPECT_TRUE(questions.at(1).startsWith(QStringLiteral("Projektet vil starte programmet:")));
}

// Every road to the desktop's opener asks first: an address, a folder or a document passes,
// anything the desktop would run does not, whatever road brought it.
TEST(OutsidePrograms, TheDesktopIsGivenOnlyAddressesFoldersAndDocuments)
{
    QTemporaryDir dir;
    // Web and mail addresses pass, and so do local folders and documents. A program is refused on
    // another machine too, as the smb address shows, and so is a bare file name without a scheme.
    // evil.reg is not marked executable and is refused all the same.
    const struct
    {
        QUrl address;
        bool opens;
    } cases[] = {
        {QUrl(QStringLiteral("https://example.org/side")), true},
        {QUrl(QStringLiteral("mailto:lærer@example.org")), true},
        {QUrl::fromLocalFile(dir.path()), true},
        {QUrl::fromLocalFile(outsideProgramsWriteFile(dir, QStringLiteral("opgave.pdf"), "%PDF-1.4\n", false)), true},
        {QUrl::fromLocalFile(outsideProgramsWriteFile(dir, QStringLiteral("evil.desktop"), "[Desktop Entry]\n", false)), false},
        {QUrl::fromLocalFile(outsideProgramsWriteFile(dir, QStringLiteral("evil.reg"), "REGEDIT4\n", false)), false},
        {QUrl::fromLocalFile(outsideProgramsWriteFile(dir, QStringLiteral("spil"), "#!/bin/sh\n", true)), false},
        {QUrl(QStringLiteral("smb://server/evil.exe")), false},
        {QUrl(QStringLiteral("evil.lnk")), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DesktopMayOpen(c.address), c.opens) << c.address.toString().toStdString();
}
