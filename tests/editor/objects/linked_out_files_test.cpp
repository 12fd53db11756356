// A stranger's project whose data folder holds links to files of the user's ("~/text.txt",
// "~/photo.png", ...), opened in the editor and worked on as an author would: every reader
// takes such a file as missing and logs it, and no command writes through the link.

#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/zel_button.h"
#include "core/base/scripted_dialog_service.h"
#include "core/files/picture_file_names.h"
#include "core/project/ini_document.h"
#include "editor/common/editor_page_list.h"
#include "editor/common/editor_window_routines.h"
#include "editor/common/object_selection.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/mainwindow/edit_page_fixture.h"
#include "editor/project/page_lists.h"
#include "editor/properties/picture_properties.h"
#include "media/sound/speaker_text.h"
#include "support/image_bytes.h"
#include "support/logged_warnings.h"

#include <QAction>
#include <QClipboard>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace quorelle;

namespace {

const char *kLinkedOutPage = R"(Objstr=B1S1 B2S1 K1S1 T1S1
[B1S1]
left=10
top=10
width=100
height=80
fileext=.png
[B2S1]
left=10
top=200
width=100
height=80
fileext=.png
[K1S1]
left=300
top=10
width=80
height=60
Caption=Knap
[T1S1]
left=300
top=200
width=200
height=100
)";

const QByteArray kSecret = "HEMMELIG";

/// A file of the user's outside the project, as it was before the project was opened.
struct OutsideFile
{
    QString path;
    QByteArray bytes;
    QDateTime modified;
};

/// One kind of reader or writer: the link the project holds, what the user's file holds, what
/// the author does with it, and what of the user's file reached the editor (empty: nothing).
struct LinkedKind
{
    const char *kind;
    const char *link;
    std::function<QByteArray()> content;
    std::function<void()> use;
    std::function<QString()> seen;
};

class FilesLinkedOutOfTheProject : public test::EditPageFixture
{
protected:
    void TearDown() override
    {
        if (QWidget *window = editor::existingFmEgenskBillede())
            window->hide();
        closeEditPage();
    }
    QWidget *control(const char *name) const { return form->findChild<QWidget *>(QLatin1String(name)); }

    QTemporaryDir home;
    core::ScopedScriptedDialogs dialogs;
};

} // namespace

TEST_F(FilesLinkedOutOfTheProject, AreNeitherReadShownPlayedNorWrittenAndTheLogNamesThem)
{
    const auto picture = [] { return test::imageBytes(40, 30, Qt::red, "PNG"); };
    const LinkedKind kinds[] = {
        {"button picture", "billeder/K1S1.png", picture, [] {},
         [&] {
             const auto *button = qobject_cast<controls::TZelbutton *>(control("K1S1"));
             return !button ? QStringLiteral("no button") : button->buttonPng().isNull() ? QString() : QStringLiteral("drawn");
         }},
        {"click sound", "lyd/K1S1.wav", [] { return QByteArray("RIFF") + kSecret; }, [] {},
         [] {
             return editor::EventSoundFile(QStringLiteral("MusKlik"), QStringLiteral("K1S1"))
                    + editor::ObjectSoundNote(QStringLiteral("K1S1"));
         }},
        {"video", "billeder/V1S1.mp4", [] { return kSecret; }, [] {},
         [&] {
             const QString file = core::pictures::FindObjectVideoFile(project->dataFolder(), QStringLiteral("V1S1"));
             return file == QLatin1String("n\\a") ? QString() : file;
         }},
        {"text field", "tekster/T1S1.txt", [] { return kSecret; },
         [&] {
             // Typed in edit mode, the field is saved to its file at every key.
             QWidget *field = control("T1S1");
             ASSERT_TRUE(field);
             QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(20, 20));
             QTest::keyClicks(field->focusProxy() ? field->focusProxy() : field, QStringLiteral("abc"));
         },
         [&] {
             const auto *field = qobject_cast<controls::TRichEditWithLinks *>(control("T1S1"));
             return !field ? QStringLiteral("no field")
                           : field->toPlainText().contains(QString::fromLatin1(kSecret)) ? field->toPlainText() : QString();
         }},
        {"picture's spoken text", "tekster/B2S1.txt", [] { return kSecret; }, [] {},
         [&] {
             return media::SpeakerButtonText(QStringLiteral("B2S1"), control("B2S1"), project->dataFolder(), form->ProjectIni())
                 .value_or(QString());
         }},
        {"picture copied to the clipboard", "billeder/B1S1.png", picture,
         [&] {
             QGuiApplication::clipboard()->clear();
             ASSERT_TRUE(editor::SelectObjectByName(QStringLiteral("B1S1")));
             QAction *copy = form->findChild<QAction *>(QStringLiteral("EksporterviaClipboard1"));
             ASSERT_TRUE(copy);
             copy->trigger();
         },
         [] { return QGuiApplication::clipboard()->image().isNull() ? QString() : QStringLiteral("copied"); }},
        {"picture turned", "billeder/B1S1.png", picture,
         [&] {
             form->setMeSelectList({QStringLiteral("B1S1")});
             editor::fmEgenskBillede()->btnRotateClick(90);
         },
         [] { return QString(); }},
        {"page list", "tekster/sn.qtt", [] { return kSecret + "\r\n"; },
         [] { EXPECT_FALSE(editor::SavePageLists()); },
         [] { return editor::pageList().lists.names.join(QLatin1Char(' ')).contains(QString::fromLatin1(kSecret)) ? QStringLiteral("listed") : QString(); }},
        {"page thumbnail", "billeder/pgt/1.jpg", [] { return test::imageBytes(30, 20, Qt::green, "JPG"); },
         [] { editor::UpdatePageThumb(); }, [] { return QString(); }},
    };

    // The project: B2S1 is a picture of its own, every other file a link to a file of the user's.
    project = std::make_unique<test::TestProject>(test::PageOneProject(kLinkedOutPage));
    project->writeDataFile(QStringLiteral("billeder/B2S1.png"), test::imageBytes(40, 30, Qt::blue, "PNG"));
    project->writeDataFile(QStringLiteral("billeder/pgt/.keep"), "");
    QList<OutsideFile> outside;
    for (const LinkedKind &kind : kinds) {
        const QString target = home.filePath(QString::fromLatin1(kind.kind));
        if (QFile::exists(target) || QFile::exists(project->dataFolder() + QLatin1String(kind.link)))
            continue;
        {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(kind.content());
        }
        // Older than anything written now, so a write would show in the time too.
        QFile touched(target);
        ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
        ASSERT_TRUE(touched.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
        touched.close();
        ASSERT_TRUE(QFile::link(target, project->dataFolder() + QLatin1String(kind.link))) << kind.link;
        outside << OutsideFile{target, test::fileBytes(target), QFileInfo(target).lastModified()};
    }

    test::Warnings warnings;
    startEditPage();
    for (const LinkedKind &kind : kinds) {
        SCOPED_TRACE(kind.kind);
        kind.use();
        EXPECT_EQ(kind.seen(), QString()) << "nothing of the user's file reaches the editor";
        EXPECT_FALSE(warnings.texts.filter(QLatin1String(kind.link) + QStringLiteral(" leads out of the project")).isEmpty())
            << "the log names " << kind.link << ":\n" << warnings.texts.join(QLatin1Char('\n')).toStdString();
    }
    closeEditPage();

    for (const OutsideFile &file : outside) {
        SCOPED_TRACE(file.path.toStdString());
        EXPECT_EQ(test::fileBytes(file.path), file.bytes);
        EXPECT_EQ(QFileInfo(file.path).lastModified(), file.modified);
    }
}
