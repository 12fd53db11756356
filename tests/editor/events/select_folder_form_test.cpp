/*
 * Runs the editor's link dialog, with its folder, jukebox and video panels, on a project on disk
 * and checks what its buttons leave in the project file. A test selects an object or the page,
 * queues answers for the questions to come, registers a script with onDialog and then calls an
 * opening function. That call reaches the modal runner, which shows the dialog and runs the script
 * on its real widgets before returning. Selection, answers and script must therefore be in place
 * before the opening call, and the results can be read right after it, from the opened list, the
 * recorded messages and the file.
 */
#include "editor/events/select_folder_form.h"

#include "controls/objects/zel_button.h"
#include "core/base/scripted_dialog_service.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/video_service/video_service.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/events/action_editor.h"
#include "editor/events/action_writers.h"
#include "editor/events/link_panel.h"
#include "editor/events/status_form.h"
#include "editor/fake_main_window.h"
#include "support/image_bytes.h"
#include "support/test_http_server.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace quorelle;
using namespace quorelle::editor;

namespace {

/// Page 1 with a button K1S1 and a picture B1S1 of a project on disk; the video service's
/// thumbnails come from the local server.
class LinkDialog : public ::testing::Test
{
protected:
    // Besides the page, this sets state that lives outside the fixture: the action editor's state
    // is reset, so nothing carries over from an earlier test, and the thumbnail address in the
    // settings is pointed at the local server.
    LinkDialog()
    {
        button = new controls::TZelbutton;
        button->resize(120, 80);
        main.addObject(QStringLiteral("K1S1"), button);
        main.addObject(QStringLiteral("B1S1"));
        actionEditorState() = ActionEditorState();
        QDir().mkpath(main.DataFolder() + QStringLiteral("billeder"));
        QDir().mkpath(main.DataFolder() + QStringLiteral("lyd"));
        core::SettingsIni().writeString(core::kLinksSection, core::kVideoThumbnailAddressKey, server.url());
    }
    // The runner holds a lambda that captures this fixture, and the settings hold the address of a
    // server about to stop. Both outlive the fixture, so they are cleared here; otherwise a later
    // test could call into a destroyed object.
    ~LinkDialog() override
    {
        setModalRunner({});
        core::SettingsIni().deleteKey(core::kLinksSection, core::kVideoThumbnailAddressKey);
    }

