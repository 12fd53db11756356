// Copy, paste and delete of page objects on the real main window and tool window: the
// keys and buttons an author uses, with the project file and the data folder read back.

#include "core/base/scripted_dialog_service.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "editor/common/main_window_routines.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/base/main_menu.h"
#include "editor/mainwindow/editing/object_clipboard.h"
#include "editor/open_main_form.h"
#include "editor/project/multi_paste_form.h"
#include "editor/project/page_lists.h"
#include "editor/project/project_neighbours.h"
#include "editor/project/tool_window_fixture.h"
#include "editor/stored_objects.h"
#include "editor/tools/tools_window.h"
#include "support/large_paste.h"
#include "support/manual_clock_scope.h"
#include "support/test_project.h"
#include "support/waiting_clock_driver.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace quorelle;
using editor::TTools1;
using Kind = core::ScriptedDialogService::Kind;

namespace {

// Page 3 holds a button that shows the shape and hides itself, with the shape and a second
// button as drop targets; a text field that is the page's line reader and answer field.
const char *kClipboardPages = R"([Side3]
Objstr=K1S3 Q1S3 K2S3 T1S3
TextTarget=T1S3
[Side5]
[K1S3]
left=10
top=20
width=120
height=40
Caption=Første
MusKlikVis=Q1S3 K2S3
MusKlikSkjul=K1S3
LockedToObjekt=K2S3
DDTargets=Q1S3 K2S3 ../x
DD_Q1S3_Vis=K1S3
DD_Q1S3_Skjul=K1S3 K2S3
DD_K2S3_Vis=K2S3
DD_K2S3_Skjul=K2S3
FontSize=1000000000
TAlignV=tekst
Margen=1000000000
[Q1S3]
AShape=1
SShape=1000000000
left=200
top=50
width=80
height=80
[K2S3]
left=300
top=60
width=100
height=40
DDTargets=K1S3
[T1S3]
left=20
top=200
width=200
height=100
SLD=1
stFontSize=tekst
)";

// Opens the editor on a project with pages 3 and 5, filled from the text above, and starts on page
// 3 with page 5 empty. Tests set the selection directly, then copy, paste or delete through keys,
// buttons or the tool window's click methods, and read the outcome from the form's own project
// document and the data folder.
class ObjectClipboard : public test::ToolWindowFixture
{
protected:
    ObjectClipboard()
        : ToolWindowFixture(test::PagesThreeAndFiveProject(kClipboardPages), {3, 5})
    {
        // Written before the editor opens, so that the objects find their files. A drop sound
        // carries both names, source and target, as in K1S3_DD_Q1S3, so copying both objects means
        // renaming both parts. T1S3's text is RTF and shows as plain "Hej".
        project->writeDataFile(QStringLiteral("lyd/K1S3.wav"), "click");
        project->writeDataFile(QStringLiteral("lyd/K1S3_DD_Q1S3.mp3"), "drop");
        project->writeDataFile(QStringLiteral("tekster/T1S3.txt"), "{\\rtf1 Hej}");
        openEditor();
        editor::projectNeighbours().ShowPage(3);
    }
    ~ObjectClipboard() override
    {
        // The clipboard belongs to the application and outlives the test. Text or a picture left
        // on it could turn into an object at the next test's paste.
        QApplication::clipboard()->clear();
        form.reset();
    }

