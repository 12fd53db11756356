/*
 * Drives text fields of the editor's form with synthetic mouse events and checks what a click, a
 * hover or a double click does. A test writes project settings, fills a field through `settle`,
 * turns a character index into a viewport point with `pointAt`, and sends events there. The
 * results are then read from the receiving field, the form's state or the log of spoken calls.
 * Time moves by hand through `advance`, which also fires the timers that have come due, so spoken
 * times can be checked exactly.
 */
#include "editor/mainwindow/editing/text_field_mouse.h"
#include "editor/mainwindow/text_answers_fixture.h"

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>

namespace {

/// Counts the openings of the text property window.
class PropertyWindow : public editor::TextFieldMouseNeighbours
{
public:
    // Registers a bare pointer to itself, so the object must stay alive while double clicks are
    // sent. The destructor sets null and does not restore an earlier registration, so two of these
    // cannot be nested.
    PropertyWindow() { editor::setTextFieldMouseNeighbours(this); }
    ~PropertyWindow() override { editor::setTextFieldMouseNeighbours(nullptr); }
    void ShowTextPropertyWindow() override { ++shown; }
    int shown = 0;
};

class TextFieldMouse : public TextAnswers
{
protected:
    /// A point over the middle of character `position` of the field, in its viewport.
    static QPoint pointAt(controls::TRichEditWithLinks *f, int position)
    {
        // Takes the caret rectangles before and after the character and halves the sum of their x
        // values: edges at 20 and 27 give 23, rounded down towards the left edge. Both caret
        // positions must exist and lie on the same visual line, or the midpoint falls elsewhere.
        QTextCursor c(f->document());
        c.setPosition(position);
        const QRect left = f->cursorRect(c);
        c.setPosition(position + 1);
        return QPoint((left.x() + f->cursorRect(c).x()) / 2, left.center().y());
    }
    static void moveTo(controls::TRichEditWithLinks *f, const QPoint &at)
    {
        // No button is held, so the field sees a hover and not a drag.
        QMouseEvent move(QEvent::MouseMove, at, f->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(f->viewport(), &move);
    }
    void press(controls::TRichEditWithLinks *f, const QPoint &at) { QTest::mousePress(f->viewport(), Qt::LeftButton, {}, at); }
    void release(controls::TRichEditWithLinks *f, const QPoint &at)
    {
        QTest::mouseRelease(f->viewport(), Qt::LeftButton, {}, at);
    }
    /// A text put into the answer field without the answer check blocking word picks.
    void settle(controls::TRichEditWithLinks *f, const char *text)
    {
        // Filling the field comes first, then 600 ms for the timers it sets going, and last the
        // log is emptied, so `said` starts with nothing from the set-up.
        f->setPlainText(QLatin1String(text));
        advance(600);
        calls.clear();
    }
    void advance(int ms)
    {
        // Steps of 10 ms let a timer that starts another one do so close to its due time; one big
        // jump would fire the later ones late. A remainder below 10 ms is dropped: 605 advances
        // 600.
        for (int i = 0; i < ms / 10; ++i) {
            clock.clock.advance(10);
            platform::fireDueTimers();
        }
    }
    // Log entries read as clock time, " say " and the spoken text, so the filter drops other kinds
    // of calls.
    QStringList said() const { return calls.filter(QStringLiteral(" say ")); }
};

} // namespace

TEST_F(TextFieldMouse, ASingleClickSendsTheWordUnderThePointerOnlyWhenWordsArePickedByOneClick)
{
    form->ProjectIni().writeBool(QStringLiteral("T1S1"), QStringLiteral("AcceptOR"), false);
    controls::TRichEditWithLinks *f = field("T2S1");
    settle(f, "en kat, her");
    // Counting from 0, character 4 of "en kat, her" is the "a", inside the word.
    const QPoint onKat = pointAt(f, 4);

    press(f, onKat);
    release(f, onKat);
    EXPECT_EQ(field("T1S1")->toPlainText(), QString()) << "by default a word is picked by double click";

    form->ProjectIni().writeBool(QStringLiteral("Project"), QStringLiteral("ClickPasteWordDblClick"), false);
    advance(600);
    press(f, onKat);
    release(f, onKat);
    EXPECT_EQ(field("T1S1")->toPlainText(), QStringLiteral("kat")) << "the comma is cleaned off";

    // The clock is not advanced after this, so the timer is still running when the click arrives.
    form->timers().tiDblClickBlocked->start(); // an answer check has just run
    press(f, onKat);
    release(f, onKat);
    EXPECT_EQ(field("T1S1")->toPlainText(), QStringLiteral("kat"));
}

TEST_F(TextFieldMouse, AClickedWordIsSpelledOnTheSpellButtonThenSaid)
{
    auto *spell = form->findChild<controls::TZelbutton *>(QStringLiteral("K5S1"));
    form->setSpellButton(spell);
    controls::TRichEditWithLinks *f = field("T2S1");
    form->ProjectIni().writeBool(QStringLiteral("T2S1"), QStringLiteral("SpeakWordUC"), true);
    settle(f, "en kat, her");
    const QPoint onKat = pointAt(f, 5);
    // Read after `settle`, which moves the clock; the log holds absolute times, so expected
    // entries are this value plus an offset.
    const qint64 start = qint64(clock.clock.milliseconds());

    press(f, onKat);
    release(f, onKat);
    EXPECT_EQ(spell->caption(), QStringLiteral("k"));
    EXPECT_TRUE(form->timers().tiSpell->isActive());
    press(f, onKat); // a second click during the spelling starts no second one
    release(f, onKat);
    // Letters begin 1200 ms apart, at 0, 1200 and 2400, and the whole word follows at 3100. At
    // 1000 the caption is blank between two letters, at 1200 it is "a", and at 4200 the spelling
    // has ended.
    advance(1000);
    EXPECT_EQ(spell->caption(), QString());
    advance(200);
    EXPECT_EQ(spell->caption(), QStringLiteral("a"));
    advance(3000);
    EXPECT_EQ(spell->caption(), QStringLiteral("kat"));
    EXPECT_FALSE(form->timers().tiSpell->isActive());
    const auto at = [start](int ms, const char *text) { return QStringLiteral("%1 say %2").arg(start + ms).arg(QLatin1String(text)); };
    // The whole list is compared, so a second spelling started by the extra click would show up as
    // surplus entries.
    EXPECT_EQ(said(), QStringList({at(0, "k"), at(1200, "a"), at(2400, "t"), at(3100, "kat")}));

    calls.clear();
    form->setSpellButton(nullptr);
    press(f, onKat);
    release(f, onKat);
    EXPECT_EQ(said().size(), 1) << "without a spell button only the word is said";
    EXPECT_FALSE(form->timers().tiSpell->isActive());
}

TEST_F(TextFieldMouse, SpeakAllOnClickReadsTheWholeText)
{
    controls::TRichEditWithLinks *f = field("T2S1");
    form->ProjectIni().writeBool(QStringLiteral("T2S1"), QStringLiteral("SpeakAllOnClick"), true);
    form->ProjectIni().writeBool(QStringLiteral("T2S1"), QStringLiteral("SpeakWordUC"), true);
    settle(f, "en kat");
    press(f, pointAt(f, 4));
    release(f, pointAt(f, 4));
    // Both speaking settings are on, yet one utterance is expected: reading the whole text takes
    // the place of saying the word.
    ASSERT_EQ(said().size(), 1);
    EXPECT_TRUE(said().first().endsWith(QStringLiteral(" say en kat")));
}

TEST_F(TextFieldMouse, EnteringAFieldPlacesTheAnswerButtonsBelowIt)
{
    core::IniDocument &ini = form->ProjectIni();
    struct Case
    {
        const char *field;
        const char *removeKey; // a key of the field deleted first
        bool panelShown;
        bool okShown;
    };
    // The last case deletes a key of the same field as the one before it, and the deletion lasts,
    // so it has to stay last.
    const Case cases[] = {
        {"T2S1", nullptr, true, true},       // an answer field
        {"T1S1", nullptr, false, true},      // word by word: the panel stays hidden
        {"T1S1", "RightText", true, false},  // the receiving field without an answer: no OK
    };
    for (const Case &c : cases) {
        // Puts panel and button into a known state, so that a pass does not inherit what the
        // previous one left.
        form->pnlSletTekst()->hide();
        form->btnOkRightText()->show();
        const QString name = QLatin1String(c.field);
        if (c.removeKey)
            ini.deleteKey(name, QLatin1String(c.removeKey));
        controls::TRichEditWithLinks *f = field(c.field);
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), f->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(f, &enter);
        EXPECT_EQ(form->HoveredControl, f) << c.field;
        EXPECT_EQ(form->SelectObject().Ctrl, f);
        EXPECT_EQ(form->pnlSletTekst()->isVisible(), c.panelShown) << c.field;
        // Asks whether the button would show if the panel did. Plain visibility would be false in
        // the second case, where the panel itself is hidden.
        EXPECT_EQ(form->btnOkRightText()->isVisibleTo(form->pnlSletTekst()), c.okShown) << c.field;
        if (c.panelShown) {
            EXPECT_EQ(form->pnlSletTekst()->pos(), QPoint(f->x(), f->y() + f->height() + 2));
            EXPECT_EQ(form->AnswerButtonsField(), f);
        }
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(f, &leave);
        EXPECT_EQ(form->HoveredControl, nullptr);
    }
}

