// The property windows' own Close button, on a page of the real main window: each window
// opened as the author opens it, closed by a click on its button.

#include "core/base/scripted_dialog_service.h"
#include "editor/common/language/language_switch.h"
#include "editor/common/tool_window_registry.h"
#include "editor/mainwindow/edit_page_fixture.h"
#include "editor/project/side_design.h"
#include "editor/properties/button_form.h"
#include "editor/properties/gif_form.h"
#include "editor/properties/picture_properties.h"
#include "editor/properties/shape_form.h"
#include "editor/properties/tekst_form.h"
#include "editor/properties/tekst_label_form.h"
#include "editor/tools/tools_window.h"

#include <QAbstractScrollArea>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace quorelle;

namespace {

// One object for each window that is opened from the page, set apart so that a click at (10, 10)
// inside one never lands on another.
const char *kCloseButtonPage = R"([ScreenRes]
Height=600
Width=800
[Siden]
MaxSidetal=1
[Side1]
Objstr=B1S1 B2S1 T1S1 Q2S1 G1S1 K1S1
[B1S1]
left=100
top=100
width=200
height=100
fileext=.png
[B2S1]
left=100
top=220
width=120
height=60
fileext=.png
[T1S1]
left=400
top=100
width=200
height=100
[Q2S1]
left=500
top=400
width=60
height=60
AShape=1
[G1S1]
left=100
top=300
width=40
height=30
[K1S1]
left=600
top=450
width=80
height=30
Caption=Knap
)";

// Writes its own page and files instead of using the ready-made opening, because the objects need
// different files. Everything must be on disk before startEditPage, and the property windows are
// made after it.
class PropertyWindowClose : public test::EditPageFixture
{
protected:
    void SetUp() override
    {
        // Settings left on disk by an earlier run must not shape the windows, so the file goes
        // before the page is started.
        QFile::remove(core::SettingsIni().filePath());
        core::setUILanguage(core::Language::Danish);
        project = std::make_unique<test::TestProject>(QString::fromLatin1(kCloseButtonPage));
        // Saving an image does not create folders, so this file is written first to bring the
        // picture folder into being.
        project->writeDataFile(QStringLiteral("billeder/.keep"), "");
        QImage image(QSize(20, 10), QImage::Format_RGB32);
        image.fill(Qt::red);
        for (const char *picture : {"B1S1", "B2S1"})
            ASSERT_TRUE(image.save(project->dataFolder() + QStringLiteral("billeder/") + QLatin1String(picture) +
                                   QStringLiteral(".png")));
        // A 1 x 1 GIF.
        static const unsigned char gif[] = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xff, 0, 0, 0, 0xff, 0,
                                            ',', 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 'D', 1, 0, ';'};
        // The length is given because the data contains zero bytes. The array is a list of numbers
        // and not a string literal, so there is no closing zero to leave out.
        project->writeDataFile(QStringLiteral("billeder/G1S1.gif"), QByteArray(reinterpret_cast<const char *>(gif), sizeof gif));
        // A picture with a text file of its own is a speech bubble.
        project->writeDataFile(QStringLiteral("tekster/B2S1.txt"), "Hej");
        startEditPage();
        // The windows made at the program's start.
        editor::fmEgenskBillede();
        editor::fmTekstLabel();
        editor::fmEgenskGif();
        editor::FmTekst();
        editor::fmButton();
        editor::fmShape();
        editor::SideDesign();
    }
    void TearDown() override
    {
        // The test ends in English, so the language is put back to Danish while the page is still
        // open.
        editor::SetLanguage(0);
        closeEditPage();
    }

    core::ScopedScriptedDialogs messages;
};

/// Where `control` lies in `window`'s coordinates.
QRect placeIn(QWidget *window, QWidget *control)
{
    // mapTo needs `window` to be an ancestor of `control`, which holds for what findChild and
    // findChildren return.
    return QRect(control->mapTo(window, QPoint(0, 0)), control->size());
}

TEST_F(PropertyWindowClose, EachPropertyWindowHasACloseButtonThatClosesItAndCoversNothing)
{
    struct Case
    {
        const char *object; // double-clicked; none: the tool window's page button
        const char *window;
    };
    const Case cases[] = {
        {"B1S1", "TfmEgenskBillede"}, {"B2S1", "TfmTekstLabel"}, {"G1S1", "TfmEgenskGif"}, {"T1S1", "TFmTekst"},
        {"K1S1", "TfmButton"},        {"Q2S1", "TfmShape"},      {nullptr, "TSideDesign"},
    };
    // Both languages run over the same windows, since captions of other lengths can change whether
    // the button's text fits and what it touches.
    for (const bool english : {false, true}) {
        // The language menu's road: every window captioned anew.
        editor::SetLanguage(english ? 1 : 0);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.window) + (english ? " in English" : " in Danish"));
            if (c.object) {
                QWidget *target = form->findChild<QWidget *>(QLatin1String(c.object));
                ASSERT_NE(target, nullptr);
                // A scroll area receives mouse events through its viewport, so the clicks are sent
                // there.
                if (auto *area = qobject_cast<QAbstractScrollArea *>(target))
                    target = area->viewport();
                // The first click selects the object and the double click follows, in the order a
                // real mouse gives them.
                QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
                QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
            } else {
                QTest::mouseClick(editor::Tools1()->btnPageProperties, Qt::LeftButton);
            }
            QWidget *window = editor::toolWindow(QLatin1String(c.window));
            ASSERT_NE(window, nullptr);
            ASSERT_TRUE(window->isVisible());
            // Lets pending layout work finish, since the checks below measure places and sizes.
            QCoreApplication::processEvents();

            auto *close = window->findChild<QPushButton *>(QStringLiteral("btnClose"));
            ASSERT_NE(close, nullptr);
            ASSERT_TRUE(close->isVisible());
            EXPECT_EQ(close->text(), english ? QStringLiteral("Close") : QStringLiteral("Luk"));
            EXPECT_GE(close->width(), close->fontMetrics().horizontalAdvance(close->text())) << "the caption is whole";
            EXPECT_GE(close->height(), close->minimumSizeHint().height());
            const QRect button = placeIn(window, close);
            EXPECT_TRUE(window->rect().contains(button)) << "inside the window";
            // No other control shares its place: neither one of its neighbours nor a box or tab
            // page it would lie on top of.
            for (QWidget *other : window->findChildren<QWidget *>()) {
                // Left out are the button itself, hidden controls such as those on a tab page not
                // in front, separate windows, and whatever contains the button or lies inside it,
                // as those overlap by nature.
                if (other == close || !other->isVisible() || other->isWindow() || other->isAncestorOf(close) ||
                    close->isAncestorOf(other))
                    continue;
                // Rectangles that only lie side by side do not intersect; one shared pixel is
                // enough to fail.
                EXPECT_FALSE(placeIn(window, other).intersects(button))
                    << other->metaObject()->className() << " " << other->objectName().toStdString();
            }

            QTest::mouseClick(close, Qt::LeftButton);
            // Each window has to be gone before the next language's round, or the check that it is
            // visible there would prove nothing about opening it.
            EXPECT_FALSE(window->isVisible()) << "closed as the title bar's close closes it";
        }
    }
}

} // namespace
