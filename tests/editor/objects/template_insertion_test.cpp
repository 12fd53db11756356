/*
 * Saves objects of a small project as templates, inserts them again by number, and checks the
 * control, keys and files that come out. A typical test adjusts the source section or writes its
 * files first, because the save takes its copy at that moment, then saves, inserts, and looks at
 * the control left selected. The results are read from that control, from the open document and
 * from the project on disk, under the new object's own name. Function buttons take another path:
 * they need no saved template, just a picture and one key with its value.
 */
#include "editor/objects/template_insertion.h"

#include "controls/objects/image2.h"
#include "controls/objects/many_shape.h"
#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/zel_button.h"
#include "core/base/windows_color.h"
#include "core/text/font_substitution.h"
#include "core/text/ui_language.h"
#include "editor/common/object_selection.h"
#include "editor/objects/fm_template_object.h"
#include "editor/objects/object_factory.h"
#include "editor/objects/template_store.h"
#include "factory_test_support.h"

#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace quorelle;
using namespace quorelle::editor;

namespace {

// The sources carry names ending in S9 and are saved from page 9, while the insertions land on
// Side1, which starts out empty. A key or file found under the new name therefore cannot be the
// source's own.
class TemplateInsertion : public test::FactoryTest
{
protected:
    // A link's section is named L + field + _ + word, so the word "hej" of T1S9 has its keys in
    // LT1S9_hej. Sections for V1S9, B1S9 and F1S9 are absent here; the tests that use them supply
    // their own keys or files.
    TemplateInsertion()
        : test::FactoryTest("[Side1]\n"
                            "[K1S9]\nleft=950\ntop=10\nwidth=120\nheight=60\nCaption=Videre\nColor=255\n"
                            "MouseOverColor=65280\nSkiftTil=999998\n"
                            "[Q1S9]\nleft=40\ntop=50\nwidth=70\nheight=80\nAShape=0\n"
                            "[T1S9]\nleft=10\ntop=20\nwidth=200\nheight=90\nLinkstr=hej\n"
                            "[LT1S9_hej]\nSkiftTil=3\n"
                            "[Side9]\nTextTarget=T1S9\n")
        , store(storeFolder.path())
    {
        // A pointer to the live document, not a copy: what a test writes through doc() before
        // save() is what the store sees.
        project.document = &doc();
        project.dataFolder = main.project().dataFolder();
        project.name = main.project().name();
        // Page 9 is the page whose TextTarget names T1S9, which the text field test depends on.
        project.currentPage = 9;
        // A fixed draw keeps whatever a save derives from it the same on each run.
        project.random = [](int) { return 1; };
    }

    // Saves the object under its own name as caption and gives back its number in the store. A
    // refused save is recorded as a failure and yields -1; EXPECT is used because ASSERT returns
    // without a value and cannot stand in a function that returns int.
    int save(const char *object)
    {
        const std::optional<int> number = store.save(QString::fromLatin1(object), QString::fromLatin1(object), project);
        EXPECT_TRUE(number);
        return number.value_or(-1);
    }

    // Must stay declared before the store: the store's constructor takes this folder's path, and
    // members are destroyed in reverse order, so the folder is deleted after the store is gone.
    QTemporaryDir storeFolder;
    TemplateStore store;
    TemplateStore::Project project;
};

TEST_F(TemplateInsertion, ButtonTakesItsLooksAndStaysInsideTheWindow)
{
    const int n = save("K1S9");
    ASSERT_TRUE(InsertObjectTemplate(store, n));
    // The cast gives null both for a control of another class and for no selection at all, so the
    // one check below covers both.
    auto *button = qobject_cast<controls::TZelbutton *>(main.SelectObject().Ctrl);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->caption(), QStringLiteral("Videre"));
    EXPECT_EQ(button->color(), 255);
    EXPECT_EQ(button->colorOver(), 65280);
    // Saved at left 950 with width 120, it would pass the 1000-wide client edge.
    EXPECT_EQ(button->geometry(), QRect(1000 - 120, 10, 120, 60));
    const QString x = button->objectName();
    // The moved position is stored too: 950 + 120 = 1070 passes 1000, so left becomes 880. With
    // 950 left on disk, the file and the control would disagree.
    EXPECT_EQ(onDisk().readInteger(x, QStringLiteral("left"), 0), 880);
    // The page target comes along unchanged.
    EXPECT_EQ(doc().readString(x, QStringLiteral("SkiftTil"), QString()), QStringLiteral("999998"));
}