    // Finds the widget by object name. An unknown name gives null, which is the same as having
    // nothing selected. The tag is cleared so that none is left from an earlier selection.
    void select(const char *name)
    {
        main.SelectObject().Ctrl = main.widget().findChild<QWidget *>(QLatin1String(name));
        main.SelectObject().sTag.clear();
    }
    // With the page's own control selected, the dialog writes to the section Side1.
    void selectPage()
    {
        main.SelectObject().Ctrl = main.Siden();
        main.SelectObject().sTag.clear();
    }
    QString onDisk(const QString &section, const char *key) const
    {
        return core::IniDocument(main.project().projectFile()).readString(section, QLatin1String(key), QStringLiteral("<none>"));
    }
    // Saves at once, so that memory and disk agree before the dialog opens. A failed ASSERT leaves
    // only this helper; the calling test goes on.
    void writeAndSave(const QString &section, const char *key, const QString &value)
    {
        main.ProjectIni().writeString(section, QLatin1String(key), value);
        ASSERT_TRUE(main.ProjectIni().updateFile());
    }
    /// The next openings show the dialog and run `script` on it, as the author would.
    void onDialog(std::function<void(TfmSelectFolder &)> script)
    {
        // Takes the place of the modal loop. It stays set until the next onDialog or the
        // destructor, so one script can serve several openings, and whatever the script captures
        // by reference must live until the last of them.
        setModalRunner([this, script](QDialog *d) {
            auto *form = dynamic_cast<TfmSelectFolder *>(d);
            EXPECT_NE(form, nullptr);
            // Another kind of dialog is reported as a failure and answered with 0, the value of
            // QDialog::Rejected.
            if (!form)
                return 0;
            // Shown without a nested event loop; the scripts need it on screen, as they ask
            // isVisible and send mouse clicks.
            d->show();
            opened << panelShown(*form) + QLatin1Char(':') + d->windowTitle();
            script(*form);
            // Read before hide, which would wipe out the difference between a script that closed
            // the dialog and one whose click was refused.
            const bool stillOpen = d->isVisible();
            d->hide();
            if (stillOpen)
                opened << QStringLiteral("still open");
            return d->result();
        });
    }
    static QString panelShown(const TfmSelectFolder &form)
    {
        // isVisibleTo tells whether the panel would show if the form did, so the answer does not
        // depend on the form being on screen. Qt wants a non-const pointer there, hence the cast;
        // nothing is changed through it.
        return form.pnlFoldeviewer->isVisibleTo(const_cast<TfmSelectFolder *>(&form)) ? QStringLiteral("FV")
               : form.pnlJukebox->isVisibleTo(const_cast<TfmSelectFolder *>(&form)) ? QStringLiteral("JB")
               : form.pnlYoutube->isVisibleTo(const_cast<TfmSelectFolder *>(&form)) ? QStringLiteral("YT")
                                                                                      : QStringLiteral("none");
    }
    /// A click as the author makes it; check boxes and radio buttons on their box, which is
    /// all of them that takes a click.
    static void click(QWidget *widget)
    {
        const bool box = qobject_cast<QCheckBox *>(widget) || qobject_cast<QRadioButton *>(widget);
        // A null QPoint makes QTest click the widget's centre. On a wide check box that could miss
        // the box and its label, so those are clicked 8 pixels from the left edge, at half height.
        QTest::mouseClick(widget, Qt::LeftButton, {}, box ? QPoint(8, widget->height() / 2) : QPoint());
    }
    QString picture(const char *name) const { return main.DataFolder() + QStringLiteral("billeder/") + QLatin1String(name); }

    test::FakeMainWindow main;
    core::ScopedScriptedDialogs dialogs;
    test::TestHttpServer server;
    // Kept for reading back the live caption and alignment. It is handed to main in the
    // constructor and not deleted here.
    controls::TZelbutton *button = nullptr;
    // One "panel:title" entry per opening, such as "FV:Link til mappe med billeder og videoklip",
    // followed by "still open" if the script left the dialog visible.
    QStringList opened;
};

} // namespace

TEST_F(LinkDialog, TheLinkPanelsButtonsOpenItOnTheirPanels)
{
    // One script serves three openings: only the shown panel's close button is visible, and after
    // that click the dialog is gone, so the loop presses no other.
    onDialog([](TfmSelectFolder &f) {
        // Each panel closes with its own "&Luk" and writes nothing.
        for (QPushButton *close : {f.SpeedButton1, f.btnAnnuller2, f.SpeedButton4})
            if (close->isVisible())
                click(close);
    });
    select("K1S1");
    TfmStatus *status = fmStatus();
    for (const char *name : {"btnImagefolder", "btnJukebox", "btnYoutube"}) {
        auto *b = status->findChild<QPushButton *>(QLatin1String(name));
        ASSERT_NE(b, nullptr) << name;
        // click() works on a button that is not on screen, so the status form need not be shown.
        b->click();
    }
    EXPECT_EQ(opened, (QStringList{QStringLiteral("FV:Link til mappe med billeder og videoklip"),
                                   QStringLiteral("JB:Link til mappe med lydfiler"), QStringLiteral("YT:Link til Youtube")}));
    EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "ExeFile"), QStringLiteral("<none>"));

    // Folder links need an object; the video service takes the page too.
    opened.clear();
    selectPage();
    OpenFolderLinkDialog();
    OpenJukeboxLinkDialog();
    OpenVideoServiceLinkDialog();
    main.SelectObject().Ctrl = nullptr;
    OpenVideoServiceLinkDialog();
    // Four calls, one opening: folder and jukebox are refused for the page, the video panel
    // accepts it, and with nothing selected that one is refused too. The three refusals give the
    // three messages below.
    EXPECT_EQ(opened, QStringList{QStringLiteral("YT:Link til Youtube")});
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Information),
              (QStringList{QStringLiteral("Vælg et objekt"), QStringLiteral("Vælg et objekt"),
                           QStringLiteral("Vælg siden eller et objekt")}));
}

