/*
 * Turns a page object's name and its project keys into the hint and the cursor that the builders
 * set on its control. Both are worked out afresh from the project document on each call and
 * nothing is kept, so a change of mode, page or key shows only when a caller asks again.
 */
#include "editor/objects/object_build_rules.h"

#include "core/project/ini_document.h"
#include "core/text/translate.h"
#include "editor/common/main_window_services.h"
#include "editor/objects/page_neighbour_services.h"

#include <cmath>

namespace quorelle::editor {

QString FileTypeHint(const QString &lead, const QString &name, const QString &type)
{
    return core::TranslateText(lead) + name + core::TranslateText(QStringLiteral(", Filtype: ")) + type;
}

QString ObjectHintText(const QString &kind, const QString &name, const core::IniDocument &doc)
{
    using core::TranslateText;
    if (kind == QLatin1String("billede")) {
        // A missing `fileext` counts as ".bmp" and gives "Bmp"; an extension other than ".bmp" and
        // ".png" gives "jpg".
        const QString ext = doc.readString(name, QStringLiteral("fileext"), QStringLiteral(".bmp"));
        QString type = QStringLiteral("jpg");
        if (ext == QLatin1String(".bmp"))
            type = QStringLiteral("Bmp");
        else if (ext == QLatin1String(".png"))
            type = QStringLiteral("png");
        return FileTypeHint(QStringLiteral("Billede: "), name, type);
    }
    if (kind == QLatin1String("gif"))
        return FileTypeHint(QStringLiteral("Gif: "), name, QStringLiteral("Gif"));
    if (kind == QLatin1String("flash"))
        return TranslateText(QStringLiteral("Flash: ")) + name;
    if (kind == QLatin1String("knap")) {
        // A `MemValue` other than 0 marks a memory object: 3 with `MemAorB` "A" ends the hint in
        // "(Memoryobjekt: 3A)".
        const int memValue = doc.readInteger(name, QStringLiteral("MemValue"), 0);
        if (memValue != 0)
            return TranslateText(QStringLiteral("Objektnavn: ")) + name
                + TranslateText(QStringLiteral(" (Memoryobjekt: ")) + QString::number(memValue)
                + doc.readString(name, QStringLiteral("MemAorB"), QString()) + QLatin1Char(')');
        return TranslateText(QStringLiteral("Knap: ")) + name;
    }
    if (kind == QLatin1String("tekst"))
        return TranslateText(QStringLiteral("Tekstfelt: ")) + name;
    if (kind == QLatin1String("shape"))
        return TranslateText(QStringLiteral("Figur: ")) + name;
    if (kind == QLatin1String("hotspot"))
        return TranslateText(QStringLiteral("Hotspot: ")) + name;
    return QString();
}

QCursor ObjectCursorFor(const QString &name)
{
    // Tested first because everything below needs the window; edit mode ends here too, before any
    // key is read.
    MainWindowServices *w = mainWindow();
    if (!w || w->EditMode())
        return QCursor(Qt::ArrowCursor);
    const core::IniDocument &doc = w->ProjectIni();
    // The "B" test limits the key to images, since on a text field the same `ZuzeRavaShowHide`
    // asks for a speech handle.
    const bool clickable = pageNeighbours().HasClickAction(name, QStringLiteral("All"))
        || (name.startsWith(QLatin1Char('B')) && doc.readBool(name, QStringLiteral("ZuzeRavaShowHide"), false));
    if (!clickable)
        return QCursor(Qt::ArrowCursor);
    // On page 3 the section read is "Side3"; its `ActiveCursor` outranks every `CursorStyle`.
    const QString page = QStringLiteral("Side") + QString::number(w->CurrentPage());
    if (doc.readBool(page, QStringLiteral("ActiveCursor"), false))
        return QCursor(Qt::ArrowCursor);
    switch (w->CursorStyle()) {
    case 0:
        return QCursor(Qt::PointingHandCursor);
    case 1:
        return w->ObjectCursor();
    default:
        return QCursor(Qt::ArrowCursor);
    }
}

} // namespace quorelle::editor