    // The document the form works on in memory, not a fresh read of the file, so these tests see
    // changes whether or not they have reached the disk.
    core::IniDocument &doc() { return form->ProjectIni(); }
    // A missing key reads as "-", so a test that expects "-" demands that the key is gone, not
    // merely empty. For numbers, -1 plays that part.
    QString key(const QString &section, const QString &name) { return doc().readString(section, name, QStringLiteral("-")); }
    int number(const QString &section, const QString &name) { return doc().readInteger(section, name, -1); }
    /// The objects of the page that were not there before.
    QStringList added(const QStringList &before) const
    {
        // Works on the page now shown and keeps its order, so a copy of K1S3 comes before a copy
        // of Q1S3. Only one entry is removed per name: a name listed twice on the page would be
        // left over and spoil the count.
        QStringList names = quorelle::test::storedPageObjects(form->ProjectIni(), form->CurrentPage());
        for (const QString &name : before)
            names.removeOne(name);
        return names;
    }
    // Replaces the whole selection without any click on the page.
    void select(const QStringList &names) { form->setMeSelectList(names); }
    /// The author's keys on the main window, active and without a text field holding the
    /// focus (a field would take Ctrl+V itself).
    void keysOnMainWindow(Qt::Key key)
    {
        // Activated first because shortcuts only answer in the active window, and a test may have
        // used the tool window just before.
        QApplication::setActiveWindow(form.get());
        form->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(form.get(), key, Qt::ControlModifier);
    }
    void copyWithKeys() { keysOnMainWindow(Qt::Key_C); }
    void pasteWithKeys() { keysOnMainWindow(Qt::Key_V); }

};

TEST_F(ObjectClipboard, PastesOnTheCopyPageFanOutTwentyPixelsAtATime)
{
    // Selected in the other order: the copy list follows the page's order.
    select({QStringLiteral("Q1S3"), QStringLiteral("K1S3")});
    copyWithKeys();
    EXPECT_EQ(form->meCopyList(), QStringList({"K1S3", "Q1S3"}));
    EXPECT_EQ(tools->CopyPage, 3);

    // Names of copies are not known beforehand, so tests note the page's objects before a paste
    // and take the difference afterwards.
    const QStringList before = quorelle::test::storedPageObjects(doc(), 3);
    pasteWithKeys();
    const QStringList first = added(before);
    ASSERT_EQ(first.size(), 2);
    EXPECT_TRUE(first.at(0).startsWith(QLatin1Char('K')));
    // Both copies shift by 20 from their sources: 10,20 becomes 30,40 and 200,50 becomes 220,70,
    // so the pair keeps its inner distance.
    EXPECT_EQ(number(first.at(0), "left"), 30);
    EXPECT_EQ(number(first.at(0), "top"), 40);
    EXPECT_EQ(number(first.at(1), "left"), 220);
    EXPECT_EQ(number(first.at(1), "top"), 70);
    // A copy on the source's own page records no OriginalName, unlike one on another page.
    EXPECT_EQ(key(first.at(0), "OriginalName"), QStringLiteral("-"));
    // K1S3 hid itself; its copy must hide the copy, not the original. The lock to K2S3, which was
    // not copied, is dropped.
    EXPECT_EQ(key(first.at(0), "MusKlikSkjul"), first.at(0));
    EXPECT_EQ(key(first.at(0), "LockedToObjekt"), QStringLiteral("-"));

    // Pasted with the button this time: it goes on from the shift the keys began. Counted from the
    // sources, it is now 40, so 10 becomes 50 across and 50 becomes 90 down.
    QTest::mouseClick(tools->btnPaste, Qt::LeftButton);
    const QStringList second = added(before + first);
    ASSERT_EQ(second.size(), 2);
    EXPECT_EQ(number(second.at(0), "left"), 50);
    EXPECT_EQ(number(second.at(1), "top"), 90);
    EXPECT_FALSE(form->PasteInProgress());
}

