#include "editor/objects/page_loader.h"

#include "controls/objects/image2.h"
#include "core/project/ini_document.h"
#include "editor/fake_main_window.h"
#include "page_fixture.h"
#include "support/image_bytes.h"
#include "support/logged_warnings.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

using namespace quorelle;
using namespace quorelle::editor;
using quorelle::test::FakeMainWindow;

namespace {

QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

} // namespace

// Project files travel between people: a damaged or hostile one loads what is sane and
// leaves the rest, without crashing and without touching files outside its data folder.
TEST(PageLoaderBadInput, LoadsWhatIsSaneAndSkipsTheRest)
{
    QStringList names;
    const QStringList sane = {"B0S1", "T0S1", "K0S1", "Q0S1", "GI0S1", "B9S1", "T9S1", "K9S1", "Q9S1"};
    const QStringList hostile = {"..", "../T0S1", "B/../../B0S1", "T..\\..\\x", "K0S1/x", "/etc/passwd"};
    for (int i = 0; names.size() < 10000; ++i)
        names << sane[i % sane.size()] << hostile[i % hostile.size()] << QStringLiteral("Z%1").arg(i);
    FakeMainWindow main(QStringLiteral("[Side1]\nObjstr=") + names.join(QLatin1Char(' '))
                        + QStringLiteral("\n[B0S1]\nwidth=-5\nheight=99999999\nfileext=/../../../x\n"
                                         "[T0S1]\nFontSize=30\nleft=-2147483648\ntop=2147483647\n"
                                         "[K0S1]\nwidth=abc\nFontSize=-40\nMargen=-9\n"
                                         "[Q0S1]\nAShape=1\nSShape=77\nOLWidth=-3\n"
                                         "[GI0S1]\nwidth=0\nheight=0\n"));
    const auto &project = main.project();
    project.writeDataFile(QStringLiteral("tekster/T0S1.txt"), test::rtfText(QStringLiteral("tekst")));
    project.writeDataFile(QStringLiteral("outside.txt"), "do not touch");
    const QString parent = QDir(project.folder()).absolutePath();
    const QStringList before = filesBelow(parent);

    LoadPageObjects();

    QStringList built;
    for (PMyObject node = main.FirstObject(); node; node = node->PNext)
        built << node->Navn;
    EXPECT_EQ(built, sane);
    const auto geometry = [&](const char *name) {
        for (PMyObject node = main.FirstObject(); node; node = node->PNext)
            if (node->Navn == QLatin1String(name))
                return node->AObject->geometry();
        return QRect();
    };
    EXPECT_EQ(geometry("B0S1"), QRect(100, 100, 100, 16384));
    EXPECT_EQ(geometry("T0S1"), QRect(-16384, 16384, 200, 200));
    EXPECT_EQ(geometry("K0S1"), QRect(100, 100, 50, 25));
    EXPECT_EQ(geometry("B9S1"), QRect(100, 100, 100, 100)); // a name without a section
    EXPECT_EQ(geometry("GI0S1"), QRect(100, 100, 0, 0));

    // Only the project file and the text whose legacy font moved into it were written.
    QStringList after = filesBelow(parent);
    EXPECT_EQ(after, before);
    // Repeated names were dropped; the hostile ones stay listed, as every unbuilt name does.
    const QString objstr = main.ProjectIni().readString(QStringLiteral("Side1"), QStringLiteral("Objstr"), QString());
    EXPECT_EQ(objstr.split(QLatin1Char(' '), Qt::SkipEmptyParts).size(), sane.size() + hostile.size() + names.size() / 3);
}

// A picture object whose file is a link to a file of the user's ("billeder/B0S1.png" to
// "~/secret.png") was drawn by the editor, which the Viewer and the packers refused. It now
// shows the missing-picture look, with a line in the log, as a missing file does.
TEST(PageLoaderBadInput, APictureLinkedOutOfTheProjectIsNotDrawn)
{
    FakeMainWindow main(QStringLiteral("[Side1]\nObjstr=B0S1 B1S1\n[B0S1]\nfileext=.png\n[B1S1]\nfileext=.png\n"));
    const auto &project = main.project();
    QTemporaryDir home;
    const QString secret = home.filePath(QStringLiteral("secret.png"));
    {
        QFile file(secret);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(test::imageBytes(40, 30, Qt::red, "PNG"));
    }
    project.writeDataFile(QStringLiteral("billeder/B1S1.png"), test::imageBytes(40, 30, Qt::blue, "PNG"));
    ASSERT_TRUE(QFile::link(secret, project.dataFolder() + QStringLiteral("billeder/B0S1.png")));

    test::Warnings warnings;
    LoadPageObjects();

    const auto picture = [&](const char *name) -> controls::TImage2 * {
        for (PMyObject node = main.FirstObject(); node; node = node->PNext)
            if (node->Navn == QLatin1String(name))
                return qobject_cast<controls::TImage2 *>(node->AObject);
        return nullptr;
    };
    ASSERT_NE(picture("B0S1"), nullptr);
    ASSERT_NE(picture("B1S1"), nullptr);
    EXPECT_TRUE(picture("B0S1")->picture().isNull());
    EXPECT_EQ(picture("B0S1")->missingPictureName(), QStringLiteral("B0S1.png"));
    EXPECT_FALSE(picture("B1S1")->picture().isNull()) << "a picture of the project is drawn";
    EXPECT_TRUE(warnings.texts.filter(QStringLiteral("leads out of the project")).size() >= 1) << warnings.texts.join(
        QLatin1Char('\n')).toStdString();
}
