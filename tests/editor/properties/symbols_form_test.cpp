// The symbol picker on the real main window: a key of its table picked with a click, and
// inserted as a label drawn by the label window.

#include "editor/properties/label_page_fixture.h"

#include "controls/objects/rich_edit_with_links.h"
#include "core/text/symbol_fonts.h"
#include "editor/common/tool_window_registry.h"
#include "editor/properties/symbols_form.h"

#include <QComboBox>
#include <QFile>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextEdit>

using namespace quorelle;

namespace {

// Opens the picker through the label window and turns a key's line and word into a click point. A
// click on the table shows the glyph in reSelSymbol; an insert leaves the new label selected, so
// its name leads the tests to the stored keys, the text file and the picture.
class SymbolPicker : public test::LabelPage
{
protected:
    void openPicker()
    {
        open();
        window->show();
        // The label window's menu item "Symboler" opens the picker in its place.
        window->miSymbols->trigger();
        // Fetched only after the trigger; the events are then run so that the table is laid out
        // before keyAt measures it.
        symbols = editor::fmSymbols();
        QApplication::processEvents();
    }

    /// The middle of the table's key on line `line`, word `word`, in viewport coordinates.
    QPoint keyAt(int line, int word) const
    {
        // The offset is counted in the line's own text. In "v x y z æ ø å " word 5 has five
        // one-letter words before it, each with its blank, so the offset is 10. The word must
        // exist: otherwise the offset ends past the text and the lookup below is out of range.
        const QTextBlock block = symbols->reSymbols->document()->findBlockByNumber(line);
        const QStringList words = block.text().split(QLatin1Char(' '));
        int offset = 0;
        int index = 0;
        for (const QString &w : words) {
            // An empty piece, left by two blanks in a row, is not counted as a word, but its blank
            // still moves the offset.
            if (!w.isEmpty() && index++ == word)
                break;
            offset += int(w.size()) + 1;
        }
        QTextCursor cursor(block);
        cursor.setPosition(block.position() + offset);
        const QRect start = symbols->reSymbols->cursorRect(cursor);
        cursor.setPosition(block.position() + offset + 1);
        // A character beyond the 16-bit range takes two positions, and the cursor must not stop
        // between them.
        if (QChar(block.text().at(offset)).isHighSurrogate())
            cursor.setPosition(block.position() + offset + 2);
        const QRect end = symbols->reSymbols->cursorRect(cursor);
        return QPoint((start.left() + end.left()) / 2, start.center().y());
    }

    /// The new label's section: the name that the insert made and selected.
    QString madeLabel() const
    {
        // With nothing selected the name is empty, and the callers' check for a leading "B" fails.
        QWidget *made = form->SelectObject().Ctrl;
        return made ? made->objectName() : QString();
    }

    // Null until openPicker has run.
    editor::TfmSymbols *symbols = nullptr;
};

} // namespace

TEST_F(SymbolPicker, OpensFromTheLabelWindowRegisteredWithTheTableInWingdings2)
{
    openPicker();
    EXPECT_EQ(editor::toolWindow(QStringLiteral("TfmSymbols")), symbols);
    EXPECT_TRUE(symbols->isVisible());
    EXPECT_FALSE(window->isVisible()) << "the label window closes";
    EXPECT_EQ(symbols->symbolFont(), QStringLiteral("Wingdings 2"));
    // The box and the table name different fonts at opening, so the font in use is read from
    // symbolFont().
    EXPECT_EQ(symbols->ComboBox1->currentText(), QStringLiteral("Webdings"));
    EXPECT_EQ(symbols->reSymbols->toPlainText().split(QLatin1Char('\n')),
              core::symbolTableLinesIn(QStringLiteral("Wingdings 2")));
    EXPECT_EQ(symbols->reSymbols->document()->blockCount(), 16);
}