// The tool window has the focus while an author works in it, so the key must work from there and
// still fill the main form's copy list.
TEST_F(ObjectClipboard, CtrlCOnTheToolWindowCopiesToo)
{
    select({QStringLiteral("K2S3")});
    QApplication::setActiveWindow(tools);
    QTest::keyClick(tools, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(form->meCopyList(), QStringList{QStringLiteral("K2S3")});
}

TEST_F(ObjectClipboard, APasteOnAnotherPageKeepsPlacesAndPointsLinksAtTheCopies)
{
    select({QStringLiteral("K1S3"), QStringLiteral("Q1S3")});
    QTest::mouseClick(tools->btnCopy, Qt::LeftButton);
    // The copy list has to survive the change of page, since copying was done on page 3.
    editor::projectNeighbours().ShowPage(5);
    QTest::mouseClick(tools->btnPaste, Qt::LeftButton);

    const QStringList copies = quorelle::test::storedPageObjects(doc(), 5);
    ASSERT_EQ(copies.size(), 2);
    const QString button = copies.at(0), shape = copies.at(1);
    EXPECT_EQ(form->mePasteList(), copies);
    // No shift on another page: the copies keep left 10 and top 50 of their sources, as nothing
    // there would be covered.
    EXPECT_EQ(number(button, "left"), 10);
    EXPECT_EQ(number(shape, "top"), 50);
    EXPECT_EQ(key(button, "OriginalName"), QStringLiteral("K1S3"));
    EXPECT_EQ(key(shape, "OriginalName"), QStringLiteral("Q1S3"));
    // Links between objects copied together point at the copies, others stay.
    EXPECT_EQ(key(button, "MusKlikVis"), shape + QStringLiteral(" K2S3"));
    EXPECT_EQ(key(button, "MusKlikSkjul"), button);
    EXPECT_EQ(key(button, "DDTargets"), shape + QStringLiteral(" K2S3 ../x"));
    // The target's name is part of the key itself. DD_Q1S3_Skjul=K1S3 K2S3 must therefore become a
    // key named after the shape's copy, with the button's copy in the value and K2S3 left as it
    // was; the old key may not remain beside it.
    EXPECT_EQ(key(button, QStringLiteral("DD_") + shape + QStringLiteral("_Vis")), button);
    EXPECT_EQ(key(button, QStringLiteral("DD_") + shape + QStringLiteral("_Skjul")), button + QStringLiteral(" K2S3"));
    EXPECT_EQ(key(button, "DD_Q1S3_Vis"), QStringLiteral("-"));
    // A drop target not copied along keeps both its keys.
    EXPECT_EQ(key(button, "DD_K2S3_Vis"), QStringLiteral("K2S3"));
    EXPECT_EQ(key(button, "DD_K2S3_Skjul"), QStringLiteral("K2S3"));
    // The source's files go with the copy; the drop sound follows the copied target.
    const QString lyd = project->dataFolder() + QStringLiteral("lyd/");
    EXPECT_EQ(test::fileBytes(lyd + button + QStringLiteral(".wav")), QByteArray("click"));
    EXPECT_EQ(test::fileBytes(lyd + button + QStringLiteral("_DD_") + shape + QStringLiteral(".mp3")), QByteArray("drop"));
    // The copied sound has the new target's name only, and the source's own sound must still be
    // there: the files are copied, not moved.
    EXPECT_FALSE(QFile::exists(lyd + button + QStringLiteral("_DD_Q1S3.mp3")));
    EXPECT_EQ(test::fileBytes(lyd + QStringLiteral("K1S3_DD_Q1S3.mp3")), QByteArray("drop"));
    // Numbers a control cannot take fall back to their defaults.
    EXPECT_EQ(number(button, "TAlignV"), 1);
    EXPECT_EQ(number(shape, "SShape"), 1);
    EXPECT_LE(number(button, "FontSize"), 500);
    // The source keeps its own keys.
    EXPECT_EQ(key(QStringLiteral("K1S3"), "LockedToObjekt"), QStringLiteral("K2S3"));
}

// Page 3 has its line reader in T1S3, so a copy there must lose SLD or the page would have two.
// Page 5 has none, and the copy becomes its reader. The source keeps its key both times.
TEST_F(ObjectClipboard, ALineReaderFieldKeepsItsReaderOnlyOnAPageWithoutOne)
{
    select({QStringLiteral("T1S3")});
    tools->btnCopyClick();
    const QStringList before = quorelle::test::storedPageObjects(doc(), 3);
    tools->btnPasteClick();
    const QStringList samePage = added(before);
    ASSERT_EQ(samePage.size(), 1);
    EXPECT_EQ(key(samePage.first(), "SLD"), QStringLiteral("-"));
    EXPECT_EQ(key(QStringLiteral("T1S3"), "SLD"), QStringLiteral("1"));
    // A paste on the same page must not take the answer field's role from the source.
    EXPECT_EQ(key(QStringLiteral("Side3"), "TextTarget"), QStringLiteral("T1S3"));

    editor::projectNeighbours().ShowPage(5);
    tools->btnPasteClick();
    const QStringList elsewhere = quorelle::test::storedPageObjects(doc(), 5);
    ASSERT_EQ(elsewhere.size(), 1);
    EXPECT_EQ(key(elsewhere.first(), "SLD"), QStringLiteral("1"));
    EXPECT_EQ(key(QStringLiteral("T1S3"), "SLD"), QStringLiteral("1"));
    // The answer field's copy is the answer field of its page.
    EXPECT_EQ(key(QStringLiteral("Side5"), "TextTarget"), elsewhere.first());
    auto *field = form->findChild<QTextEdit *>(elsewhere.first());
    ASSERT_NE(field, nullptr);
    // Shows that the text file was copied along and loaded into the new field, with the RTF read
    // as formatting and not shown as text.
    EXPECT_EQ(field->toPlainText(), QStringLiteral("Hej"));
}

TEST_F(ObjectClipboard, ClipboardTextAndPicturesBecomeObjects)
{
    const QStringList before = quorelle::test::storedPageObjects(doc(), 3);
    // Spaces and accent marks alone count as no text, so no empty field may appear.
    QApplication::clipboard()->setText(QStringLiteral(" ´´ "));
    pasteWithKeys();
    EXPECT_TRUE(added(before).isEmpty());

    QApplication::clipboard()->setText(QStringLiteral("Fra skrivebordet"));
    pasteWithKeys();
    QStringList made = added(before);
    ASSERT_EQ(made.size(), 1);
    auto *field = form->findChild<QTextEdit *>(made.first());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->toPlainText(), QStringLiteral("Fra skrivebordet"));

    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QApplication::clipboard()->setImage(picture);
    // The hidden menu's metafile entry pastes as the ordinary paste does.
    editor::MainMenuItem(form.get(), "Indstmetafil1")->trigger();
    // The text field made above is on the page too, so it joins the names to leave out; otherwise
    // it would be counted as a second new object.
    made = added(before + made);
    ASSERT_EQ(made.size(), 1);
    // The first letter of a name tells the kind: a clipboard picture becomes a B object, as copies
    // of buttons begin with K.
    EXPECT_TRUE(made.first().startsWith(QLatin1Char('B')));
    EXPECT_GT(number(made.first(), "width"), 0);
}

