#include "editor/objects/object_writers.h"

#include "controls/objects/image2.h"
#include "controls/objects/many_shape.h"
#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/windows_media_player2.h"
#include "controls/objects/zel_button.h"
#include "core/text/font_substitution.h"
#include "editor/common/object_selection.h"
#include "editor/objects/object_deletion.h"
#include "editor/objects/page_loader.h"
#include "factory_test_support.h"

#include <QSignalSpy>

using namespace quorelle;
using namespace quorelle::editor;

namespace {

class ObjectWriters : public test::FactoryTest
{
protected:
    template <typename C>
    C *add(const QString &name)
    {
        return static_cast<C *>(main.addObject(name, new C));
    }
    int stored(const QString &name, const char *key) { return onDisk().readInteger(name, QLatin1String(key), -999); }
};

} // namespace

TEST_F(ObjectWriters, GeometryIsStoredAndAZeroSizeBecomesOne)
{
    auto *image = add<controls::TImage2>(QStringLiteral("B0S1"));
    image->setGeometry(12, 34, 0, 56);
    WriteImageObjectKeys(image);
    EXPECT_EQ(image->width(), 1); // the control itself, not only the key
    EXPECT_EQ(stored(QStringLiteral("B0S1"), "width"), 1);
    EXPECT_EQ(stored(QStringLiteral("B0S1"), "height"), 56);
    EXPECT_EQ(stored(QStringLiteral("B0S1"), "left"), 12);
    EXPECT_EQ(stored(QStringLiteral("B0S1"), "top"), 34);
    EXPECT_EQ(doc().readSection(QStringLiteral("B0S1")),
              (QStringList{QStringLiteral("width"), QStringLiteral("height"), QStringLiteral("left"), QStringLiteral("top")}));

    WriteImageObjectKeys(nullptr); // nothing to write, and no crash
}

TEST_F(ObjectWriters, ALockedObjectFollowsButAShapeMovesNoPartner)
{
    auto *a = add<controls::TImage2>(QStringLiteral("B0S1"));
    auto *b = add<controls::TImage2>(QStringLiteral("B1S1"));
    auto *shape = add<controls::TManyShape>(QStringLiteral("Q0S1"));
    b->setGeometry(300, 300, 77, 88);
    doc().writeString(QStringLiteral("B0S1"), QStringLiteral("LockedToObjekt"), QStringLiteral("B1S1"));
    doc().writeString(QStringLiteral("Q0S1"), QStringLiteral("LockedToObjekt"), QStringLiteral("B1S1"));

    a->setGeometry(40, 60, 10, 10);
    WriteImageObjectKeys(a);
    EXPECT_EQ(b->geometry(), QRect(40, 60, 77, 88));
    EXPECT_EQ(stored(QStringLiteral("B1S1"), "left"), 40);
    EXPECT_EQ(stored(QStringLiteral("B1S1"), "top"), 60);
    EXPECT_EQ(stored(QStringLiteral("B1S1"), "width"), -999);

    shape->setGeometry(5, 6, 10, 10);
    WriteShapeObjectKeys(shape);
    EXPECT_EQ(b->pos(), QPoint(40, 60));

    // A lock to an object that is gone is dropped when the position is next stored.
    doc().writeString(QStringLiteral("B0S1"), QStringLiteral("LockedToObjekt"), QStringLiteral("B9S1"));
    WriteImageObjectKeys(a);
    EXPECT_FALSE(onDisk().valueExists(QStringLiteral("B0S1"), QStringLiteral("LockedToObjekt")));
}

TEST_F(ObjectWriters, TextFieldWriterMovesItsLockedObjectToo)
{
    auto *field = add<controls::TRichEditWithLinks>(QStringLiteral("T0S1"));
    auto *partner = add<controls::TImage2>(QStringLiteral("B0S1"));
    doc().writeString(QStringLiteral("T0S1"), QStringLiteral("LockedToObjekt"), QStringLiteral("B0S1"));
    field->setGeometry(70, 80, 200, 100);
    WriteTextFieldObjectKeys(field);
    EXPECT_EQ(partner->pos(), QPoint(70, 80));
    EXPECT_EQ(stored(QStringLiteral("B0S1"), "left"), 70);
}

