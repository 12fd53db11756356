#include "editor/events/page_display_fixture.h"

#include "core/play/play_arrow_areas.h"
#include "core/project/ini_document.h"
#include "editor/common/editor_window_routines.h"

#include <QFile>

#include <QScreen>

using namespace quorelle;
using namespace quorelle::test;

namespace {

class PlayArrowMarks : public PageDisplay
{
};

} // namespace

// In edit mode the page marks, over every object, where the Viewer's arrows will lie when it
// plays the page full screen on this screen and they reach beyond the editor's own arrows; in
// test mode, and where the play arrows are no larger than the editor's, nothing is marked.
// Run on the tests' 800 x 600 screen and again on 1280 x 1024 and 1920 x 1080 screens
// (tests/CMakeLists.txt).
TEST_F(PlayArrowMarks, EditModeMarksWhereTheViewersArrowsLie)
{
    open();
    form->resize(800, 600);
    form->setEditMode(true);
    // The middle page shows both arrows.
    show(2);
    const QSize screen = form->screen()->size();
    const QList<QRect> played = core::PlayArrowAreas(form->ProjectIni(), form->size(), screen);
    ASSERT_EQ(played.size(), 2);
    const QWidget *marks = form->findChild<QWidget *>(QStringLiteral("PlayArrowMarks"));
    if (played.at(1).width() <= form->Frem()->width()) {
        EXPECT_TRUE(!marks || !marks->isVisible()) << "no larger arrows in play on " << screen.width() << " x " << screen.height();
        return;
    }
    ASSERT_TRUE(marks && marks->isVisible()) << screen.width() << " x " << screen.height();
    EXPECT_EQ(marks->geometry(), form->rect());
    // Above the page's objects, yet every press reaches what lies under it.
    QWidget *button = form->findChild<QWidget *>(QStringLiteral("K1S2"));
    ASSERT_NE(button, nullptr);
    const QObjectList children = form->children();
    EXPECT_GT(children.indexOf(const_cast<QWidget *>(marks)), children.indexOf(button));
    EXPECT_EQ(form->childAt(button->geometry().center()), button);
    // The mark tints the areas and nothing else of the page.
    const QImage marked = form->grab().toImage();
    QWidget *shown = const_cast<QWidget *>(marks);
    shown->hide();
    const QImage plain = form->grab().toImage();
    shown->show();
    ASSERT_TRUE(form->Tilbage()->isVisible() && form->Frem()->isVisible());
    QRect changed;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (marked.pixel(x, y) != plain.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    EXPECT_EQ(changed, played.at(0) | played.at(1));

    // The page's thumbnail is the page as it plays, without the editor's marks.
    const QString thumb = form->DataFolder() + QStringLiteral("billeder/pgt/2.jpg");
    const auto thumbnail = [&] {
        editor::UpdatePageThumb();
        QFile file(thumb);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray withMarks = thumbnail();
    shown->hide();
    const QByteArray withoutMarks = thumbnail();
    shown->show();
    ASSERT_FALSE(withoutMarks.isEmpty());
    EXPECT_EQ(withMarks, withoutMarks);
    EXPECT_TRUE(marks->isVisible()) << "the marks come back after the thumbnail";

    form->setEditMode(false);
    show(2);
    EXPECT_FALSE(marks->isVisible()) << "no marks in test mode";
}
