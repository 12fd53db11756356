/*
 * Loads the RTF of a text field from the project's data folder and, for a read-only field, adjusts
 * its font sizes to the project scale and the screen's density. ReadTextFieldRtf reads the file
 * and works out the factor, and RescaleRtfFontSizes rewrites the sizes in the raw bytes.
 */
#include "viewer/text_field_text.h"

#include "core/path_resolver.h"
#include "core/safe_names.h"
#include "viewer/viewer_state.h"

#include <QFile>
#include <QRegularExpression>

#include <cmath>

namespace quorelle::viewer {

QByteArray RescaleRtfFontSizes(const QByteArray &rtf, double factor)
{
    // A size matches only with one to three digits, no leading zero and a space after them, so
    // "\fs24\b" stays as it is.
    static const QRegularExpression size(QStringLiteral("\\\\fs([1-9][0-9]{0,2}) "),
                                         QRegularExpression::CaseInsensitiveOption);
    // Latin-1 keeps every byte of the file as one character, so nothing else changes.
    const QString text = QString::fromLatin1(rtf);
    QString result;
    result.reserve(text.size());
    qsizetype done = 0;
    auto match = size.globalMatch(text);
    while (match.hasNext()) {
        const QRegularExpressionMatch m = match.next();
        const int n = m.captured(1).toInt();
        // Skipping without moving done leaves a size above 300 to be copied unchanged with the
        // next stretch.
        if (n > 300)
            continue;
        result += QStringView(text).mid(done, m.capturedStart() - done);
        result += QStringLiteral("\\fs") + QString::number(std::lround(n * factor)) + QLatin1Char(' ');
        done = m.capturedEnd();
    }
    result += QStringView(text).mid(done);
    return result.toLatin1();
}

std::optional<QByteArray> ReadTextFieldRtf(const QString &name, double screenPpi)
{
    const ViewerState &state = viewerState();
    const auto safe = core::safePathComponent(name);
    if (!safe)
        return std::nullopt;
    QFile file(core::resolvePath(state.dataFolder(), QStringLiteral("tekster/") + *safe + QStringLiteral(".txt")));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray rtf = file.readAll();
    const int ppi = state.ProjectIni.readInteger(name, QStringLiteral("ppi"), 96);
    const bool readOnly = state.ProjectIni.readBool(name, QStringLiteral("Readonly"), true);
    if ((state.ProjectScale == 1.0 && ppi == qRound(screenPpi)) || !readOnly || screenPpi <= 0)
        return rtf;
    // With ppi 96, a screen of 120 and scale 1.5 the factor is 0.8 * 1.5 * 0.97 = 1.164, so "\fs24
    // " becomes "\fs28 ".
    return RescaleRtfFontSizes(rtf, ppi / screenPpi * state.ProjectScale * 0.97);
}

} // namespace quorelle::viewer
