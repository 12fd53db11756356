#include "viewer/objects/text_field_text.h"

#include "controls/objects/rich_edit_with_links.h"
#include "core/files/path_resolver.h"
#include "core/files/project_data_file.h"
#include "core/files/safe_names.h"
#include "core/text/rtf/rich_text_file.h"
#include "core/text/rtf/rtf_font_sizes.h"
#include "core/text/rtf/rtf_reader.h"
#include "viewer/base/viewer_state.h"

#include <QRegularExpression>
#include <QScreen>

#include <cmath>

namespace quorelle::viewer {

namespace {

QString textFile(const QString &name)
{
    const auto safe = core::safePathComponent(name);
    if (!safe)
        return QString();
    const QString folder = viewerState().dataFolder();
    const QString path = core::resolvePath(folder, QStringLiteral("tekster/") + *safe + QStringLiteral(".txt"));
    return core::IsProjectDataFile(folder, path) ? path : QString();
}

} // namespace

std::optional<QByteArray> ReadTextFieldRtf(const QString &name, double screenPpi, bool *cut)
{
    const ViewerState &state = viewerState();
    const QString path = textFile(name);
    if (path.isEmpty())
        return std::nullopt;
    const std::optional<QByteArray> read = core::readTextFieldBytes(path, cut);
    if (!read)
        return std::nullopt;
    const QByteArray &rtf = *read;
    const int ppi = state.ProjectIni.readInteger(name, QStringLiteral("ppi"), 96);
    const bool readOnly = state.ProjectIni.readBool(name, QStringLiteral("Readonly"), true);
    if ((state.ProjectScale == 1.0 && ppi == qRound(screenPpi)) || !readOnly || screenPpi <= 0)
        return rtf;
    return core::RescaleRtfFontSizes(rtf, ppi / screenPpi * state.ProjectScale * 0.97);
}

bool LoadTextFieldText(controls::TRichEditWithLinks *field)
{
    if (!field)
        return false;
    const QScreen *screen = field->screen();
    const double screenPpi = screen ? screen->logicalDotsPerInch() : 96.0;
    bool cut = false;
    const std::optional<QByteArray> text = ReadTextFieldRtf(field->objectName(), screenPpi, &cut);
    if (!text)
        return false;
    // Plain text files have no sizes to scale; the shared loader reads them as the
    // rich-edit control did.
    if (!core::looksLikeRtf(*text))
        return bool(core::loadRichTextFile(textFile(field->objectName()), field->document()));
    const bool read = bool(core::readRtf(*text, field->document()));
    core::markCutText(field->document(), cut);
    core::logBrokenLines(field->document(), textFile(field->objectName()));
    return read;
}

} // namespace quorelle::viewer
