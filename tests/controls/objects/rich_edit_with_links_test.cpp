/*
 * Exercises TRichEditWithLinks: finding addresses in plain text, marking and unmarking stretches
 * as links, and reporting left presses on either kind through urlClick. Most tests fill the
 * fixture's editor, turn a character position into a viewport point with pointAt and send mouse
 * events there, then read the result from a signal spy, linkAt or the character format. Positions
 * are document offsets and link ranges are half open, so `end` is one past the last character.
 */
#include "controls/control_test_support.h"
#include "controls/objects/rich_edit_with_links.h"

#include <QDesktopServices>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

using namespace quorelle::controls;

namespace {

// Counts addresses that something tries to open through the desktop.
class OpenedUrls : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    // A slot, because QDesktopServices::setUrlHandler finds its receiver's method by name.
    void open(const QUrl &url) { urls << url; }
};

// GoogleTest builds a new fixture for each test, so text, font colour and marks never carry over.
class RichEditFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Points such as (390, 190) and (5, 190) count as blank space below the text because of
        // this size and the few lines each test sets.
        edit.resize(400, 200);
        edit.setFont(QFont(QStringLiteral("Liberation Sans"), 14));
        edit.show();
    }

    // A point over the middle of character `position`, in viewport coordinates.
    QPoint pointAt(int position)
    {
        // Averages the caret's x before and after the character, so `position + 1` must exist and
        // lie on the same line. The last letter of a paragraph still works, as the caret after it
        // stands before the break.
        QTextCursor c(edit.document());
        c.setPosition(position);
        const QRect left = edit.cursorRect(c);
        c.setPosition(position + 1);
        const QRect right = edit.cursorRect(c);
        return QPoint((left.x() + right.x()) / 2, left.center().y());
    }

    void select(int start, int end)
    {
        // This cursor is separate from the editor's own, so nothing is selected until
        // setTextCursor. The first setPosition drops the anchor at `start` and the second moves
        // only the caret; equal values leave a bare caret and clear the selection.
        QTextCursor c(edit.document());
        c.setPosition(start);
        c.setPosition(end, QTextCursor::KeepAnchor);
        edit.setTextCursor(c);
    }

    QTextCharFormat formatAt(int position)
    {
        QTextCursor c(edit.document());
        // charFormat describes the character before the cursor, hence the step past `position`.
        c.setPosition(position + 1);
        return c.charFormat();
    }

    TRichEditWithLinks edit;
};

} // namespace

TEST(RichEditWithLinks, DetectsWebAddresses)
{
    struct Case { QString text; QStringList found; };
    const Case cases[] = {
        {QStringLiteral("Se www.example.dk for mere."), {QStringLiteral("www.example.dk")}},
        {QStringLiteral("Læs http://a.dk/x?y=1, og https://b.dk."), {QStringLiteral("http://a.dk/x?y=1"), QStringLiteral("https://b.dk")}},
        {QStringLiteral("(mailto:anne@skole.dk)"), {QStringLiteral("mailto:anne@skole.dk")}},
        {QStringLiteral("HTTP://STOR.DK"), {QStringLiteral("HTTP://STOR.DK")}},
        {QStringLiteral("ftp.example.org/fil"), {QStringLiteral("ftp.example.org/fil")}},
        {QStringLiteral("ingen adresse her, kun www. og http:"), {}},
        {QStringLiteral("xwww.example.dk"), {}},
    };
    for (const Case &c : cases) {
        QStringList found;
        for (const auto &r : TRichEditWithLinks::detectUrls(c.text))
            found << c.text.mid(r.start, r.end - r.start);
        EXPECT_EQ(found, c.found) << c.text.toStdString();
    }
}

TEST_F(RichEditFixture, LeftPressOnDetectedAddressReportsItAndSelectsIt)
{
    edit.setPlainText(QStringLiteral("Første linje\nBesøg www.example.dk i dag"));
    QSignalSpy spy(&edit, &TRichEditWithLinks::urlClick);
    // toPlainText writes a paragraph break as one character, so this index, 19 here, is also a
    // document position. The address is 14 characters long and the selection must run from 19 to
    // 33.
    const int start = edit.toPlainText().indexOf(QStringLiteral("www"));
    QTest::mousePress(edit.viewport(), Qt::LeftButton, {}, pointAt(start + 5));
    // The report comes with the press, before any release.
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("www.example.dk"));
    EXPECT_EQ(edit.textCursor().selectionStart(), start);
    EXPECT_EQ(edit.textCursor().selectionEnd(), start + 14);
    // The release must not collapse the selection that the press made.
    QTest::mouseRelease(edit.viewport(), Qt::LeftButton, {}, pointAt(start + 5));
    EXPECT_EQ(edit.textCursor().selectedText(), QStringLiteral("www.example.dk"));
    // Detection is a view of the text: the document's own formats are untouched.
    EXPECT_FALSE(formatAt(start + 2).isAnchor());
    EXPECT_FALSE(formatAt(start + 2).fontUnderline());
}