TEST_F(LinkDialog, EachPanelIsFilledFromTheSection)
{
    // K1S1 gets values for all three panels at once, so that a panel filled with another's
    // settings would show up in the rows below.
    writeAndSave(QStringLiteral("K1S1"), "DisplayOrder", QStringLiteral("1"));
    writeAndSave(QStringLiteral("K1S1"), "ShowThumbs", QStringLiteral("1"));
    writeAndSave(QStringLiteral("K1S1"), "JLayout", QStringLiteral("3x4"));
    writeAndSave(QStringLiteral("K1S1"), "KIS", QStringLiteral("1"));
    writeAndSave(QStringLiteral("K1S1"), "KISFav", QStringLiteral("1"));
    writeAndSave(QStringLiteral("K1S1"), "KISLayout", QStringLiteral("3x2"));
    // Stored as an embed address with the id ABC, but shown to the author as the ordinary watch
    // address.
    writeAndSave(QStringLiteral("K1S1"), "ExeFile", core::VideoServiceEmbedAddress() + QStringLiteral("ABC"));
    // The prefix is recognised in other letter cases than the searchYoutube: that the dialog
    // itself writes. What follows the colon goes to the keyword field.
    writeAndSave(QStringLiteral("B1S1"), "ExeFile", QStringLiteral("SEARCHyoutube:heste og køer"));
    writeAndSave(QStringLiteral("B1S1"), "JLayout", QStringLiteral("9x9"));
    select("K1S1");
    QStringList seen;
    onDialog([&](TfmSelectFolder &f) {
        // In order: sort order, thumbnails, jukebox layout, video layout, simple layout,
        // favourites, whether the 3x2 choice shows, link, keywords. A bool prints as 0 or 1. The
        // first row, 1 1 4x5 3x5 0 0 0, has the folder choices set but the jukebox default 4x5,
        // although K1S1 stores 3x4.
        seen << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 [%8] [%9]")
                    .arg(f.rgOrder->findChild<QRadioButton *>(QStringLiteral("rgOrder1"))->isChecked())
                    .arg(f.rgDisplay->findChild<QRadioButton *>(QStringLiteral("rgDisplay1"))->isChecked())
                    .arg(f.GetJLayout(), f.GetLayout())
                    .arg(f.cbKeepItSimple->isChecked())
                    .arg(f.cbShowFavorite->isChecked())
                    .arg(f.rb3x2yt->isVisible())
                    .arg(f.edLink->text(), f.edKeywords->text());
        // Closes the panel on show with its own button; the jukebox's is what remains when neither
        // of the others is visible.
        click(f.SpeedButton4->isVisible() ? f.SpeedButton4 : f.SpeedButton1->isVisible() ? f.SpeedButton1 : f.btnAnnuller2);
    });
    OpenFolderLinkDialog();
    OpenJukeboxLinkDialog();
    OpenVideoServiceLinkDialog();
    select("B1S1");
    OpenJukeboxLinkDialog();
    OpenVideoServiceLinkDialog();
    // Each opening fills its own panel only.
    EXPECT_EQ(seen, (QStringList{
                        QStringLiteral("1 1 4x5 3x5 0 0 0 [] []"),
                        QStringLiteral("0 0 3x4 3x5 0 0 0 [] []"),
                        QStringLiteral("0 0 4x5 3x2 1 1 1 [https://www.youtube.com/watch?v=ABC] []"),
                        // An unknown layout and none: the jukebox's and the running window's defaults.
                        QStringLiteral("0 0 4x5 3x5 0 0 0 [] []"),
                        QStringLiteral("0 0 4x5 3x5 0 0 0 [] [heste og køer]"),
                    }));
}

