#include "controls/objects/image2.h"
#include "controls/objects/many_shape.h"
#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/zel_button.h"
#include "core/base/scripted_dialog_service.h"
#include "core/files/shell_files.h"
#include "core/text/rtf/long_lines.h"
#include "core/text/rtf/rich_text_file.h"
#include "editor/common/files/command_line.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/objects/page_object_controls.h"
#include "editor/objects/text_field_content.h"
#include "editor/project/open_project.h"
#include "editor/project/page_lists.h"
#include "editor/project/start_form.h"
#include "platform/timer.h"
#include "project_fixture.h"
#include "support/busy_cores.h"
#include "support/folder_files.h"
#include "support/special_files.h"
#include "support/test_project.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

#include <atomic>
#include <chrono>

using namespace quorelle;
using namespace quorelle::editor;

namespace {

using SampleProject = test::ProjectTest;

QWidget *sampleProjectControl(const test::FakeMainWindow &window, const QString &name)
{
    for (PMyObject node : window.objectNodes()) {
        if (node->Navn == name)
            return node->AObject;
    }
    return nullptr;
}

// The README opens this project: its first page must come up with every object in place.
TEST_F(SampleProject, OpensOnItsFirstPageWithEveryObjectInPlace)
{
    // A copy, so that the load's writes never touch the repository.
    const QString copy = projects.path();
    ASSERT_EQ(core::ShellCopyFiles(QStringLiteral(QUORELLE_SOURCE_DIR "/examples/*.*"), copy, true), 0);
    ParseCommandLineProject(QStringList{copy + QStringLiteral("Gaarden.qtb")});
    ContinueStartup();

    EXPECT_TRUE(modal.shown.isEmpty());
    EXPECT_EQ(main->CurrentPage(), 1);
    EXPECT_EQ(pageList().lists.names, (QStringList{"Forside", "Koen", "Slut"}));
    EXPECT_EQ(main->ProjectIni().readString(QStringLiteral("Project"), QStringLiteral("Titel"), QString()),
              QString::fromUtf8("Dyrene på gården"));
    EXPECT_EQ(test::pageObjectNames(*main), (QStringList{"B0S1", "T0S1", "B1S1", "Q0S1", "Q1S1", "K0S1"}));

    const struct
    {
        const char *name;
        const char *className;
        QRect geometry;
    } objects[] = {
        {"B0S1", "quorelle::controls::TImage2", {40, 40, 320, 240}},
        {"T0S1", "quorelle::controls::TRichEditWithLinks", {400, 40, 360, 160}},
        {"B1S1", "quorelle::controls::TImage2", {250, 300, 194, 72}},
        {"Q0S1", "quorelle::controls::TManyShape", {600, 240, 120, 120}},
        {"Q1S1", "quorelle::controls::TManyShape", {110, 100, 120, 120}},
        {"K0S1", "quorelle::controls::TZelbutton", {500, 470, 200, 70}},
    };
    for (const auto &o : objects) {
        QWidget *w = sampleProjectControl(*main, QLatin1String(o.name));
        ASSERT_TRUE(w) << o.name;
        EXPECT_STREQ(w->metaObject()->className(), o.className) << o.name;
        EXPECT_EQ(w->geometry(), o.geometry) << o.name;
        EXPECT_TRUE(w->isVisibleTo(main->Form())) << o.name;
    }

    auto *text = qobject_cast<controls::TRichEditWithLinks *>(sampleProjectControl(*main, QStringLiteral("T0S1")));
    EXPECT_TRUE(text->document()->toPlainText().startsWith(QString::fromUtf8("Velkommen til gården!")));
    EXPECT_EQ(qobject_cast<controls::TZelbutton *>(sampleProjectControl(*main, QStringLiteral("K0S1")))->caption(),
              QString::fromUtf8("Næste side"));

    // The farm picture is drawn: its barn is red.
    const QImage farm = sampleProjectControl(*main, QStringLiteral("B0S1"))->grab().toImage();
    const QColor barn = farm.pixelColor(70, 120);
    EXPECT_GT(barn.red(), 150);
    EXPECT_LT(barn.green(), 80);
}

} // namespace