TEST_F(TextFieldMouse, ThePointerOverALinkShowsItsCursorAndAPressSelectsTheLinkSection)
{
    controls::TRichEditWithLinks *f = field("T2S1");
    settle(f, "Det er en kat");
    // Must be written before the enter event below. In this text character 5, in "er", counts as
    // on the link and character 11, in "kat", as off it.
    form->ProjectIni().writeString(QStringLiteral("T2S1"), QStringLiteral("Linkstr"), QStringLiteral("4_3"));
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), f->mapToGlobal(QPointF(1, 1)));
    QApplication::sendEvent(f, &enter); // entering the field loads its links
    const QPoint onLink = pointAt(f, 5);
    const QPoint offLink = pointAt(f, 11);

    moveTo(f, onLink);
    EXPECT_TRUE(form->PointerOverLink);
    EXPECT_EQ(f->viewport()->cursor().shape(), Qt::PointingHandCursor);
    form->ProjectIni().writeBool(QStringLiteral("Side1"), QStringLiteral("ActiveCursor"), true);
    moveTo(f, onLink);
    EXPECT_EQ(f->viewport()->cursor().shape(), Qt::ArrowCursor) << "the page asks for the default cursor";
    moveTo(f, offLink);
    EXPECT_FALSE(form->PointerOverLink);
    EXPECT_EQ(f->viewport()->cursor().shape(), Qt::ArrowCursor);

    // The page's default cursor setting is still on, so the hand seen next proves that edit mode
    // overrides it.
    form->setEditMode(true);
    moveTo(f, onLink);
    EXPECT_EQ(f->viewport()->cursor().shape(), Qt::PointingHandCursor) << "edit mode always shows the hand";
    press(f, onLink);
    EXPECT_TRUE(form->LinkClicked);
    EXPECT_EQ(form->SelectObject().Ctrl, f);
    // The tag is "L", the field's name, an underscore and the stored "4_3".
    EXPECT_EQ(form->SelectObject().sTag, QStringLiteral("LT2S1_4_3"));
    release(f, onLink);

    moveTo(f, offLink);
    press(f, offLink);
    // The press beside the link has to clear both the flag and the tag left by the press before
    // it.
    EXPECT_FALSE(form->LinkClicked);
    EXPECT_EQ(form->SelectObject().sTag, QString());
    release(f, offLink);
}