// Text pasted as an object becomes a text field: five megabytes of it, which the new field
// could not lay out at once, make no field and are told once the key is handled.
TEST_F(ObjectClipboard, ClipboardTextTooLargeForAFieldMakesNoObjectAndIsTold)
{
    const QStringList before = quorelle::test::storedPageObjects(doc(), 3);
    QApplication::clipboard()->setText(quorelle::test::FiveMegabytesOfText());
    pasteWithKeys();
    EXPECT_TRUE(added(before).isEmpty());
    EXPECT_TRUE(messages.shown().isEmpty()) << "no message opens inside the key's handling";
    // The message is only queued while the key is handled. Without a turn of the event loop the
    // list would still be empty here.
    QCoreApplication::processEvents();
    const QStringList told = messages.texts(Kind::Warning);
    ASSERT_EQ(told.size(), 1);
    // The text has to name the limit or size in figures, so that the author learns why nothing was
    // pasted.
    EXPECT_TRUE(told.first().contains(QStringLiteral("5000000"))) << qPrintable(told.first());
    QApplication::clipboard()->clear();
}

TEST_F(ObjectClipboard, DeletingAsksAsManyAsAreSelectedAndCleansTheDropTargets)
{
    select({QStringLiteral("Q1S3"), QStringLiteral("K2S3"), QStringLiteral("T1S3")});
    // The scripted answer must be given before the click, as the question is asked and answered
    // inside it. With a no, all four objects stay.
    messages.answerQuestion(false);
    QTest::mouseClick(tools->btnSlet, Qt::LeftButton);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown().first().text, QStringLiteral("Vil du slette disse 3 objekter??"));
    EXPECT_EQ(messages.shown().first().title, QStringLiteral("Bekræft sletning!!"));
    EXPECT_EQ(quorelle::test::storedPageObjects(doc(), 3).size(), 4);

    // Selected afresh, so that the second half does not depend on what a refused delete leaves
    // selected.
    select({QStringLiteral("Q1S3"), QStringLiteral("K2S3"), QStringLiteral("T1S3")});
    messages.answerQuestion(true);
    // Uses the Delete key where the first half used the button, so both ways in are covered.
    QTest::keyClick(form.get(), Qt::Key_Delete);
    EXPECT_EQ(quorelle::test::storedPageObjects(doc(), 3), QStringList{QStringLiteral("K1S3")});
    EXPECT_FALSE(doc().sectionExists(QStringLiteral("Q1S3")));
    // The list was Q1S3 K2S3 ../x. Both deleted names go, and the entry that names no deleted
    // object stays untouched.
    EXPECT_EQ(key(QStringLiteral("K1S3"), "DDTargets"), QStringLiteral("../x"));
    EXPECT_TRUE(form->meSelectList().isEmpty());
    EXPECT_TRUE(form->meSletList().isEmpty());
}

