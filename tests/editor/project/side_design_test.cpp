// The page design window on the real main window: what each control writes into the project,
// what the page then shows, and the undo of it.

#include "controls/many_shape.h"
#include "core/ini_document.h"
#include "core/scripted_dialog_service.h"
#include "core/settings_store.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/undo/undo_store.h"
#include "editor/mainwindow/edit_page_fixture.h"
#include "editor/project/modal_runner.h"
#include "editor/project/side_design.h"
#include "editor/properties/pstyle_form.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

using namespace quorelle;

namespace {

const char *kDesignTwoPages = R"([ScreenRes]
Height=600
Width=800
[Siden]
MaxSidetal=2
[Side1]
Objstr=
[Side2]
Objstr=
)";

class PageDesignWindow : public test::EditPageFixture
{
protected:
    void open(const QString &extra = QString())
    {
        openEditPage(QString::fromLatin1(kDesignTwoPages) + extra, QStringLiteral("B1S1"), QSize(8, 6));
        design = editor::SideDesign();
        design->showTab(QStringLiteral("Baggrund"));
    }
    /// Opens the project, then gives page 1 the picture backImage1.png of `colour` and shows
    /// the page again.
    void openWithPagePicture(const QString &extra, QColor colour)
    {
        open(extra);
        writePicture(QStringLiteral("backImage1.png"), colour);
        editor::projectNeighbours().ShowPage(1);
    }
    void TearDown() override
    {
        editor::setModalRunner({});
        // The window lives on between tests otherwise, and would follow later tests' pages.
        delete editor::existingSideDesign();
    }

    QString page(int n, const char *key) const
    {
        return form->ProjectIni().readString(QStringLiteral("Side") + QString::number(n), QLatin1String(key),
                                             QStringLiteral("-"));
    }
    QString standard(const char *key) const
    {
        return form->ProjectIni().readString(QStringLiteral("StandardSiden"), QLatin1String(key), QStringLiteral("-"));
    }
    /// The project file as saved on disk.
    core::IniDocument onDisk() const
    {
        core::IniDocument ini;
        ini.loadFromBytes(project->projectFileBytes());
        return ini;
    }
    controls::TManyShape *shape() const { return qobject_cast<controls::TManyShape *>(form->Siden()); }
    QString picture(const QString &name) const { return project->dataFolder() + QStringLiteral("billeder/") + name; }
    void writePicture(const QString &name, QColor colour) const
    {
        QImage image(10, 10, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(picture(name), "PNG"));
    }
    /// A click where the author clicks: a check box or radio button on its box, which is all
    /// of it that takes a click.
    void click(QAbstractButton *button)
    {
        const bool box = qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button);
        QTest::mouseClick(button, Qt::LeftButton, {}, box ? QPoint(6, button->height() / 2) : button->rect().center());
    }
    /// The colour dialog answers OK with `colour`.
    void answerColour(QColor colour)
    {
        editor::setModalRunner([colour](QDialog *shown) {
            if (auto *dialog = qobject_cast<QColorDialog *>(shown))
                dialog->setCurrentColor(colour);
            return int(QDialog::Accepted);
        });
    }

    editor::TSideDesign *design = nullptr;
};

} // namespace

TEST_F(PageDesignWindow, AProjectWithoutDesignKeysShowsTheDefaults)
{
    open();
    EXPECT_EQ(shape()->foreColor(), 0xC08000);
    EXPECT_TRUE(design->cbOneColor->isChecked());
    EXPECT_TRUE(design->pnl2farvet->isHidden());
    EXPECT_TRUE(design->pnlBagrund->isHidden());
    EXPECT_EQ(design->RadioButton1->text(), QStringLiteral("Neden"));
    EXPECT_TRUE(design->RadioButton1->isChecked());
    EXPECT_EQ(design->cbNoEffect->text(), QStringLiteral("Ingen sideskifts-effekt"));
    EXPECT_TRUE(design->cbNoEffect->isChecked());
    EXPECT_EQ(design->windowTitle(), QStringLiteral("Sidedesign"));
    EXPECT_EQ(design->PageControl1->tabText(1), QStringLiteral("Sideskift - effekt"));
    EXPECT_EQ(editor::toolWindow(QStringLiteral("TSideDesign")), design);
}

