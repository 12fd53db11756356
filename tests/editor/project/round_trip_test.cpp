// "Fortryd" gives back exactly what was there, and "Annuller" changes nothing: every undoable
// command of the editor runs on a small project through the real main window and tool
// windows, then is undone with the tool window's "Fortryd"; the project file, the page-list
// files and the whole data folder must then be byte for byte as before. A command's dialog
// answered with "Annuller" (or No) must leave them untouched.
//
// One row a command. A row that cannot pass yet names why in `skip`.

#include "core/base/scripted_dialog_service.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "editor/access/automation_form.h"
#include "editor/access/memory_form.h"
#include "editor/access/pairs_cut_templates.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/base/main_menu.h"
#include "editor/mainwindow/editing/insert_page_form.h"
#include "editor/objects/fm_template_object.h"
#include "editor/objects/object_writers.h"
#include "editor/objects/undo/undo_store.h"
#include "editor/open_main_form.h"
#include "editor/project/grid_form.h"
#include "editor/project/multi_paste_form.h"
#include "editor/project/page_list_form.h"
#include "editor/project/page_lists.h"
#include "editor/project/project_neighbours.h"
#include "editor/project/pstyle_form.h"
#include "editor/project/saved_pages_form.h"
#include "editor/project/side_design.h"
#include "editor/project/tool_window_fixture.h"
#include "editor/project/transition_chooser_answers.h"
#include "editor/properties/button_form.h"
#include "editor/properties/picture_properties.h"
#include "editor/properties/shape_form.h"
#include "editor/properties/tekst_form.h"
#include "editor/properties/tekst_label_form.h"
#include "editor/stored_objects.h"
#include "editor/tools/tools_window.h"
#include "support/image_bytes.h"
#include "support/manual_clock_scope.h"
#include "support/test_project.h"
#include "support/tiny_gif.h"
#include "support/waiting_clock_driver.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>

using namespace quorelle;
using editor::TTools1;

namespace {

// Page 3 holds one object of each kind, tied together by actions: the button shows the
// shape and the text field, names objects on right and wrong answers and has the shape as
// its drop target; the text field has a link with its own show list and sound; the hotspot
// and the second button list the first button as a drop target. K0S3 is free, so a restore
// that takes the next free name would give the button another one. Formatted as the sample
// project is: no empty line between sections, a list with a blank after its "=".
const char *kRoundTripPages = R"([Side3]
Objstr=K1S3 Q1S3 T1S3 B1S3 GI1S3 Q2S3 K2S3
TextTarget=T1S3
[K1S3]
left=10
top=20
width=120
height=40
Caption=Første
Color=12632256
MouseOverColor=12632256
FontColor=0
FontSize=14
FontName=Arial
MusKlikVis= Q1S3 T1S3
MusKlikSkjul=K1S3
SuccesVis=Q1S3
ErrorSkjul=K2S3
LockedToObjekt=K2S3
DDTargets=Q1S3
DD_Q1S3_Vis=K1S3
[Q1S3]
AShape=1
SShape=1
BRColor=255
PColor=0
left=200
top=50
width=80
height=80
MusKlikVis=K1S3
[T1S3]
left=20
top=200
width=200
height=100
Color=16777215
Linkstr=0_5
[LT1S3_0_5]
LinkKlikVis=Q1S3 K2S3
LinkKlikSkjul=T1S3
[B1S3]
left=400
top=200
width=60
height=40
fileext=.png
[TBB1S3MK]
Text=Hej
[GI1S3]
left=500
top=300
width=20
height=20
[Q2S3]
AShape=0
left=600
top=50
width=50
height=50
DDTargets=K1S3 K2S3
[K2S3]
left=300
top=60
width=100
height=40
Caption=Anden
DDTargets=K1S3
[Side5]
)";

QByteArray roundTripPng(const QColor &color)
{
    return test::imageBytes(12, 8, color, "PNG");
}

/// The project file and every file of the data folder (the page-list files among them), by
/// their paths relative to the project's folder.
using Snapshot = std::map<QString, QByteArray>;

class RoundTrip : public test::ToolWindowFixture
{
public:
    RoundTrip()
        : ToolWindowFixture(test::PagesThreeAndFiveProject(kRoundTripPages), {3, 5})
    {
        project->writeDataFile(QStringLiteral("billeder/K1S3.png"), roundTripPng(Qt::yellow));
        project->writeDataFile(QStringLiteral("lyd/K1S3.wav"), "click");
        project->writeDataFile(QStringLiteral("lyd/K1S3_DD_Q1S3.mp3"), "drop");
        project->writeDataFile(QStringLiteral("lyd/Q1S3MI.wav"), "mouse in");
        project->writeDataFile(QStringLiteral("tekster/T1S3.txt"), "{\\rtf1\\ansi Hej med dig\\par}");
        project->writeDataFile(QStringLiteral("lyd/LT1S3_0_5.wav"), "link");
        project->writeDataFile(QStringLiteral("billeder/B1S3.png"), roundTripPng(Qt::blue));
        project->writeDataFile(QStringLiteral("tekster/TBB1S3MusKlik.txt"), "boble");
        project->writeDataFile(QStringLiteral("billeder/GI1S3.gif"), test::OnePixelGif());
        openEditor();
        editor::projectNeighbours().ShowPage(3);
        messages.reset();
    }
    ~RoundTrip() override
    {
        if (QWidget *grid = editor::existingFmGrid())
            grid->close();
        editor::setModalRunner({});
        if (QWidget *text = editor::existingFmTekst())
            text->hide();
        templateWindow.reset();
        for (QWidget *shown : {static_cast<QWidget *>(editor::existingFmButton()), static_cast<QWidget *>(editor::existingFmShape()),
                               static_cast<QWidget *>(editor::existingFmEgenskBillede()),
                               static_cast<QWidget *>(editor::existingFmTekstLabel())})
            if (shown)
                shown->hide();
        delete editor::existingFmAutomation();
        // The windows would follow later rows' pages otherwise.
        delete editor::existingSideDesign();
        delete editor::existingFmSavedPages();
        QDir(editor::SavedPagesDepotFolder()).removeRecursively();
        QApplication::clipboard()->clear();
        form.reset();
    }

