#include "editor/objects/text_field_content.h"

#include "controls/rich_edit_with_links.h"
#include "core/ini_document.h"
#include "editor/fake_main_window.h"
#include "editor/objects/object_builders.h"
#include "editor/objects/page_loader.h"
#include "editor/objects/page_object_controls.h"
#include "page_fixture.h"

#include <QFile>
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

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(TextFields, TextMadeForAnotherScreenIsScaledOnceAndThePpiStored)
{
    FakeMainWindow main(QString::fromLatin1("[Side1]\nObjstr=T0S1 T1S1\n[T0S1]\nppi=120\n[T1S1]\n"));
    main.project().writeDataFile(QStringLiteral("tekster/T0S1.txt"), test::rtfText(QStringLiteral("Hej"), 40));
    main.project().writeDataFile(QStringLiteral("tekster/t1s1.TXT"), test::rtfText(QStringLiteral("Hej"), 40));
    LoadPageObjects();
    // 20 points made at 120 pixels per inch show at 20 x 120 / 96 x 0.97 = 24.25 points.
    EXPECT_DOUBLE_EQ(firstCharacterPoints(field(main, "T0S1")), 24.0);
    EXPECT_EQ(main.ProjectIni().readInteger(QStringLiteral("T0S1"), QStringLiteral("ppi"), 0), 96);
    EXPECT_TRUE(main.project().projectFileBytes().contains("ppi=96"));
    // The file keeps its sizes until the field is next saved.
    EXPECT_TRUE(readFile(main.project().dataFolder() + QStringLiteral("tekster/T0S1.txt")).contains("\\fs40"));
    // A field made on this screen is loaded as it is, whatever the case of its file's name.
    EXPECT_DOUBLE_EQ(firstCharacterPoints(field(main, "T1S1")), 20.0);
    EXPECT_FALSE(main.ProjectIni().valueExists(QStringLiteral("T1S1"), QStringLiteral("ppi")));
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
    const QByteArray bytes = readFile(text);
    EXPECT_TRUE(bytes.contains("Gammel tekst"));
    EXPECT_TRUE(bytes.contains("\\fs60"));
    // A field that starts empty never overwrites its stored text with nothing.
    EXPECT_EQ(readFile(kept), test::rtfText(QStringLiteral("Gemt svar")));
    // A field without a text file keeps the font that left its section in a new one.
    EXPECT_FALSE(main.ProjectIni().valueExists(QStringLiteral("T2S1"), QStringLiteral("FontSize")));
    EXPECT_TRUE(readFile(main.project().dataFolder() + QStringLiteral("tekster/T2S1.txt")).contains("\\fs60"));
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
