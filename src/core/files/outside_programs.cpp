#include "core/files/outside_programs.h"

#include "core/base/dialog_service.h"
#include "core/files/desktop_documents.h"
#include "core/text/translate.h"
#include "core/text/ui_language.h"

#include <QDir>

#include <QFileInfo>

namespace quorelle::core {

namespace {

// The question is ours, not one of the interface table's texts, so it carries both languages.
struct OutsideProgramsQuestionTexts
{
    const char16_t *caption;
    const char16_t *beforePath;
    const char16_t *afterPath;
};
const OutsideProgramsQuestionTexts kQuestion[2] = {
    {u"Start programmet?", u"Projektet vil starte programmet:\n\"", u"\"\n\nVil du tillade, at programmet startes?"},
    {u"Start program?", u"The project wants to start the program:\n\"", u"\"\n\nDo you want to allow the program to start?"},
};

} // namespace

bool IsProgramNamedByProject(const QString &file)
{
    // Projects travel between people: only a kind known to open as a document is one.
    return !IsDocumentForDesktop(file);
}

bool ConfirmStartProgram(const QString &program)
{
    const OutsideProgramsQuestionTexts &texts = kQuestion[static_cast<int>(UILanguage())];
    const QString shown = QFileInfo(program).isRelative() && !program.contains(QLatin1Char('/'))
        ? program
        : QFileInfo(program).absoluteFilePath();
    // The question may come up by itself as a page shows: a key pressed for the page, or a
    // learner's switch, must not be taken for the answer.
    return dialogs().question(QString::fromUtf16(texts.beforePath) + shown + QString::fromUtf16(texts.afterPath),
                              QString::fromUtf16(texts.caption), QuestionKeys::YesOnlyByClick);
}

namespace {

/// The one question before anything of the machine outside the project opens: it may come
/// up by itself as a page shows, so only a click reaches "Ja".
bool confirmOpenOutside(const QString &path, const QString &wants, const QString &allow, const QString &caption)
{
    const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    return dialogs().question(TranslateText(wants) + QStringLiteral("\n\"") + shown + QStringLiteral("\"\n\n")
                                  + TranslateText(allow),
                              TranslateText(caption), QuestionKeys::YesOnlyByClick);
}

} // namespace

bool ConfirmOpenOutsideFolder(const QString &folder)
{
    return confirmOpenOutside(folder, QStringLiteral("Projektet vil åbne mappen:"),
                              QStringLiteral("Vil du tillade, at mappen åbnes?"), QStringLiteral("Åbn mappen?"));
}

bool ConfirmOpenOutsideDocument(const QString &document)
{
    return confirmOpenOutside(document, QStringLiteral("Projektet vil åbne filen:"),
                              QStringLiteral("Vil du tillade, at filen åbnes?"), QStringLiteral("Åbn filen?"));
}

bool StartProgramNamedByProject(const QString &program, const QStringList &arguments)
{
    if (program.isEmpty() || !ConfirmStartProgram(program))
        return false;
    return platform::StartProcess(program, arguments);
}

std::optional<platform::RunResult> RunProgramNamedByProject(const QString &program, const QStringList &arguments,
                                                            platform::ShowMode show)
{
    if (program.isEmpty() || !ConfirmStartProgram(program))
        return std::nullopt;
    return platform::RunAndWait(program, arguments, show);
}

} // namespace quorelle::core
