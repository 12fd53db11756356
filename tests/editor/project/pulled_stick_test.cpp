// The author's stick pulled out under the editor and put back, on a real small drive: an undo
// that cannot be done while the drive is out is told with why and stays possible, and once the
// drive is back "Fortryd" gives back the deleted object as it was, its section, picture and
// text. Mounting needs the right to; without it the cases are skipped.

#include "controls/objects/rich_edit_with_links.h"
#include "core/base/queued_messages.h"
#include "core/files/write_report.h"
#include "core/project/ini_document.h"
#include "editor/common/object_selection.h"
#include "editor/objects/object_factory.h"
#include "editor/objects/undo/undo_store.h"
#include "editor/project/project_neighbours.h"
#include "editor/project/tool_window_fixture.h"
#include "editor/tools/tools_window.h"
#include "support/image_bytes.h"
#include "support/small_drive.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <optional>
#include <ostream>

using namespace quorelle;
using Kind = core::ScriptedDialogService::Kind;

namespace {

// Page 3 holds a speech bubble (its picture and its text) before a hotspot.
const char *kStickPages = R"([Side3]
Objstr= B1S3 Q1S3
[B1S3]
left=40
top=60
width=120
height=50
fileext=.png
MusKlikVis=Q1S3
[Q1S3]
AShape=0
left=300
top=60
width=80
height=80
[Side5]
Objstr=
)";

const QString kCannotUndoNow = QStringLiteral("Det kan ikke fortrydes nu, for projektets mappe kan ikke nås.");
const QString kDriveGone = QStringLiteral("Drevet findes ikke længere. Er det taget ud?");

/// A small drive, with the temporary folder on it while the case's project is made.
struct StickUnderTheProject
{
    StickUnderTheProject()
    {
        if (drive.mounted())
            onStick.emplace(folder);
    }
    const QString folder = QDir::tempPath() + QStringLiteral("/stick");
    test::SmallDrive drive{folder, "1m"};
    std::optional<test::TemporaryFolderOn> onStick;
};

/// What an object is on the disk: its section's lines in the project file, and its files.
struct StoredObject
{
    QStringList section;
    QByteArray picture;
    QByteArray text;
    bool operator==(const StoredObject &other) const
    {
        return section == other.section && picture == other.picture && text == other.text;
    }
};

void PrintTo(const StoredObject &stored, std::ostream *out)
{
    *out << stored.section.join(QLatin1Char('|')).toStdString() << " picture " << stored.picture.size() << " bytes, text \""
         << stored.text.toStdString() << "\"";
}

class PulledStick : public StickUnderTheProject, public test::ToolWindowFixture
{
protected:
    PulledStick()
        : ToolWindowFixture(test::PagesThreeAndFiveProject(kStickPages), {3, 5})
    {
        onStick.reset();
        project->writeDataFile(QStringLiteral("billeder/B1S3.png"), test::imageBytes(12, 8, Qt::blue, "PNG"));
        project->writeDataFile(QStringLiteral("tekster/B1S3.txt"), "Hej med dig!");
        core::ResetWriteFailures();
        openEditor();
        editor::projectNeighbours().ShowPage(3);
        messages.reset();
    }
    ~PulledStick() override
    {
        form.reset();
        core::ResetWriteFailures();
    }

    StoredObject stored(const QString &name) const
    {
        StoredObject object;
        const core::IniDocument onDisk(project->projectFile());
        for (const QString &key : onDisk.readSection(name))
            object.section << key + QLatin1Char('=') + onDisk.readString(name, key, QString());
        object.picture = fileBytes(QStringLiteral("billeder/") + name + QStringLiteral(".png"));
        object.text = fileBytes(QStringLiteral("tekster/") + name + QStringLiteral(".txt"));
        return object;
    }
    QByteArray fileBytes(const QString &inDataFolder) const
    {
        QFile file(project->dataFolder() + inDataFolder);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }
    QString objectsOnDisk() const
    {
        return core::IniDocument(project->projectFile()).readString(QStringLiteral("Side3"), QStringLiteral("Objstr"), QString());
    }
    void click(QAbstractButton *button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        // Messages are told once the click has been handled.
        core::ShowQueuedMessages();
    }
    /// Selects the object as the author does, with a click on it.
    void pick(const QString &name)
    {
        QWidget *control = form->findChild<QWidget *>(name);
        ASSERT_NE(control, nullptr) << name.toStdString();
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(5, 5));
        clock->pass(600);
        form->setMeSelectList({name});
        editor::SelectObjectByName(name);
    }
};

struct StickSteps
{
    const char *name;
    /// The stick goes before "Slet" (nothing of the object can be reached when it is
    /// deleted), or after it (the undo copies are made, and the drive goes before "Fortryd").
    bool pulledBeforeTheDelete;
};