TEST_F(ObjectClipboard, WindowsThatMadeTheirObjectsDeleteWithoutAsking)
{
    select({QStringLiteral("K1S3")});
    // The argument says whether to ask. With false no question may open, so none is scripted here.
    tools->btnSletClick(false);
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_FALSE(quorelle::test::storedPageObjects(doc(), 3).contains(QStringLiteral("K1S3")));
    // The only target of K2S3 has gone, and so has its key.
    EXPECT_EQ(key(QStringLiteral("K2S3"), "DDTargets"), QStringLiteral("-"));

    select({QStringLiteral("K2S3")});
    messages.answerQuestion(true);
    // One object gets its own wording, without a number.
    tools->btnSletClick(true);
    EXPECT_EQ(messages.texts(Kind::Question), QStringList{QStringLiteral("Vil du slette Objektet?")});
}

// K2S3 was not among the copied objects, yet deleting it empties the whole list: a delete on the
// copy page ends the copy. The paste on page 5 then has nothing to make.
TEST_F(ObjectClipboard, ADeleteOnTheCopyPageEmptiesTheCopyList)
{
    select({QStringLiteral("K1S3"), QStringLiteral("Q1S3")});
    copyWithKeys();
    select({QStringLiteral("K2S3")});
    tools->btnSletClick(false);
    EXPECT_TRUE(form->meCopyList().isEmpty());
    editor::projectNeighbours().ShowPage(5);
    pasteWithKeys();
    EXPECT_TRUE(quorelle::test::storedPageObjects(doc(), 5).isEmpty());
}

TEST_F(ObjectClipboard, ACopiedObjectDeletedSinceMakesNothing)
{
    select({QStringLiteral("K1S3"), QStringLiteral("Q1S3")});
    copyWithKeys();
    editor::projectNeighbours().ShowPage(5);
    // Takes the section away directly in the document, so the copy list still names Q1S3 when the
    // paste comes.
    doc().eraseSection(QStringLiteral("Q1S3"));
    pasteWithKeys();
    const QStringList copies = quorelle::test::storedPageObjects(doc(), 5);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(copies.first().startsWith(QLatin1Char('K')));
    // No copy of Q1S3 was made, so the link must keep the old name; pointing it at a copy that
    // does not exist would break it.
    EXPECT_EQ(key(copies.first(), "MusKlikVis"), QStringLiteral("Q1S3 K2S3"));
}

TEST_F(ObjectClipboard, OutsideEditModeNothingIsCopiedPastedOrDeleted)
{
    form->setEditMode(false);
    select({QStringLiteral("K1S3")});
    tools->btnCopyClick();
    EXPECT_TRUE(form->meCopyList().isEmpty());
    tools->btnPasteClick();
    tools->btnSletClick();
    // Three commands are tried and two messages expected, so one of them is refused without a
    // word.
    EXPECT_EQ(messages.texts(Kind::Information),
              QStringList(2, QStringLiteral("Projektet er ikke i \"Redigeringstilstand\"")));
    EXPECT_EQ(quorelle::test::storedPageObjects(doc(), 3).size(), 4);
}

