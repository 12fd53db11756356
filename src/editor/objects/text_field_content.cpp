#include "editor/objects/text_field_content.h"

#include "controls/rich_edit_with_links.h"
#include "core/folder_containment.h"
#include "core/ini_document.h"
#include "core/path_resolver.h"
#include "core/rtf/rich_text_file.h"
#include "core/rtf/rtf_writer.h"
#include "core/safe_names.h"
#include "core/save_file.h"
#include "editor/common/main_window_services.h"

#include <QTextCursor>
#include <QTextDocument>

namespace quorelle::editor {

QString TextFieldFilePath(const QString &name)
{
    MainWindowServices *w = mainWindow();
    if (!w || !core::isSafePathComponent(name))
        return QString();
    const QString dataFolder = w->DataFolder();
    const QString path = core::resolvePath(dataFolder, QStringLiteral("tekster/") + name + QStringLiteral(".txt"));
    return core::isInsideFolder(path, dataFolder) ? path : QString();
}

core::Status LoadTextFieldContent(controls::TRichEditWithLinks *field)
{
    MainWindowServices *w = mainWindow();
    const QString name = field ? field->objectName() : QString();
    const QString path = TextFieldFilePath(name);
    if (!w || path.isEmpty())
        return core::Status::failure(QStringLiteral("Teksten kan ikke indlæses"), name);
    core::IniDocument &doc = w->ProjectIni();
    const int stored = doc.readInteger(name, QStringLiteral("ppi"), 96);
    const int screen = w->PixelsPerInch();
    double scale = 1.0;
    if (stored != screen && screen > 0) {
        doc.writeInteger(name, QStringLiteral("ppi"), screen);
        const core::Status written = doc.updateFile();
        if (!written)
            qWarning("Project file not written: %s", qPrintable(written.details()));
        scale = double(stored) / double(screen) * 0.97;
    }
    return core::loadRichTextFile(path, field->document(), scale);
}

core::Status SaveTextFieldContent(controls::TRichEditWithLinks *field)
{
    const QString name = field ? field->objectName() : QString();
    const QString path = TextFieldFilePath(name);
    if (path.isEmpty())
        return core::Status::failure(QStringLiteral("Teksten kan ikke gemmes"), name);
    return core::SaveFile::writeFile(path, core::writeRtf(field->document()));
}

QStringList MarkTextFieldLinks(controls::TRichEditWithLinks *field, bool mark)
{
    MainWindowServices *w = mainWindow();
    if (!w || !field)
        return {};
    const QString stored = w->ProjectIni().readString(field->objectName(), QStringLiteral("Linkstr"), QString());
    const int textLength = field->document()->characterCount() - 1;
    QStringList links;
    const QTextCursor kept = field->textCursor();
    for (const QString &entry : stored.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(QLatin1Char('_'));
        bool startOk = false;
        bool lengthOk = false;
        const int start = parts.value(0).toInt(&startOk);
        const int length = parts.value(1).toInt(&lengthOk);
        // Ranges come from the file: one that does not lie in the text is not marked.
        if (parts.size() != 2 || !startOk || !lengthOk || start < 0 || length <= 0 || start > textLength - length)
            continue;
        links.append(entry);
        if (!mark)
            continue;
        QTextCursor cursor(field->document());
        cursor.setPosition(start);
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        field->setTextCursor(cursor);
        field->SetSelectionHyperlink(true);
    }
    field->setTextCursor(kept);
    return links;
}

} // namespace quorelle::editor