TEST_F(PageDesignWindow, TwoColoursOnAPageWritesItsOwnKindOverTheStandard)
{
    open(QStringLiteral("[StandardSiden]\nOneColor=1\n"));
    click(design->cb2Color);
    EXPECT_EQ(page(1, "OneColor"), QStringLiteral("0"));
    EXPECT_EQ(page(1, "TwoColor"), QStringLiteral("1"));
    EXPECT_EQ(page(1, "Bricks"), QStringLiteral("0"));
    EXPECT_EQ(onDisk().readString(QStringLiteral("Side1"), QStringLiteral("TwoColor"), QString()), QStringLiteral("1"));
    EXPECT_EQ(shape()->surfaceType(), controls::stGradientFill);
    EXPECT_FALSE(design->pnl2farvet->isHidden());
    EXPECT_FALSE(design->cbOneColor->isChecked());

    // A direction: "Oven" is 2 and puts the page colour at the top.
    click(design->RadioButton2);
    EXPECT_EQ(page(1, "GDFillDirection"), QStringLiteral("2"));
    EXPECT_EQ(shape()->fillDirection(), controls::gdUp);
    EXPECT_FALSE(design->RadioButton1->isChecked());
}

TEST_F(PageDesignWindow, APageColourWithOneColourAlsoSetsTheSecondColour)
{
    open();
    answerColour(QColor(0x12, 0x34, 0x56));
    click(design->btnPageColor);
    EXPECT_EQ(page(1, "ForeColor"), QStringLiteral("5649426")); // 0x563412
    EXPECT_EQ(page(1, "GradientColor"), QStringLiteral("5649426"));
    EXPECT_EQ(shape()->foreColor(), 0x563412);
    EXPECT_EQ(core::SettingsIni().readString(QStringLiteral("QTB"), QStringLiteral("UsedColors"), QString()),
              QStringLiteral(" 5649426"));

    // With two colours the second colour stays.
    click(design->cb2Color);
    answerColour(QColor(0, 0, 0xFF));
    click(design->btnPageColor);
    EXPECT_EQ(page(1, "ForeColor"), QStringLiteral("16711680"));
    EXPECT_EQ(page(1, "GradientColor"), QStringLiteral("5649426"));

    // A cancelled dialog changes nothing.
    editor::setModalRunner([](QDialog *) { return int(QDialog::Rejected); });
    click(design->btnPageColor);
    EXPECT_EQ(page(1, "ForeColor"), QStringLiteral("16711680"));
}

TEST_F(PageDesignWindow, MakingAPicturePageTheStandardMovesItsPictureToTheStandard)
{
    openWithPagePicture(QStringLiteral("[StandardSiden]\n[Side1]\nBricks=1\nOneColor=0\n"), Qt::red);
    ASSERT_TRUE(design->cbBricks->isChecked());
    click(design->btnSetStandard);
    EXPECT_TRUE(QFile::exists(picture(QStringLiteral("StandardbackImage.png"))));
    EXPECT_FALSE(QFile::exists(picture(QStringLiteral("backImage1.png"))));
    EXPECT_EQ(standard("Bricks"), QStringLiteral("1"));
    EXPECT_EQ(page(1, "Bricks"), QStringLiteral("-"));
    EXPECT_EQ(QImage(picture(QStringLiteral("StandardbackImage.png"))).pixelColor(2, 2), QColor(Qt::red));

    // A page without keys of its own shows the standard picture.
    editor::projectNeighbours().ShowPage(2);
    EXPECT_EQ(shape()->surfaceType(), controls::stBrushImage);
    EXPECT_EQ(shape()->image().pixelColor(2, 2), QColor(Qt::red));
    EXPECT_TRUE(design->cbBricks->isChecked()) << "the window follows the page";
}

TEST_F(PageDesignWindow, AScreenCopySurvivesAPageChangeAndAReopening)
{
    open();
    click(design->btnFormImageAsBackground);
    EXPECT_TRUE(QFile::exists(picture(QStringLiteral("backImage1.png"))));
    EXPECT_EQ(onDisk().readString(QStringLiteral("Side1"), QStringLiteral("Bricks"), QString()), QStringLiteral("1"));
    EXPECT_TRUE(design->isVisible()) << "the tool windows come back after the copy";
    const QSize copied = QImage(picture(QStringLiteral("backImage1.png"))).size();
    EXPECT_EQ(copied, form->size());

    editor::projectNeighbours().ShowPage(2);
    EXPECT_NE(shape()->surfaceType(), controls::stBrushImage);
    editor::projectNeighbours().ShowPage(1);
    EXPECT_EQ(shape()->surfaceType(), controls::stBrushImage);
    EXPECT_EQ(shape()->image().size(), copied);

    form->ReopenProjectIni();
    editor::projectNeighbours().ShowPage(1);
    EXPECT_EQ(shape()->surfaceType(), controls::stBrushImage);
}

