#include "media/page/text_field_builder.h"

#include "controls/objects/page_object_looks.h"
#include "controls/objects/rich_edit_with_links.h"
#include "core/files/regular_file.h"
#include "core/play/page_object_rules.h"
#include "core/project/ini_document.h"
#include "core/project/ini_names.h"
#include "core/text/rtf/rich_text_file.h"
#include "media/page/page_build_host.h"
#include "media/page/page_objects.h"

#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace quorelle::media {

double TextFieldTextScale(PageBuildHost &host, const QString &name)
{
    const core::IniDocument &doc = host.projectIni();
    const int stored = doc.readInteger(name, QStringLiteral("ppi"), 96);
    const int screen = host.pixelsPerInch();
    if (screen <= 0 || (stored == screen && host.scale() == 1.0))
        return 1.0;
    if (host.writableTextKeepsItsSizes() && !doc.readBool(name, QStringLiteral("Readonly"), true))
        return 1.0;
    return double(stored) / double(screen) * host.scale() * 0.97;
}

core::Status LoadTextFieldText(PageBuildHost &host, const QString &name, QTextDocument *document)
{
    const QString path = core::textFieldFilePath(host.dataFolder(), name);
    if (!document || path.isEmpty())
        return core::Status::failure(QStringLiteral("Teksten kan ikke indlæses"), name);
    // A field whose file the project never had keeps what it shows, and is as writable as
    // ever: its first save makes the file.
    if (core::IsNeverHadFile(path, host.dataFolder())) {
        core::markUnreadText(document, false);
        core::markStoredText(document);
        return core::Status::failure(QStringLiteral("Teksten kan ikke indlæses"), name);
    }
    // Any other file that cannot be read (its drive pulled, no right to read it, no regular
    // file) leaves the field as it was, marked unread: it takes no typing and is never saved,
    // so nothing of it is written over the real text once the drive is back.
    if (!core::isRegularFile(path)) {
        core::markUnreadText(document, true);
        core::markStoredText(document);
        return core::Status::failure(QStringLiteral("Tekstfilen kan ikke læses."), path);
    }
    return core::loadRichTextFile(path, document, TextFieldTextScale(host, name));
}

controls::TRichEditWithLinks *BuildTextFieldObject(PageBuildHost &host, const QString &name)
{
    const core::IniDocument &doc = host.projectIni();
    const QString page = core::pageSection(host.currentPage());
    controls::TRichEditWithLinks *field = host.newTextField();
    PlacePageObject(host, field, name);
    controls::ApplyStoredTextFieldBox(field, doc);
    field->setGeometry(ScreenBounds(host, name, 200, 200, true));
    field->clear();
    controls::ApplyStoredTextFieldFont(field, doc, [&host](int size) { return host.screenLength(size, false); });

    bool loaded = false;
    if (!doc.readBool(name, QStringLiteral("SletTekst"), false)) {
        const core::Status status = LoadTextFieldText(host, name, field->document());
        loaded = status.ok();
        if (!loaded && core::isUnreadText(field->document()))
            qWarning("Text of %s not loaded: %s", qPrintable(name), qPrintable(status.details()));
    }
    host.legacyTextFieldFont(field, loaded);

    const bool frame = core::TextFieldFramedAtBuild(doc, name, page, field->isReadOnly());
    field->setFrameShape(frame ? QFrame::Box : QFrame::NoFrame);
    field->setLineWidth(1);
    if (doc.readString(page, QStringLiteral("TextTarget"), QStringLiteral("xyzv")) == name)
        host.madeAnswerField(field, frame);

    const QString rightText = doc.readString(name, QStringLiteral("RightText"), QString());
    if (!rightText.isEmpty()) {
        // The author sees the right answer in the field it is to be written in.
        if (!host.playing())
            field->setPlainText(rightText);
        QTextCursor all(field->document());
        all.select(QTextCursor::Document);
        QTextBlockFormat block;
        block.setAlignment(core::StoredParagraphAlignment(doc.readString(name, QStringLiteral("stAlignment"), QStringLiteral("taLeft"))));
        all.mergeBlockFormat(block);
        field->moveCursor(QTextCursor::Start);
    }
    // A text that could not be read takes no typing, whatever the field is made for.
    if (core::isUnreadText(field->document()))
        field->setReadOnly(true);
    // Last: loading and laying out the text are no typing of the learner's nor edits to save.
    host.madeObject(field, PageObjectKind::TextField);
    return field;
}

} // namespace quorelle::media
