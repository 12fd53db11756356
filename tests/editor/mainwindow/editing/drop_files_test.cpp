// Files dropped from the desktop on the real main window of a small project: what becomes
// an object, a sound or a link, and what is refused.

#include "controls/objects/rich_edit_with_links.h"
#include "controls/page/transition_controller.h"
#include "controls/page/transition_effect.h"
#include "core/base/scripted_dialog_service.h"
#include "core/files/shell_link.h"
#include "core/project/ini_document.h"
#include "editor/mainwindow/edit_page_fixture.h"
#include "editor/mainwindow/editing/drop_files.h"
#include "editor/objects/factory_neighbour_services.h"
#include "editor/objects/object_factory.h"
#include "editor/project/project_neighbours.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QUrl>

#include <gtest/gtest.h>

using namespace quorelle;
using Kind = core::ScriptedDialogService::Kind;

namespace {

// Page 1 has a picture, a GIF and a button that do not overlap. Page 3 has a lone button and page
// 12 is empty, which gives the sound tests a page without the other objects.
const char *kDropFilesProject = R"([ScreenRes]
Height=600
Width=800
[Siden]
MaxSidetal=12
[Side1]
Objstr=B1S1 G1S1 K1S1
[B1S1]
left=100
top=100
width=200
height=100
fileext=.png
[G1S1]
left=400
top=100
width=100
height=100
[K1S1]
left=100
top=400
width=120
height=40
Caption=Knap
[Side3]
Objstr=K1S3
[K1S3]
left=100
top=100
width=120
height=40
Caption=Lyd
[Side12]
)";

/// The picture board with "Tilpas billeder til side" ticked.
struct FitPicturesToPage : editor::FactoryNeighbourServices
{
    // The board is in force for as long as the object lives. It has to be made before the drop,
    // and afterwards no neighbour services are installed.
    FitPicturesToPage() { editor::setFactoryNeighbours(this); }
    ~FitPicturesToPage() override { editor::setFactoryNeighbours(nullptr); }
    editor::PictureBoardSettings pictureBoardSettings() override
    {
        editor::PictureBoardSettings board;
        board.fitToPage = true;
        return board;
    }
};

// Each point lies well inside its object's rectangle, and this one lies in none: the picture ends
// at 300, 200, the GIF at 500, 200 and the button at 220, 440.
const QPoint kOnPage(600, 350);
const QPoint kOnPicture(150, 150);
const QPoint kOnGif(450, 150);
const QPoint kOnButton(150, 420);

class DroppedFiles : public test::EditPageFixture
{
protected:
    void SetUp() override
    {
        openEditPage(QString::fromLatin1(kDropFilesProject), QStringLiteral("B1S1"), QSize(40, 20));
        // The GIF is put in the project once the page is open, so page 1 is shown again after it.
        QFile::copy(QStringLiteral(QUORELLE_SOURCE_DIR "/tests/data/pictures/corpus/frame.gif"),
                    project->dataFolder() + QStringLiteral("billeder/G1S1.gif"));
        showPage(1);
    }
    // The window goes first, while `files` and `dialogs` still exist.
    void TearDown() override { form.reset(); }