TEST_F(LinkDialog, AVeryLongLinkIsShownWhole)
{
    // 10240 characters, and 10254 with the prefix: neither the ini file nor the edit field may cut
    // the text.
    const QString words(10 * 1024, QLatin1Char('w'));
    writeAndSave(QStringLiteral("K1S1"), "ExeFile", QStringLiteral("searchYoutube:") + words);
    select("K1S1");
    QString shown;
    onDialog([&](TfmSelectFolder &f) {
        shown = f.edKeywords->text();
        click(f.SpeedButton4);
    });
    OpenVideoServiceLinkDialog();
    EXPECT_EQ(shown, words);
}

TEST_F(LinkDialog, SearchWithoutWordsIsRefusedOnlyForTheSimpleLayout)
{
    select("B1S1");
    onDialog([&](TfmSelectFolder &f) {
        // Writes KIS=1 at once, without waiting for a link. That is why the file holds it below
        // although both searches were refused.
        click(f.cbKeepItSimple);
        click(f.btnYoutubeSearch);
        // Blanks alone count as no words, so the same message comes a second time.
        QTest::keyClicks(f.edKeywords, QStringLiteral("   "));
        click(f.btnYoutubeSearch);
    });
    OpenVideoServiceLinkDialog();
    // Neither refused click closed the dialog, so the author can go on typing.
    EXPECT_EQ(opened.last(), QStringLiteral("still open"));
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Information),
              (QStringList{QStringLiteral("Der skal skrives søgeord, når \"Enkelt layout\" er valgt!"),
                           QStringLiteral("Der skal skrives søgeord, når \"Enkelt layout\" er valgt!")}));
    EXPECT_EQ(onDisk(QStringLiteral("B1S1"), "KIS"), QStringLiteral("1"));
    EXPECT_EQ(onDisk(QStringLiteral("B1S1"), "ExeFile"), QStringLiteral("<none>"));

    onDialog([&](TfmSelectFolder &f) {
        // The box starts ticked, from the KIS=1 stored by the first opening, so this click clears
        // it and the search without words is accepted.
        click(f.cbKeepItSimple);
        click(f.btnYoutubeSearch);
    });
    OpenVideoServiceLinkDialog();
    // With no words the link is the bare prefix.
    EXPECT_EQ(onDisk(QStringLiteral("B1S1"), "ExeFile"), QStringLiteral("searchYoutube:"));
    EXPECT_EQ(onDisk(QStringLiteral("B1S1"), "KIS"), QStringLiteral("0"));
    EXPECT_EQ(onDisk(QStringLiteral("B1S1"), "ExecuteFromDest"), QStringLiteral("1"));
}

