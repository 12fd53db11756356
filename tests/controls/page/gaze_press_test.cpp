/*
 * Presses controls of several classes through PressControlByClass and compares what each one
 * reports. Page objects are watched through their signals, which gazePressed turns into a list of
 * strings, while a push button is watched through clicked and a label subclass through its mouse
 * event handlers.
 */
#include "controls/page/gaze_press.h"

#include "controls/objects/image2.h"
#include "controls/objects/label2.h"
#include "controls/objects/many_shape.h"
#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/zel_button.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace quorelle::controls;

namespace {

/// Records a page object's mouse signals as "down", "click" and "up" with what they carried.
template <typename Control>
QStringList gazePressed(Control &control)
{
    QStringList seen;
    QObject::connect(&control, &Control::mouseDown, [&seen](Qt::MouseButton b, Qt::KeyboardModifiers m, const QPoint &p) {
        seen << QStringLiteral("down %1 %2 %3,%4").arg(int(b)).arg(int(m)).arg(p.x()).arg(p.y());
    });
    QObject::connect(&control, &Control::click, [&seen] { seen << QStringLiteral("click"); });
    QObject::connect(&control, &Control::mouseUp, [&seen](Qt::MouseButton b, Qt::KeyboardModifiers m, const QPoint &p) {
        seen << QStringLiteral("up %1 %2 %3,%4").arg(int(b)).arg(int(m)).arg(p.x()).arg(p.y());
    });
    // No event loop runs between this call and the return, so the list holds just what the press
    // delivers before it returns.
    PressControlByClass(&control);
    return seen;
}

// The fields are button, modifiers and position: 1 is Qt::LeftButton, 0 means no modifier, and the
// point is the origin.
const QString kGazeDown = QStringLiteral("down 1 0 0,0");
const QString kGazeUp = QStringLiteral("up 1 0 0,0");

/// A picture used as a button: it takes presses as the platform's mouse events.
class GazePictureButton : public QLabel
{
public:
    QStringList seen;

protected:
    // The position is in floating point, and a zero coordinate is still written as "0".
    void mousePressEvent(QMouseEvent *e) override { seen << QStringLiteral("press %1,%2").arg(e->position().x()).arg(e->position().y()); }
    void mouseReleaseEvent(QMouseEvent *) override { seen << QStringLiteral("release"); }
};

} // namespace

TEST(GazePress, EachKindOfControlIsPressedAsItsClassSays)
{
    // The page objects get the whole click, as a switch's select gives it.
    const QStringList wholeClick{kGazeDown, QStringLiteral("click"), kGazeUp};
    TImage2 picture;
    EXPECT_EQ(gazePressed(picture), wholeClick);
    TManyShape shape;
    EXPECT_EQ(gazePressed(shape), wholeClick);
    TZelbutton button;
    EXPECT_EQ(gazePressed(button), wholeClick);
    TRichEditWithLinks text;
    EXPECT_EQ(gazePressed(text), wholeClick);
    TLabel2 label;
    EXPECT_TRUE(gazePressed(label).isEmpty()) << "other page objects are not pressed by a look";

    QPushButton push;
    int clicks = 0;
    QObject::connect(&push, &QPushButton::clicked, [&clicks] { ++clicks; });
    PressControlByClass(&push);
    EXPECT_EQ(clicks, 1);

    GazePictureButton close;
    PressControlByClass(&close);
    // The exact list also proves that the release follows the press and that neither arrives
    // twice.
    EXPECT_EQ(close.seen, (QStringList{QStringLiteral("press 0,0"), QStringLiteral("release")}));

    // There is nothing to compare for a null control; the call just has to return.
    PressControlByClass(nullptr);
}
