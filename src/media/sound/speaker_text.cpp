#include "media/sound/speaker_text.h"

#include "core/project/ini_document.h"
#include "core/text/rtf/rich_text_file.h"

#include <QTextDocument>
#include <QTextEdit>

namespace quorelle::media {

std::optional<QString> SpeakerButtonText(const QString &name, const QWidget *object, const QString &dataFolder,
                                         const core::IniDocument &project)
{
    if (name.startsWith(QLatin1Char('T'))) {
        if (const auto *field = qobject_cast<const QTextEdit *>(object))
            return field->toPlainText();
        return std::nullopt;
    }
    if (!name.startsWith(QLatin1Char('B')))
        return std::nullopt;
    // A speech bubble or label picture reads its own text (never one linked out of the
    // project); other pictures their TTT.
    QTextDocument label;
    const QString file = core::textFieldFilePath(dataFolder, name);
    if (!file.isEmpty() && core::loadRichTextFile(file, &label))
        return label.toPlainText();
    return project.readString(name, QStringLiteral("TTT"), QString());
}

} // namespace quorelle::media