    // The bytes are written as given, without any text conversion, so a test can choose the
    // encoding or leave the file empty.
    QString write(const QString &name, const QByteArray &content) const
    {
        const QString path = files.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return path;
    }
    QString picture(const QString &name, Qt::GlobalColor colour = Qt::blue) const
    {
        QImage image(60, 30, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = files.filePath(name);
        image.save(path, QFileInfo(name).suffix().toUpper() == QLatin1String("JPG") ? "JPG" : nullptr);
        return path;
    }
    QString program() const
    {
        const QString path = write(QStringLiteral("program"), "#!/bin/sh\nexit 0\n");
        // The execute permission is added to those the file already has, which makes it a program
        // that can be started.
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
        return path;
    }

    /// Drags the files over the window and drops them at the point; true when the window
    /// took the drag.
    bool drop(const QStringList &paths, QPoint at)
    {
        QList<QUrl> urls;
        // A text with "://" is taken as a finished address and anything else as a path on disk, so
        // one list can mix files and web addresses.
        for (const QString &path : paths)
            urls << (path.contains(QLatin1String("://")) ? QUrl(path) : QUrl::fromLocalFile(path));
        // Both events point to this object without owning it. It can live on the stack because
        // `sendEvent` returns after the event has been handled.
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // The events go straight to the window, so `at` is in window coordinates and the window
        // has to find the object under the point itself.
        QApplication::sendEvent(form.get(), &enter);
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // The drop is sent even when the drag was refused, so a test of a refused drag also shows
        // that its drop does nothing.
        QApplication::sendEvent(form.get(), &dropped);
        return enter.isAccepted();
    }
    bool drop(const QString &path, QPoint at) { return drop(QStringList{path}, at); }

    int objectCount() const { return form->meObject().size(); }
    QWidget *object(const QString &name) const { return form->findChild<QWidget *>(name); }
    // A missing key reads as an empty string, so an empty result means that no value is stored.
    QString key(const QString &section, const char *name) const
    {
        return form->ProjectIni().readString(section, QLatin1String(name), QString());
    }
    // Comparing the whole sorted list shows a leftover sound as well as a missing one.
    QStringList lydFiles() const
    {
        return QDir(project->dataFolder() + QStringLiteral("lyd")).entryList(QDir::Files, QDir::Name);
    }
    void showPage(int page)
    {
        editor::projectNeighbours().ShowPage(page);
        // The page change replaces the objects, so none from the former page may still count as
        // hovered.
        form->HoveredControl = nullptr;
    }

    QTemporaryDir files;
    core::ScopedScriptedDialogs dialogs;
};

TEST_F(DroppedFiles, APictureOnThePageBecomesAPictureObjectAtTheDropPoint)
{
    const int before = objectCount();
    EXPECT_TRUE(drop(picture(QStringLiteral("photo.JPG")), kOnPage));
    ASSERT_EQ(objectCount(), before + 1);
    // The new object is found through the selection: a dropped picture is selected as soon as it
    // is made.
    QWidget *made = form->SelectObject().Ctrl;
    ASSERT_TRUE(made);
    EXPECT_EQ(made->pos(), kOnPage);
    EXPECT_EQ(key(made->objectName(), "left").toInt(), kOnPage.x());
    EXPECT_EQ(key(made->objectName(), "top").toInt(), kOnPage.y());
    // The file was named ".JPG", but the extension is stored in small letters.
    EXPECT_EQ(key(made->objectName(), "fileext"), QStringLiteral(".jpg"));
}

TEST_F(DroppedFiles, APictureIsCentredWhenPicturesAreFittedToThePage)
{
    FitPicturesToPage board;
    drop(picture(QStringLiteral("photo.JPG")), kOnPage);
    QWidget *made = form->SelectObject().Ctrl;
    // The name check guards against measuring the old picture, which would be the case if the drop
    // had made nothing and the selection had stayed.
    ASSERT_TRUE(made && made->objectName() != QLatin1String("B1S1"));
    // `QRect::center()` works in whole pixels: a width of 800 from 0 gives 399, not 399.5. Odd and
    // even sizes may therefore differ by one.
    EXPECT_NEAR(made->geometry().center().x(), form->rect().center().x(), 1);
    EXPECT_NEAR(made->geometry().center().y(), form->rect().center().y(), 1);
}

TEST_F(DroppedFiles, APictureOnAPictureObjectReplacesItsPictureAndOnAGifMakesANewObject)
{
    const QString photo = picture(QStringLiteral("photo.png"));
    const int before = objectCount();
    drop(photo, kOnPicture);
    EXPECT_EQ(objectCount(), before) << "the picture object takes the new picture";
    // The test pictures are filled with blue unless told otherwise, so one pixel is enough to tell
    // that the file was replaced.
    EXPECT_EQ(QImage(project->dataFolder() + QStringLiteral("billeder/B1S1.png")).pixelColor(0, 0), QColor(Qt::blue));

    drop(photo, kOnGif);
    // The GIF keeps its own object, and the picture becomes another one with its corner at the
    // drop point.
    ASSERT_EQ(objectCount(), before + 1) << "only exact picture objects are replaced";
    EXPECT_TRUE(object(QStringLiteral("G1S1")));
    EXPECT_EQ(form->SelectObject().Ctrl->pos(), kOnGif);
}

TEST_F(DroppedFiles, ASoundReplacesTheEventSoundOnlyWhenTheQuestionIsAnsweredYes)
{
    showPage(3);
    // The old sound has another extension than the new one. Copying alone would leave both files
    // side by side, so the old one has to be removed as well.
    project->writeDataFile(QStringLiteral("lyd/K1S3.wav"), "old sound");
    const QString song = write(QStringLiteral("song.MP3"), "new sound");
    // This is inside the button of page 3, which covers 100, 100 to 220, 140.
    const QPoint onButton(150, 120);

    dialogs.answerQuestion(false);
    drop(song, onButton);
    EXPECT_EQ(dialogs.texts(Kind::Question), QStringList{QStringLiteral("Der eksisterer en lyd i forvejen!! Slet??")});
    EXPECT_EQ(dialogs.shown().last().title, QStringLiteral("Bekræft sletning!!"));
    EXPECT_EQ(lydFiles(), QStringList{QStringLiteral("K1S3.wav")}) << "No leaves the old sound";

    dialogs.answerQuestion(true);
    drop(song, onButton);
    // The sound is named after the object, and its extension is put in small letters.
    EXPECT_EQ(lydFiles(), QStringList{QStringLiteral("K1S3.mp3")});
    QFile kept(project->dataFolder() + QStringLiteral("lyd/K1S3.mp3"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("new sound"));
}

TEST_F(DroppedFiles, ASoundOnThePageBecomesThePageSoundWithoutAQuestion)
{
    showPage(12);
    drop(write(QStringLiteral("tale.mp3"), "page sound"), kOnPage);
    // A page's sound is named by the page number alone. The folder held no sound for page 12, so
    // there was nothing to ask about.
    EXPECT_EQ(lydFiles(), QStringList{QStringLiteral("12.mp3")});
    EXPECT_TRUE(dialogs.texts(Kind::Question).isEmpty());
}

/// Answers Yes to the replace question after the dropped file has gone away, as when it is
/// moved while the question is open: the copy that follows cannot be made.
struct FileGoneWhileAsking : core::ScriptedDialogService
{
    explicit FileGoneWhileAsking(QString file) : file(std::move(file)) { core::setDialogService(this); }
    ~FileGoneWhileAsking() override { core::setDialogService(previous); }
    bool question(const QString &text, const QString &title, core::QuestionKeys keys) override
    {
        // The base class is called to record the question; its scripted answer is ignored.
        ScriptedDialogService::question(text, title, keys);
        // The file must go before the answer is returned, since the copying starts after it.
        QFile::remove(file);
        return true;
    }
    QString file;
    // This initializer runs before the constructor's body, so it catches the service that was
    // installed before this one takes over.
    core::DialogService *previous = core::installedDialogService();
};

TEST_F(DroppedFiles, ASoundThatCannotBeCopiedLeavesTheOldSound)
{
    showPage(3);
    project->writeDataFile(QStringLiteral("lyd/K1S3.wav"), "old sound");
    const QString song = write(QStringLiteral("song.mp3"), "new sound");
    FileGoneWhileAsking asking(song);
    drop(song, QPoint(150, 120));
    // A Yes alone does not cost the user the old sound: it is still there when the new one could
    // not be copied.
    EXPECT_EQ(lydFiles(), QStringList{QStringLiteral("K1S3.wav")});
    // The texts are read from `asking`, which has taken the place of the fixture's `dialogs` for
    // this test.
    EXPECT_EQ(asking.texts(Kind::Warning), QStringList{QStringLiteral("Filen kunne ikke kopieres til projektmappen")});
}

TEST_F(DroppedFiles, LinksAreMadeOnObjectsOnly)
{
    // The effect list is shared. An odd duration is set first, so the 250 found at the end must
    // come from showing the confirmation.
    controls::transitionList().effect(10).setDuration(999);
    const QString programLink = core::CreateShellLink(program(), QString(), QString(),
                                                      files.filePath(QStringLiteral("program.desktop")), QString());
    ASSERT_FALSE(programLink.isEmpty());
    const QString pdf = write(QStringLiteral("manual.pdf"), "%PDF-1.4");
    const QString url = write(QStringLiteral("site.url"), "[InternetShortcut]\r\nURL=https://example.org/\r\n");
    // The shortcuts store their target as it is, with "1" in ExecuteFromDest. The document is
    // copied into the project and stored by its bare name with "0".
    const struct
    {
        const char *what;
        QString file;
        QString exeFile;
        QString fromDest;
    } cases[] = {
        {"a program shortcut", programLink, files.filePath(QStringLiteral("program")), QStringLiteral("1")},
        {"a document", pdf, QStringLiteral("manual.pdf"), QStringLiteral("0")},
        {"an internet shortcut", url, QStringLiteral("https://example.org/"), QStringLiteral("1")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The bytes are taken anew in each round, because the link made in the round before has
        // already changed the project.
        const QByteArray stored = project->projectFileBytes();
        const int before = objectCount();
        drop(c.file, kOnPage);
        EXPECT_EQ(objectCount(), before);
        EXPECT_EQ(project->projectFileBytes(), stored) << "on the page nothing is linked";

        // The same button is used in each round, so a new link also has to replace the one before
        // it, in both keys.
        drop(c.file, kOnButton);
        EXPECT_EQ(key(QStringLiteral("K1S1"), "ExeFile"), c.exeFile);
        EXPECT_EQ(key(QStringLiteral("K1S1"), "ExecuteFromDest"), c.fromDest);
    }
    QFile copied(project->dataFolder() + QStringLiteral("manual.pdf"));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly)) << "the document is copied into the project";
    EXPECT_EQ(copied.readAll(), QByteArray("%PDF-1.4"));
    EXPECT_TRUE(QFileInfo::exists(files.filePath(QStringLiteral("program")))) << "the program is not touched";

    auto *feedback = form->findChild<QLabel *>(QStringLiteral("epExp"));
    ASSERT_TRUE(feedback) << "a link is confirmed on the object";
    // The label is 30 × 30 and centred on the button. The button's middle is 100 + 60, 400 + 20,
    // and half the label less gives 145, 405.
    EXPECT_EQ(feedback->geometry(), QRect(100 + 60 - 15, 400 + 20 - 15, 30, 30));
    EXPECT_FALSE(feedback->isVisible());
    EXPECT_EQ(controls::transitionList().effect(10).duration(), 250) << "shown with effect 10 for 250 ms";
}

TEST_F(DroppedFiles, ATextFileBecomesATextFieldAtTheDropPointWhereverItIsDropped)
{
    const QString text = write(QStringLiteral("brev.txt"), "K\xe6re Ida"); // Windows-1252, as such files come
    const int before = objectCount();
    // The button is a target for sounds and links, but a text makes its own field there and leaves
    // the button without a link.
    drop(text, kOnButton);
    ASSERT_EQ(objectCount(), before + 1);
    auto *field = dynamic_cast<QTextEdit *>(form->SelectObject().Ctrl);
    ASSERT_TRUE(field);
    EXPECT_EQ(field->pos(), kOnButton);
    EXPECT_EQ(field->toPlainText(), QString::fromUtf8("Kære Ida"));
    EXPECT_TRUE(key(QStringLiteral("K1S1"), "ExeFile").isEmpty());
}

// A ".rtf" that is not rich text made a field showing its raw bytes, without a word.
TEST_F(DroppedFiles, AFalseRichTextFileMakesNoFieldAndSaysItCannotBeLoaded)
{
    // Rich text starts with "{\rtf", which these bytes do not, so the extension alone must not be
    // trusted.
    const QString fake = write(QStringLiteral("brev.rtf"), "PK\x03\x04 not rich text at all");
    const int before = objectCount();
    drop(fake, kOnButton);
    EXPECT_EQ(objectCount(), before);
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Information),
              QStringList{QString::fromUtf8("Tekstfilen kunne ikke indlæses.\nDet skyldes sandsynligvis at dokumentet "
                                            "indeholder grafiske elementer.")});
}