TEST_F(TextFieldMouse, AClickedLinkNamesTheActionEditorsLink)
{
    controls::TRichEditWithLinks *f = field("T2S1");
    settle(f, "se www.example.org her");
    // Character 8 lies inside the address. No link setting is written here, so the link comes from
    // the text itself.
    press(f, pointAt(f, 8));
    release(f, pointAt(f, 8));
    EXPECT_EQ(form->SelectedLinkText(), QStringLiteral("www.example.org"));
}

TEST_F(TextFieldMouse, InEditModeADoubleClickOpensThePropertyWindowUnlessObjectsAreBeingPicked)
{
    PropertyWindow window;
    controls::TRichEditWithLinks *f = field("T2S1");
    settle(f, "en kat");
    form->setEditMode(true);
    QTest::mouseDClick(f->viewport(), Qt::LeftButton, {}, pointAt(f, 4));
    EXPECT_EQ(window.shown, 1);
    EXPECT_EQ(field("T1S1")->toPlainText(), QString()) << "no word is sent in edit mode";

    // With Shift held the count stays at 1.
    QTest::mouseDClick(f->viewport(), Qt::LeftButton, Qt::ShiftModifier, pointAt(f, 4));
    EXPECT_EQ(window.shown, 1);
}

TEST_F(TextFieldMouse, ATestModePressPutsTheCaretUnderThePointerUnlessTheRecorderRecords)
{
    controls::TRichEditWithLinks *f = field("T2S1");
    settle(f, "en kat her");
    actions.recording = true;
    press(f, pointAt(f, 4));
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Information), QStringList({QStringLiteral("Stop lydoptageren")}));
    release(f, pointAt(f, 4));

    actions.recording = false;
    press(f, pointAt(f, 4));
    EXPECT_EQ(form->SelectObject().Ctrl, f);
    // The caret goes before the character under the pointer, 4 and not 5.
    EXPECT_EQ(f->textCursor().position(), 4);
    release(f, pointAt(f, 4));
}