    core::IniDocument &doc() { return form->ProjectIni(); }

    Snapshot snapshot()
    {
        EXPECT_TRUE(doc().updateFile());
        Snapshot files;
        const QDir root(project->folder());
        QDirIterator it(project->folder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            files[root.relativeFilePath(path)] = test::fileBytes(path);
        }
        return files;
    }

    /// Selects the objects as the author does: a click on the first, Shift held for the others.
    void pick(const QStringList &names)
    {
        test::ShiftClickInOrder(*form, names, [this] { clock->pass(600); });
        form->setMeSelectList(names);
        if (names.size() == 1)
            editor::SelectObjectByName(names.first());
    }
    void copyWithKeys()
    {
        QApplication::setActiveWindow(form.get());
        form->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(form.get(), Qt::Key_C, Qt::ControlModifier);
    }
    void click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    qsizetype historySize() const { return editor::undoStore().history().size(); }

    /// "Fortryd" on the tool window, `steps` times.
    void undo(int steps)
    {
        for (int i = 0; i < steps; ++i)
            click(tools->btnUndo);
    }

    editor::TfmGrid *openGrid()
    {
        click(tools->btnGrid);
        return editor::existingFmGrid();
    }

    QString sourceFile(const char *name, const QByteArray &bytes)
    {
        const QString path = sources.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    /// The templates window on a store of this case's own, with the program's own pictures.
    editor::TfmTemplateObject *templates()
    {
        if (!templateWindow) {
            templateWindow = std::make_unique<editor::TfmTemplateObject>(
                templateStore.path(), nullptr, QStringLiteral(QUORELLE_SOURCE_DIR "/share/quorelle/"));
            templateWindow->show();
            templateWindow->Funktionsknapper1()->trigger();
        }
        return templateWindow.get();
    }
    QString pngSource(const char *name) { return sourceFile(name, roundTripPng(Qt::green)); }
    QString gifSource() { return sourceFile("ny.gif", test::OnePixelGif()); }

    QTemporaryDir sources;
    QTemporaryDir templateStore;
    std::unique_ptr<editor::TfmTemplateObject> templateWindow;
};

/// What differs between two snapshots, line by line for text files, for the failure report.
std::string differences(const Snapshot &before, const Snapshot &after)
{
    std::string out;
    for (const auto &[path, bytes] : before) {
        const auto found = after.find(path);
        if (found == after.end()) {
            out += "  gone: " + path.toStdString() + "\n";
        } else if (found->second != bytes) {
            out += "  changed: " + path.toStdString() + "\n";
            const QList<QByteArray> a = bytes.split('\n'), b = found->second.split('\n');
            for (qsizetype i = 0, shown = 0; i < std::max(a.size(), b.size()) && shown < 8; ++i) {
                const QByteArray x = i < a.size() ? a.at(i).trimmed() : QByteArray("<none>");
                const QByteArray y = i < b.size() ? b.at(i).trimmed() : QByteArray("<none>");
                if (x != y) {
                    out += "    line " + std::to_string(i + 1) + ": " + x.left(80).toStdString() + "  ->  "
                        + y.left(80).toStdString() + "\n";
                    ++shown;
                }
            }
        }
    }
    for (const auto &[path, bytes] : after) {
        if (!before.count(path))
            out += "  new: " + path.toStdString() + "\n";
    }
    return out;
}

// ---- The table -----------------------------------------------------------------------------

struct Row
{
    const char *name;
    /// Runs before the "before" picture is taken: selections, copies, a grid to work on.
    std::function<void(RoundTrip &)> prepare;
    /// The command, through the windows an author uses.
    std::function<void(RoundTrip &)> command;
    /// Empty when the row runs; else why it cannot pass yet.
    const char *skip = "";
    /// The "Fortryd" presses that take the command back: the undo steps it records.
    int steps = 1;
};

/// The row's name in gtest's messages, not its bytes.
void PrintTo(const Row &row, std::ostream *out)
{
    *out << row.name;
}

void pageFive(RoundTrip &)
{
    editor::projectNeighbours().ShowPage(5);
}

/// A 2 x 3 grid on page 5, made before the row's command, with one of its buttons selected.
void gridOnPageFive(RoundTrip &t, int col, int row)
{
    pageFive(t);
    editor::TfmGrid *grid = t.openGrid();
    ASSERT_TRUE(grid);
    grid->seRows->setValue(2);
    grid->seCols->setValue(3);
    t.click(grid->btnNewGrid);
    QWidget *button = editor::FindGridButton(col, row);
    ASSERT_TRUE(button);
    t.pick({button->objectName()});
}

void deleteWithYes(RoundTrip &t)
{
    t.messages.answerQuestion(true);
    t.click(t.tools->btnSlet);
}

/// A command of the tool window's "Automatisering" on the picture and the second button; the
/// "rigtig tekst" one asks for the text, which `answer` gives (nullopt: "Annuller").
Row automationRow(const char *name, QAction *TTools1::*command, std::optional<QString> answer = std::nullopt)
{
    return {name, [](RoundTrip &t) { t.pick({QStringLiteral("B1S3"), QStringLiteral("K2S3")}); },
            [command, answer](RoundTrip &t) {
                // One text a source; "Annuller" at the first ends the command.
                if (answer) {
                    t.messages.answerInput(answer);
                    t.messages.answerInput(answer);
                } else if (command == &TTools1::Rigthtextshowobject1) {
                    t.messages.answerInput(std::nullopt);
                }
                (t.tools->*command)->trigger();
            }};
}

/// The colour dialog answers `colour` from here on.
void answerColours(const QColor &colour)
{
    editor::setModalRunner([colour](QDialog *shown) {
        if (auto *dialog = qobject_cast<QColorDialog *>(shown))
            dialog->setCurrentColor(colour);
        return int(QDialog::Accepted);
    });
}

/// A property window shown and one of its controls clicked, the colour dialog answering a
/// dark blue, or "Annuller" without `accept`.
void clickInPropertyWindow(RoundTrip &t, QWidget *window, QAbstractButton *control, bool accept = true)
{
    if (accept)
        answerColours(QColor(0x12, 0x34, 0x56));
    else
        editor::setModalRunner([](QDialog *) { return int(QDialog::Rejected); });
    window->show();
    if (window->layout())
        window->layout()->activate();
    t.click(control);
}

/// The page design window on its background tab, colours answered with `colour`.
editor::TSideDesign *pageDesign(const QColor &colour)
{
    answerColours(colour);
    editor::TSideDesign *design = editor::SideDesign();
    design->showTab(QStringLiteral("Baggrund"));
    return design;
}

/// Page 3 saved from the page list as "Alt", then page 5 shown.
void savedPageThreeOnPageFive(RoundTrip &t)
{
    QDir(editor::SavedPagesDepotFolder()).removeRecursively();
    t.messages.answerInput(QStringLiteral("Alt"));
    editor::fmSideliste()->GemSide1->trigger();
    pageFive(t);
}

/// A double click on the saved page "Alt" in the saved-pages window.
void insertSavedPage(RoundTrip &, bool merge)
{
    editor::TfmSavedPages *f = editor::existingFmSavedPages();
    ASSERT_TRUE(f);
    if (merge)
        f->Indstikkesidekuniundhold1->trigger();
    const QList<QListWidgetItem *> found = f->ListView1->findItems(QStringLiteral("Alt"), Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty());
    const QPoint at = f->ListView1->visualItemRect(found.first()).center();
    QTest::mouseClick(f->ListView1->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(f->ListView1->viewport(), Qt::LeftButton, {}, at);
}

/// A colour button of a property window clicked on the selected object; the colour dialog
/// answers a dark blue, or "Annuller" without `accept`.
Row colourRow(const char *name, const char *object, std::function<QAbstractButton *()> control, bool accept = true)
{
    const QString target = QLatin1String(object);
    return {name, [target](RoundTrip &t) { t.pick({target}); },
            [control, accept](RoundTrip &t) {
                QAbstractButton *button = control();
                clickInPropertyWindow(t, button->window(), button, accept);
            }};
}
QAbstractButton *buttonWindowColour() { return editor::fmButton()->btnNormalColor; }
QAbstractButton *textFieldWindowColour()
{
    editor::TFmTekst *w = editor::FmTekst();
    w->PageControl1->setCurrentIndex(0);
    return w->BackColor;
}
QAbstractButton *shapeWindowColour() { return editor::fmShape()->btnBrushColor; }

/// The multi-paste window's objects mode run over `pages` pages.
void multiPaste(RoundTrip &t, int pages)
{
    t.tools->MultiPaste1->trigger();
    editor::TfmMultiPaste *w = editor::fmMultiPaste();
    ASSERT_TRUE(w);
    w->seMultiPaste->setValue(pages);
    t.click(w->btnMultiPaste);
    w->hide();
}

/// The object saved as a template in the templates window, then the template inserted with a
/// double click on its row.
Row templateRow(const char *name, const char *object)
{
    const QString source = QLatin1String(object);
    return {name,
            [source](RoundTrip &t) {
                editor::TfmTemplateObject *w = t.templates();
                t.pick({source});
                t.messages.answerInput(QStringLiteral("Skabelonen"));
                t.click(w->btnSaveTemplate());
                ASSERT_EQ(w->lwSavedObj()->count(), 1);
            },
            [](RoundTrip &t) {
                QListWidget *list = t.templates()->lwSavedObj();
                const QPoint at = list->visualItemRect(list->item(0)).center();
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
            }};
}

/// A function button of the templates window, clicked.
Row functionButtonRow(const char *name, const char *control)
{
    const QString button = QLatin1String(control);
    return {name, nullptr, [button](RoundTrip &t) { t.click(t.templates()->functionButton(button)); }};
}

Row deleteRow(const char *name, const char *object)
{
    const QString target = QLatin1String(object);
    return {name, [target](RoundTrip &t) { t.pick({target}); }, deleteWithYes};
}

// ---- What the table checks byte for byte, said plainly --------------------------------------

// "Figur" and Ctrl+Z in the window: the page's object list comes back as it was stored, and
// the insert itself kept that form. Showing the page left the list as the file has it.
TEST_F(RoundTrip, FigurThenCtrlZGivesTheObjectListBackByteForByte)
{
    const Snapshot before = snapshot();
    const QByteArray stored = before.at(QDir(project->folder()).relativeFilePath(project->projectFile()));
    ASSERT_TRUE(stored.contains("\nObjstr=K1S3 ")) << "the form the file has";
    click(tools->btnShape);
    const QString shape = form->meObject().constLast();
    EXPECT_TRUE(test::fileBytes(project->projectFile()).contains("\nObjstr=K1S3 Q1S3 T1S3 B1S3 GI1S3 Q2S3 K2S3 " + shape.toLatin1()));
    QApplication::setActiveWindow(form.get());
    QTest::keyClick(form->Siden(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(form->ProjectIni().sectionExists(shape));
    const Snapshot after = snapshot();
    EXPECT_TRUE(after == before) << differences(before, after);
}

TEST_F(RoundTrip, AnUndoneDeleteBringsTheObjectBackUnderItsNameInItsPlace)
{
    // A move first: the history names the button, and must still name it after the delete is undone.
    pick({"K1S3"});
    editor::MainMenuItem(form.get(), "hjre1")->trigger();
    const int movedLeft = doc().readInteger(QStringLiteral("K1S3"), QStringLiteral("left"), -1);
    ASSERT_NE(movedLeft, 10);
    const QStringList order = quorelle::test::storedPageObjects(doc(), 3);

    pick({"K1S3"});
    deleteWithYes(*this);
    ASSERT_FALSE(doc().sectionExists(QStringLiteral("K1S3")));
    EXPECT_EQ(doc().readString(QStringLiteral("Q2S3"), QStringLiteral("DDTargets"), QString()), QStringLiteral("K2S3"));
    EXPECT_FALSE(doc().valueExists(QStringLiteral("K2S3"), QStringLiteral("DDTargets")));

    click(tools->btnUndo);
    EXPECT_EQ(quorelle::test::storedPageObjects(doc(), 3), order);
    EXPECT_FALSE(doc().sectionExists(QStringLiteral("K0S3")));
    EXPECT_EQ(doc().readInteger(QStringLiteral("K1S3"), QStringLiteral("left"), -1), movedLeft);
    EXPECT_EQ(doc().readString(QStringLiteral("K1S3"), QStringLiteral("MusKlikSkjul"), QString()), QStringLiteral("K1S3"));
    EXPECT_EQ(doc().readString(QStringLiteral("Q2S3"), QStringLiteral("DDTargets"), QString()), QStringLiteral("K1S3 K2S3"));
    EXPECT_EQ(doc().readString(QStringLiteral("K2S3"), QStringLiteral("DDTargets"), QString()), QStringLiteral("K1S3"));
    QWidget *button = form->findChild<QWidget *>(QStringLiteral("K1S3"));
    QWidget *shape = form->findChild<QWidget *>(QStringLiteral("Q1S3"));
    ASSERT_TRUE(button && shape);
    // Drawn behind the shape again, as before.
    const QObjectList stack = button->parentWidget()->children();
    EXPECT_LT(stack.indexOf(button), stack.indexOf(shape));

    // The older entry still works on the object.
    click(tools->btnUndo);
    EXPECT_EQ(doc().readInteger(QStringLiteral("K1S3"), QStringLiteral("left"), -1), 10);
    EXPECT_EQ(button->x(), 10);
}

TEST_F(RoundTrip, AnUndoneDeleteOfATextFieldBringsItsLinksTheirActionsAndSounds)
{
    pick({"T1S3"});
    deleteWithYes(*this);
    ASSERT_FALSE(doc().sectionExists(QStringLiteral("LT1S3_0_5")));
    ASSERT_FALSE(QFile::exists(project->dataFolder() + QStringLiteral("lyd/LT1S3_0_5.wav")));
    click(tools->btnUndo);
    EXPECT_EQ(doc().readString(QStringLiteral("T1S3"), QStringLiteral("Linkstr"), QString()), QStringLiteral("0_5"));
    EXPECT_EQ(doc().readString(QStringLiteral("LT1S3_0_5"), QStringLiteral("LinkKlikVis"), QString()), QStringLiteral("Q1S3 K2S3"));
    EXPECT_EQ(test::fileBytes(project->dataFolder() + QStringLiteral("lyd/LT1S3_0_5.wav")), QByteArray("link"));
    EXPECT_EQ(doc().readString(QStringLiteral("Side3"), QStringLiteral("TextTarget"), QString()), QStringLiteral("T1S3"));
}

TEST_F(RoundTrip, APastedTextFieldHasLiveLinksOnThisPageAndTheNext)
{
    const struct
    {
        int page;
        const char *shownByLink; // the link's show list: the shape's copy, the button left behind
    } cases[] = {{3, "%1 K2S3"}, {5, "%1 K2S3"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        editor::projectNeighbours().ShowPage(3);
        pick({"Q1S3", "T1S3"});
        copyWithKeys();
        editor::projectNeighbours().ShowPage(c.page);
        click(tools->btnPaste);
        const QStringList pasted = form->mePasteList();
        ASSERT_EQ(pasted.size(), 2);
        const QString shape = pasted.at(0), field = pasted.at(1);
        ASSERT_TRUE(field.startsWith(QLatin1Char('T')));
        const QString link = QStringLiteral("L") + field + QStringLiteral("_0_5");
        EXPECT_EQ(doc().readString(field, QStringLiteral("Linkstr"), QString()), QStringLiteral("0_5"));
        EXPECT_EQ(doc().readString(link, QStringLiteral("LinkKlikVis"), QString()), QString::fromUtf8(c.shownByLink).arg(shape));
        EXPECT_EQ(doc().readString(link, QStringLiteral("LinkKlikSkjul"), QString()), field);
        EXPECT_EQ(test::fileBytes(project->dataFolder() + QStringLiteral("lyd/") + link + QStringLiteral(".wav")), QByteArray("link"));
        // The source's link is its own still.
        EXPECT_EQ(doc().readString(QStringLiteral("LT1S3_0_5"), QStringLiteral("LinkKlikVis"), QString()), QStringLiteral("Q1S3 K2S3"));
    }
}

TEST_F(RoundTrip, APasteOnAnotherPagePointsEveryActionListAtTheCopies)
{
    pick({"K1S3", "Q1S3", "K2S3"});
    copyWithKeys();
    editor::projectNeighbours().ShowPage(5);
    click(tools->btnPaste);
    const QStringList pasted = form->mePasteList();
    ASSERT_EQ(pasted.size(), 3);
    const QString button = pasted.at(0), shape = pasted.at(1), second = pasted.at(2);
    const struct
    {
        const char *key;
        QString expected;
    } cases[] = {
        {"MusKlikVis", shape + QStringLiteral(" T1S3")}, // the text field was not copied along
        {"MusKlikSkjul", button},
        {"SuccesVis", shape},
        {"ErrorSkjul", second},
        {"DDTargets", shape},
    };
    for (const auto &c : cases)
        EXPECT_EQ(doc().readString(button, QLatin1String(c.key), QString()), c.expected) << c.key;
}

TEST_F(RoundTrip, AnUndoneMultiPastePastTheLastPageTakesItsPagesOutOfTheEditor)
{
    pageFive(*this);
    click(tools->btnButton);
    pick({form->meObject().constLast()});
    const QStringList pages = editor::pageList().lists.names;
    const qsizetype history = historySize();
    multiPaste(*this, 2);
    ASSERT_EQ(editor::pageList().lists.names.size(), pages.size() + 2);
    EXPECT_EQ(historySize(), history + 1) << "the run is one step on the page it started from";
    EXPECT_EQ(form->CurrentPage(), 5);
    click(tools->btnUndo);
    EXPECT_EQ(editor::pageList().lists.names, pages);
    EXPECT_EQ(form->CurrentPage(), 5);
    EXPECT_EQ(tools->edSideNavn->text(), QStringLiteral("Side5"));
}

TEST_F(RoundTrip, RemovingAGridColumnIsOneStepThatComesBackWhole)
{
    gridOnPageFive(*this, 2, 1);
    ASSERT_FALSE(HasFatalFailure());
    const QStringList grid = quorelle::test::storedPageObjects(doc(), 5);
    ASSERT_EQ(grid.size(), 6);
    const qsizetype history = historySize();
    click(editor::existingFmGrid()->btnRemoveCol);
    ASSERT_EQ(quorelle::test::storedPageObjects(doc(), 5).size(), 4);
    EXPECT_EQ(historySize(), history + 1);
    EXPECT_EQ(doc().readInteger(QStringLiteral("Side5"), QStringLiteral("gCols"), -1), 2);

    click(tools->btnUndo);
    EXPECT_EQ(historySize(), history);
    EXPECT_EQ(quorelle::test::storedPageObjects(doc(), 5), grid);
    EXPECT_EQ(doc().readInteger(QStringLiteral("Side5"), QStringLiteral("gCols"), -1), 3);
    EXPECT_EQ(editor::existingFmGrid()->seCols->value(), 3);
    // One button a cell, where the layout puts it.
    for (int col = 1; col <= 3; ++col) {
        for (int row = 1; row <= 2; ++row) {
            int inCell = 0;
            for (const QString &name : grid) {
                inCell += doc().readInteger(name, QStringLiteral("gCol"), -1) == col
                    && doc().readInteger(name, QStringLiteral("gRow"), -1) == row;
            }
            EXPECT_EQ(inCell, 1) << col << "," << row;
            QWidget *button = editor::FindGridButton(col, row);
            ASSERT_TRUE(button);
            EXPECT_EQ(button->x(), doc().readInteger(button->objectName(), QStringLiteral("left"), -1));
        }
    }
}

const Row kUndoRows[] = {
    // Insert of every object kind from the tool window.
    {"InsertButton", nullptr, [](RoundTrip &t) { t.click(t.tools->btnButton); }},
    {"InsertShape", nullptr, [](RoundTrip &t) { t.click(t.tools->btnShape); }},
    {"InsertHotspot", nullptr, [](RoundTrip &t) { t.click(t.tools->btnHotspot); }},
    {"InsertTextField", nullptr, [](RoundTrip &t) { t.click(t.tools->btnMemo); }},
    {"InsertPicture", nullptr,
     [](RoundTrip &t) {
         t.messages.answerOpenFile(t.pngSource("ny.png"));
         t.click(t.tools->btnImage);
     }},
    {"InsertGif", nullptr,
     [](RoundTrip &t) {
         t.messages.answerOpenFile(t.gifSource());
         t.click(t.tools->btnGif);
     }},
    {"InsertLabel", nullptr, [](RoundTrip &t) { t.click(t.tools->btnTekstLabel); }},
    // Delete of every kind, with what other objects said of it.
    deleteRow("DeleteButton", "K1S3"),
    deleteRow("DeleteShape", "Q1S3"),
    deleteRow("DeleteHotspot", "Q2S3"),
    deleteRow("DeleteTextFieldWithLink", "T1S3"),
    deleteRow("DeletePictureWithBubble", "B1S3"),
    deleteRow("DeleteGif", "GI1S3"),
    // One step an object.
    {"DeleteSeveral", [](RoundTrip &t) { t.pick({"K1S3", "Q1S3", "T1S3", "K2S3"}); }, deleteWithYes, "", 4},
    // Paste on the copy page and on another page.
    // One step an object pasted.
    {"PasteOnTheSamePage",
     [](RoundTrip &t) {
         t.pick({"K1S3", "Q1S3"});
         t.copyWithKeys();
     },
     [](RoundTrip &t) { t.click(t.tools->btnPaste); }, "", 2},
    {"PasteTextFieldWithLink",
     [](RoundTrip &t) {
         t.pick({"T1S3"});
         t.copyWithKeys();
     },
     [](RoundTrip &t) { t.click(t.tools->btnPaste); }},
    {"PasteOnAnotherPage",
     [](RoundTrip &t) {
         t.pick({"K1S3", "Q1S3", "T1S3"});
         t.copyWithKeys();
         pageFive(t);
     },
     [](RoundTrip &t) { t.click(t.tools->btnPaste); }, "", 3},
    // Move and resize from the main window's menu keys.
    {"MoveRight", [](RoundTrip &t) { t.pick({"K2S3"}); },
     [](RoundTrip &t) { editor::MainMenuItem(t.form.get(), "hjre1")->trigger(); }},
    {"MakeBigger", [](RoundTrip &t) { t.pick({"Q1S3"}); },
     [](RoundTrip &t) { editor::MainMenuItem(t.form.get(), "strre1")->trigger(); }},
    // The button grid.
    {"GridLayOut", [](RoundTrip &t) { pageFive(t); },
     [](RoundTrip &t) {
         editor::TfmGrid *grid = t.openGrid();
         ASSERT_TRUE(grid);
         t.click(grid->btnNewGrid);
     }},
    {"GridRemoveColumn", [](RoundTrip &t) { gridOnPageFive(t, 2, 1); },
     [](RoundTrip &t) { t.click(editor::existingFmGrid()->btnRemoveCol); }},
    {"GridRemoveRow", [](RoundTrip &t) { gridOnPageFive(t, 1, 1); },
     [](RoundTrip &t) { t.click(editor::existingFmGrid()->btnRemoveRow); }},
    {"GridAddRow", [](RoundTrip &t) { gridOnPageFive(t, 2, 1); },
     [](RoundTrip &t) { t.click(editor::existingFmGrid()->btnAddRow); }},
    {"GridAddColumn", [](RoundTrip &t) { gridOnPageFive(t, 2, 2); },
     [](RoundTrip &t) { t.click(editor::existingFmGrid()->btnAddColl); }},
    // The automation commands: the objects they make and the sources they hide.
    automationRow("ShowAtHotspot", &TTools1::Visobjektvedhotspot1),
    automationRow("ShowAtTargetField", &TTools1::Indstprogrammermlfelt1),
    automationRow("HotspotsAtObjects", &TTools1::Oprethotspotvedbilleder1),
    automationRow("TargetFieldsAtObjects", &TTools1::Opretmlrammervedbilleder1),
    automationRow("ShowAtRightText", &TTools1::Rigthtextshowobject1, QStringLiteral("hund")),
    // The text-field window's "Konverter til knap": the field, its link and its text file go.
    {"ConvertTextFieldToButton", [](RoundTrip &t) { t.pick({"T1S3"}); },
     [](RoundTrip &t) {
         editor::TFmTekst *window = editor::FmTekst();
         window->cbAsImage->setChecked(false);
         window->show();
         window->PageControl1->setCurrentIndex(0);
         window->layout()->activate();
         QTest::mouseClick(window->Label1, Qt::LeftButton);
     }},
    // The page design: the page had no colour keys of its own, and must have none after.
    {"PageColour", nullptr,
     [](RoundTrip &t) { t.click(pageDesign(QColor(0x12, 0x34, 0x56))->btnPageColor); }},
    // The memory window's "Udfør" on a selected button: a 2 x 2 grid of its copies.
    {"MemoryGrid", [](RoundTrip &t) { t.pick({"K2S3"}); },
     [](RoundTrip &t) {
         editor::TfmMemory *window = editor::fmMemory();
         window->show();
         window->seRows->setValue(2);
         window->seCols->setValue(2);
         window->seSpace->setValue(10);
         t.click(window->btnAdjust);
         window->hide();
     }},
    // The property windows: one real change through each window's own control.
    colourRow("ButtonWindowColour", "K2S3", buttonWindowColour),
    colourRow("TextFieldWindowColour", "T1S3", textFieldWindowColour),
    colourRow("ShapeWindowColour", "Q1S3", shapeWindowColour),
    {"PictureWindowRotate", [](RoundTrip &t) { t.pick({"B1S3"}); },
     [](RoundTrip &t) {
         editor::TfmEgenskBillede *w = editor::fmEgenskBillede();
         clickInPropertyWindow(t, w, w->btnRotateRight);
     }},
    {"LabelWindowToPicture", [](RoundTrip &t) { t.click(t.tools->btnTekstLabel); },
     [](RoundTrip &t) {
         editor::TfmTekstLabel *w = editor::fmTekstLabel();
         clickInPropertyWindow(t, w, w->SpeedButton2);
     }},
    // Video and Flash from the tool window.
    {"InsertVideo", nullptr,
     [](RoundTrip &t) {
         t.messages.answerOpenFile(t.sourceFile("ny.mp4", QByteArray()));
         t.click(t.tools->btnVideo);
     },
     "a new video records no undo entry (the object factory records \"NytObjekt\" for every kind but "
     "video and Flash), so \"Fortryd\" does not take it back"},
    {"InsertFlash", nullptr,
     [](RoundTrip &t) {
         t.messages.answerOpenFile(t.sourceFile("ny.swf", "FWS"));
         t.tools->btnFlash->click();
     },
     "a new Flash object records no undo entry, as a new video does"},
    // The picture cutter: a cut field laid on the picture, then "Udfør".
    {"PictureCutterExecute",
     [](RoundTrip &t) {
         editor::TfmAutomation *w = editor::fmAutomation();
         w->show();
         const QList<QListWidgetItem *> items = w->ListBox1->findItems(QStringLiteral("Udskær dele af billede"), Qt::MatchExactly);
         ASSERT_EQ(items.size(), 1);
         QTest::mouseClick(w->ListBox1->viewport(), Qt::LeftButton, {}, w->ListBox1->visualItemRect(items.first()).center());
         w->CutField->TemplateWaitMs = 0;
         t.pick({"B1S3"});
         const QStringList before = t.form->meObject();
         QTest::mouseClick(w->CutField->lbAddCutField, Qt::LeftButton, {}, QPoint(3, 3));
         QWidget *field = nullptr;
         for (const QString &name : t.form->meObject())
             if (!before.contains(name))
                 field = t.form->findChild<QWidget *>(name);
         ASSERT_TRUE(field);
         field->setGeometry(410, 205, 30, 20);
         editor::WriteShapeObjectKeys(field);
     },
     [](RoundTrip &t) {
         t.pick({"B1S3"});
         t.click(editor::fmAutomation()->CutField->SpeedButton9);
     }},
    // The templates window: a saved object inserted with a double click, and each kind of
    // function button.
    templateRow("TemplateOfAButtonInserted", "K1S3"),
    templateRow("TemplateOfAShapeInserted", "Q1S3"),
    templateRow("TemplateOfATextFieldInserted", "T1S3"),
    templateRow("TemplateOfAPictureInserted", "B1S3"),
    templateRow("TemplateOfAGifInserted", "GI1S3"),
    functionButtonRow("FunctionButtonPageChange", "imgNext"),
    functionButtonRow("FunctionButtonQuit", "imgStop"),
    functionButtonRow("FunctionButtonVideoPlay", "imgWPlay"),
    // A saved page merged into the page shown.
    {"SavedPageMerged", savedPageThreeOnPageFive, [](RoundTrip &t) { insertSavedPage(t, true); }},
    // Rows of commands mended on another branch; added here once they are merged.
    // The multi-paste window's objects mode: copies of the selection on the next page, one
    // "Fortryd" on the page the run started from.
    {"MultiPaste", [](RoundTrip &t) { t.pick({"K1S3"}); }, [](RoundTrip &t) { multiPaste(t, 1); }},
    // From the last page: the run adds two pages to the project and their page-list lines.
    {"MultiPastePastTheLastPage",
     [](RoundTrip &t) {
         pageFive(t);
         t.click(t.tools->btnButton);
         t.pick({t.form->meObject().constLast()});
     },
     [](RoundTrip &t) { multiPaste(t, 2); }},
};

/// One row of a table: prepared, pictured before, and its command run.
class RowRoundTrip : public RoundTrip, public ::testing::WithParamInterface<Row>
{
protected:
    void runRow(qsizetype &history, Snapshot &before)
    {
        const Row &row = GetParam();
        if (*row.skip)
            GTEST_SKIP() << row.skip;
        if (row.prepare)
            row.prepare(*this);
        ASSERT_FALSE(HasFatalFailure());
        history = historySize();
        before = snapshot();
        row.command(*this);
    }
    /// False when the row was skipped or failed before its command ended.
    bool rowRan() const { return !IsSkipped() && !HasFatalFailure(); }
};

class UndoRoundTrip : public RowRoundTrip
{
};

TEST_P(UndoRoundTrip, FortrydGivesBackEveryByte)
{
    qsizetype history = 0;
    Snapshot before;
    runRow(history, before);
    if (!rowRan())
        return;
    const Snapshot changed = snapshot();
    ASSERT_FALSE(changed == before) << "the command changed nothing";
    ASSERT_EQ(historySize(), history + GetParam().steps) << "the undo steps the command records";
    undo(GetParam().steps);
    EXPECT_EQ(historySize(), history);
    const Snapshot after = snapshot();
    EXPECT_TRUE(after == before) << differences(before, after);
}

INSTANTIATE_TEST_SUITE_P(Commands, UndoRoundTrip, ::testing::ValuesIn(kUndoRows),
                         [](const ::testing::TestParamInfo<Row> &info) { return std::string(info.param.name); });

// ---- "Annuller" ----------------------------------------------------------------------------

const Row kCancelRows[] = {
    {"DeleteAnsweredNo", [](RoundTrip &t) { t.pick({"K1S3", "T1S3"}); },
     [](RoundTrip &t) {
         t.messages.answerQuestion(false);
         t.click(t.tools->btnSlet);
     }},
    {"PictureChooserCancelled", nullptr,
     [](RoundTrip &t) {
         t.messages.answerOpenFile(std::nullopt);
         t.click(t.tools->btnImage);
     }},
    {"GifChooserCancelled", nullptr,
     [](RoundTrip &t) {
         t.messages.answerOpenFile(std::nullopt);
         t.click(t.tools->btnGif);
     }},
    automationRow("RightTextCancelled", &TTools1::Rigthtextshowobject1),
    {"TransitionChooserCancelled", nullptr,
     [](RoundTrip &t) {
         editor::TSideDesign *design = editor::SideDesign();
         design->showTab(QStringLiteral("Sideskift - effekt"));
         test::cancelTransitionChooserAfterChanges();
         t.click(design->cbChooseEffect);
     }},
    {"SavedPageNewPageQuestionCancelled", savedPageThreeOnPageFive,
     [](RoundTrip &t) {
         editor::setModalRunner([](QDialog *shown) {
             auto *dialog = qobject_cast<editor::TfmInsertPage *>(shown);
             if (!dialog)
                 return int(QDialog::Rejected);
             dialog->show();
             QTest::mouseClick(dialog->btnAbort, Qt::LeftButton);
             return dialog->result();
         });
         insertSavedPage(t, false);
     }},
    colourRow("ButtonColourCancelled", "K2S3", buttonWindowColour, false),
    colourRow("TextFieldColourCancelled", "T1S3", textFieldWindowColour, false),
    colourRow("ShapeColourCancelled", "Q1S3", shapeWindowColour, false),
    {"VideoChooserCancelled", nullptr,
     [](RoundTrip &t) {
         t.messages.answerOpenFile(std::nullopt);
         t.click(t.tools->btnVideo);
     }},
    {"FlashChooserCancelled", nullptr,
     [](RoundTrip &t) {
         t.messages.answerOpenFile(std::nullopt);
         t.tools->btnFlash->click();
     }},
    {"GridColumnWithoutAGridButton", [](RoundTrip &t) { t.pick({"K1S3"}); },
     [](RoundTrip &t) {
         editor::TfmGrid *grid = t.openGrid();
         ASSERT_TRUE(grid);
         t.click(grid->btnRemoveCol);
     }},
};

class CancelRoundTrip : public RowRoundTrip
{
};

TEST_P(CancelRoundTrip, AnnullerChangesNothing)
{
    qsizetype history = 0;
    Snapshot before;
    runRow(history, before);
    if (!rowRan())
        return;
    const Snapshot after = snapshot();
    EXPECT_TRUE(after == before) << differences(before, after);
    EXPECT_EQ(historySize(), history);
}

INSTANTIATE_TEST_SUITE_P(Commands, CancelRoundTrip, ::testing::ValuesIn(kCancelRows),
                         [](const ::testing::TestParamInfo<Row> &info) { return std::string(info.param.name); });

} // namespace
