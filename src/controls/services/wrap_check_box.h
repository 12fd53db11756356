#pragma once

#include <QCheckBox>

namespace quorelle::controls {

/// A check box whose caption goes on over more lines when the box is narrower than it: a
/// fixed-width panel keeps its width in every language, and a longer caption grows down.
class WrapCheckBox : public QCheckBox
{
    Q_OBJECT
    Q_PROPERTY(bool wordWrap READ wordWrap CONSTANT)

public:
    explicit WrapCheckBox(QWidget *parent = nullptr);

    bool wordWrap() const { return true; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    /// The whole box answers a click, its second line too.
    bool hitButton(const QPoint &pos) const override;

private:
    /// The indicator's width and the gap after it.
    int indicatorRoom() const;
    /// The caption's lines at the given width of the whole box.
    QRect captionRect(int width) const;
};

} // namespace quorelle::controls