TEST_F(DroppedFiles, AShortcutToAPictureActsAsThePicture)
{
    const QString link = core::CreateShellLink(picture(QStringLiteral("photo.png")), QString(), QString(),
                                               files.filePath(QStringLiteral("photo.desktop")), QString());
    const int before = objectCount();
    // The drop is the shortcut file itself; it has to be followed to the picture before the kind
    // of file is decided.
    drop(link, kOnPage);
    ASSERT_EQ(objectCount(), before + 1);
    EXPECT_EQ(form->SelectObject().Ctrl->pos(), kOnPage);
}

TEST_F(DroppedFiles, OnlyTheFirstFileIsTakenAndOnlyInEditMode)
{
    const QString one = picture(QStringLiteral("one.png"));
    const QString two = picture(QStringLiteral("two.png"));
    const int before = objectCount();
    drop({one, two}, kOnPage);
    EXPECT_EQ(objectCount(), before + 1);

    // The same kind of file that was just accepted now adds nothing, so the mode makes the
    // difference.
    form->setEditMode(false);
    drop(one, kOnPage);
    EXPECT_EQ(objectCount(), before + 1);
}

TEST_F(DroppedFiles, BadDropsChangeNothing)
{
    // The folder has to exist, so that "sub/../photo.png" leads to a real picture and the refusal
    // is due to the climbing, not to a missing file.
    QDir(files.path()).mkpath(QStringLiteral("sub"));
    picture(QStringLiteral("photo.png"));
    const QString climbing = write(
        QStringLiteral("climb.desktop"),
        "[Desktop Entry]\nType=Application\nName=x\nExec=" + files.filePath(QStringLiteral("sub/../photo.png")).toUtf8() + "\n");
    const QString photo = files.filePath(QStringLiteral("photo.png"));
    // `taken` tells whether the drag is accepted, and a null `warning` that nothing is said.
    // Folders and web addresses are refused during the drag, while an unknown kind is accepted and
    // then passed over in silence.
    const struct
    {
        const char *what;
        QStringList drop;
        bool taken;
        const char *warning;
    } cases[] = {
        {"a name with a line break", {picture(QStringLiteral("a\nb.png"))}, true, "Filen kan ikke bruges: navnet er ugyldigt"},
        {"a shortcut climbing folders", {climbing}, true, "Filen kan ikke bruges: navnet er ugyldigt"},
        {"an empty picture", {write(QStringLiteral("empty.jpg"), "")}, true, "Billedfilen er tom"},
        {"an internet shortcut without address", {write(QStringLiteral("empty.url"), "[InternetShortcut]\r\n")}, true,
         "Genvejen indeholder ingen adresse"},
        {"an unknown kind", {write(QStringLiteral("archive.zip"), "PK")}, true, nullptr},
        {"a folder", {files.filePath(QStringLiteral("sub"))}, false, nullptr},
        {"a file and a folder", {photo, files.filePath(QStringLiteral("sub"))}, false, nullptr},
        {"a web address", {QStringLiteral("https://example.org/photo.png")}, false, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.reset();
        const QByteArray stored = project->projectFileBytes();
        const int before = objectCount();
        // The button is used because it can take links, so an unwanted link would show in the
        // project's bytes.
        EXPECT_EQ(drop(c.drop, kOnButton), c.taken);
        EXPECT_EQ(objectCount(), before);
        EXPECT_EQ(project->projectFileBytes(), stored);
        EXPECT_EQ(dialogs.texts(Kind::Warning), c.warning ? QStringList{QString::fromUtf8(c.warning)} : QStringList());
    }
}

TEST_F(DroppedFiles, TheObjectUnderTheDropPointIsTheFirstInPageOrder)
{
    // A point on an edge is outside the object.
    QWidget *gif = object(QStringLiteral("G1S1"));
    ASSERT_TRUE(gif);
    EXPECT_EQ(editor::FindObjectAtPoint(QPoint(450, 150)), gif);
    EXPECT_EQ(editor::FindObjectAtPoint(QPoint(400, 150)), nullptr) << "the left edge is outside";
    // The picture starts at 100, 100, so 101, 101 is the first point that counts as inside.
    EXPECT_EQ(editor::FindObjectAtPoint(QPoint(101, 101)), object(QStringLiteral("B1S1")));
    EXPECT_EQ(editor::FindObjectAtPoint(kOnPage), nullptr);
}

} // namespace

TEST_F(DroppedFiles, AFileDroppedOnAWritableTextFieldGoesToTheDropCommandNotIntoTheText)
{
    // The field's viewport takes drags for the picture board; a desktop file must still
    // reach the window's drop command, as on every other object.
    auto *field = qobject_cast<controls::TRichEditWithLinks *>(editor::CreateTextFieldObject());
    ASSERT_NE(field, nullptr);
    field->setGeometry(500, 400, 200, 100);
    // The field must be writable, since a read-only text would stay the same whatever happened to
    // the drop.
    field->setReadOnly(false);
    field->setPlainText(QStringLiteral("Hej"));
    const QString name = field->objectName();
    const QString song = write(QStringLiteral("song.mp3"), "new sound");

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(song)});
    QWidget *viewport = field->viewport();
    const QPoint at = viewport->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The events go to the viewport, where Qt delivers a drag over a text field, and the point is
    // in the viewport's own coordinates.
    QApplication::sendEvent(viewport, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &dropped);

    EXPECT_EQ(field->toPlainText(), QStringLiteral("Hej"));
    // The sound carries the field's name, which shows that the drop was passed on with the field
    // as its target.
    EXPECT_EQ(lydFiles(), QStringList{name + QStringLiteral(".mp3")});
}
