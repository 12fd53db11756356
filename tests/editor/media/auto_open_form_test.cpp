// The photo-card import: profiles, the two folder buttons, and imports of a card folder made
// in the test into the dated folder, which then opens in the image browser.

#include "editor/media/auto_open_form.h"

#include "controls/objects/zel_button.h"
#include "core/base/scripted_dialog_service.h"
#include "core/files/folders.h"
#include "core/project/settings_store.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/fake_main_window.h"
#include "editor/media/images_board.h"
#include "support/manual_clock_scope.h"
#include "support/ordinary_user.h"
#include "support/waiting_clock_driver.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace quorelle;
using namespace quorelle::editor;
using Kind = core::ScriptedDialogService::Kind;

namespace {

class AutoOpen : public ::testing::Test
{
protected:
    AutoOpen()
    {
        main.setEditMode(true);
        setModalRunner([](QDialog *) { return 0; });
        QFile::remove(core::GetAppDataFolder() + QStringLiteral("Profiler.txt"));
        core::SettingsIni().deleteKey(QStringLiteral("QTB/Temp"), QStringLiteral("ProfilSB"));
        card = cardDir.path() + QLatin1Char('/');
        depot = depotDir.path() + QLatin1Char('/');
    }
    ~AutoOpen() override
    {
        setModalRunner({});
        delete existingFmAutoOpen();
        delete existingImagesBoard();
    }
    void shot(const QString &name, const QDateTime &taken = QDateTime::currentDateTime())
    {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(int(qHash(name) % 360), 180, 220));
        ASSERT_TRUE(image.save(card + name));
        QFile file(card + name);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(taken, QFileDevice::FileModificationTime));
    }
    /// A shown window with the profile "Kamera" and both folders chosen by their buttons.
    TfmAutoOpen *readyWindow()
    {
        ShowAutoOpenForm();
        TfmAutoOpen *form = existingFmAutoOpen();
        dialogs.answerInput(QStringLiteral("Kamera"));
        form->NyProfil1->trigger();
        dialogs.answerFolder(depotDir.path());
        QTest::mouseClick(form->btnDepot, Qt::LeftButton);
        dialogs.answerFolder(cardDir.path());
        QTest::mouseClick(form->btnFotoChip, Qt::LeftButton);
        return form;
    }
    QString dated() const { return depot + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('/'); }
    QStringList datedFiles() const { return QDir(dated()).entryList(QDir::Files, QDir::Name); }

    test::FakeMainWindow main;
    core::ScopedScriptedDialogs dialogs;
    test::ManualClockScope clock{1000};
    test::WaitingClockDriver waits{20};
    QTemporaryDir cardDir, depotDir;
    QString card, depot;
};

TEST_F(AutoOpen, ProfilesAskAgainForATakenOrUnusableNameAndBothButtonsAskForTheCard)
{
    TfmAutoOpen *form = readyWindow();
    EXPECT_EQ(form->profiles(), QStringList{QStringLiteral("Kamera")});
    QStringList folderTitles;
    for (const auto &shown : dialogs.shown())
        if (shown.kind == Kind::Folder)
            folderTitles << shown.title;
    EXPECT_EQ(folderTitles, (QStringList{QStringLiteral("Find din \"fotochip\""), QStringLiteral("Find din \"fotochip\"")}));
    EXPECT_EQ(core::SettingsIni().readString(QStringLiteral("QTB/Temp"), QStringLiteral("KameraDM"), {}), depotDir.path());
    EXPECT_EQ(core::SettingsIni().readString(QStringLiteral("QTB/Temp"), QStringLiteral("KameraFCP"), {}), cardDir.path());

    dialogs.reset();
    for (const char *answer : {"Kamera", "a=b", "[x]", "Telefon"})
        dialogs.answerInput(QLatin1String(answer));
    form->NyProfil1->trigger();
    EXPECT_EQ(dialogs.texts(Kind::Information),
              (QStringList{QStringLiteral("Der eksisterer en profil med dette navn"), QStringLiteral("Navnet må ikke indeholde =, [ eller ]"),
                           QStringLiteral("Navnet må ikke indeholde =, [ eller ]")}));
    EXPECT_EQ(form->profiles(), (QStringList{QStringLiteral("Telefon"), QStringLiteral("Kamera")}));
    EXPECT_EQ(dialogs.unusedAnswers(), 0);

    // Without a profile nothing is imported.
    form->SletProfil1->trigger();
    dialogs.reset();
    QTest::mouseClick(form->btnStartAutoOpen, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(Kind::Information), QStringList{QStringLiteral("Opret eller vælg en profil")});
}

