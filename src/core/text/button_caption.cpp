/*
 * Converts between a list of lines and one "~"-delimited string: the lines "a", "" and "b" become
 * "a~ ~b~", which decodes to the same three lines.
 */
#include "core/text/button_caption.h"

namespace quorelle::core {

QString EncodeButtonCaption(const QStringList &lines)
{
    QString caption;
    for (const QString &line : lines) {
        if (line.isEmpty())
            caption += QStringLiteral(" ~");
        else
            caption += line + QLatin1Char('~');
    }
    return caption;
}

QStringList DecodeButtonCaption(const QString &caption)
{
    QStringList lines;
    for (const QString &piece : caption.split(QLatin1Char('~'), Qt::SkipEmptyParts))
        lines << (piece == QLatin1String(" ") ? QString() : piece);
    return lines;
}

} // namespace quorelle::core