TEST_F(LinkDialog, SearchAndFavouritesGiveAButtonItsPictureAndCaption)
{
    // Three keys set beforehand that a search link must remove from the section; the loop further
    // down checks that they are gone.
    writeAndSave(QStringLiteral("K1S1"), "HideYTSearch", QStringLiteral("1"));
    writeAndSave(QStringLiteral("K1S1"), "DisplayOrder", QStringLiteral("1"));
    writeAndSave(QStringLiteral("K1S1"), "ExVideoIV", QStringLiteral("1"));
    select("K1S1");
    onDialog([&](TfmSelectFolder &f) {
        click(f.cbKeepItSimple);
        click(f.rb3x4yt);
        // The ampersand must come through as typed, in the link and in the caption, neither
        // doubled nor swallowed as a shortcut mark.
        QTest::keyClicks(f.edKeywords, QStringLiteral("heste & køer"));
        // Takes the focus out of the field, so the words must survive that before the search is
        // pressed.
        QTest::keyClick(f.edKeywords, Qt::Key_Tab);
        click(f.btnYoutubeSearch);
    });
    OpenVideoServiceLinkDialog();
    EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "ExeFile"), QStringLiteral("searchYoutube:heste & køer"));
    EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "KISLayout"), QStringLiteral("3x4"));
    // Built from the words: "Søgning: " followed by "heste & køer".
    EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "Caption"), QStringLiteral("Søgning: heste & køer"));
    EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "Margen"), QStringLiteral("30"));
    EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "TAlignV"), QStringLiteral("0"));
    for (const char *gone : {"HideYTSearch", "DisplayOrder", "ExVideoIV"})
        EXPECT_EQ(onDisk(QStringLiteral("K1S1"), gone), QStringLiteral("<none>")) << gone;
    // The button on the page must change too, and not just its section in the file.
    EXPECT_EQ(button->caption(), QStringLiteral("Søgning: heste & køer"));
    EXPECT_EQ(button->textAlignment(), controls::atBottom);
    ASSERT_TRUE(QFile::exists(picture("K1S1.png")));
    const QImage searchPicture = QImage(picture("K1S1.png"));
    EXPECT_FALSE(searchPicture.isNull());

    // The button keeps its picture now: favourites change the link only.
    const QByteArray before = [&] {
        // The file object ends with the lambda, so the picture is not held open while the dialog
        // runs again.
        QFile f(picture("K1S1.png"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    onDialog([&](TfmSelectFolder &f) { click(f.btnYoutubeFavorite); });
    OpenVideoServiceLinkDialog();
    EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "ExeFile"), QStringLiteral("YTFavorite"));
    EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "Caption"), QStringLiteral("Søgning: heste & køer"));
    QFile after(picture("K1S1.png"));
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    // Bytes are compared and not decoded images, so even saving the same picture again in another
    // encoding would be noticed.
    EXPECT_EQ(after.readAll(), before);
}

TEST_F(LinkDialog, FavouritesForThePageWriteThePageSectionAndNoPicture)
{
    selectPage();
    onDialog([&](TfmSelectFolder &f) { click(f.btnYoutubeFavorite); });
    OpenVideoServiceLinkDialog();
    EXPECT_EQ(onDisk(QStringLiteral("Side1"), "ExeFile"), QStringLiteral("YTFavorite"));
    EXPECT_EQ(onDisk(QStringLiteral("Side1"), "ExecuteFromDest"), QStringLiteral("1"));
    // No layout was clicked; making the link stores the current choice as well, here the default
    // 3x5.
    EXPECT_EQ(onDisk(QStringLiteral("Side1"), "KISLayout"), QStringLiteral("3x5"));
    EXPECT_EQ(onDisk(QStringLiteral("Side1"), "Caption"), QStringLiteral("<none>"));
    // K1S1 is on the page but not selected, so it must get neither picture nor link.
    EXPECT_FALSE(QFile::exists(picture("K1S1.png")));
    EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "ExeFile"), QStringLiteral("<none>"));
}