TEST_F(RichEditFixture, LeftPressOnMarkedStretchReportsItsText)
{
    edit.setPlainText(QStringLiteral("Gå til denne side nu"));
    // Covers "denne side", characters 7 to 16. Below, 16 is therefore the last position inside the
    // link, while 6 and 17 lie just outside it.
    select(7, 17);
    edit.SetSelectionHyperlink(true);
    const QTextCharFormat f = formatAt(8);
    EXPECT_TRUE(f.isAnchor());
    EXPECT_TRUE(f.fontUnderline());
    EXPECT_EQ(f.foreground().color(), QColor(0, 0, 255));
    EXPECT_EQ(edit.linkAt(7).start, 7);
    EXPECT_EQ(edit.linkAt(16).end, 17);
    EXPECT_FALSE(edit.linkAt(17).isValid());
    EXPECT_FALSE(edit.linkAt(6).isValid());

    // Drops the selection first, so the text reported must come from the marked stretch and not
    // from what was already selected.
    select(0, 0);
    QSignalSpy spy(&edit, &TRichEditWithLinks::urlClick);
    QTest::mouseClick(edit.viewport(), Qt::LeftButton, {}, pointAt(12));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("denne side"));
}

TEST_F(RichEditFixture, ClickedAddressIsHandedOverNotOpened)
{
    OpenedUrls opened;
    // With these handlers in place, an attempt to open an address of these schemes lands in
    // `opened` instead of starting a desktop program.
    for (const char *scheme : {"http", "https", "file", "mailto"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &opened, "open");
    edit.setReadOnly(true);
    edit.setPlainText(QStringLiteral("Se http://example.dk/side og mere"));
    QSignalSpy spy(&edit, &TRichEditWithLinks::urlClick);
    QTest::mouseClick(edit.viewport(), Qt::LeftButton, {}, pointAt(8));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(opened.urls.isEmpty());
    // Handlers hold for the whole process, so they are removed before other tests run.
    for (const char *scheme : {"http", "https", "file", "mailto"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

TEST_F(RichEditFixture, OnlyALeftPressOverALinkReports)
{
    edit.setPlainText(QStringLiteral("www.example.dk og mere tekst"));
    QSignalSpy spy(&edit, &TRichEditWithLinks::urlClick);
    const QPoint overLink = pointAt(3);
    QTest::mousePress(edit.viewport(), Qt::RightButton, {}, overLink);
    QTest::mouseRelease(edit.viewport(), Qt::RightButton, {}, overLink);
    // Neither a move nor a left release without its press may report.
    QTest::mouseMove(edit.viewport(), overLink);
    QTest::mouseRelease(edit.viewport(), Qt::LeftButton, {}, overLink);
    QTest::mouseClick(edit.viewport(), Qt::LeftButton, {}, pointAt(20));          // plain text
    QTest::mouseClick(edit.viewport(), Qt::LeftButton, {}, QPoint(390, 190));      // below the text
    EXPECT_EQ(spy.count(), 0);
    // Shows that the point and the spy do work, so the zero above is no accident of a missed
    // target.
    QTest::mouseClick(edit.viewport(), Qt::LeftButton, {}, overLink);
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(RichEditFixture, UnmarkingGivesTheFontColourWhateverItWas)
{
    edit.setFontColor(0x008000); // dark green as a Windows number
    edit.setPlainText(QStringLiteral("rød tekst her"));
    select(0, 9);
    QTextCharFormat red;
    red.setForeground(QColor(255, 0, 0));
    // textCursor returns a copy, but it edits the same document and so colours the selected text.
    edit.textCursor().mergeCharFormat(red);
    edit.SetSelectionHyperlink(true);
    // Works on the same nine characters, which are still selected after marking. They were red
    // before, yet must end in the editor's font colour, (0, 128, 0).
    edit.SetSelectionHyperlink(false);
    const QTextCharFormat f = formatAt(2);
    EXPECT_FALSE(f.isAnchor());
    EXPECT_FALSE(f.fontUnderline());
    EXPECT_EQ(f.foreground().color(), QColor(0, 128, 0));
    EXPECT_FALSE(edit.linkAt(2).isValid());
}

TEST_F(RichEditFixture, WithoutSelectionTheNextTypedTextBecomesALink)
{
    edit.setPlainText(QStringLiteral("ab"));
    select(1, 1);
    edit.setFocus();
    // With only a caret between "a" and "b" there is no text to mark, so the link format must wait
    // for typing. X and Y then take positions 1 and 2, giving the range 1 to 3.
    edit.SetSelectionHyperlink(true);
    QTest::keyClicks(&edit, QStringLiteral("XY"));
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("aXYb"));
    EXPECT_TRUE(formatAt(1).isAnchor());
    EXPECT_TRUE(formatAt(2).isAnchor());
    EXPECT_FALSE(formatAt(0).isAnchor());
    const auto link = edit.linkAt(2);
    EXPECT_EQ(link.start, 1);
    EXPECT_EQ(link.end, 3);
}

TEST_F(RichEditFixture, DetectedAddressIsShownAsALink)
{
    edit.setPlainText(QStringLiteral("www.example.dk"));
    const QImage img = edit.viewport()->grab().toImage();
    int blue = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // Each comparison adds 0 or 1. The limits count only strong blue, leaving out paler
            // pixels where glyph edges blend into the background.
            blue += c.blue() > 200 && c.red() < 60 && c.green() < 60;
        }
    EXPECT_GT(blue, 20);
}

TEST_F(RichEditFixture, EnterAndLeave)
{
    QSignalSpy enter(&edit, &TRichEditWithLinks::mouseEnter);
    QSignalSpy leave(&edit, &TRichEditWithLinks::mouseLeave);
    quorelle::test::sendEnter(&edit);
    quorelle::test::sendLeave(&edit);
    EXPECT_EQ(enter.count(), 1);
    EXPECT_EQ(leave.count(), 1);
}

TEST_F(RichEditFixture, LinkRangesCountParagraphBreaksAsOneCharacter)
{
    // Stored link ranges are offsets in which a paragraph break is one character.
    edit.setPlainText(QStringLiteral("ab\ncd\nef"));
    // "ef" starts at 6, after two letters and a break twice over; with two characters to a break
    // it would start at 8.
    select(6, 8);
    edit.SetSelectionHyperlink(true);
    EXPECT_EQ(edit.linkAt(6).start, 6);
    EXPECT_EQ(edit.textCursor().selectedText(), QStringLiteral("ef"));
}

#include "rich_edit_with_links_test.moc"

TEST_F(RichEditFixture, TheWordAtAPointRunsBetweenBlanksOfItsOwnParagraph)
{
    edit.setPlainText(QStringLiteral("Hej, kat. hund\nto ord"));
    struct Case
    {
        int character;
        int nudge; // pixels from the character's middle
        const char *word;
    };
    // The break is character 14, so "to" starts at 15 and the last letter of "ord" is 20.
    const Case cases[] = {
        {0, 0, "Hej,"},    // punctuation stays part of the word
        {6, 0, "kat."},
        {8, 0, "kat."},    // on the full stop itself
        {4, 0, ""},        // a blank is no word
        {13, -2, "hund"},  // the left and right halves of the last letter
        {13, 2, "hund"},
        {15, 0, "to"},     // the second paragraph is looked at on its own
        {20, 0, "ord"},
    };
    for (const Case &c : cases) {
        // Two pixels either side of the middle of "d" put the nearest caret place before or after
        // the letter; both must give the same word.
        const QPoint p = pointAt(c.character) + QPoint(c.nudge, 0);
        EXPECT_EQ(edit.GetWordAtPoint(p.x(), p.y()), QLatin1String(c.word)) << "character " << c.character;
    }
    // A text edit's own cursor lookup settles on the nearest text, so a point beneath the last
    // line needs to be told apart from a real hit.
    EXPECT_EQ(edit.GetWordAtPoint(5, 190), QString()) << "below the text";
}