namespace {

// A text field whose file held 20 MB of words kept the editor laying it out for most of a
// minute. The page comes up with the file's first megabyte; the author is told once, and the
// field is never saved over the rest of the file.
TEST_F(SampleProject, AHugeTextFileIsShownInPartToldOnceAndNeverWrittenOver)
{
    const QString copy = projects.path();
    ASSERT_EQ(core::ShellCopyFiles(QStringLiteral(QUORELLE_SOURCE_DIR "/examples/*.*"), copy, true), 0);
    const QString textFile = copy + QStringLiteral("Gaarden/tekster/T0S1.txt");
    QFile text(textFile);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const QByteArray words = "hest ko gris f\xe5r h\xf8ne traktor mark lade stald hund ";
    const QByteArray huge = words.repeated(20 * 1024 * 1024 / words.size());
    text.write(huge);
    text.close();

    ParseCommandLineProject(QStringList{copy + QStringLiteral("Gaarden.qtb")});
    ContinueStartup();
    const QStringList told{QString::fromUtf8("Tekstfilen er for stor til at blive vist helt, så kun dens begyndelse vises. "
                                             "Feltets tekst bliver ikke gemt, så resten af filen bevares: ")
                           + textFile};
    EXPECT_EQ(messages.texts(core::ScriptedDialogService::Kind::Warning), told);
    auto *field = qobject_cast<controls::TRichEditWithLinks *>(sampleProjectControl(*main, QStringLiteral("T0S1")));
    ASSERT_TRUE(field);
    EXPECT_TRUE(field->toPlainText().startsWith(QLatin1String("hest ko gris")));
    EXPECT_LE(field->toPlainText().size(), 1024 * 1024);

    // The page shown again says nothing new; a save of the field keeps the file whole.
    ASSERT_TRUE(LoadTextFieldContent(field));
    EXPECT_EQ(messages.texts(core::ScriptedDialogService::Kind::Warning), told);
    field->setPlainText(QStringLiteral("Ny tekst"));
    EXPECT_FALSE(SaveTextFieldContent(field));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_EQ(text.readAll(), huge);
}

/// A copy of the sample project, and the options of an editor main window started on it.
class SampleProjectInTheEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(core::ShellCopyFiles(QStringLiteral(QUORELLE_SOURCE_DIR "/examples/*.*"), copy(), true), 0);
        options.programDataFolder = QStringLiteral(QUORELLE_SOURCE_DIR "/share/quorelle/");
        options.shutdownPauseMs = 0;
    }
    QString copy() const { return folder.path() + QLatin1Char('/'); }

    core::ScopedScriptedDialogs messages;
    QTemporaryDir folder;
    MainFormOptions options;
};

// The same through the editor's own main window, as the README's command starts it.
TEST_F(SampleProjectInTheEditor, FirstPageComesUpInTheMainWindow)
{
    options.parameters = {copy() + QStringLiteral("Gaarden.qtb")};
    TMainForm form(options);
    form.show();
    ContinueStartup();

    EXPECT_TRUE(form.ProjectIniOpen());
    EXPECT_TRUE(form.EditMode());
    EXPECT_EQ(form.CurrentPage(), 1);
    EXPECT_EQ(form.size(), QSize(800, 600));
    EXPECT_EQ(form.meObject(), (QStringList{"B0S1", "T0S1", "B1S1", "Q0S1", "Q1S1", "K0S1"}));
    QStringList built;
    for (PMyObject node = form.FirstObject(); node; node = node->PNext) {
        ASSERT_TRUE(node->AObject) << qPrintable(node->Navn);
        EXPECT_EQ(node->AObject->parentWidget(), &form) << qPrintable(node->Navn);
        built << node->Navn;
    }
    EXPECT_EQ(built, form.meObject());
    EXPECT_EQ(form.SelectObject().Ctrl, form.Siden());
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_TRUE(form.isVisible());

    // The farm picture is on the page where the project places it.
    const QImage page = form.grab().toImage();
    const QColor barn = page.pixelColor(125, 200);
    EXPECT_GT(barn.red(), 150);
    EXPECT_LT(barn.green(), 80);

    // Free spots of the page, away from every object, show the page's colour: ForeColor
    // 15132390 of [Side1], a light grey.
    for (const QPoint spot : {QPoint(20, 580), QPoint(200, 500), QPoint(780, 20)})
        EXPECT_EQ(page.pixelColor(spot), QColor(0xE6, 0xE6, 0xE6)) << spot.x() << "," << spot.y();
}

// From the start window: the main window is a borderless backdrop while it shows, and comes
// back as the project's own window, shown, when a project is opened from it.
TEST_F(SampleProjectInTheEditor, OpenedFromTheStartWindowTheMainWindowComesBack)
{
    TMainForm form(options);
    form.show();
    StartForm()->show();
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.Frem()->isVisible());

    messages.answerOpenFile(copy() + QStringLiteral("Gaarden.qtb"));
    QTest::mouseClick(StartForm()->btnOpenProject, Qt::LeftButton);

    EXPECT_FALSE(StartFormVisible());
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.size(), QSize(800, 600));
    EXPECT_EQ(form.meObject().size(), 6);
    FreeStartForm();
}

} // namespace

