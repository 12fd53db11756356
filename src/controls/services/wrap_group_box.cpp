#include "controls/services/wrap_group_box.h"

#include <QEvent>
#include <QFontMetrics>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace quorelle::controls {

namespace {

constexpr int kWrapGroupTitleFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic;
constexpr int kWrapGroupTitleInset = 4;

} // namespace

WrapGroupBox::WrapGroupBox(QWidget *parent)
    : QGroupBox(parent)
{
    fitTitle();
}

void WrapGroupBox::initStyleOption(QStyleOptionGroupBox *option) const
{
    QGroupBox::initStyleOption(option);
    option->text.clear();
    option->subControls &= ~QStyle::SC_GroupBoxLabel;
}

QRect WrapGroupBox::titleRect() const
{
    const int room = qMax(1, width() - 2 * kWrapGroupTitleInset);
    const QRect lines = fontMetrics().boundingRect(QRect(0, 0, room, 1 << 20), kWrapGroupTitleFlags, title());
    return {kWrapGroupTitleInset, kWrapGroupTitleInset, room, title().isEmpty() ? 0 : lines.height()};
}

bool WrapGroupBox::event(QEvent *event)
{
    const bool handled = QGroupBox::event(event);
    // The group box sets its margins from the style whenever its title or style changes
    // (a contents change), and the title's lines change with the width.
    if (!m_fitting && (event->type() == QEvent::ContentsRectChange || event->type() == QEvent::Resize))
        fitTitle();
    return handled;
}

void WrapGroupBox::fitTitle()
{
    // The frame's own margins as the style gives them for a box without a title, as the
    // group box itself reckons them, and the title's lines above the controls.
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QRect contents = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, this);
    const int room = title().isEmpty() ? 0 : titleRect().height() + kWrapGroupTitleInset;
    const QMargins wanted(contents.left() - option.rect.left(), contents.top() - option.rect.top() + room,
                          option.rect.right() - contents.right(), option.rect.bottom() - contents.bottom());
    if (wanted == contentsMargins())
        return;
    m_fitting = true;
    setContentsMargins(wanted);
    m_fitting = false;
}

void WrapGroupBox::paintEvent(QPaintEvent *event)
{
    QGroupBox::paintEvent(event);
    QStylePainter painter(this);
    painter.drawItemText(titleRect(), kWrapGroupTitleFlags, palette(), isEnabled(), title(), QPalette::WindowText);
}

} // namespace quorelle::controls