TEST_F(PageDesignWindow, StandardColoursDeleteThePagePictureAndUndoBringsItBack)
{
    openWithPagePicture(QStringLiteral("[Side1]\nBricks=1\nOneColor=0\nForeColor=255\n"), Qt::blue);
    click(design->btnGivStandard);
    EXPECT_FALSE(QFile::exists(picture(QStringLiteral("backImage1.png"))));
    EXPECT_EQ(page(1, "Bricks"), QStringLiteral("-"));
    EXPECT_EQ(page(1, "ForeColor"), QStringLiteral("-"));
    EXPECT_TRUE(design->cbOneColor->isChecked());

    editor::UndoLast();
    ASSERT_TRUE(QFile::exists(picture(QStringLiteral("backImage1.png"))));
    EXPECT_EQ(QImage(picture(QStringLiteral("backImage1.png"))).pixelColor(1, 1), QColor(Qt::blue));
    EXPECT_EQ(page(1, "Bricks"), QStringLiteral("1"));
    EXPECT_TRUE(design->cbBricks->isChecked());
}

TEST_F(PageDesignWindow, AFileThatIsNoPictureChangesNothing)
{
    openWithPagePicture(QStringLiteral("[Side1]\nBricks=1\nOneColor=0\n"), Qt::blue);
    const QString notAPicture = project->writeDataFile(QStringLiteral("notes.png"), "no picture here");
    const QByteArray before = project->projectFileBytes();
    design->btnBaggrungImgClick(editor::BackgroundOrigin::MainWindow, notAPicture);
    EXPECT_TRUE(QFile::exists(picture(QStringLiteral("backImage1.png"))));
    EXPECT_EQ(QImage(picture(QStringLiteral("backImage1.png"))).pixelColor(1, 1), QColor(Qt::blue));
    EXPECT_EQ(shape()->image().pixelColor(1, 1), QColor(Qt::blue));
    EXPECT_EQ(project->projectFileBytes(), before);

    // A real picture from the window's own button replaces it, through the picture dialog.
    writePicture(QStringLiteral("green.png"), Qt::green);
    core::ScopedScriptedDialogs dialogs;
    dialogs.answerOpenFile(picture(QStringLiteral("green.png")));
    click(design->btnBaggrungImg);
    EXPECT_EQ(QImage(picture(QStringLiteral("backImage1.png"))).pixelColor(1, 1), QColor(Qt::green));
    EXPECT_EQ(form->LastOpenFolder(), project->dataFolder() + QStringLiteral("billeder/"));
}

TEST_F(PageDesignWindow, EditRunsThePictureEditorWithThePathAsOneArgument)
{
    openWithPagePicture(QStringLiteral("[Side1]\nBricks=1\nOneColor=0\n"), Qt::blue);
    // A fake editor in a folder with blanks writes down the arguments it got.
    QDir(project->folder()).mkpath(QStringLiteral("my tools"));
    const QString editorProgram = project->folder() + QStringLiteral("my tools/paint it");
    const QString argumentsFile = project->folder() + QStringLiteral("args.txt");
    {
        QFile script(editorProgram);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > '" + argumentsFile.toUtf8() + "'\n");
    }
    QFile::setPermissions(editorProgram, QFile::permissions(editorProgram) | QFile::ExeOwner);
    core::SettingsIni().writeString(QStringLiteral("QTB/Temp"), QStringLiteral("Billededitor"), editorProgram);
    click(design->btnEdit);
    QFile arguments(argumentsFile);
    ASSERT_TRUE(arguments.open(QIODevice::ReadOnly));
    EXPECT_EQ(arguments.readAll(), "[" + picture(QStringLiteral("backImage1.png")).toUtf8() + "]\n");

    // No editor to start: a message, nothing else.
    core::SettingsIni().writeString(QStringLiteral("QTB/Temp"), QStringLiteral("Billededitor"),
                                    project->folder() + QStringLiteral("missing editor"));
    core::ScopedScriptedDialogs dialogs;
    click(design->btnEdit);
    const QStringList said = dialogs.texts(core::ScriptedDialogService::Kind::Warning);
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said.first().startsWith(QStringLiteral("Billedprogrammet kunne ikke startes: ")));

    // Without a page picture there is nothing to edit.
    QFile::remove(picture(QStringLiteral("backImage1.png")));
    dialogs.reset();
    click(design->btnEdit);
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Information),
              QStringList{QStringLiteral("Der er ikke indsat noget baggrundsbillede")});
}

