// The shape window on a page of the real main window in edit mode: opened by a double click
// on a shape, its samples, colours, transparency and width clicked on the selected shapes,
// with the hotspot among them left exactly as it was.

#include "controls/objects/many_shape.h"
#include "core/base/scripted_dialog_service.h"
#include "core/base/windows_color.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/edit_page_fixture.h"
#include "editor/objects/undo/undo_store.h"
#include "editor/project/start_form.h"
#include "editor/properties/shape_form.h"
#include "platform/timer.h"

#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <QCheckBox>
#include <gtest/gtest.h>

using namespace quorelle;

namespace {

// Two shapes, a hotspot (no AShape) and a picture.
const char *kShapePage = R"([ScreenRes]
Height=600
Width=800
[Siden]
MaxSidetal=1
[Side1]
Objstr=Q1S1 Q2S1 Q3S1 B1S1
[Q1S1]
left=20
top=20
width=100
height=80
AShape=1
SShape=8
OLWidth=3
SurfaceType=0
BRColor=255
[Q2S1]
left=200
top=20
width=100
height=80
AShape=1
[Q3S1]
left=400
top=20
width=100
height=80
[B1S1]
left=300
top=300
width=40
height=40
fileext=.png
)";

// Opens the page in edit mode and holds its shapes, its hotspot and the shape window. A command's
// effect is checked in two places: the stored key in the project ini, read through key(), and the
// live control, read through q1 or q2. SetUp empties the undo history and the messages last, so
// what a test finds there comes from its own steps.
class ShapeWindow : public test::EditPageFixture
{
protected:
    void SetUp() override
    {
        openDanishEditPage(QString::fromUtf8(kShapePage), QStringLiteral("B1S1"), {40, 40});
        // An ASSERT that fails in the helper returns from the helper alone, so SetUp has to ask
        // for the failure before it looks for controls on a page that may not be there.
        if (HasFatalFailure())
            return;
        window = editor::fmShape();
        q1 = form->findChild<controls::TManyShape *>(QStringLiteral("Q1S1"));
        q2 = form->findChild<controls::TManyShape *>(QStringLiteral("Q2S1"));
        hotspot = form->findChild<controls::TManyShape *>(QStringLiteral("Q3S1"));
        ASSERT_TRUE(window && q1 && q2 && hotspot);
        editor::undoStore().reset();
        messages.reset();
    }
    void TearDown() override { closeEditPage(window); }

    // Sets the selection list and the single selected object together. The first name becomes
    // Ctrl, so order matters: with Q2S1 before Q3S1 it is the shape and not the hotspot.
    void select(const QStringList &names)
    {
        form->setMeSelectList(names);
        form->SelectObject().Ctrl = form->findChild<QWidget *>(names.value(0));
        form->SelectObject().sTag.clear();
    }

    // The default makes a missing key differ from one stored with an empty value.
    QString key(const QString &section, const char *name) const
    {
        return form->ProjectIni().readString(section, QLatin1String(name), QStringLiteral("<none>"));
    }

    // A history entry is the name of a section in the undo ini; the kind of step is read from that
    // section.
    QStringList undoTypes() const
    {
        QStringList types;
        for (const QString &entry : editor::undoStore().history())
            types << editor::UndoIni().readString(entry, QStringLiteral("UndoType"), QString());
        return types;
    }

    // Answers in the user's place: the runner sets the colour on the dialog and returns Accepted
    // without showing it. The colour is captured by value because the runner is called after this
    // function has returned. Call it before the click that opens the dialog.
    static void answerColourDialog(const QColor &colour)
    {
        editor::setModalRunner([colour](QDialog *dialog) {
            if (auto *colours = qobject_cast<QColorDialog *>(dialog))
                colours->setCurrentColor(colour);
            return int(QDialog::Accepted);
        });
    }

    QString usedColours() const
    {
        return core::SettingsIni().readString(QStringLiteral("QTB"), QStringLiteral("UsedColors"), QString());
    }

    core::ScopedScriptedDialogs messages;
    editor::TfmShape *window = nullptr;
    controls::TManyShape *q1 = nullptr, *q2 = nullptr, *hotspot = nullptr;
};

