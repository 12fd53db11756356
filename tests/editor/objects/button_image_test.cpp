#include "editor/objects/button_image.h"

#include "controls/objects/zel_button.h"
#include "factory_test_support.h"

#include <QFile>
#include <QFileInfo>

using namespace quorelle;
using namespace quorelle::editor;

namespace {

class ButtonImage : public test::FactoryTest
{
protected:
    ButtonImage()
        : test::FactoryTest("[Side1]\n[K1S1]\n")
    {
    }

    /// A button K1S1 of the given size on the page.
    controls::TZelbutton &button(QSize size)
    {
        m_button.setParent(&main.widget());
        m_button.setObjectName(QStringLiteral("K1S1"));
        m_button.resize(size);
        return m_button;
    }

    /// The picture moved into the project's picture folder: a button shows only the project's
    /// own files.
    QString inProject(const QString &source)
    {
        const QString path = main.project().dataFolder() + QStringLiteral("billeder/") + QFileInfo(source).fileName();
        QFile::remove(path);
        EXPECT_TRUE(QFile::rename(source, path));
        return path;
    }

    controls::TZelbutton m_button;
};

} // namespace

// The relatively longer side of the picture fills the button less the margin, taken once;
// the other side keeps the proportions, rounded with halves to even; a picture lower than
// that keeps its own size.
TEST_F(ButtonImage, ThePictureFitsInsideTheMarginOnceAndIsNeverEnlarged)
{
    const struct
    {
        QSize button, picture;
        int margin;
        QSize laid;
    } cases[] = {
        {{100, 100}, {200, 200}, 10, {90, 90}},  // not 80: the margin is not taken from both edges
        {{100, 50}, {100, 200}, 5, {22, 45}},    // taller: 45 / 2 = 22.5 gives 22
        {{100, 100}, {400, 100}, 10, {90, 22}},  // wider: 90 x 0.25 = 22.5 gives 22
        {{100, 100}, {400, 100}, 5, {95, 24}},   // 23.75 gives 24
        {{100, 50}, {200, 50}, 5, {95, 24}},     // as the page loader's K4S1 below
        {{100, 100}, {40, 30}, 5, {40, 30}},     // small: its own size
        {{100, 100}, {300, 20}, 5, {95, 6}},     // wide and low, still higher than 6: scaled down
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.button.width() << "x" << c.button.height() << " with "
                                        << c.picture.width() << "x" << c.picture.height());
        controls::TZelbutton &b = button(c.button);
        PlaceButtonImage(false, inProject(picture(QStringLiteral("p.png"), c.picture.width(), c.picture.height())), &b,
                         c.margin);
        EXPECT_EQ(b.buttonPng().size(), c.laid);
        EXPECT_EQ(onDisk().readInteger(QStringLiteral("K1S1"), QStringLiteral("Imgwidth"), 0), c.laid.width());
        EXPECT_EQ(onDisk().readInteger(QStringLiteral("K1S1"), QStringLiteral("Imgheight"), 0), c.laid.height());
    }
}

// A card back covers the whole button: a smaller picture is repeated from the top left
// corner at whole multiples of its size, a picture larger both ways is scaled down.
TEST_F(ButtonImage, ACardBackIsTiledOverTheWholeButton)
{
    QImage tile(30, 20, QImage::Format_RGB32);
    tile.fill(Qt::red);
    tile.setPixelColor(0, 0, Qt::blue);
    const QString source = sources.filePath(QStringLiteral("back.png"));
    ASSERT_TRUE(tile.save(source));
    const QString small = inProject(source);
    controls::TZelbutton &b = button({100, 80});
    PlaceButtonImage(true, small, &b, 5);
    const QImage laid = b.buttonPng();
    ASSERT_EQ(laid.size(), QSize(100, 80));
    for (QPoint corner : {QPoint(0, 0), QPoint(30, 0), QPoint(90, 60), QPoint(60, 40)})
        EXPECT_EQ(laid.pixelColor(corner), QColor(Qt::blue)) << corner.x() << "," << corner.y();
    EXPECT_EQ(laid.pixelColor(31, 21), QColor(Qt::red));
    EXPECT_EQ(laid.pixelColor(99, 79), QColor(Qt::red));

    PlaceButtonImage(true, inProject(picture(QStringLiteral("big.png"), 300, 200)), &b, 5);
    EXPECT_EQ(b.buttonPng().size(), QSize(100, 80));
}

TEST_F(ButtonImage, AMissingOrBrokenFileLeavesTheButtonAlone)
{
    controls::TZelbutton &b = button({100, 100});
    const QByteArray before = main.project().projectFileBytes();
    PlaceButtonImage(false, sources.filePath(QStringLiteral("missing.png")), &b, 5);
    PlaceButtonImage(false, inProject(file(QStringLiteral("broken.png"), "no picture")), &b, 5);
    EXPECT_TRUE(b.buttonPng().isNull());
    EXPECT_EQ(main.project().projectFileBytes(), before);
}