TEST_F(LinkDialog, LayoutClicksWriteAtOnceForAnObjectOnly)
{
    selectPage();
    onDialog([&](TfmSelectFolder &f) {
        click(f.cbKeepItSimple); // the page's KIS is written, as the only immediate page setting
        click(f.rb3x2yt);
        click(f.cbShowFavorite);
        click(f.SpeedButton4);
    });
    OpenVideoServiceLinkDialog();
    EXPECT_EQ(onDisk(QStringLiteral("Side1"), "KIS"), QStringLiteral("1"));
    EXPECT_EQ(onDisk(QStringLiteral("Side1"), "KISLayout"), QStringLiteral("<none>"));
    EXPECT_EQ(onDisk(QStringLiteral("Side1"), "KISFav"), QStringLiteral("<none>"));

    select("B1S1");
    onDialog([&](TfmSelectFolder &f) {
        // One script for three openings, which tells them apart by the visible panel. No branch
        // presses a link button.
        if (f.pnlYoutube->isVisible()) {
            // Ticked first, because the 3x2 choice shows only while the simple layout is on.
            click(f.cbKeepItSimple);
            click(f.rb3x2yt);
            click(f.cbShowFavorite);
            click(f.SpeedButton4);
        } else if (f.pnlJukebox->isVisible()) {
            click(f.rb5x5j);
            click(f.btnAnnuller2);
        } else {
            click(f.rgOrder->findChild<QRadioButton *>(QStringLiteral("rgOrder1")));
            click(f.rgDisplay->findChild<QRadioButton *>(QStringLiteral("rgDisplay1")));
            click(f.SpeedButton1);
        }
    });
    OpenVideoServiceLinkDialog();
    OpenJukeboxLinkDialog();
    OpenFolderLinkDialog();
    // All six choices reached the file from the clicks alone, while ExeFile is still missing:
    // choosing a layout makes no link.
    EXPECT_EQ(onDisk(QStringLiteral("B1S1"), "KIS"), QStringLiteral("1"));
    EXPECT_EQ(onDisk(QStringLiteral("B1S1"), "KISLayout"), QStringLiteral("3x2"));
    EXPECT_EQ(onDisk(QStringLiteral("B1S1"), "KISFav"), QStringLiteral("1"));
    EXPECT_EQ(onDisk(QStringLiteral("B1S1"), "JLayout"), QStringLiteral("5x5"));
    EXPECT_EQ(onDisk(QStringLiteral("B1S1"), "DisplayOrder"), QStringLiteral("1"));
    EXPECT_EQ(onDisk(QStringLiteral("B1S1"), "ShowThumbs"), QStringLiteral("1"));
    EXPECT_EQ(onDisk(QStringLiteral("B1S1"), "ExeFile"), QStringLiteral("<none>"));
}

TEST_F(LinkDialog, AVideoAddressIsTypedOrPastedAndStoresTheId)
{
    select("B1S1");
    onDialog([&](TfmSelectFolder &f) {
        // Gives the message checked below and leaves the dialog open, so the same script can go on
        // and type an address.
        click(f.btnYoutubelink); // nothing typed yet
        // Only the id is kept: from v=ABC&t=10 the time part is dropped, and the stored link is
        // the embed address followed by ABC.
        QTest::keyClicks(f.edLink, QStringLiteral("https://www.youtube.com/watch?v=ABC&t=10"));
        click(f.cbKeepItSimple);
        click(f.rb3x3yt);
        click(f.btnYoutubelink);
    });
    OpenVideoServiceLinkDialog();
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Information),
              QStringList{QStringLiteral("Find Youtube-videoen i en browser og kopier adressen. Indsæt derefter adressen i "
                                         "tekstfeltet!")});
    EXPECT_EQ(onDisk(QStringLiteral("B1S1"), "ExeFile"), core::VideoServiceEmbedAddress() + QStringLiteral("ABC"));
    EXPECT_EQ(onDisk(QStringLiteral("B1S1"), "KIS"), QStringLiteral("1"));
    // A video link sets this key, while a search link removes it.
    EXPECT_EQ(onDisk(QStringLiteral("B1S1"), "HideYTSearch"), QStringLiteral("1"));
    EXPECT_EQ(onDisk(QStringLiteral("B1S1"), "KISLayout"), QStringLiteral("3x3"));

    // A button takes the video's thumbnail from the service; the paste button fills the field.
    server.route(QStringLiteral("/vi/XYZ_9/0.jpg"), test::imageBytes(40, 30, Qt::red, "JPG"));
    QGuiApplication::clipboard()->setText(QStringLiteral("https://www.youtube.com/watch?v=XYZ_9"));
    select("K1S1");
    onDialog([&](TfmSelectFolder &f) {
        click(f.btnPasteYouTube);
        click(f.btnYoutubelink);
    });
    OpenVideoServiceLinkDialog();
    EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "ExeFile"), core::VideoServiceEmbedAddress() + QStringLiteral("XYZ_9"));
    // Exactly one request in the whole test: linking the picture object B1S1 above fetched no
    // thumbnail.
    EXPECT_EQ(server.requests, QStringList{QStringLiteral("/vi/XYZ_9/0.jpg")});
    EXPECT_TRUE(QFile::exists(picture("K1S1.png")));
}