TEST_F(ObjectWriters, ButtonCaptionPlaceholdersGoAndTheFontIsStoredAt96Ppi)
{
    const struct {
        const char *caption;
        bool kept;
    } cases[] = {
        {"(Svar)", false},
        {"()", false},
        {"(", true},
        {"Svar", true},
        {"(Svar", true},
        {"Dobbeltklik for at ændre tekst og farve", false},
    };
    auto *button = add<controls::TZelbutton>(QStringLiteral("K0S1"));
    for (const auto &c : cases) {
        doc().writeString(QStringLiteral("K0S1"), QStringLiteral("Caption"), QString::fromUtf8(c.caption));
        button->setCaption(QString::fromUtf8(c.caption));
        WriteButtonObjectKeys(button);
        EXPECT_EQ(onDisk().valueExists(QStringLiteral("K0S1"), QStringLiteral("Caption")), c.kept) << c.caption;
    }

    main.setPixelsPerInch(144);
    QFont font = button->font();
    font.setPointSize(12);
    font.setBold(true);
    font.setUnderline(true);
    button->setFont(font);
    button->setFontColor(0x0000FF);
    WriteButtonObjectKeys(button);
    EXPECT_EQ(stored(QStringLiteral("K0S1"), "FontSize"), 18);
    EXPECT_EQ(stored(QStringLiteral("K0S1"), "FontStyle"), 1 | 4);
    EXPECT_EQ(stored(QStringLiteral("K0S1"), "FontColor"), 0x0000FF);

    // A size drawn in pixels (as the page loader sets it) is stored the same way.
    font.setPixelSize(24); // 12 points at 144 pixels per inch
    button->setFont(font);
    WriteButtonObjectKeys(button);
    EXPECT_EQ(stored(QStringLiteral("K0S1"), "FontSize"), 18);
}

TEST_F(ObjectWriters, AButtonWithoutAFontNameStoresArialAndAnOldArielIsKept)
{
    auto *button = add<controls::TZelbutton>(QStringLiteral("K0S1"));
    button->setFont(core::fontFromStored(QStringLiteral("Arial"), 14, 0));
    WriteButtonObjectKeys(button);
    EXPECT_EQ(onDisk().readString(QStringLiteral("K0S1"), QStringLiteral("FontName"), QString()), QStringLiteral("Arial"));

    // Projects written with the misspelt name keep it, and it still draws the same font.
    doc().writeString(QStringLiteral("K0S1"), QStringLiteral("FontName"), QStringLiteral("Ariel"));
    WriteButtonObjectKeys(button);
    EXPECT_EQ(onDisk().readString(QStringLiteral("K0S1"), QStringLiteral("FontName"), QString()), QStringLiteral("Ariel"));
    EXPECT_EQ(core::fontFromStored(QStringLiteral("Ariel"), 14, 0).family(), button->font().family());
}

namespace {

/// Buttons whose sections hold every key the button writer stores, with sizes that a
/// conversion through the rounded screen size changes at one density or another.
const char *buttonPage()
{
    static QByteArray text;
    if (!text.isEmpty())
        return text.constData();
    QByteArray ini("[Side1]\nObjstr=");
    QByteArray sections;
    const int sizes[] = {5, 7, 8, 11, 12, 13, 14, 17, 18, 19, 23, 24, 27, 29, 31, 42};
    int n = 0;
    for (int size : sizes) {
        const QByteArray name = "K" + QByteArray::number(n++) + "S1";
        ini += (n > 1 ? " " : "") + name;
        sections += "[" + name + "]\nwidth=100\nheight=40\nleft=" + QByteArray::number(n * 10)
            + "\ntop=20\nFontColor=255\nFontSize=" + QByteArray::number(size)
            + "\nFontName=Arial\nFontCharset=1\nFontStyle=1\n";
    }
    text = ini + "\n" + sections;
    return text.constData();
}

class ButtonRoundTrip : public test::FactoryTest
{
protected:
    ButtonRoundTrip()
        : FactoryTest(buttonPage())
    {
    }
};

} // namespace