// A button's stored size is points at 96 pixels per inch: inserted on a denser screen it must
// look as the page loader would draw it and keep the size it was saved with.
TEST_F(TemplateInsertion, ButtonKeepsItsStoredFontSizeOnADenserScreen)
{
    doc().writeInteger(QStringLiteral("K1S9"), QStringLiteral("FontSize"), 14);
    const int n = save("K1S9");
    // The density changes between save and insertion, so the stored 14 has to survive a screen it
    // was not saved on.
    main.setPixelsPerInch(120);
    ASSERT_TRUE(InsertObjectTemplate(store, n));
    auto *button = qobject_cast<controls::TZelbutton *>(main.SelectObject().Ctrl);
    ASSERT_TRUE(button);
    const QString x = button->objectName();
    EXPECT_EQ(onDisk().readInteger(x, QStringLiteral("FontSize"), 0), 14);
    // The expected font comes from the same conversion with the button's own family and style, so
    // only the size can differ and the test needs no rounding rule of its own.
    const QFont loaded = core::fontFromStoredSize(button->font().family(), 14, core::fontStyleBits(button->font()), 120);
    EXPECT_EQ(button->font().pixelSize(), loaded.pixelSize());
}

TEST_F(TemplateInsertion, HotspotIsTransparentWithADashDotOrangeOutlineAtItsSavedPlace)
{
    // Q1S9 has AShape=0, which makes it a hotspot; the hint test below sets the same key to true
    // to get a visible shape.
    const int n = save("Q1S9");
    ASSERT_TRUE(InsertObjectTemplate(store, n));
    auto *hotspot = qobject_cast<controls::TManyShape *>(main.SelectObject().Ctrl);
    ASSERT_TRUE(hotspot);
    EXPECT_TRUE(IsHotspotSelected());
    EXPECT_EQ(hotspot->geometry(), QRect(40, 50, 70, 80));
    EXPECT_EQ(hotspot->surfaceType(), controls::stBrushTransparent);
    // 33023 is 0x0080FF with red in the low byte: red 255, green 128, blue 0.
    EXPECT_EQ(hotspot->outlineColor(), 33023);
    EXPECT_EQ(hotspot->outlineStyle(), controls::psDashDot);
    EXPECT_EQ(hotspot->outlineWidth(), 1);
    // The earlier selection must have been cleared at least once; a higher count is accepted.
    EXPECT_GE(main.deselectAllCalls, 1);
}

TEST_F(TemplateInsertion, TextFieldBecomesTheTextTargetAndGetsItsLinksBack)
{
    // Written before the save so that the link's sound is in the project when the template is
    // made.
    main.project().writeDataFile(QStringLiteral("lyd/LT1S9_hej.wav"), "link");
    const int n = save("T1S9");
    ASSERT_TRUE(InsertObjectTemplate(store, n));
    QWidget *field = main.SelectObject().Ctrl;
    ASSERT_TRUE(qobject_cast<controls::TRichEditWithLinks *>(field));
    const QString x = field->objectName();
    // T1S9 was the target of page 9; the copy has to be named by the page it is inserted on.
    EXPECT_EQ(doc().readString(QStringLiteral("Side1"), QStringLiteral("TextTarget"), QString()), x);
    EXPECT_EQ(field->geometry(), QRect(10, 20, 200, 90));
    // The link section is renamed with the field: if the new field were T5S1, LT1S9_hej would
    // become LT5S1_hej.
    EXPECT_EQ(doc().readString(QStringLiteral("L") + x + QStringLiteral("_hej"), QStringLiteral("SkiftTil"), QString()),
              QStringLiteral("3"));
    EXPECT_TRUE(exists(QStringLiteral("lyd/L") + x + QStringLiteral("_hej.wav")));
    // The test writes no text file for T1S9, yet the new field must have one under its name.
    EXPECT_TRUE(exists(QStringLiteral("tekster/") + x + QStringLiteral(".txt")));
}

