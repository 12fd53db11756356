// The editor writes the project on every command: when the drive goes (a pulled stick, a
// folder gone), the author is told at once, once, and nothing done meanwhile is lost when the
// drive is back. Run through the tool window's "Indsæt figur" on the real main window.

#include "core/base/scripted_dialog_service.h"
#include "core/project/ini_document.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/project/tool_window_fixture.h"
#include "editor/project/tools/tools_window.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace quorelle;
using Kind = core::ScriptedDialogService::Kind;

namespace {

const char *kPages = R"([Side3]
Objstr=K1S3
[K1S3]
left=10
top=20
width=120
height=40
Caption=Første
[Side5]
)";

class WriteFailure : public test::ToolWindowFixture
{
protected:
    WriteFailure()
        : ToolWindowFixture(test::PagesThreeAndFiveProject(kPages), {3, 5})
    {
        openEditor();
        messages.reset();
    }

    /// "Indsæt figur" clicked; the shape it made.
    QString insertShape()
    {
        const QStringList before = form->meObject();
        QTest::mouseClick(tools->btnShape, Qt::LeftButton);
        for (const QString &name : form->meObject())
            if (!before.contains(name))
                return name;
        return QString();
    }
    /// The project's folder taken away and a file put in its place, as a drive gone.
    void pullTheDrive()
    {
        ASSERT_TRUE(QDir().rename(folder, away));
        QFile stand(folder);
        ASSERT_TRUE(stand.open(QIODevice::WriteOnly));
    }
    void putTheDriveBack()
    {
        ASSERT_TRUE(QFile::remove(folder));
        ASSERT_TRUE(QDir().rename(away, folder));
    }

    const QString folder = QDir::cleanPath(project->folder());
    const QString away = folder + QStringLiteral("-borte");
};

} // namespace

TEST_F(WriteFailure, TheAuthorIsToldOnceAndTheNextWriteHoldsEveryChange)
{
    pullTheDrive();
    const QString first = insertShape();
    ASSERT_FALSE(first.isEmpty());
    QStringList told = messages.texts(Kind::Warning);
    ASSERT_EQ(told.size(), 1) << "a failed write is told at once";
    EXPECT_TRUE(told.first().contains(QStringLiteral("Mappen findes ikke længere. Er drevet taget ud?")))
        << told.first().toStdString();
    EXPECT_TRUE(told.first().contains(QStringLiteral("\"Gem som\""))) << told.first().toStdString();
    EXPECT_TRUE(form->ProjectIni().sectionExists(first)) << "the document in memory keeps the change";

    const QString second = insertShape();
    ASSERT_FALSE(second.isEmpty());
    EXPECT_EQ(messages.texts(Kind::Warning).size(), 1) << "one message for the spell, not one a command";

    putTheDriveBack();
    const QString third = insertShape();
    ASSERT_FALSE(third.isEmpty());
    EXPECT_EQ(messages.texts(Kind::Warning).size(), 1);
    const core::IniDocument onDisk(project->projectFile());
    for (const QString &shape : {first, second, third})
        EXPECT_TRUE(onDisk.sectionExists(shape)) << shape.toStdString() << " is in the file";
    EXPECT_TRUE(onDisk.readString(QStringLiteral("Side3"), QStringLiteral("Objstr"), QString()).contains(first));

    // A new spell is told again.
    pullTheDrive();
    insertShape();
    EXPECT_EQ(messages.texts(Kind::Warning).size(), 2);
    putTheDriveBack();
}