// ---- Multi-paste ----------------------------------------------------------------------

TEST_F(ObjectClipboard, MultiPasteWithNothingSelectedOnlySaysSo)
{
    tools->MultiPaste1->trigger();
    editor::TfmMultiPaste *window = editor::fmMultiPaste();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Indsæt objekter på efterfølgende sider"));
    // Cleared after the window is open, just before the click, so that the check for a selection
    // happens at the click itself.
    select({});
    QTest::mouseClick(window->btnMultiPaste, Qt::LeftButton);
    EXPECT_EQ(messages.texts(Kind::Information), QStringList{QStringLiteral("Vælg først de objekter der skal kopieres!!")});
    // The box does not go below 1, so a run always has at least one page to fill.
    window->seMultiPaste->setValue(0);
    EXPECT_EQ(window->seMultiPaste->value(), 1);
    window->close();
}

TEST_F(ObjectClipboard, MultiPasteOnTheLastPageAppendsPagesWithCopiesAndReturns)
{
    editor::projectNeighbours().ShowPage(5);
    // The hotspot is never selected by the test. That the run below copies it shows that a newly
    // made object is left selected.
    QTest::mouseClick(tools->btnHotspot, Qt::LeftButton);
    const QStringList hotspot = quorelle::test::storedPageObjects(doc(), 5);
    ASSERT_EQ(hotspot.size(), 1);
    tools->MultiPaste1->trigger();
    editor::TfmMultiPaste *window = editor::fmMultiPaste();
    window->seMultiPaste->setValue(3);
    QTest::mouseClick(window->btnMultiPaste, Qt::LeftButton);

    const QStringList numbers = editor::pageList().lists.numbers;
    // The list starts with three entries: pages 3 and 5 and the end entry. Three pages after the
    // last one make six, and the new ones stand at index 2 to 4, before the end.
    ASSERT_EQ(numbers.size(), 6) << numbers.join(',').toStdString();
    EXPECT_EQ(form->CurrentPage(), 5);
    for (int i = 2; i < 5; ++i) {
        const int page = numbers.at(i).toInt();
        const QStringList copies = quorelle::test::storedPageObjects(doc(), page);
        ASSERT_EQ(copies.size(), 1) << page;
        // Each copy names the hotspot it came from, not the copy on the page before it.
        EXPECT_EQ(key(copies.first(), "OriginalName"), hotspot.first());
    }
    EXPECT_FALSE(form->MultiPasteRunning());
    EXPECT_FALSE(window->btnStop->isEnabled());
    window->close();
}

TEST_F(ObjectClipboard, StopAfterTheSecondPageReturnsAndKeepsWhatWasPasted)
{
    select({QStringLiteral("K1S3")});
    tools->MultiPaste1->trigger();
    editor::TfmMultiPaste *window = editor::fmMultiPaste();
    window->seMultiPaste->setValue(4);
    // The run happens inside the click on btnMultiPaste, so the test cannot press Stop from
    // outside. It waits for the title that begins with 3 and clicks Stop from within the run,
    // which must cope with that nested call.
    QObject::connect(window, &QWidget::windowTitleChanged, window, [window](const QString &title) {
        if (title.startsWith(QStringLiteral("3  -  Objekter indsættes")))
            QTest::mouseClick(window->btnStop, Qt::LeftButton);
    });
    QTest::mouseClick(window->btnMultiPaste, Qt::LeftButton);
    EXPECT_EQ(messages.texts(Kind::Information),
              QStringList{QStringLiteral("Indsætning of objekter er standset\nDer skiftes til startsiden")});
    EXPECT_EQ(form->CurrentPage(), 3);
    // The first copy went to the existing page 5, the second to a page added for it: three list
    // entries have become four. Stopping takes back neither the copies nor the new page.
    EXPECT_EQ(quorelle::test::storedPageObjects(doc(), 5).size(), 1);
    const QStringList numbers = editor::pageList().lists.numbers;
    ASSERT_EQ(numbers.size(), 4);
    EXPECT_EQ(quorelle::test::storedPageObjects(doc(), numbers.at(2).toInt()).size(), 1);
    EXPECT_FALSE(form->MultiPasteRunning());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Indsæt objekter på efterfølgende sider"));
    window->close();
}

