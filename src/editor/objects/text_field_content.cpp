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
    // `ppi` describes the sizes in the file, so it stays as it is until the text is saved
    // with the sizes of this screen: written here, while the file keeps its old sizes, it
    // would make every later load in either program show the text unscaled.
    const int stored = w->ProjectIni().readInteger(name, QStringLiteral("ppi"), 96);
    const int screen = w->PixelsPerInch();
    const double scale = stored != screen && screen > 0 ? double(stored) / double(screen) * 0.97 : 1.0;
    return core::loadRichTextFile(path, field->document(), scale);
}

core::Status SaveTextFieldContent(controls::TRichEditWithLinks *field)
{
    MainWindowServices *w = mainWindow();
    const QString name = field ? field->objectName() : QString();
    const QString path = TextFieldFilePath(name);
    if (!w || path.isEmpty())
        return core::Status::failure(QStringLiteral("Teksten kan ikke gemmes"), name);
    const core::Status saved = core::SaveFile::writeFile(path, core::writeRtf(field->document()));
    if (!saved)
        return saved;
    // The saved sizes are this screen's.
    core::IniDocument &doc = w->ProjectIni();
    const int screen = w->PixelsPerInch();
    if (screen > 0 && doc.readInteger(name, QStringLiteral("ppi"), 96) != screen) {
        doc.writeInteger(name, QStringLiteral("ppi"), screen);
        const core::Status written = doc.updateFile();
        if (!written)
            qWarning("Project file not written: %s", qPrintable(written.details()));
    }
    return saved;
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
