#include "editor/objects/text_field_content.h"

#include "controls/objects/rich_edit_with_links.h"
#include "core/base/scripted_dialog_service.h"
#include "core/project/ini_document.h"
#include "core/text/rtf/rich_text_file.h"
#include "editor/fake_main_window.h"
#include "editor/objects/object_builders.h"
#include "editor/objects/object_deletion.h"
#include "editor/objects/page_loader.h"
#include "editor/objects/page_object_controls.h"
#include "page_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace quorelle;
using namespace quorelle::editor;
using quorelle::test::FakeMainWindow;

namespace {

controls::TRichEditWithLinks *field(FakeMainWindow &main, const char *name)
{
    for (PMyObject node = main.FirstObject(); node; node = node->PNext) {
        if (node->Navn == QLatin1String(name))
            return qobject_cast<controls::TRichEditWithLinks *>(node->AObject);
    }
    return nullptr;
}

double firstCharacterPoints(controls::TRichEditWithLinks *f)
{
    QTextCursor c(f->document());
    c.setPosition(1);
    return c.charFormat().fontPointSize();
}

QByteArray textFieldReadFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// `ppi` tells the screen the file's sizes were made for, so it changes only when the text
// is saved with this screen's sizes. Stored at load while the file kept its old sizes, it
// made every later load (here and in the Viewer, which reads the same key) show the text
// unscaled.
TEST(TextFields, TextMadeForAnotherScreenIsScaledAtEveryLoadUntilItIsSaved)
{
    const struct
    {
        int screen;
        const char *storedPpi; // the field's key, empty for none (96)
        double shown;          // points of the 20-point text (\fs40) on this screen
        const char *saved;     // the size written back
    } cases[] = {
        // 40 x 120 / 96 x 0.97 = 48.5 half-points, halves to even: 24 points.
        {96, "120", 24.0, "\\fs48 "},
        // 40 x 96 / 120 x 0.97 = 31.04 half-points: 15.5 points.
        {120, "", 15.5, "\\fs31 "},
        // Made on this screen: loaded as it is.
        {120, "120", 20.0, "\\fs40 "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen << " ppi, field made at " << c.storedPpi);
        const QByteArray ppiKey = *c.storedPpi ? QByteArray("ppi=") + c.storedPpi + "\n" : QByteArray();
        FakeMainWindow main(QString::fromLatin1("[Side1]\nObjstr=T0S1\n[T0S1]\n" + ppiKey));
        main.setPixelsPerInch(c.screen);
        const QString file = main.project().writeDataFile(QStringLiteral("tekster/t0s1.TXT"),
                                                          test::rtfText(QStringLiteral("Hej"), 40));
        for (int load = 0; load < 2; ++load) {
            ClearPageObjects();
            LoadPageObjects();
            EXPECT_DOUBLE_EQ(firstCharacterPoints(field(main, "T0S1")), c.shown) << "load " << load;
        }
        // The key the Viewer reads too is still that of the file's sizes.
        EXPECT_EQ(core::IniDocument(main.project().projectFile())
                      .readString(QStringLiteral("T0S1"), QStringLiteral("ppi"), QString()),
                  QLatin1String(c.storedPpi));
        EXPECT_TRUE(textFieldReadFile(file).contains("\\fs40 "));

        // Saved, the text has this screen's sizes and says so; it loads as it is from then on.
        ASSERT_TRUE(SaveTextFieldContent(field(main, "T0S1")));
        EXPECT_TRUE(textFieldReadFile(file).contains(c.saved));
        EXPECT_EQ(core::IniDocument(main.project().projectFile()).readInteger(QStringLiteral("T0S1"),
                                                                              QStringLiteral("ppi"), 96),
                  c.screen);
        ClearPageObjects();
        LoadPageObjects();
        EXPECT_DOUBLE_EQ(firstCharacterPoints(field(main, "T0S1")), c.shown);
    }
}

TEST(TextFields, LegacyFontKeysMoveIntoTheTextFile)
{
    FakeMainWindow main(QString::fromLatin1("[Side1]\nObjstr=T0S1 T1S1 T2S1\n[T0S1]\nFontSize=30\n"
                                            "[T1S1]\nSletTekst=1\nFontName=Arial\nFontColor=255\n"
                                            "[T2S1]\nFontSize=30\n"));
    const QString kept = main.project().writeDataFile(QStringLiteral("tekster/T1S1.txt"),
                                                      test::rtfText(QStringLiteral("Gemt svar")));
    const QString text = main.project().writeDataFile(QStringLiteral("tekster/T0S1.txt"),
                                                      test::rtfText(QStringLiteral("Gammel tekst")));
    LoadPageObjects();

    for (const char *key : {"FontSize", "FontName", "FontColor"}) {
        EXPECT_FALSE(main.ProjectIni().valueExists(QStringLiteral("T0S1"), QLatin1String(key)));
        EXPECT_FALSE(main.ProjectIni().valueExists(QStringLiteral("T1S1"), QLatin1String(key)));
        EXPECT_FALSE(main.project().projectFileBytes().contains(QByteArray(key) + '='));
    }
    EXPECT_DOUBLE_EQ(firstCharacterPoints(field(main, "T0S1")), 30.0);
    // The text file now holds the text with that size.
    QTextDocument saved;
    const QByteArray bytes = textFieldReadFile(text);
    EXPECT_TRUE(bytes.contains("Gammel tekst"));
    EXPECT_TRUE(bytes.contains("\\fs60"));
    // A field that starts empty ("slet ved luk") never overwrites its stored text with nothing:
    // the font goes into the text its file holds.
    QTextDocument stored;
    ASSERT_TRUE(core::loadRichTextFile(kept, &stored));
    EXPECT_EQ(stored.toPlainText(), QStringLiteral("Gemt svar"));
    EXPECT_TRUE(textFieldReadFile(kept).contains("\\red255\\green0\\blue0")) << "in the older project's colour";
    // A field without a text file keeps the font that left its section in a new one.
    EXPECT_FALSE(main.ProjectIni().valueExists(QStringLiteral("T2S1"), QStringLiteral("FontSize")));
    EXPECT_TRUE(textFieldReadFile(main.project().dataFolder() + QStringLiteral("tekster/T2S1.txt")).contains("\\fs60"));
}

// A text that cannot be read now (its drive gone, or no regular file) cannot take the font:
// the keys stay for a later showing, and nothing is written in the file's place.
TEST(TextFields, LegacyFontKeysStayWhileTheTextCannotBeRead)
{
    core::ScopedScriptedDialogs dialogs;
    FakeMainWindow main(QString::fromLatin1("[Side1]\nObjstr=T0S1\n[T0S1]\nFontSize=30\n"));
    const QString path = main.project().dataFolder() + QStringLiteral("tekster/T0S1.txt");
    ASSERT_TRUE(QDir().mkpath(path));
    LoadPageObjects();
    QCoreApplication::processEvents();
    EXPECT_TRUE(main.ProjectIni().valueExists(QStringLiteral("T0S1"), QStringLiteral("FontSize")));
    EXPECT_TRUE(main.project().projectFileBytes().contains("FontSize=30"));
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST(TextFields, TheAnswerFieldIsEditableEmptyFramedAndHasItsPanelBelow)
{
    FakeMainWindow main(QString::fromLatin1("[Side1]\nObjstr=T0S1 T1S1 T2S1\nTextTarget=T1S1\n"
                                            "[T0S1]\nAddFrame=1\n"
                                            "[T1S1]\nleft=50\ntop=60\nwidth=200\nheight=40\nRightText=kat\n"
                                            "ShowOkButton=0\n"
                                            "[T2S1]\nReadonly=0\nVisObjekt=0\n"));
    main.project().writeDataFile(QStringLiteral("tekster/T1S1.txt"), test::rtfText(QStringLiteral("gammelt svar")));
    main.setEditMode(false);
    main.widget().show();
    LoadPageObjects();

    auto *answer = field(main, "T1S1");
    EXPECT_EQ(main.AnswerField(), answer);
    EXPECT_EQ(main.AnswerButtonsField(), answer);
    EXPECT_FALSE(answer->isReadOnly());
    EXPECT_TRUE(answer->toPlainText().isEmpty());
    EXPECT_TRUE(hasSingleBorder(answer));
    EXPECT_TRUE(hasSingleBorder(field(main, "T0S1")));
    EXPECT_FALSE(hasSingleBorder(field(main, "T2S1"))); // hidden in test mode
    EXPECT_FALSE(field(main, "T2S1")->isVisible());
    EXPECT_EQ(main.pnlSletTekst()->pos(), QPoint(50, 100));
    EXPECT_TRUE(main.pnlSletTekst()->isVisible());
    EXPECT_FALSE(main.btnOkRightText()->isVisibleTo(main.pnlSletTekst()));
    EXPECT_TRUE(main.btnSletTekst()->isVisibleTo(main.pnlSletTekst()));
    EXPECT_EQ(main.widget().focusWidget(), answer);

    // In edit mode the field shows the answer it expects.
    FakeMainWindow edit(QString::fromLatin1("[Side1]\nObjstr=T1S1\n[T1S1]\nRightText=kat\nstAlignment=taCenter\n"));
    LoadPageObjects();
    EXPECT_EQ(field(edit, "T1S1")->toPlainText(), QStringLiteral("kat"));
    EXPECT_EQ(field(edit, "T1S1")->document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
}

// The stored alignment names say which side the text keeps to; none of them justifies it.
TEST(TextFields, TheAnswersAlignmentFollowsItsStoredName)
{
    const struct {
        const char *stored;
        Qt::Alignment shown;
    } cases[] = {
        {"taCenter", Qt::AlignHCenter},
        {"taLeftJustify", Qt::AlignLeft},
        {"taRightJustify", Qt::AlignRight},
        {"taJustify", Qt::AlignLeft},
        {"taLeft", Qt::AlignLeft},
    };
    for (const auto &c : cases) {
        FakeMainWindow edit(QStringLiteral("[Side1]\nObjstr=T1S1\n[T1S1]\nRightText=kat\nstAlignment=")
                            + QLatin1String(c.stored) + QLatin1Char('\n'));
        LoadPageObjects();
        EXPECT_EQ(field(edit, "T1S1")->document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                  c.shown)
            << c.stored;
    }
}

TEST(TextFields, StoredLinksAreMarkedOnlyWhereTheTextHasThem)
{
    FakeMainWindow main(QString::fromLatin1("[Side1]\nObjstr=T0S1\n[T0S1]\nLinkstr=0_3 4_5 9_99 x_1 -1_2 6_0\n"));
    main.project().writeDataFile(QStringLiteral("tekster/T0S1.txt"), test::rtfText(QStringLiteral("Hej store verden")));
    LoadPageObjects();
    auto *f = field(main, "T0S1");
    EXPECT_EQ(MarkTextFieldLinks(f, false), (QStringList{"0_3", "4_5"}));
    QTextCursor c(f->document());
    c.setPosition(2);
    EXPECT_TRUE(c.charFormat().fontUnderline()); // in "Hej"
    c.setPosition(11);
    EXPECT_FALSE(c.charFormat().fontUnderline()); // in "verden"
    EXPECT_FALSE(f->textCursor().hasSelection());
}