TEST_F(PageDesignWindow, RandomEffectForAllPagesTwice)
{
    open(QStringLiteral("[Side1]\nPStyle=4\nPStyleSpeed=800\nPStyleNo=0\nPStyleChoose=1\n"));
    design->showTab(QStringLiteral("Sideskift - effekt"));
    click(design->cbAllRandom);
    EXPECT_TRUE(design->cbAllRandom->isChecked());
    EXPECT_FALSE(design->cbChooseEffect->isChecked());
    EXPECT_EQ(standard("PStyleAllRandom"), QStringLiteral("1"));
    for (const char *key : {"PStyle", "PStyleSpeed", "PStyleNo", "PStyleRandom", "PStyleChoose"})
        EXPECT_EQ(page(1, key), QStringLiteral("-")) << key;

    click(design->cbAllRandom);
    EXPECT_FALSE(design->cbAllRandom->isChecked());
    EXPECT_EQ(standard("PStyleAllRandom"), QStringLiteral("0"));
    for (const char *key : {"PStyleNo", "PStyleRandom", "PStyleChoose"})
        EXPECT_EQ(page(1, key), QStringLiteral("0")) << key;
}

TEST_F(PageDesignWindow, ChosenEffectForThisPageOpensTheChooserOnThePage)
{
    open();
    QString caption;
    editor::setModalRunner([&](QDialog *shown) {
        auto *chooser = qobject_cast<editor::TfmPStyle *>(shown);
        if (!chooser)
            return int(QDialog::Rejected);
        caption = chooser->windowTitle();
        chooser->CheckBox1->setChecked(false);
        chooser->lbPStyleClick(5);
        return int(QDialog::Accepted);
    });
    click(design->cbChooseEffect);
    EXPECT_EQ(caption, QStringLiteral("Vælg effekt til sideskiftet"));
    EXPECT_EQ(page(1, "PStyleChoose"), QStringLiteral("1"));
    EXPECT_EQ(page(1, "PStyle"), QStringLiteral("5"));
    EXPECT_EQ(page(1, "PStyleSpeed"), QStringLiteral("1000"));
    EXPECT_EQ(standard("PStyle"), QStringLiteral("-"));
}

TEST_F(PageDesignWindow, TheMainWindowReachesTheWindow)
{
    open();
    design->hide();
    QTest::keyClick(form->Siden(), Qt::Key_F10);
    EXPECT_TRUE(design->isVisible());
    EXPECT_EQ(design->PageControl1->currentIndex(), 0);
    EXPECT_EQ(form->SelectObject().Ctrl, form->Siden());
}

TEST_F(PageDesignWindow, BadStoredValuesAreReadSafely)
{
    open(QStringLiteral("[Side1]\nTwoColor=1\nOneColor=0\nGDFillDirection=5\nForeColor=blue\n[Side2]\nTwoColor=1\n"
                        "OneColor=0\nGDFillDirection=x\nForeColor=99999999\n"));
    for (QRadioButton *button : {design->RadioButton1, design->RadioButton2, design->RadioButton3, design->RadioButton4})
        EXPECT_FALSE(button->isChecked()) << "no direction for 5";
    EXPECT_EQ(shape()->foreColor(), 0xC08000) << "a colour that is no number reads as the default";
    editor::projectNeighbours().ShowPage(2);
    EXPECT_TRUE(design->RadioButton1->isChecked()) << "text reads as the default 1";
}

TEST_F(PageDesignWindow, APickFromThePageSetsTheFrameColourAndAKeyReleaseEndsThePick)
{
    open();
    QWidget *page = form->Siden();
    const QString framePick = QStringLiteral("FrameColor");

    // A key released on the main window ends the wait: nothing is stored.
    QTimer::singleShot(0, form.get(), [&] {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &release);
    });
    click(design->SpeedButton1);
    EXPECT_FALSE(form->ColorPickMode);
    EXPECT_FALSE(form->ProjectIni().valueExists(QStringLiteral("Projekt"), framePick));

    // A release on the page takes the page's colour as the frame colour.
    QTimer::singleShot(0, form.get(), [&] {
        QTest::mousePress(page, Qt::LeftButton, {}, {300, 400});
        QTest::mouseRelease(page, Qt::LeftButton, {}, {300, 400});
    });
    click(design->SpeedButton1);
    EXPECT_EQ(form->ProjectIni().readInteger(QStringLiteral("Projekt"), framePick, -1), 0xC08000);
    EXPECT_EQ(onDisk().readInteger(QStringLiteral("Projekt"), framePick, -1), 0xC08000);
}