// Loading a page and storing its untouched buttons changes nothing in the project file, at
// every screen density: the size the font is drawn at is rounded, the stored one is not.
TEST_F(ButtonRoundTrip, AnUntouchedButtonStoresTheSizeItWasLoadedWith)
{
    // The loader writes the page's object list in its own form; the buttons are as written.
    LoadPageObjects();
    WriteProjectFile();
    const QByteArray before = main.project().projectFileBytes();
    for (int ppi : {96, 108, 120, 144, 168}) {
        main.setPixelsPerInch(ppi);
        ClearPageObjects();
        LoadPageObjects();
        ASSERT_EQ(main.meObject().size(), 16);
        for (const QString &name : main.meObject()) {
            QObject *found = nullptr;
            ASSERT_TRUE(FindMainFormControl(name, &found));
            WriteButtonObjectKeys(qobject_cast<QWidget *>(found));
        }
        const QByteArray after = main.project().projectFileBytes();
        EXPECT_EQ(after.toStdString(), before.toStdString()) << "at " << ppi << " pixels per inch";
    }
}

TEST_F(ObjectWriters, ShapeKeysAndTextFieldColour)
{
    auto *shape = add<controls::TManyShape>(QStringLiteral("Q0S1"));
    shape->setBackColor(0x00FF00);
    shape->setOutlineColor(0x0000FF);
    shape->setShape(controls::gstEllipse);
    WriteShapeObjectKeys(shape);
    EXPECT_EQ(stored(QStringLiteral("Q0S1"), "BRColor"), 0x00FF00);
    EXPECT_EQ(stored(QStringLiteral("Q0S1"), "PColor"), 0x0000FF);
    EXPECT_EQ(stored(QStringLiteral("Q0S1"), "SShape"), 3);

    auto *field = add<controls::TRichEditWithLinks>(QStringLiteral("T0S1"));
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, QColor(0x12, 0x34, 0x56));
    field->setPalette(palette);
    WriteTextFieldColor(); // nothing selected: nothing written
    EXPECT_EQ(stored(QStringLiteral("T0S1"), "Color"), -999);
    main.SelectObject().Ctrl = field;
    WriteTextFieldColor();
    EXPECT_EQ(stored(QStringLiteral("T0S1"), "Color"), 0x563412);
}

TEST_F(ObjectWriters, AVideoIsNotReloadedAndEndsPausedAndMutedWhereItWas)
{
    const QString clip = makeClip(data(QStringLiteral("billeder/V0S1.avi")));
    if (clip.isEmpty())
        GTEST_SKIP() << "ffmpeg could not make a clip";
    setVideoWriterWait(5000);
    auto *player = add<controls::TWindowsMediaPlayer2>(QStringLiteral("V0S1"));

    // Without media the writer loads the object's file (as a new video needs).
    player->setGeometry(10, 20, 200, 214);
    WriteVideoObjectKeys(player);
    ASSERT_EQ(QFileInfo(player->URL()).fileName(), QStringLiteral("V0S1.avi"));
    EXPECT_EQ(player->playState(), controls::wmppsPaused);
    EXPECT_TRUE(player->mute());
    EXPECT_EQ(stored(QStringLiteral("V0S1"), "height"), 214);

    // With its media the player is kept as it is: paused, muted, at its place in the clip.
    player->setCurrentPosition(0.5);
    const double position = player->currentPosition();
    QSignalSpy states(player, &controls::TWindowsMediaPlayer2::playStateChange);
    player->setGeometry(30, 40, 100, 120);
    WriteVideoObjectKeys(player);
    EXPECT_FALSE(states.contains(QVariantList{int(controls::wmppsPlaying)})); // not reloaded, so it never played
    EXPECT_EQ(player->playState(), controls::wmppsPaused);
    EXPECT_TRUE(player->mute());
    EXPECT_NEAR(player->currentPosition(), position, 0.05);
    EXPECT_EQ(player->geometry(), QRect(30, 40, 100, 120));
    EXPECT_EQ(stored(QStringLiteral("V0S1"), "left"), 30);
}