TEST_F(LinkDialog, FolderAndJukeboxButtonsLinkWithTheDialogsChoices)
{
    QTemporaryDir pictures;
    QTemporaryDir music;
    // Creates an empty a.mp3; the temporary QFile closes it at the end of the statement.
    QFile(music.filePath(QStringLiteral("a.mp3"))).open(QIODevice::WriteOnly);
    select("K1S1");
    // Answers are queued in advance, as the folder question comes up while the script's click is
    // still running.
    dialogs.answerFolder(pictures.path());
    onDialog([&](TfmSelectFolder &f) {
        click(f.rgDisplay->findChild<QRadioButton *>(QStringLiteral("rgDisplay1")));
        click(f.btnLocalLinkFV);
    });
    OpenFolderLinkDialog();
    // A folder outside the project is stored by its full path, together with ExecuteFromDest=1.
    EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "ExeFile"), QStringLiteral("shif:") + pictures.path());
    EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "ExecuteFromDest"), QStringLiteral("1"));
    EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "ShowThumbs"), QStringLiteral("1"));
    EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "DisplayOrder"), QStringLiteral("0"));
    ASSERT_TRUE(QFile::exists(picture("K1S1.png"))) << "the folder picture";
    // Kept for two comparisons: the picture must still equal it after the next link, and differ
    // from it once the music picture is used.
    const QImage folderPicture(picture("K1S1.png"));

    // A new empty folder made in the project; the button keeps the picture it has.
    dialogs.answerQuestion(true); // the old link goes
    dialogs.answerInput(QStringLiteral("Ny mappe"));
    onDialog([&](TfmSelectFolder &f) { click(f.btnNewDirInProject); });
    OpenFolderLinkDialog();
    // "Ny mappe" becomes Ny_mappe, in the link and on disk. A folder inside the project is stored
    // by name alone, with ExecuteFromDest=0.
    EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "ExeFile"), QStringLiteral("shif:Ny_mappe"));
    EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "ExecuteFromDest"), QStringLiteral("0"));
    EXPECT_TRUE(QDir(main.DataFolder() + QStringLiteral("billeder/Ny_mappe")).exists());
    EXPECT_EQ(QImage(picture("K1S1.png")), folderPicture);

    // The jukebox on a picture object, linked in place.
    select("B1S1");
    // No question is queued here: B1S1 has no link yet, so there is none to replace.
    dialogs.answerFolder(music.path());
    onDialog([&](TfmSelectFolder &f) { click(f.btnLocalLinkJB); });
    OpenJukeboxLinkDialog();
    EXPECT_EQ(onDisk(QStringLiteral("B1S1"), "ExeFile"), QStringLiteral("play:") + music.path());
    EXPECT_EQ(onDisk(QStringLiteral("B1S1"), "ExecuteFromDest"), QStringLiteral("1"));

    // The jukebox on the button once it has no picture file: the dialog's music picture.
    QFile::remove(picture("K1S1.png"));
    select("K1S1");
    dialogs.answerQuestion(true); // the folder link goes
    dialogs.answerFolder(music.path());
    onDialog([&](TfmSelectFolder &f) { click(f.btnLocalLinkJB); });
    OpenJukeboxLinkDialog();
    EXPECT_EQ(onDisk(QStringLiteral("K1S1"), "ExeFile"), QStringLiteral("play:") + music.path());
    ASSERT_TRUE(QFile::exists(picture("K1S1.png")));
    EXPECT_NE(QImage(picture("K1S1.png")), folderPicture);
    // A question that was expected but not asked would leave its answer in the queue and show up
    // here.
    EXPECT_EQ(dialogs.unusedAnswers(), 0);
}

TEST(LinkDialogPictures, TheFourDefaultPicturesAreThere)
{
    for (const char *kind : {"FV", "JB", "Fav", "Search"})
        EXPECT_FALSE(LinkDialogPicture(QLatin1String(kind)).isNull()) << kind;
    // Another name gives a null picture, so the four above cannot pass merely through a common
    // fallback.
    EXPECT_TRUE(LinkDialogPicture(QStringLiteral("other")).isNull());
}