TEST_F(AutoOpen, ImportCopiesOnlyNewNamesDeletesOnlyCopiesAndOpensTheBrowser)
{
    const QDateTime yesterday = QDateTime::currentDateTime().addDays(-1);
    shot(QStringLiteral("IMG_1.jpg"));
    shot(QStringLiteral("IMG_2.jpg"));
    shot(QStringLiteral("IMG_0.jpg"), yesterday);
    TfmAutoOpen *form = readyWindow();
    QTest::mouseClick(form->cbToday, Qt::LeftButton);
    QTest::mouseClick(form->cbSlet, Qt::LeftButton);
    QTest::mouseClick(form->btnStartAutoOpen, Qt::LeftButton);

    EXPECT_EQ(datedFiles(), (QStringList{QStringLiteral("IMG_1.jpg"), QStringLiteral("IMG_2.jpg")}));
    EXPECT_EQ(QDir(card).entryList(QDir::Files), QStringList{QStringLiteral("IMG_0.jpg")})
        << "yesterday's picture is neither copied nor deleted";
    TImagesBoard *board = existingImagesBoard();
    ASSERT_TRUE(board);
    EXPECT_TRUE(board->isVisible());
    EXPECT_EQ(board->listedFolder(), dated());
    EXPECT_EQ(board->tiles().size(), 2);
    EXPECT_FALSE(form->isVisible());

    // A second import the same day: only names not there yet are copied; a card file whose
    // name is taken stays on the card.
    shot(QStringLiteral("IMG_2.jpg"));
    shot(QStringLiteral("IMG_3.jpg"));
    ShowAutoOpenForm();
    QTest::mouseClick(form->btnStartAutoOpen, Qt::LeftButton);
    EXPECT_EQ(datedFiles(), (QStringList{QStringLiteral("IMG_1.jpg"), QStringLiteral("IMG_2.jpg"), QStringLiteral("IMG_3.jpg")}));
    EXPECT_EQ(QDir(card).entryList(QDir::Files, QDir::Name), (QStringList{QStringLiteral("IMG_0.jpg"), QStringLiteral("IMG_2.jpg")}));
    EXPECT_TRUE(dialogs.texts(Kind::Warning).isEmpty());
}

TEST_F(AutoOpen, AMissingCardAndAFileThatCannotBeCopiedAreReported)
{
    shot(QStringLiteral("ok.jpg"));
    TfmAutoOpen *form = readyWindow();
    QTest::mouseClick(form->cbSlet, Qt::LeftButton);
    // A dated folder that cannot be written: no copy is made, so no card file is deleted. The
    // import runs as an ordinary user, whom the folder's permissions stop (the superuser,
    // as whom the tests may run, they would not); card and depot are open to that user.
    shot(QStringLiteral("bad.jpg"));
    QDir().mkpath(dated());
    const auto everyone = QFileDevice::Permissions(0x7777);
    ASSERT_TRUE(QFile::setPermissions(cardDir.path(), everyone));
    ASSERT_TRUE(QFile::setPermissions(depotDir.path(), everyone));
    QFile::setPermissions(dated(), QFileDevice::Permissions(0x5555));
    {
        test::OrdinaryUser ordinary;
        ASSERT_TRUE(ordinary.active());
        QTest::mouseClick(form->btnStartAutoOpen, Qt::LeftButton);
    }
    QFile::setPermissions(dated(), QFileDevice::Permissions(0x7755));
    // The test's settings belong to the superuser, so the ordinary user's save of the last
    // folder is told as well; the copies' warning is the one looked for.
    EXPECT_EQ(dialogs.texts(Kind::Warning).filter(QStringLiteral("kopieres")),
              QStringList{QStringLiteral("Disse filer kunne ikke kopieres: bad.jpg, ok.jpg")});
    EXPECT_EQ(QDir(card).entryList(QDir::Files).size(), 2) << "files that were not copied stay on the card";
    EXPECT_TRUE(datedFiles().isEmpty());

    // The card is gone: the settings are shown and nothing is listed.
    ShowAutoOpenForm();
    cardDir.remove();
    dialogs.reset();
    QTest::mouseClick(form->btnStartAutoOpen, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(Kind::Information), QStringList{QStringLiteral("Check the profile settings")});
    EXPECT_TRUE(form->pnlSettings->isVisibleTo(form));
}

} // namespace
