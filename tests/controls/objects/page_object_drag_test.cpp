// Drags over page objects become the dragOver and dragDrop signals; a drag no handler takes
// is left alone, so it can still reach the window beneath.

#include "controls/objects/image2.h"

#include <QMimeData>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace quorelle::controls;

namespace {

TEST(PageObjectDrag, TakenDragsAreAcceptedAndDroppedOthersPassOn)
{
    for (bool take : {true, false}) {
        TImage2 image;
        image.resize(50, 50);
        image.setAcceptDrops(true);
        QObject::connect(&image, &TImage2::dragOver, [take](QObject *, const QPoint &, bool *accept) { *accept = take; });
        QSignalSpy drops(&image, &TImage2::dragDrop);
        QMimeData mime;
        mime.setText(QStringLiteral("x"));

        QDragEnterEvent enter(QPoint(10, 12), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        enter.ignore();
        QCoreApplication::sendEvent(&image, &enter);
        EXPECT_EQ(enter.isAccepted(), take);

        QDropEvent drop(QPointF(10, 12), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        drop.ignore();
        QCoreApplication::sendEvent(&image, &drop);
        EXPECT_EQ(drop.isAccepted(), take);
        ASSERT_EQ(drops.size(), take ? 1 : 0);
        if (take)
            EXPECT_EQ(drops.at(0).at(1).toPoint(), QPoint(10, 12));
    }
}

} // namespace
