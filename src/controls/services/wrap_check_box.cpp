#include "controls/services/wrap_check_box.h"

#include <QFontMetrics>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace quorelle::controls {

namespace {

constexpr int kWrapCheckTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;

} // namespace

WrapCheckBox::WrapCheckBox(QWidget *parent)
    : QCheckBox(parent)
{
    // A check box is one line high and as wide as its caption by default; this one may be
    // narrower (down to its longest word) and takes the height its lines need.
    QSizePolicy policy = sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Preferred);
    policy.setVerticalPolicy(QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int WrapCheckBox::indicatorRoom() const
{
    return style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) +
           style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, this);
}

QRect WrapCheckBox::captionRect(int width) const
{
    const int room = qMax(1, width - indicatorRoom());
    return fontMetrics().boundingRect(QRect(0, 0, room, 1 << 20), kWrapCheckTextFlags & ~Qt::AlignVCenter, text());
}

int WrapCheckBox::heightForWidth(int width) const
{
    // The one-line height is the plain check box's, so a caption that fits looks as one.
    return qMax(QCheckBox::sizeHint().height(), captionRect(width).height() + 2);
}

QSize WrapCheckBox::sizeHint() const
{
    return QCheckBox::sizeHint();
}

QSize WrapCheckBox::minimumSizeHint() const
{
    // As narrow as the longest word allows.
    int widest = 0;
    const QFontMetrics metrics = fontMetrics();
    for (const QString &word : text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        widest = qMax(widest, metrics.horizontalAdvance(QString(word).remove(QLatin1Char('&'))));
    const int width = indicatorRoom() + widest + 2;
    return {width, heightForWidth(width)};
}

void WrapCheckBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    QStyleOptionButton indicator = option;
    indicator.rect = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, indicator);
    const QRect textArea(indicatorRoom(), 0, qMax(1, width() - indicatorRoom()), height());
    painter.drawItemText(textArea, kWrapCheckTextFlags, palette(), isEnabled(), caption, QPalette::WindowText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = style()->itemTextRect(fontMetrics(), textArea, kWrapCheckTextFlags, isEnabled(), caption);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool WrapCheckBox::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

} // namespace quorelle::controls