// Adds a temporary folder of small pictures to the clipboard fixture. The folder is removed with
// the fixture, so a test can fill it freely.
class FolderPictures : public ObjectClipboard
{
protected:
    QString picture(const QString &name)
    {
        const QString path = folder.filePath(name);
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(Qt::blue);
        if (name.endsWith(QLatin1String("GIF"), Qt::CaseInsensitive)) {
            // Qt writes no GIF: a one-pixel GIF of our own.
            static const char bytes[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
                                        "!\xf9\x04\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00"
                                        "\x00\x02\x02D\x01\x00;";
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            // The array holds zero bytes, so its length must come from sizeof and not from a
            // string function; the 1 taken off is the literal's closing zero.
            file.write(bytes, sizeof(bytes) - 1);
            return path;
        }
        // The format is given outright, so the result does not hang on how the name's ending is
        // written, as in a.PNG.
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    QTemporaryDir folder;
};

TEST_F(FolderPictures, OnePictureFromTheImageBrowserLandsBeforeSlutWithoutANewPage)
{
    picture(QStringLiteral("bild.GIF"));
    editor::TfmMultiPaste *window = editor::fmMultiPaste();
    // Turns null when the window is destroyed, which lets the test see that the window disposes of
    // itself after this kind of run.
    QPointer<editor::TfmMultiPaste> watched(window);
    window->InsertFolderImagesOnPages(folder.path(), true);
    EXPECT_EQ(editor::pageList().lists.numbers.size(), 3);
    // With true the picture goes to page 5, the page after the one shown, and the editor stays
    // there. With false, as in the next test, filling starts on the shown page 3 and ends by
    // returning to it.
    EXPECT_EQ(form->CurrentPage(), 5);
    const QStringList made = quorelle::test::storedPageObjects(doc(), 5);
    ASSERT_EQ(made.size(), 1);
    EXPECT_TRUE(made.first().startsWith(QStringLiteral("GI"))) << made.first().toStdString();
    EXPECT_FALSE(form->MultiPasteRunning());
    // A deferred delete waits for the event loop, and none runs here, so the pending deletes are
    // delivered by hand before the pointer is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
}

TEST_F(FolderPictures, FourPicturesFillFourPagesWithProgress)
{
    // The mixed case checks that endings are matched without regard to it, and the text file below
    // must not be counted as a picture.
    for (const char *name : {"d.png", "a.PNG", "c.png", "b.png"})
        picture(QLatin1String(name));
    QFile(folder.filePath(QStringLiteral("readme.txt"))).open(QIODevice::WriteOnly);
    EXPECT_EQ(editor::FolderPictureFiles(folder.path()).size(), 4);
    editor::TfmMultiPaste *window = editor::fmMultiPaste();
    // Four pictures make steps of a quarter. Values of 0 are left out, so a reset of the bar does
    // not count, and the first value expected is 50.
    QList<int> progress;
    QObject::connect(window->ProgressBar1, &QProgressBar::valueChanged, window, [&progress](int value) {
        if (value > 0)
            progress << value;
    });
    window->InsertFolderImagesOnPages(folder.path(), false);
    EXPECT_EQ(progress, QList<int>({50, 75, 100}));
    const QStringList numbers = editor::pageList().lists.numbers;
    // Pages 3 and 5 and two new ones before "Slut"; no empty page after the last picture.
    ASSERT_EQ(numbers.size(), 5);
    // Page 3 already holds two buttons, a shape and a text field, so only names beginning with B
    // are counted: one picture on each of the four pages.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(quorelle::test::storedPageObjects(doc(), numbers.at(i).toInt()).filter(QRegularExpression(QStringLiteral("^B"))).size(), 1) << i;
    EXPECT_EQ(form->CurrentPage(), 3);
}

} // namespace