TEST_F(TextFieldMouse, AReleaseWhileTheHoldDelayRunsEndsItAndPicksNoWord)
{
    form->ProjectIni().writeBool(QStringLiteral("T1S1"), QStringLiteral("AcceptOR"), false);
    form->ProjectIni().writeBool(QStringLiteral("Project"), QStringLiteral("ClickPasteWordDblClick"), false);
    controls::TRichEditWithLinks *f = field("T2S1");
    settle(f, "en kat");
    // The settings are those under which a single click sends the word in the first test. The
    // delay is started by hand and no press is sent, so the release alone has to end it.
    form->timers().tiHoldMouseDelay->start();
    release(f, pointAt(f, 4));
    EXPECT_FALSE(form->timers().tiHoldMouseDelay->isActive());
    EXPECT_EQ(field("T1S1")->toPlainText(), QString());
}

TEST(TextFieldHeight, OneAndTwoLinesOfTwentyPixels)
{
    // Four pixels are added once per field, not per line: 20 + 4 = 24 and 2 * 20 + 4 = 44.
    EXPECT_EQ(editor::FittedTextFieldHeight(20, 1), 24);
    EXPECT_EQ(editor::FittedTextFieldHeight(20, 2), 44);
}

TEST_F(TextFieldMouse, TheTextFieldMenuWriteProtectsAndFitsTheSelectedField)
{
    form->setEditMode(true);
    core::IniDocument &ini = form->ProjectIni();
    controls::TRichEditWithLinks *f = field("T2S1");
    // Gives null for an unknown name, hence the assertion before the first `trigger`.
    const auto item = [this](const char *name) { return form->findChild<QAction *>(QLatin1String(name)); };
    ASSERT_NE(item("Skrivebeskytfelt1"), nullptr);
    EXPECT_TRUE(form->PopupMenuText()->actions().contains(item("ilpastil2linier1")));

    form->SelectObject().Ctrl = f;
    ini.writeBool(QStringLiteral("T2S1"), QStringLiteral("SletTekst"), true);
    item("Skrivebeskytfelt1")->trigger();
    // The defaults in these reads are the opposite of the expected value, so a missing key fails
    // the check too.
    EXPECT_TRUE(ini.readBool(QStringLiteral("T2S1"), QStringLiteral("Readonly"), false));
    EXPECT_FALSE(ini.readBool(QStringLiteral("T2S1"), QStringLiteral("SletTekst"), true));
    // Set again so that the second trigger, which lifts the protection, can be seen to leave it
    // alone.
    ini.writeBool(QStringLiteral("T2S1"), QStringLiteral("SletTekst"), true);
    item("Skrivebeskytfelt1")->trigger();
    EXPECT_FALSE(ini.readBool(QStringLiteral("T2S1"), QStringLiteral("Readonly"), true));
    EXPECT_TRUE(ini.readBool(QStringLiteral("T2S1"), QStringLiteral("SletTekst"), false)) << "only protecting clears it";

    // Measured from the field's own font, so the expected heights hold whatever font the machine
    // supplies.
    const int line = QFontMetrics(f->font()).height();
    item("ilpastil2linier1")->trigger();
    EXPECT_EQ(f->height(), editor::FittedTextFieldHeight(line, 2));
    EXPECT_EQ(ini.readInteger(QStringLiteral("T2S1"), QStringLiteral("Height"), 0), f->height());
    item("ilpashjdetil1linie1")->trigger();
    EXPECT_EQ(f->height(), editor::FittedTextFieldHeight(line, 1));

    // K1S1 is no text field. The two-line item is triggered, but the field must keep the one-line
    // height set just before.
    form->SelectObject().Ctrl = form->findChild<QWidget *>(QStringLiteral("K1S1"));
    item("ilpastil2linier1")->trigger();
    EXPECT_EQ(f->height(), editor::FittedTextFieldHeight(line, 1)) << "nothing unless a text field is selected";
}