// A template may hold several files of a video; it inserts one object, the one that plays
// the file the page loader would choose.
TEST_F(TemplateInsertion, VideoTemplateWithTwoFilesInsertsOneObject)
{
    const QString clip = makeClip(sources.filePath(QStringLiteral("clip.avi")));
    if (clip.isEmpty())
        GTEST_SKIP() << "ffmpeg could not make a clip";
    // Both copies hold the same clip and differ just in extension, so the outcome depends on which
    // extension is preferred, not on the contents.
    QFile::copy(clip, main.project().dataFolder() + QStringLiteral("billeder/V1S9.avi"));
    QFile::copy(clip, main.project().dataFolder() + QStringLiteral("billeder/V1S9.mp4"));
    doc().writeInteger(QStringLiteral("V1S9"), QStringLiteral("left"), 33);
    const int n = save("V1S9");
    // Counted first, so the check is on the increase: two usable files must still add one node,
    // not two.
    const int before = main.objectNodes().size();
    ASSERT_TRUE(InsertObjectTemplate(store, n));
    EXPECT_EQ(main.objectNodes().size(), before + 1);
    const QString x = main.SelectObject().Ctrl->objectName();
    EXPECT_TRUE(exists(QStringLiteral("billeder/") + x + QStringLiteral(".avi")));
    // The template holds the .mp4 as well, but a file the new object does not play is not brought
    // into the project.
    EXPECT_FALSE(exists(QStringLiteral("billeder/") + x + QStringLiteral(".mp4")));
    EXPECT_EQ(main.SelectObject().Ctrl->x(), 33);
}