void PrintTo(const StickSteps &steps, std::ostream *out)
{
    *out << steps.name;
}

class PulledStickUndo : public PulledStick, public ::testing::WithParamInterface<StickSteps>
{
};

} // namespace

TEST_P(PulledStickUndo, IsToldAndStaysUntilTheDriveIsBackThenGivesTheObjectBackAsItWas)
{
    if (!drive.mounted())
        GTEST_SKIP() << "no right to mount a small drive here";
    const StoredObject before = stored(QStringLiteral("B1S3"));
    ASSERT_EQ(before.text, QByteArray("Hej med dig!"));
    const QString objectsBefore = objectsOnDisk();

    pick(QStringLiteral("B1S3"));
    if (GetParam().pulledBeforeTheDelete)
        ASSERT_TRUE(drive.pull());
    messages.answerQuestion(true);
    click(tools->btnSlet);
    ASSERT_FALSE(form->meObject().contains(QStringLiteral("B1S3")));
    if (GetParam().pulledBeforeTheDelete) {
        // The delete's write is refused with the truth: the drive is gone.
        const QStringList told = messages.texts(Kind::Warning);
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told.first().contains(kDriveGone)) << told.first().toStdString();
    } else {
        ASSERT_TRUE(drive.pull());
    }
    const qsizetype history = editor::undoStore().history().size();

    messages.reset();
    click(tools->btnUndo);
    EXPECT_FALSE(form->meObject().contains(QStringLiteral("B1S3"))) << "nothing is made that the drive cannot hold";
    const QStringList told = messages.texts(Kind::Warning);
    ASSERT_EQ(told.size(), 1) << "the undo says why it does nothing";
    EXPECT_TRUE(told.first().startsWith(kCannotUndoNow)) << told.first().toStdString();
    EXPECT_TRUE(told.first().contains(kDriveGone)) << told.first().toStdString();
    EXPECT_EQ(editor::undoStore().history().size(), history) << "the undo stays possible";

    ASSERT_TRUE(drive.replug());
    messages.reset();
    click(tools->btnUndo);
    EXPECT_TRUE(messages.texts(Kind::Warning).isEmpty()) << messages.texts(Kind::Warning).join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(form->meObject().contains(QStringLiteral("B1S3")));
    EXPECT_NE(form->findChild<QWidget *>(QStringLiteral("B1S3")), nullptr);
    EXPECT_EQ(stored(QStringLiteral("B1S3")), before);
    EXPECT_EQ(objectsOnDisk(), objectsBefore);
}

INSTANTIATE_TEST_SUITE_P(Steps, PulledStickUndo,
                         ::testing::Values(StickSteps{"PulledThenDeleted", true}, StickSteps{"DeletedThenPulled", false}),
                         [](const ::testing::TestParamInfo<StickSteps> &info) { return std::string(info.param.name); });

// A text typed while the stick is out waits to be written; its field deleted then, the delete
// could keep nothing from the drive and forgot the waiting text. The undo once the drive is
// back gives the field back with what was typed.
TEST_F(PulledStick, AFieldDeletedWhileTheStickIsOutComesBackWithTheTextTypedMeanwhile)
{
    if (!drive.mounted())
        GTEST_SKIP() << "no right to mount a small drive here";
    auto *field = qobject_cast<controls::TRichEditWithLinks *>(editor::CreateTextFieldObject());
    ASSERT_NE(field, nullptr);
    const QString name = field->objectName();
    const QString text = QStringLiteral("tekster/") + name + QStringLiteral(".txt");
    QTest::keyClicks(field, QStringLiteral("Hej"));
    QCoreApplication::processEvents();
    ASSERT_TRUE(fileBytes(text).contains("Hej"));

    ASSERT_TRUE(drive.pull());
    QTest::keyClicks(field, QStringLiteral(" du"));
    core::ShowQueuedMessages();
    pick(name);
    messages.answerQuestion(true);
    click(tools->btnSlet);
    ASSERT_FALSE(form->meObject().contains(name));
    messages.reset();
    click(tools->btnUndo);
    ASSERT_EQ(messages.texts(Kind::Warning).size(), 1);
    EXPECT_FALSE(form->meObject().contains(name));

    ASSERT_TRUE(drive.replug());
    click(tools->btnUndo);
    EXPECT_TRUE(form->meObject().contains(name));
    EXPECT_TRUE(fileBytes(text).contains("Hej du")) << fileBytes(text).toStdString();
    auto *back = form->findChild<controls::TRichEditWithLinks *>(name);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->toPlainText(), QStringLiteral("Hej du"));
}