TEST_F(SymbolPicker, AClickOnOSlashShowsItsSymbolAloneAndEmptiesTheLabelBox)
{
    openPicker();
    // Filled first, so that the emptying by the click can be seen.
    window->meTekstLabel->setPlainText(QStringLiteral("gammel tekst"));
    // "ø" is the sixth key of the fourth line: "v x y z æ ø å ".
    QTest::mouseClick(symbols->reSymbols->viewport(), Qt::LeftButton, Qt::NoModifier, keyAt(3, 5));
    const core::SymbolGlyph slash = core::symbolGlyph(QStringLiteral("Wingdings 2"), QStringLiteral("\u00f8"));
    EXPECT_EQ(symbols->reSelSymbol->toPlainText(), slash.text);
    EXPECT_EQ(symbols->reSelSymbol->font().family(), slash.family);
    EXPECT_TRUE(window->meTekstLabel->toPlainText().isEmpty());

    // Another font shows the table anew; the picked key keeps its place.
    symbols->ComboBox1->setCurrentText(QStringLiteral("Wingdings"));
    // The table must be in the new font before keyAt measures it, since glyph widths move the
    // keys.
    symbols->ComboBox1Change(QStringLiteral("Wingdings"));
    QTest::mouseClick(symbols->reSymbols->viewport(), Qt::LeftButton, Qt::NoModifier, keyAt(0, 0));
    EXPECT_EQ(symbols->reSelSymbol->toPlainText(), core::symbolGlyph(QStringLiteral("Wingdings"), QStringLiteral("a")).text);
}

TEST_F(SymbolPicker, InsertWithTransparentMakesALabelOfTheGlyphAloneInTheFontDrawn)
{
    openPicker();
    QTest::mouseClick(symbols->reSymbols->viewport(), Qt::LeftButton, Qt::NoModifier, keyAt(4, 0));
    const core::SymbolGlyph glyph = core::symbolGlyph(QStringLiteral("Wingdings 2"), QStringLiteral("A"));
    ASSERT_EQ(symbols->reSelSymbol->toPlainText(), glyph.text);
    // Chosen before the insert, which stores it as JustText.
    clickMark(symbols->rbJustText);
    QTest::mouseClick(symbols->SpeedButton2, Qt::LeftButton);

    const QString name = madeLabel();
    ASSERT_TRUE(name.startsWith(QLatin1Char('B'))) << name.toStdString();
    // Keeps the bytes alive for the constData() pointers below.
    const QByteArray n = name.toLatin1();
    EXPECT_EQ(stored(n.constData(), "JustText"), QStringLiteral("1"));
    EXPECT_EQ(stored(n.constData(), "BoxStyle"), QStringLiteral("0"));
    EXPECT_EQ(stored(n.constData(), "BubbelStyle"), QStringLiteral("0"));
    EXPECT_EQ(stored(n.constData(), "LabelFontName"), glyph.family) << "the font really drawn";
    QFile text(dataFile(QStringLiteral("tekster/") + name + QStringLiteral(".txt")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QByteArray bytes = text.readAll();
    // Skips the three bytes of the mark, which the next check confirms.
    EXPECT_EQ(QString::fromUtf8(bytes.mid(3)), glyph.text) << "a pictograph is kept as UTF-8 with a mark";
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));

    // Only the glyph is opaque, in the text colour.
    const QImage picture = image(n.constData())->picture();
    int opaque = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (qAlpha(pixel) == 0)
                continue;
            ++opaque;
            // qRgb has full alpha, so a half-transparent edge pixel fails too.
            ASSERT_EQ(pixel, qRgb(0, 0, 0)) << x << "," << y;
        }
    }
    // The lower bound rules out an empty picture, the upper one a filled ground.
    EXPECT_GT(opaque, 20);
    EXPECT_LT(opaque, picture.width() * picture.height());
}

TEST_F(SymbolPicker, ADoubleClickInsertsWithTheColoursChosenInThePicker)
{
    openPicker();
    // The answer must be ready before the click that opens the dialog.
    answerColourDialog(QColor(255, 255, 0));
    QTest::mouseClick(symbols->btnColor, Qt::LeftButton);
    EXPECT_EQ(symbols->reSelSymbol->palette().color(QPalette::Base), QColor(255, 255, 0));
    QTest::mouseDClick(symbols->reSymbols->viewport(), Qt::LeftButton, Qt::NoModifier, keyAt(0, 1));
    const QString name = madeLabel();
    ASSERT_TRUE(name.startsWith(QLatin1Char('B')));
    const QByteArray n = name.toLatin1();
    EXPECT_EQ(stored(n.constData(), "LabelStyle"), QStringLiteral("1")) << "the recommended coloured ground";
    // Red is the lowest byte and blue the highest: 255 + 255 * 256 + 0 * 65536 = 65535.
    EXPECT_EQ(stored(n.constData(), "LabelBackColor"), QStringLiteral("65535"));
    // The corner lies outside the glyph, so it shows the ground.
    EXPECT_EQ(image(n.constData())->picture().pixel(0, 0), qRgb(255, 255, 0));
}