TEST_F(TemplateInsertion, SpeechBubbleComesWithItsPictureAndText)
{
    // These writes create the section B1S9, which the fixture's project text does not have.
    doc().writeInteger(QStringLiteral("B1S9"), QStringLiteral("left"), 15);
    doc().writeInteger(QStringLiteral("B1S9"), QStringLiteral("width"), 90);
    doc().writeInteger(QStringLiteral("B1S9"), QStringLiteral("height"), 45);
    QFile::copy(picture(QStringLiteral("b.png"), 60, 30), data(QStringLiteral("billeder/B1S9.png")));
    main.project().writeDataFile(QStringLiteral("tekster/B1S9.txt"), "boble");
    const int n = save("B1S9");
    ASSERT_TRUE(InsertObjectTemplate(store, n));
    QWidget *image = main.SelectObject().Ctrl;
    ASSERT_TRUE(image && image->objectName().startsWith(QLatin1Char('B')));
    EXPECT_EQ(image->x(), 15);
    // The picture is 60 by 30, so 90 by 45 can only come from the saved width and height keys.
    EXPECT_EQ(image->size(), QSize(90, 45));
    const QString x = image->objectName();
    EXPECT_EQ(onDisk().readInteger(x, QStringLiteral("width"), 0), 90);
    // The bubble's text travels as a file of its own and must arrive under the new object's name
    // with the same bytes.
    QFile text(data(QStringLiteral("tekster/") + x + QStringLiteral(".txt")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_EQ(text.readAll(), "boble");
}

TEST_F(TemplateInsertion, FunctionButtonCarriesItsAction)
{
    const QString png = picture(QStringLiteral("wplay.png"), 40, 40);
    // The first two arguments become a key and its value in the new section. The last one chooses
    // the control: false makes a button, true a plain picture object.
    ASSERT_TRUE(InsertFunctionButtonObject(QStringLiteral("WWButton"), QStringLiteral("ww:play"), png, false));
    QWidget *button = main.SelectObject().Ctrl;
    ASSERT_TRUE(qobject_cast<controls::TZelbutton *>(button));
    // The size is fixed by the kind of control, 105 for a button and 130 for a picture below,
    // whatever the 40 by 40 source measures.
    EXPECT_EQ(button->size(), QSize(105, 105));
    const QString x = button->objectName();
    EXPECT_EQ(onDisk().readString(x, QStringLiteral("WWButton"), QString()), QStringLiteral("ww:play"));
    EXPECT_EQ(onDisk().readInteger(x, QStringLiteral("Color"), 0), -16777201);
    EXPECT_TRUE(exists(QStringLiteral("billeder/") + x + QStringLiteral(".png")));

    ASSERT_TRUE(InsertFunctionButtonObject(QStringLiteral("SkiftTil"), QStringLiteral("999997"), png, true));
    QWidget *image = main.SelectObject().Ctrl;
    EXPECT_TRUE(image->objectName().startsWith(QLatin1Char('B')));
    EXPECT_EQ(image->size(), QSize(130, 130));
    EXPECT_EQ(onDisk().readString(image->objectName(), QStringLiteral("SkiftTil"), QString()), QStringLiteral("999997"));
    // Without a readable picture file there is nothing to build from, and the call answers false.
    EXPECT_FALSE(InsertFunctionButtonObject(QStringLiteral("SkiftTil"), QStringLiteral("1"),
                                            sources.filePath(QStringLiteral("missing.png")), false));
}

// A text field keeps the background it was saved with, here red (255), not the new
// field's white.
TEST_F(TemplateInsertion, TextFieldKeepsItsBackgroundColour)
{
    doc().writeInteger(QStringLiteral("T1S9"), QStringLiteral("Color"), 255);
    const int n = save("T1S9");
    ASSERT_TRUE(InsertObjectTemplate(store, n));
    QWidget *field = main.SelectObject().Ctrl;
    ASSERT_TRUE(qobject_cast<controls::TRichEditWithLinks *>(field));
    // 255 is 0x0000FF with red in the low byte, hence pure red. The Base role is the one a text
    // field paints its background with.
    EXPECT_EQ(field->palette().color(QPalette::Base), QColor(255, 0, 0));
    EXPECT_EQ(onDisk().readInteger(field->objectName(), QStringLiteral("Color"), 0), 255);
}

// A Flash template holding both files inserts the .flv, the file the page loader plays.
TEST_F(TemplateInsertion, FlashTemplateWithBothFilesInsertsTheFlv)
{
    // A few leading bytes are enough here, since the test looks at which file is chosen and copied
    // and plays nothing.
    main.project().writeDataFile(QStringLiteral("billeder/F1S9.swf"), "FWS");
    main.project().writeDataFile(QStringLiteral("billeder/F1S9.flv"), "FLV\x01");
    const int n = save("F1S9");
    const int before = main.objectNodes().size();
    ASSERT_TRUE(InsertObjectTemplate(store, n));
    EXPECT_EQ(main.objectNodes().size(), before + 1);
    const QString x = main.SelectObject().Ctrl->objectName();
    EXPECT_TRUE(x.startsWith(QLatin1Char('F')));
    EXPECT_TRUE(exists(QStringLiteral("billeder/") + x + QStringLiteral(".flv")));
    // The .swf stays behind in the store; otherwise the new object would own two files again.
    EXPECT_FALSE(exists(QStringLiteral("billeder/") + x + QStringLiteral(".swf")));
}

// The inserted shape's hint is translated as a new shape's is: in Danish the plain
// "Figur: " + name, in English what the factory gives a new shape.
TEST_F(TemplateInsertion, ShapeHintFollowsTheLanguage)
{
    doc().writeBool(QStringLiteral("Q1S9"), QStringLiteral("AShape"), true);
    const int n = save("Q1S9");
    ASSERT_TRUE(InsertObjectTemplate(store, n));
    QWidget *shape = main.SelectObject().Ctrl;
    EXPECT_EQ(shape->toolTip(), QStringLiteral("Figur: ") + shape->objectName());

    // The language is set outside the fixture's own state, so it is put back to Danish as soon as
    // both English objects exist. The hints compared afterwards were made while English was
    // active.
    core::setUILanguage(core::Language::English);
    QWidget *made = CreateShapeObject(true);
    ASSERT_TRUE(made);
    // Cutting the name's length off the end leaves the translated prefix, as "Figur: Q5S1" less 4
    // characters leaves "Figur: ". The English wording thus need not be repeated here.
    const QString factoryPrefix = made->toolTip().chopped(made->objectName().size());
    ASSERT_TRUE(InsertObjectTemplate(store, n));
    shape = main.SelectObject().Ctrl;
    core::setUILanguage(core::Language::Danish);
    // Guards the next check: if the factory had still answered in Danish, equal prefixes would
    // prove nothing about translation.
    EXPECT_NE(factoryPrefix, QStringLiteral("Figur: "));
    EXPECT_EQ(shape->toolTip(), factoryPrefix + shape->objectName());
}

// A picture saved from an older project (billeder/NAME.bmp, `fileext` ".bmp") is stored
// as .png when inserted; the new object names that file, not the template's.
TEST_F(TemplateInsertion, PictureTemplateNamesTheFileItWasStoredAs)
{
    doc().writeString(QStringLiteral("B1S9"), QStringLiteral("fileext"), QStringLiteral(".bmp"));
    // A real BMP is written, so the insertion has to convert the image and not merely rename it.
    QFile::copy(picture(QStringLiteral("old.bmp"), 40, 20, "BMP"), data(QStringLiteral("billeder/B1S9.bmp")));
    const int n = save("B1S9");
    ASSERT_TRUE(InsertObjectTemplate(store, n));
    auto *image = qobject_cast<controls::TImage2 *>(main.SelectObject().Ctrl);
    ASSERT_TRUE(image);
    const QString x = image->objectName();
    EXPECT_EQ(onDisk().readString(x, QStringLiteral("fileext"), QString()), QStringLiteral(".png"));
    EXPECT_TRUE(exists(QStringLiteral("billeder/") + x + QStringLiteral(".png")));
    // The control must have loaded the converted file; a right key and an existing file alone
    // would not show that.
    EXPECT_FALSE(image->picture().isNull());
}

// A store that travels between users may be hostile: a picture extension that is a path
// out of the picture folder refuses the template before anything is made or copied.
TEST_F(TemplateInsertion, TemplateNamingAPictureOutsideItsFolderIsRefused)
{
    QTemporaryDir hostileFolder;
    QFile ini(hostileFolder.filePath(QStringLiteral("template.ini")));
    // The store is written by hand because the fixture's save() would take fileext from a normal
    // project object. It holds one template, number 1.
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Reg]\nMaxObjID=1\n[1]\nName=B1S9\nUserObjName=ude\nfileext=/../../../ude.png\n");
    ini.close();
    QFile::copy(picture(QStringLiteral("p.png"), 20, 20), hostileFolder.filePath(QStringLiteral("1.png")));
    // With a .png, a .wav and a .txt under its number, the template has something to copy into
    // each of the three folders listed below. The names matter here, not the contents.
    QFile::copy(picture(QStringLiteral("q.png"), 20, 20), hostileFolder.filePath(QStringLiteral("1.wav")));
    QFile::copy(picture(QStringLiteral("r.png"), 20, 20), hostileFolder.filePath(QStringLiteral("1.txt")));
    const TemplateStore hostile(hostileFolder.path());
    const QByteArray before = main.project().projectFileBytes();
    // Lists the file names of the three folders in a fixed order, so that two listings can be
    // compared directly to show that no file appeared or vanished.
    const auto files = [&] {
        QStringList all;
        for (const char *folder : {"billeder", "lyd", "tekster"})
            all += QDir(data(QLatin1String(folder))).entryList(QDir::Files);
        return all;
    };
    const QStringList filesBefore = files();

    EXPECT_FALSE(InsertObjectTemplate(hostile, 1));
    // Nothing has been inserted earlier in this test, so the node list has to be empty still, not
    // merely unchanged.
    EXPECT_TRUE(main.objectNodes().isEmpty());
    EXPECT_EQ(files(), filesBefore);
    EXPECT_EQ(main.project().projectFileBytes(), before);
}

// The function buttons insert the program's own pictures as they are installed.
TEST_F(TemplateInsertion, FunctionButtonsInsertTheShippedPictures)
{
    const QString programData = QStringLiteral(QUORELLE_SOURCE_DIR "/share/quorelle/");
    TfmTemplateObject window(storeFolder.path(), nullptr, programData);
    window.show();
    window.Funktionsknapper1()->trigger();
    // One row per button: the control's name, the picture it shows, and the key and value its new
    // object must carry.
    const struct
    {
        const char *control, *picture, *key, *action;
    } cases[] = {
        {"imgPrevious", "previous.png", "SkiftTil", "999997"}, {"imgNext", "next.png", "SkiftTil", "999998"},
        {"imgBack", "back.png", "SkiftTil", "999999"},         {"imgStop", "close.png", "AfslutMusKlik", "1"},
        {"imgWPlay", "wplay.png", "WWButton", "ww:play"},      {"imgWPause", "wpause.png", "WWButton", "ww:pause"},
        {"imgWStop", "wstop.png", "WWButton", "ww:stop"},
    };
    for (const auto &c : cases) {
        // Adds the control's name to a failure message, which would otherwise not tell which row
        // failed.
        SCOPED_TRACE(c.control);
        const QImage shipped(programData + QStringLiteral("data/billeder/") + QLatin1String(c.picture));
        // Two null images compare equal, so a missing picture would let the comparison further
        // down pass.
        ASSERT_FALSE(shipped.isNull());
        QTest::mouseClick(window.functionButton(QLatin1String(c.control)), Qt::LeftButton);
        auto *button = qobject_cast<controls::TZelbutton *>(main.SelectObject().Ctrl);
        ASSERT_TRUE(button);
        const QString x = button->objectName();
        EXPECT_EQ(onDisk().readString(x, QLatin1String(c.key), QString()), QLatin1String(c.action));
        EXPECT_EQ(QImage(data(QStringLiteral("billeder/") + x + QStringLiteral(".png"))), shipped);
        EXPECT_FALSE(button->buttonPng().isNull());
    }

    // The box has the same effect as the last argument of InsertFunctionButtonObject: the click
    // now makes a picture of 130 by 130 in place of a button.
    window.cbAddImages()->setChecked(true);
    QTest::mouseClick(window.functionButton(QStringLiteral("imgNext")), Qt::LeftButton);
    auto *image = qobject_cast<controls::TImage2 *>(main.SelectObject().Ctrl);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSize(130, 130));
    EXPECT_EQ(onDisk().readString(image->objectName(), QStringLiteral("SkiftTil"), QString()),
              QStringLiteral("999998"));
}

} // namespace