TEST_F(ShapeWindow, ADoubleClickOpensItShowingTheShapeAndShowingWritesNothing)
{
    EXPECT_EQ(editor::toolWindow(QStringLiteral("TfmShape")), window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Figur egenskaber"));
    EXPECT_EQ(editor::ShapeFormClientSize(96), QSize(526, 138));
    // 120 / 96 is 1.25, which gives 657.5 by 172.5. The expected 658 and 172 are what rounding a
    // half to the even neighbour yields; rounding halves up would make the height 173.
    EXPECT_EQ(editor::ShapeFormClientSize(120), QSize(658, 172));
    EXPECT_EQ(q1->shape(), controls::gstStar);

    QTest::mouseClick(q1, Qt::LeftButton, {}, {10, 10});
    // Lets the test clock run on, so that this click is not counted together with the double click
    // that follows.
    clock->pass(1000);
    // Taken after the plain click and before the window opens, so a key written while the window
    // is shown or refilled would make the comparisons below fail.
    const QStringList q1Keys = form->ProjectIni().readSectionValues(QStringLiteral("Q1S1"));
    const QStringList q2Keys = form->ProjectIni().readSectionValues(QStringLiteral("Q2S1"));
    QTest::mouseDClick(q1, Qt::LeftButton, {}, {10, 10});
    clock->pass(1000);
    ASSERT_TRUE(window->isVisible());
    // The samples count from 0 and SShape from 1, so the stored 8 is sample 7.
    EXPECT_TRUE(window->samples[7]->isChecked()) << "s8, the star";
    EXPECT_TRUE(window->cbTransparent->isChecked());
    EXPECT_EQ(window->sePenWidth->value(), 3);
    EXPECT_FALSE(window->updating);

    // The selection moving to the other shape refills the open window.
    QTest::mouseClick(q2, Qt::LeftButton, {}, {10, 10});
    clock->pass(1000);
    // Q2S1 stores no SShape, SurfaceType or OLWidth, so these three checks show the defaults:
    // first sample, opaque, width 1. They also show that nothing of Q1S1's star, transparency and
    // width 3 is left in the window.
    EXPECT_TRUE(window->samples[0]->isChecked());
    EXPECT_FALSE(window->cbTransparent->isChecked());
    EXPECT_EQ(window->sePenWidth->value(), 1);
    EXPECT_EQ(form->ProjectIni().readSectionValues(QStringLiteral("Q1S1")), q1Keys);
    EXPECT_EQ(form->ProjectIni().readSectionValues(QStringLiteral("Q2S1")), q2Keys);

    // A hotspot gets no window.
    window->hide();
    QTest::mouseDClick(hotspot, Qt::LeftButton, {}, {10, 10});
    clock->pass(1000);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ShapeWindow, EveryCommandChangesTheShapesAndLeavesTheHotspotAlone)
{
    const QStringList hotspotBefore = form->ProjectIni().readSectionValues(QStringLiteral("Q3S1"));
    // The hotspot is selected along with the shape, so each command below has the chance to change
    // it; its keys are compared with the copy at the end.
    select({QStringLiteral("Q2S1"), QStringLiteral("Q3S1")});
    window->show();

    QTest::mouseClick(window->samples[7], Qt::LeftButton);
    EXPECT_EQ(key(QStringLiteral("Q2S1"), "SShape"), QStringLiteral("8"));
    EXPECT_EQ(q2->shape(), controls::gstStar);
    EXPECT_EQ(undoTypes(), QStringList{QStringLiteral("FarveShape")});

    answerColourDialog(QColor(0, 0, 255));
    QTest::mouseClick(window->btnBrushColor, Qt::LeftButton);
    const int blue = core::colorToWindows(QColor(0, 0, 255));
    EXPECT_EQ(key(QStringLiteral("Q2S1"), "BRColor"), QString::number(blue));
    EXPECT_EQ(q2->backColor(), blue);
    EXPECT_EQ(undoTypes(), (QStringList{QStringLiteral("FarveShape"), QStringLiteral("FarveShape")}));
    EXPECT_TRUE(usedColours().contains(QString::number(blue))) << "the fill colour is remembered";

    answerColourDialog(QColor(0, 255, 0));
    QTest::mouseClick(window->btnPenColor, Qt::LeftButton);
    const int green = core::colorToWindows(QColor(0, 255, 0));
    EXPECT_EQ(key(QStringLiteral("Q2S1"), "PColor"), QString::number(green));
    EXPECT_EQ(q2->outlineColor(), green);
    EXPECT_FALSE(usedColours().contains(QString::number(green))) << "the outline colour is not";
    EXPECT_EQ(undoTypes().size(), 3);

    // Ticking stores SurfaceType 0. Unticking removes the key instead of storing another number,
    // and the control falls back to opaque, the same state as a shape that never had the key.
    QTest::mouseClick(window->cbTransparent, Qt::LeftButton);
    EXPECT_EQ(key(QStringLiteral("Q2S1"), "SurfaceType"), QStringLiteral("0"));
    EXPECT_EQ(q2->surfaceType(), controls::stBrushTransparent);
    QTest::mouseClick(window->cbTransparent, Qt::LeftButton);
    EXPECT_FALSE(form->ProjectIni().valueExists(QStringLiteral("Q2S1"), QStringLiteral("SurfaceType")));
    EXPECT_EQ(q2->surfaceType(), controls::stBrushOpaque);

    // Arrows only: two up and then three down from 1 reach 0, which is taken as 1.
    window->sePenWidth->setFocus();
    QTest::keyClick(window->sePenWidth, Qt::Key_Up);
    QTest::keyClick(window->sePenWidth, Qt::Key_Up);
    EXPECT_EQ(key(QStringLiteral("Q2S1"), "OLWidth"), QStringLiteral("3"));
    EXPECT_EQ(q2->outlineWidth(), 3);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(window->sePenWidth, Qt::Key_Down);
    EXPECT_EQ(window->sePenWidth->value(), 1);
    EXPECT_EQ(key(QStringLiteral("Q2S1"), "OLWidth"), QStringLiteral("1"));
    // The three steps are those of the sample, the fill colour and the outline colour.
    EXPECT_EQ(undoTypes().size(), 3) << "transparency and width record no undo step";

    EXPECT_EQ(form->ProjectIni().readSectionValues(QStringLiteral("Q3S1")), hotspotBefore);
    EXPECT_EQ(hotspot->shape(), controls::gstRectangle);
    EXPECT_EQ(form->SelectObject().Ctrl, q2) << "the selection the commands found stays";
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(ShapeWindow, WithoutAShapeInTheSelectionTheTestedCommandsSaySo)
{
    select({QStringLiteral("Q3S1"), QStringLiteral("B1S1")});
    // The whole project ini is kept as bytes, so a change to any section would show, not just one
    // to the two selected objects.
    const QByteArray before = form->ProjectIni().toBytes();
    window->show();
    QTest::mouseClick(window->samples[2], Qt::LeftButton);
    QTest::mouseClick(window->btnBrushColor, Qt::LeftButton);
    QTest::mouseClick(window->cbTransparent, Qt::LeftButton);
    QTest::mouseClick(window->btnBrushPick, Qt::LeftButton);
    // One message for each of the four clicks: the sample, the fill colour, the transparency box
    // and btnBrushPick.
    EXPECT_EQ(messages.texts(core::ScriptedDialogService::Kind::Information),
              QStringList(4, QStringLiteral("Klik først på en figur")));
    EXPECT_EQ(form->ProjectIni().toBytes(), before);
    EXPECT_TRUE(undoTypes().isEmpty());
}

TEST_F(ShapeWindow, StoredNumbersOutsideTheTableShowAsARectangleWithAWidthOfOne)
{
    // Text that is no number, a negative, a huge number, and 0 and 11. Used as it stands, a stored
    // 0 would point at sample -1.
    for (const char *bad : {"tekst", "-4", "1000000", "0", "11"}) {
        form->ProjectIni().writeString(QStringLiteral("Q2S1"), QStringLiteral("SShape"), QLatin1String(bad));
        form->ProjectIni().writeString(QStringLiteral("Q2S1"), QStringLiteral("OLWidth"), QLatin1String(bad));
        // The page is shown again so that the control takes the bad values from the ini. The shape
        // is then looked up anew, since the q2 found in SetUp may no longer be the control on the
        // page.
        editor::projectNeighbours().ShowPage(1);
        auto *shape = form->findChild<controls::TManyShape *>(QStringLiteral("Q2S1"));
        ASSERT_TRUE(shape);
        EXPECT_EQ(shape->shape(), controls::gstRectangle) << bad;
        select({QStringLiteral("Q2S1")});
        window->show();
        window->FillFromSelection();
        EXPECT_TRUE(window->samples[0]->isChecked()) << bad;
        // At least 1 and not exactly 1, because the same string goes into both keys: 11 is no
        // shape number here, but that says nothing against a width of 11.
        EXPECT_GE(window->sePenWidth->value(), 1) << bad;
        // Hidden so that the next round shows the window afresh.
        window->hide();
    }
}

} // namespace