namespace {

TEST_F(SampleProjectInTheEditor, ClickAndHoldDelaysComeFromTheProject)
{
    const struct
    {
        const char *keys;
        int click;
        int hold;
    } cases[] = {
        {"[Projekt]\nClickDelay=250\n", 250, 1},
        {"[Projekt]\nClickDelay=300\nHoldMouseDelay=700\n", 300, 700},
        // A project without the two keys (an empty file is no project and is not opened).
        {"[Projekt]\nNavn=Prove\n", 300, 1},
    };
    for (const auto &c : cases) {
        test::TestProject project(QString::fromLatin1(c.keys));
        options.parameters = {project.projectFile()};
        TMainForm form(options);
        ContinueStartup();
        EXPECT_EQ(form.timers().tiClickDelay->interval(), c.click) << c.keys;
        EXPECT_EQ(form.timers().tiHoldMouseDelay->interval(), c.hold) << c.keys;
        EXPECT_TRUE(form.ProjectIniOpen()) << c.keys;
        FreeStartForm();
    }
}

} // namespace

namespace {

// A FIFO in place of the page list or of a text field's file kept the editor waiting in
// open() for a writer, a link to /dev/zero filled the field with a megabyte of NULs, and one
// line of a megabyte kept it laying the field out for minutes. The project opens at once
// each time: the FIFO and the link read as missing, the line broken into lines with the
// author told once and the file kept as it is. The watchdog ends a run that freezes here.
TEST_F(SampleProjectInTheEditor, ASpecialFileOrAMegabyteLineInTheProjectOpensAtOnce)
{
    enum class Stand { Fifo, LinkToDevZero, MegabyteLine };
    const struct
    {
        const char *name;
        const char *file;
        Stand stand;
    } cases[] = {
        {"FIFO as the page list", "tekster/st.qtt", Stand::Fifo},
        {"FIFO as the field's text", "tekster/T0S1.txt", Stand::Fifo},
        {"link to /dev/zero as the field's text", "tekster/T0S1.txt", Stand::LinkToDevZero},
        {"one line of a megabyte as the field's text", "tekster/T0S1.txt", Stand::MegabyteLine},
    };
    QByteArray line(core::kLargestTextFieldBytes - 16, 'a');
    for (int i = 0; i < line.size(); ++i)
        line[i] = char('a' + i % 26);
    options.parameters = {copy() + QStringLiteral("Gaarden.qtb")};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = copy() + QStringLiteral("Gaarden/") + QLatin1String(c.file);
        QFile original(path);
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        const QByteArray kept = original.readAll();
        original.close();
        ASSERT_TRUE(QFile::remove(path));
        if (c.stand == Stand::Fifo)
            ASSERT_TRUE(test::makeSpecialFile(test::SpecialFile::Fifo, path));
        else if (c.stand == Stand::LinkToDevZero)
            ASSERT_TRUE(test::makeSpecialFile(test::SpecialFile::LinkToDevZero, path));
        else
            test::writeFile(path, line);
        messages.reset();

        const std::atomic<int> still{0};
        test::StallWatchdog watchdog(still, 60, c.name);
        {
            // An editor that still opens the FIFO gets a writer after five seconds: the test
            // fails by the rescue instead of hanging. The megabyte line, whose layout in one
            // piece froze the window, is the watchdog's.
            test::FifoRescue rescue(path, std::chrono::milliseconds(5000));
            TMainForm form(options);
            form.show();
            ContinueStartup();
            QApplication::processEvents();
            EXPECT_FALSE(rescue.rescued()) << "the FIFO was opened and waited on";
            EXPECT_TRUE(form.ProjectIniOpen());
            EXPECT_EQ(form.CurrentPage(), 1);
            controls::TRichEditWithLinks *field = nullptr;
            for (PMyObject node = form.FirstObject(); node; node = node->PNext)
                if (node->Navn == QLatin1String("T0S1"))
                    field = qobject_cast<controls::TRichEditWithLinks *>(node->AObject);
            ASSERT_TRUE(field);
            if (c.stand == Stand::MegabyteLine) {
                EXPECT_EQ(messages.texts(core::ScriptedDialogService::Kind::Warning),
                          QStringList{QString::fromUtf8("Tekstfilen har linjer, der er for lange til at blive vist, så de er "
                                                        "delt i flere. Feltets tekst bliver ikke gemt, så filen bevares: ")
                                      + path});
                EXPECT_GE(field->document()->blockCount(), line.size() / core::kLongestTextLine);
                field->setPlainText(QStringLiteral("Ny tekst"));
                EXPECT_FALSE(SaveTextFieldContent(field));
                EXPECT_EQ(test::fileBytes(path), line) << "the file is kept as it is";
            } else if (QLatin1String(c.file) == QLatin1String("tekster/T0S1.txt")) {
                EXPECT_TRUE(field->toPlainText().isEmpty());
            } else {
                EXPECT_TRUE(field->toPlainText().startsWith(QString::fromUtf8("Velkommen til gården!")));
            }
        }
        QFile::remove(path);
        test::writeFile(path, kept);
    }
}

} // namespace
