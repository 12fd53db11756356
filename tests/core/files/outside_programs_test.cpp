#include "core/files/outside_programs.h"

#include "core/base/scripted_dialog_service.h"
#include "core/text/ui_language.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorelle::core;
using quorelle::platform::ShowMode;

namespace {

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
    QTemporaryDir dir;
    struct Case
    {
        QString file;
        bool program;
    };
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
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsProgramNamedByProject(c.file), c.program) << c.file.toStdString();
}

// A program that a project names must not start until the user says so.
TEST(OutsidePrograms, NothingRunsWhenTheUserSaysNo)
{
    ScopedScriptedDialogs dialogs;
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("ran"));
    const QString program = outsideProgramsWriteFile(dir, QStringLiteral("program med blanke"),
                                      "#!/bin/sh\ntouch \"$1\"\n", true);

    dialogs.answerQuestion(false);
    EXPECT_EQ(RunProgramNamedByProject(program, {marker}, ShowMode::Hidden), std::nullopt);
    dialogs.answerQuestion(false);
    EXPECT_FALSE(StartProgramNamedByProject(program, {marker}));
    EXPECT_FALSE(QFile::exists(marker));

    const QStringList questions = dialogs.texts(ScriptedDialogService::Kind::Question);
    ASSERT_EQ(questions.size(), 2);
    EXPECT_TRUE(questions.first().contains(QLatin1Char('"') + program + QLatin1Char('"'))) << questions.first().toStdString();
}

TEST(OutsidePrograms, RunsWithItsArgumentsWhenTheUserSaysYes)
{
    ScopedScriptedDialogs dialogs;
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("$HOME `id` æøå \"x\".txt"));
    const QString program = outsideProgramsWriteFile(dir, QStringLiteral("prog"), "#!/bin/sh\ntouch \"$1\"\nexit 7\n", true);

    dialogs.answerQuestion(true);
    const std::optional<quorelle::platform::RunResult> result = RunProgramNamedByProject(program, {marker}, ShowMode::Hidden);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->started);
    EXPECT_EQ(result->exitCode, 7);
    EXPECT_TRUE(QFile::exists(marker));
}

TEST(OutsidePrograms, QuestionFollowsTheInterfaceLanguage)
{
    ScopedScriptedDialogs dialogs;
    setUILanguage(Language::English);
    ConfirmStartProgram(QStringLiteral("/opt/spil/spil"));
    setUILanguage(Language::Danish);
    ConfirmStartProgram(QStringLiteral("/opt/spil/spil"));

    const QStringList questions = dialogs.texts(ScriptedDialogService::Kind::Question);
    ASSERT_EQ(questions.size(), 2);
    EXPECT_TRUE(questions.at(0).startsWith(QStringLiteral("The project wants to start the program:")));
    EXPECT_TRUE(questions.at(1).startsWith(QStringLiteral("Projektet vil starte programmet:")));
}
