/*
 * Exercises the store of saved objects on a real temporary folder: a template.ini with one
 * numbered section per template, and media files named by the same number. Saving copies an
 * object's section, its files and its links out of the project; copyInto brings them back under
 * another object's name. The tests read the results through the store's document and straight from
 * the folder, and one reopens the store to show that its state lives on disk. Numbers matter
 * throughout, since removing templates frees them for reuse.
 */
#include "core/base/queued_messages.h"
#include "core/base/scripted_dialog_service.h"
#include "core/project/ini_document.h"
#include "core/write_faults.h"
#include "editor/objects/kind_icons.h"
#include "editor/objects/template_store.h"
#include "support/test_project.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

using namespace quorelle;
using namespace quorelle::editor;
using quorelle::test::TestProject;

namespace {

// A file that cannot be opened gives "<missing>" and not an empty array, so a comparison can tell
// an absent file from an empty one.
QByteArray templateStoreReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Returns void because ASSERT needs that. A failed open ends this helper, not the test that called
// it. The file is closed on return, so the bytes are on disk before the store looks at them.
void templateStoreWriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class TemplateStoreTest : public testing::Test
{
protected:
    // T1S1 is the text target of Side1 and has two links, each with a section of its own. K1S1 has
    // a page target in SkiftTil and B1S1 has none, a difference the identity test uses.
    TemplateStoreTest()
        : project(QStringLiteral("[Project]\nTitel=Spil\n"
                                 "[Side1]\nTextTarget=T1S1\n"
                                 "[K1S1]\nleft=5\nSkiftTil=999998\nMusKlikVis=B1S1\nsidetal=1\nCaption=Gå\n"
                                 "[T1S1]\nLinkstr=hej  dig\nFontSize=12\n"
                                 "[LT1S1_hej]\nSkiftTil=3\n[LT1S1_dig]\nLinkExe=x.txt\n"
                                 "[B1S1]\nwidth=30\n"
                                 "[V1S1]\nwidth=320\n"),
                  QStringLiteral("Spil"))
        , doc(project.projectFile())
    {
        // The store works on this document itself, so keys a test writes to doc before a save are
        // part of what is saved.
        projectInfo.document = &doc;
        projectInfo.dataFolder = project.dataFolder();
        projectInfo.name = project.name();
        projectInfo.currentPage = 1;
        // Returns the largest number a draw below the bound can give, so the result shows the
        // bound too: an identity ending in 9999 means the bound was 10000.
        projectInfo.random = [](int bound) { return bound - 1; };
    }

    // An empty result means the save was refused. The caption goes through UTF-8 because the tests
    // use Danish letters in it.
    std::optional<int> save(TemplateStore &store, const char *object, const char *caption)
    {
        return store.save(QString::fromLatin1(object), QString::fromUtf8(caption), projectInfo);
    }

    // The order of these members counts: doc is opened from project's file and so must come after
    // it, and projectInfo points at doc.
    QTemporaryDir folder;
    TestProject project;
    core::IniDocument doc;
    TemplateStore::Project projectInfo;
};

TEST_F(TemplateStoreTest, NumbersCountFromOneAndStartAgainWhenTheStoreIsEmpty)
{
    TemplateStore store(folder.path());
    EXPECT_EQ(save(store, "B1S1", "a"), 1);
    EXPECT_EQ(save(store, "K1S1", "b"), 2);
    // Reopened from the file: every change was written at once.
    TemplateStore reopened(folder.path());
    EXPECT_EQ(reopened.MaxObjID(), 2);
    ASSERT_EQ(reopened.rows().size(), 2);
    EXPECT_EQ(reopened.rows()[1].caption, QStringLiteral("b"));
    EXPECT_EQ(reopened.findByCaption(QStringLiteral("b")), 2);
    // The search is case-sensitive: "B" does not find the template called "b".
    EXPECT_FALSE(reopened.findByCaption(QStringLiteral("B")));
    reopened.remove(1);
    // Number 2 is still in use, so the highest number stays. Once 2 goes as well the key is
    // dropped, and the next save begins at 1.
    EXPECT_EQ(reopened.MaxObjID(), 2);
    reopened.remove(2);
    EXPECT_FALSE(reopened.ini().valueExists(QStringLiteral("Reg"), QStringLiteral("MaxObjID")));
    EXPECT_EQ(save(reopened, "B1S1", "c"), 1);
}

// The author's saved objects in a file that cannot be read (its read access taken, a failing
// drive) are not taken for an empty store: nothing is written over them, and each save that
// is refused says why.
TEST_F(TemplateStoreTest, AStoreFileThatCannotBeReadIsNeverWrittenOver)
{
    const QString file = folder.path() + QStringLiteral("/template.ini");
    const QByteArray before = "[Reg]\r\nMaxObjID=1\r\n[1]\r\nName=B1S1\r\nUserObjName=Min\r\n";
    templateStoreWriteFile(file, before);
    // The folder stays open to everyone, so that the file alone is what cannot be read.
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                             | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
    // Writing remains allowed while reading is not. If the system refused both, unchanged bytes
    // would not show that the store itself held back.
    QFile::setPermissions(file, QFileDevice::WriteOwner | QFileDevice::WriteOther);
    core::ScopedScriptedDialogs dialogs;
    {
        // Lives just for this block, so the store is opened and used while permissions apply, and
        // the checks after it run with normal access.
        test::FilePermissionsApply permissions;
        if (!permissions.active())
            GTEST_SKIP() << "file permissions cannot be made to apply here";
        TemplateStore store(folder.path());
        (void)save(store, "K1S1", "ny");
    }
    // The warning is queued when the save is refused; it has to be shown here for the scripted
    // dialogs to record it.
    core::ShowQueuedMessages();
    // Reading is allowed again so that the test can compare the file with its first contents.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(templateStoreReadFile(file), before);
    // The test project's own folder is closed to the ordinary user: its refused write is told too.
    const QStringList said = dialogs.texts(core::ScriptedDialogService::Kind::Warning);
    const QString told = QString::fromUtf8("Filen med gemte objekter kunne ikke læses og er ikke ændret: ") + file;
    // Counts just the messages that start with this file's path, and wants exactly one: neither
    // silence nor a repeat.
    EXPECT_EQ(std::count_if(said.begin(), said.end(), [&](const QString &text) { return text.startsWith(told); }), 1)
        << said.join(QLatin1Char('|')).toStdString();
}

TEST_F(TemplateStoreTest, SavedSectionDropsPageLinksAndRemembersTheProject)
{
    TemplateStore store(folder.path());
    ASSERT_EQ(save(store, "K1S1", "Næste"), 1);
    const core::IniDocument &ini = store.ini();
    EXPECT_EQ(ini.readString(QStringLiteral("1"), QStringLiteral("left"), QString()), QStringLiteral("5"));
    EXPECT_EQ(ini.readString(QStringLiteral("1"), QStringLiteral("Caption"), QString()), QStringLiteral("Gå"));
    // Keys that refer to other objects or pages of the project are left out, while position and
    // caption above are kept.
    EXPECT_FALSE(ini.valueExists(QStringLiteral("1"), QStringLiteral("MusKlikVis")));
    EXPECT_FALSE(ini.valueExists(QStringLiteral("1"), QStringLiteral("sidetal")));
    EXPECT_EQ(ini.readString(QStringLiteral("1"), QStringLiteral("Name"), QString()), QStringLiteral("K1S1"));
    EXPECT_EQ(ini.readString(QStringLiteral("1"), QStringLiteral("UserObjName"), QString()), QStringLiteral("Næste"));
    // The project gets its identity once, from its name and the injected random number.
    EXPECT_EQ(ini.readString(QStringLiteral("1"), QStringLiteral("ProID"), QString()), QStringLiteral("Spil9999"));
    // Read through a fresh document, which shows that the identity was written to the project file
    // and not just held in memory.
    EXPECT_EQ(core::IniDocument(project.projectFile()).readString(QStringLiteral("Project"), QStringLiteral("ProID"), QString()),
              QStringLiteral("Spil9999"));
    // A new draw would now give Spil7, so Spil9999 on the second template proves that the stored
    // identity is reused.
    projectInfo.random = [](int) { return 7; };
    ASSERT_EQ(save(store, "K1S1", "igen"), 2);
    EXPECT_EQ(ini.readString(QStringLiteral("2"), QStringLiteral("ProID"), QString()), QStringLiteral("Spil9999"));
    // An object without a page target records no identity.
    ASSERT_EQ(save(store, "B1S1", "billede"), 3);
    EXPECT_FALSE(ini.valueExists(QStringLiteral("3"), QStringLiteral("ProID")));
}

TEST_F(TemplateStoreTest, FilesAreCopiedByKindAndSoundsNeverOverwrite)
{
    project.writeDataFile(QStringLiteral("billeder/B1S1.png"), "png");
    project.writeDataFile(QStringLiteral("billeder/B1S1.gif"), "not a picture's file");
    project.writeDataFile(QStringLiteral("tekster/B1S1.txt"), "boble");
    project.writeDataFile(QStringLiteral("lyd/B1S1.wav"), "klik");
    project.writeDataFile(QStringLiteral("lyd/B1S1MI.mp3"), "ind");
    TemplateStore store(folder.path());
    // A leftover under the number about to be given out, to be replaced by the picture that is
    // saved.
    templateStoreWriteFile(store.folder() + QStringLiteral("1.png"), "old");
    ASSERT_EQ(save(store, "B1S1", "boble"), 1);
    EXPECT_EQ(templateStoreReadFile(store.folder() + QStringLiteral("1.png")), "png") << "media overwrite";
    EXPECT_EQ(templateStoreReadFile(store.folder() + QStringLiteral("1.txt")), "boble");
    EXPECT_EQ(templateStoreReadFile(store.folder() + QStringLiteral("1.wav")), "klik");
    // The letters after the object's name stay after the number: B1S1MI.mp3 becomes 1MI.mp3.
    EXPECT_EQ(templateStoreReadFile(store.folder() + QStringLiteral("1MI.mp3")), "ind");
    EXPECT_FALSE(QFile::exists(store.folder() + QStringLiteral("1.gif"))) << "not a picture file";
    // The icon follows the template's files as well as its kind: this B object was saved with a
    // text.
    EXPECT_EQ(store.iconIndex(1), kIconSpeechBubble);
}

TEST_F(TemplateStoreTest, TextFieldKeepsItsTextTargetAndItsLinks)
{
    project.writeDataFile(QStringLiteral("tekster/T1S1.txt"), "{\\rtf1 hej}");
    project.writeDataFile(QStringLiteral("lyd/LT1S1_hej.mp3"), "link");
    TemplateStore store(folder.path());
    ASSERT_EQ(save(store, "T1S1", "felt"), 1);
    const core::IniDocument &ini = store.ini();
    // Side1 names T1S1 as its target. A page's name would mean nothing in the store, so the fact
    // is kept as a flag on the template.
    EXPECT_TRUE(ini.readBool(QStringLiteral("1"), QStringLiteral("IsTextTarget"), false));
    // Link sections are named by the word's place in Linkstr, then the template's number. "hej
    // dig" gives 0_1 and 1_1; the double space does not count as a word, or "dig" would be 2_1.
    EXPECT_EQ(ini.readString(QStringLiteral("0_1"), QStringLiteral("SkiftTil"), QString()), QStringLiteral("3"));
    EXPECT_EQ(ini.readString(QStringLiteral("1_1"), QStringLiteral("LinkExe"), QString()), QStringLiteral("x.txt"));
    EXPECT_EQ(templateStoreReadFile(store.folder() + QStringLiteral("0_1.mp3")), "link");
    EXPECT_EQ(store.iconIndex(1), kIconTextField);
}

// A deleted template leaves its sounds and link sections in the store; the next template
// that gets its number must not take them over.
TEST_F(TemplateStoreTest, AReusedNumberInheritsNoSoundsOrLinks)
{
    project.writeDataFile(QStringLiteral("lyd/T1S1RT.wav"), "rigtigt");
    project.writeDataFile(QStringLiteral("lyd/LT1S1_hej.mp3"), "link");
    TemplateStore store(folder.path());
    ASSERT_EQ(save(store, "T1S1", "felt"), 1);
    store.remove(1);
    EXPECT_TRUE(QFile::exists(store.folder() + QStringLiteral("1RT.wav"))) << "sounds stay at deletion";
    project.writeDataFile(QStringLiteral("lyd/B1S1.wav"), "nyt");
    // The store was emptied, so this picture gets number 1 again, the number the text field's
    // leftovers are filed under.
    ASSERT_EQ(save(store, "B1S1", "billede"), 1);
    EXPECT_FALSE(QFile::exists(store.folder() + QStringLiteral("1RT.wav")));
    EXPECT_FALSE(QFile::exists(store.folder() + QStringLiteral("0_1.mp3")));
    EXPECT_FALSE(store.ini().sectionExists(QStringLiteral("0_1")));
    EXPECT_EQ(templateStoreReadFile(store.folder() + QStringLiteral("1.wav")), "nyt");
}

TEST_F(TemplateStoreTest, CopyIntoANewObjectRestoresKeysSoundsAndLinks)
{
    project.writeDataFile(QStringLiteral("lyd/T1S1.wav"), "klik");
    project.writeDataFile(QStringLiteral("lyd/LT1S1_hej.mp3"), "link");
    TemplateStore store(folder.path());
    // Added before the save, so its absence from the new object below shows that this key is not
    // carried along.
    doc.writeString(QStringLiteral("T1S1"), QStringLiteral("UndoType"), QStringLiteral("x"));
    ASSERT_EQ(save(store, "T1S1", "felt"), 1);
    // The new object already has a sound of its own, under the name the template's sound would be
    // copied to.
    project.writeDataFile(QStringLiteral("lyd/T5S2.wav"), "own");
    store.copyInto(1, QStringLiteral("T5S2"), doc, project.dataFolder());
    EXPECT_EQ(doc.readString(QStringLiteral("T5S2"), QStringLiteral("FontSize"), QString()), QStringLiteral("12"));
    EXPECT_FALSE(doc.valueExists(QStringLiteral("T5S2"), QStringLiteral("UndoType")));
    EXPECT_EQ(templateStoreReadFile(project.dataFolder() + QStringLiteral("lyd/T5S2.wav")), "own") << "never overwritten";
    // The way back from a place to a word: 0_1 belongs to the first word of Linkstr, "hej", and so
    // becomes LT5S2_hej.
    EXPECT_EQ(doc.readString(QStringLiteral("LT5S2_hej"), QStringLiteral("SkiftTil"), QString()), QStringLiteral("3"));
    EXPECT_EQ(doc.readString(QStringLiteral("LT5S2_dig"), QStringLiteral("LinkExe"), QString()), QStringLiteral("x.txt"));
    EXPECT_EQ(templateStoreReadFile(project.dataFolder() + QStringLiteral("lyd/LT5S2_hej.mp3")), "link");
}

TEST_F(TemplateStoreTest, AVideoTemplateWithTwoFilesYieldsTheOneTheLoaderPlays)
{
    project.writeDataFile(QStringLiteral("billeder/V1S1.mp4"), "mp4");
    project.writeDataFile(QStringLiteral("billeder/V1S1.avi"), "avi");
    TemplateStore store(folder.path());
    ASSERT_EQ(save(store, "V1S1", "film"), 1);
    EXPECT_TRUE(QFile::exists(store.folder() + QStringLiteral("1.mp4")));
    // Both files are kept in the store, and the choice is made on reading: .avi goes before .mp4.
    EXPECT_EQ(store.videoFile(1), store.folder() + QStringLiteral("1.avi"));
    EXPECT_EQ(store.iconIndex(1), kIconVideo);
}

TEST_F(TemplateStoreTest, ObjectNamesThatAreNotOneFileNameAreRefused)
{
    TemplateStore store(folder.path());
    EXPECT_FALSE(save(store, "../B1S1", "x"));
    // A refused name uses up no number, so the store still reports 0, its answer when it is empty.
    EXPECT_EQ(store.MaxObjID(), 0);
}

} // namespace
