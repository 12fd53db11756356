#pragma once

#include <QGroupBox>

namespace quorelle::controls {

/// A group box whose title goes on over more lines inside its frame when the box is narrower
/// than it: a fixed-width panel keeps its width in every language, and a longer title grows
/// down and pushes the box's controls below it. The title's room is reckoned at the box's
/// present width, so a layout knows the box's height beforehand only when that width is fixed.
class WrapGroupBox : public QGroupBox
{
    Q_OBJECT
    Q_PROPERTY(bool wordWrap READ wordWrap CONSTANT)

public:
    explicit WrapGroupBox(QWidget *parent = nullptr);

    bool wordWrap() const { return true; }

    /// Where the title's lines go within the box at its present width.
    QRect titleRect() const;

protected:
    /// The style draws the frame alone; the title is drawn by this box.
    void initStyleOption(QStyleOptionGroupBox *option) const override;
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    /// Makes room above the controls for the title's lines.
    void fitTitle();

    bool m_fitting = false;
};

} // namespace quorelle::controls
