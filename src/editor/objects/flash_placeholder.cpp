/*
 * Draws a grey box with the movie's file name in place of a Flash object, and tells the user once
 * per run that SWF cannot be played.
 */
#include "editor/objects/flash_placeholder.h"

#include "core/dialog_service.h"
#include "core/translate.h"

#include <QFileInfo>
#include <QPainter>

namespace quorelle::editor {

FlashPlaceholder::FlashPlaceholder(QWidget *parent)
    : PageObjectEvents(parent)
{
}

void FlashPlaceholder::LoadMovie(const QString &file)
{
    m_movie = file;
    update();
}

void FlashPlaceholder::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0xD8, 0xD8, 0xD8));
    p.setPen(QColor(0x60, 0x60, 0x60));
    // An outline drawn on the full rect would fall one pixel outside: at width 100 the right edge
    // belongs at x = 99.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, QFileInfo(m_movie).fileName());
}

namespace {
bool swfNoticeGiven = false;
}

void resetSwfNotice()
{
    swfNoticeGiven = false;
}

void NoteSwfNotPlayable()
{
    bool &told = swfNoticeGiven;
    if (told)
        return;
    // Set before the message opens, so a call arriving meanwhile returns at once.
    told = true;
    core::dialogs().information(
        core::TranslateText(QStringLiteral("Flash-film (SWF) kan ikke afspilles i dette program.")));
}

} // namespace quorelle::editor
