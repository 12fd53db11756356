#include "core/files/linked_file_question.h"

#include "core/base/dialog_service.h"
#include "core/text/ui_language.h"

namespace quorelle::core {

namespace {

enum class FileKind { PackedProject, Program, Document };

struct QuestionTexts
{
    const char16_t *caption;
    const char16_t *beforeName;
    const char16_t *afterName;
};

// The question builds its own texts in both languages instead of going through the
// translation table: the file name sits in the middle of one sentence.
// Indexed by the language (0 Danish, 1 English), then by FileKind.
const QuestionTexts kQuestions[2][3] = {
    {
        {u"Kopier filen til projektmappen eller start fra nuværende placering!!",
         u"Skal Quorelleprojektet: \"",
         u"\" startes fra nuværende placering??\nDu kan med fordel svare \"Nej\", da det \"linkede\" projekt derved følger med når dette projekt pakkes"},
        {u"Kopier filen til projektmappen eller start fra nuværende placering!!",
         u"Skal Programmet: \"",
         u"\" startes fra nuværende placering??    (Anbefales)"},
        {u"Kopier filen til projektmappen eller start fra nuværende placering!!",
         u"Skal \"",
         u"\" startes fra nuværende placering??\nDu kan ofte med fordel svare \"Nej\", da den \"linkede\" dokument/fil derved følger med når dette projekt pakkes"},
    },
    {
        {u"Copy the project or start from destination!!",
         u"Do you want the Quorelle project: \"",
         u"\" to be started from destination??\n“No” is recommended. Theproject will then be a part of the project, and integrated in the distribution package"},
        {u"Copy the file or start from destination!!",
         u"Do you want the application \"",
         u"\" to be started from destination??    (recommended)"},
        {u"Copy the file or start from destination!!",
         u"Do you want \"",
         u"\" to be started from destination??\n“No” is recommended. The document will then be a part of the project, and integrated in the distribution package"},
    },
};

// Linked paths may have been written on Windows, so both separators end a folder.
QString fileNameOf(const QString &path)
{
    const qsizetype slash = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1);
}

// The extension with its dot, lower-cased; empty when the file name has no dot.
QString extensionOf(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : fileName.mid(dot).toLower();
}

} // namespace

bool AskStartLinkedFileInPlace(const QString &path)
{
    const QString fileName = fileNameOf(path);
    const QString extension = extensionOf(fileName);
    const FileKind kind = extension == QLatin1String(".qtp") ? FileKind::PackedProject
        : extension == QLatin1String(".exe")                 ? FileKind::Program
                                                             : FileKind::Document;
    const QuestionTexts &texts = kQuestions[static_cast<int>(UILanguage())][static_cast<int>(kind)];

    const QString question = QString::fromUtf16(texts.beforeName) + fileName
        + QString::fromUtf16(texts.afterName);
    return dialogs().question(question, QString::fromUtf16(texts.caption), QuestionKeys::YesByDefault);
}

} // namespace quorelle::core
