#include "controls/services/widget_dialog_service.h"
#include "core/base/scripted_dialog_service.h"
#include "core/text/ui_language.h"
#include "support/manual_clock_scope.h"
#include "support/test_environment.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QDialogButtonBox>
#include <QDrag>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>

using quorelle::controls::WidgetDialogService;

namespace {

// Acts on the next modal dialog once it is shown. Should the dialog never be handled,
// every modal dialog is rejected after a while, so the test fails instead of blocking.
class DialogDriver
{
public:
    explicit DialogDriver(std::function<void(QDialog *)> act) : m_act(std::move(act))
    {
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }
    bool acted() const { return m_acted; }

private:
    void poll()
    {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible()) {
            m_timer.stop();
            m_acted = true;
            m_act(dialog);
        } else if (++m_polls > 5000) {
            m_timer.stop();
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *d = qobject_cast<QDialog *>(w))
                    d->reject();
            }
        }
    }

    std::function<void(QDialog *)> m_act;
    QTimer m_timer;
    int m_polls = 0;
    bool m_acted = false;
};

QAbstractButton *buttonWithText(QDialog *dialog, const QString &text)
{
    for (QAbstractButton *b : dialog->findChildren<QAbstractButton *>()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

} // namespace

TEST(WidgetDialogService, QuestionShowsTheGivenCaptionsAndReportsTheButton)
{
    WidgetDialogService service;
    service.setCaptions(QStringLiteral("Ja"), QStringLiteral("Nej"), QStringLiteral("OK"),
                        QStringLiteral("Annuller"));
    struct Case { QString press; bool expected; };
    for (const Case &c : {Case{QStringLiteral("Ja"), true}, Case{QStringLiteral("Nej"), false}}) {
        QString seen;
        DialogDriver driver([&](QDialog *d) {
            seen = qobject_cast<QMessageBox *>(d)->text() + QLatin1Char('|') + d->windowTitle();
            ASSERT_NE(buttonWithText(d, QStringLiteral("Ja")), nullptr);
            ASSERT_NE(buttonWithText(d, QStringLiteral("Nej")), nullptr);
            QTest::mouseClick(buttonWithText(d, c.press), Qt::LeftButton);
        });
        EXPECT_EQ(service.question(QStringLiteral("Slet siden?"), QStringLiteral("Quorelle")), c.expected);
        EXPECT_TRUE(driver.acted());
        EXPECT_EQ(seen, QStringLiteral("Slet siden?|Quorelle"));
    }
}

// Closing the box without choosing must never count as Yes.
TEST(WidgetDialogService, EscapeOnAQuestionIsNo)
{
    WidgetDialogService service;
    DialogDriver driver([](QDialog *d) { QTest::keyClick(d, Qt::Key_Escape); });
    EXPECT_FALSE(service.question(QStringLiteral("Gem?")));
    EXPECT_TRUE(driver.acted());
}

TEST(WidgetDialogService, MessageShowsTextAndOkCaption)
{
    WidgetDialogService service;
    service.setCaptions(QString(), QString(), QStringLiteral("Forstået"), QString());
    QString seen;
    DialogDriver driver([&](QDialog *d) {
        seen = qobject_cast<QMessageBox *>(d)->text();
        QAbstractButton *ok = buttonWithText(d, QStringLiteral("Forstået"));
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    service.information(QStringLiteral("Projektet er gemt"));
    EXPECT_EQ(seen, QStringLiteral("Projektet er gemt"));
}

TEST(WidgetDialogService, InputGivesTheTextOrNothingWhenCancelled)
{
    WidgetDialogService service;
    service.setCaptions(QString(), QString(), QString(), QStringLiteral("Annuller"));
    {
        QString initial;
        DialogDriver driver([&](QDialog *d) {
            auto *input = qobject_cast<QInputDialog *>(d);
            initial = input->textValue();
            input->setTextValue(QStringLiteral("Side 2"));
            input->accept();
        });
        EXPECT_EQ(service.input(QStringLiteral("Navn"), QStringLiteral("Sidens navn"), QStringLiteral("Side 1")),
                  std::optional<QString>(QStringLiteral("Side 2")));
        EXPECT_EQ(initial, QStringLiteral("Side 1"));
    }
    {
        DialogDriver driver([](QDialog *d) {
            QAbstractButton *cancel = buttonWithText(d, QStringLiteral("Annuller"));
            ASSERT_NE(cancel, nullptr);
            QTest::mouseClick(cancel, Qt::LeftButton);
        });
        EXPECT_EQ(service.input(QStringLiteral("Navn"), QStringLiteral("Sidens navn")), std::nullopt);
    }
}

TEST(WidgetDialogService, FolderAndFileChoosersReturnTheChoice)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString sub = dir.path() + QStringLiteral("/Projekter");
    ASSERT_TRUE(QDir().mkpath(sub));
    WidgetDialogService service;
    {
        DialogDriver driver([&](QDialog *d) {
            auto *files = qobject_cast<QFileDialog *>(d);
            ASSERT_NE(files, nullptr);
            files->selectFile(sub);
            static_cast<QDialog *>(files)->accept();
        });
        EXPECT_EQ(service.chooseFolder(QStringLiteral("Vælg mappe"), dir.path()), std::optional<QString>(sub));
    }
    {
        const QString target = dir.path() + QStringLiteral("/ny.qtb");
        DialogDriver driver([&](QDialog *d) {
            auto *files = qobject_cast<QFileDialog *>(d);
            ASSERT_NE(files, nullptr);
            EXPECT_EQ(files->acceptMode(), QFileDialog::AcceptSave);
            files->selectFile(target);
            static_cast<QDialog *>(files)->accept();
        });
        EXPECT_EQ(service.chooseSaveFile(QStringLiteral("Gem som"), dir.path(), QStringLiteral("Projekt (*.qtb)")),
                  std::optional<QString>(target));
    }
    {
        DialogDriver driver([](QDialog *d) { d->reject(); });
        EXPECT_EQ(service.chooseOpenFile(QStringLiteral("Åbn"), dir.path()), std::nullopt);
    }
}

TEST(WidgetDialogService, ColourChooserGivesTheColourOrNothing)
{
    WidgetDialogService service;
    service.setCaptions(QString(), QString(), QStringLiteral("Vælg"), QStringLiteral("Fortryd"));
    {
        bool captions = false;
        DialogDriver driver([&](QDialog *d) {
            auto *colours = qobject_cast<QColorDialog *>(d);
            ASSERT_NE(colours, nullptr);
            captions = buttonWithText(d, QStringLiteral("Vælg")) && buttonWithText(d, QStringLiteral("Fortryd"));
            colours->setCurrentColor(QColor(10, 20, 30));
            colours->accept();
        });
        EXPECT_EQ(service.chooseColor(Qt::white), std::optional<QColor>(QColor(10, 20, 30)));
        EXPECT_TRUE(captions);
    }
    {
        DialogDriver driver([](QDialog *d) { d->reject(); });
        EXPECT_EQ(service.chooseColor(Qt::white), std::nullopt);
    }
}

namespace {

// Without captions of its own the boxes showed Qt's English "&Yes"/"&No" in Danish mode.
TEST(WidgetDialogService, ButtonsFollowTheInterfaceLanguageWithoutBeingTold)
{
    using quorelle::core::Language;
    const struct
    {
        Language language;
        const char *yes;
        const char *no;
        const char *ok;
    } cases[] = {
        {Language::Danish, "Ja", "Nej", "OK"},
        {Language::English, "Yes", "No", "OK"},
    };
    const Language before = quorelle::core::UILanguage();
    for (const auto &c : cases) {
        quorelle::core::setUILanguage(c.language);
        WidgetDialogService service;
        QStringList questionButtons;
        DialogDriver askDriver([&](QDialog *d) {
            for (QAbstractButton *b : d->findChildren<QAbstractButton *>())
                questionButtons << b->text();
            if (QAbstractButton *no = buttonWithText(d, QString::fromUtf8(c.no)))
                QTest::mouseClick(no, Qt::LeftButton);
            else
                d->reject();
        });
        EXPECT_FALSE(service.question(QStringLiteral("Slet?")));
        QStringList expected{QString::fromUtf8(c.yes), QString::fromUtf8(c.no)};
        expected.sort();
        questionButtons.sort();
        EXPECT_EQ(questionButtons, expected);

        QStringList messageButtons;
        DialogDriver tellDriver([&](QDialog *d) {
            for (QAbstractButton *b : d->findChildren<QAbstractButton *>())
                messageButtons << b->text();
            if (QAbstractButton *ok = buttonWithText(d, QString::fromUtf8(c.ok)))
                QTest::mouseClick(ok, Qt::LeftButton);
            else
                d->reject();
        });
        service.warning(QStringLiteral("Ulovligt Navn"));
        EXPECT_EQ(messageButtons, QStringList{QString::fromUtf8(c.ok)});
    }
    quorelle::core::setUILanguage(before);
}

} // namespace

namespace {

using quorelle::core::QuestionKeys;

/// Presses keys on the question box; true when it answered Yes.
bool answerByKeys(QuestionKeys keys, const QList<int> &presses)
{
    WidgetDialogService service;
    service.setCaptions(QStringLiteral("&Ja"), QStringLiteral("&Nej"), QString(), QString());
    DialogDriver driver([&](QDialog *d) {
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        for (int key : presses) {
            QWidget *target = d->focusWidget() ? d->focusWidget() : d;
            QTest::keyClick(target, Qt::Key(key));
            // A caption's letter presses its button a moment later, shown pressed until then.
            for (QAbstractButton *button : d->findChildren<QAbstractButton *>()) {
                if (button->isDown())
                    EXPECT_TRUE(QTest::qWaitFor([d] { return !d->isVisible(); }, quorelle::test::untilHangMs()))
                        << "a pressed button left the box open";
            }
            if (!d->isVisible())
                return;
        }
        // Keys that answered nothing leave the box open: the careful answer then closes it.
        QTest::keyClick(d, Qt::Key_Escape);
    });
    const bool yes = service.question(QStringLiteral("Start?"), QString(), keys);
    EXPECT_TRUE(driver.acted());
    return yes;
}

} // namespace

// A switch sends Return or Space; a learner pressing it at a question that starts a program
// must not start it. Only the default that does no harm is Yes.
TEST(WidgetDialogService, KeysAnswerYesOnlyWhereTheQuestionAllowsIt)
{
    const struct
    {
        const char *keys;
        QList<int> presses;
        bool yesByDefault;
        bool noByDefault;
        bool yesOnlyByClick;
    } cases[] = {
        {"Return", {Qt::Key_Return}, true, false, false},
        {"Enter", {Qt::Key_Enter}, true, false, false},
        {"Space", {Qt::Key_Space}, true, false, false},
        {"Tab, Space", {Qt::Key_Tab, Qt::Key_Space}, false, true, false},
        {"Left, Space", {Qt::Key_Left, Qt::Key_Space}, false, true, false},
        {"Down, Return", {Qt::Key_Down, Qt::Key_Return}, false, true, false},
        {"the caption's letter", {Qt::Key_J}, true, true, false},
        {"Escape", {Qt::Key_Escape}, false, false, false},
    };
    // The tests' scripted service answers a key as this box does, so a test of a program's
    // question that presses Return or Space sees what the learner's press does.
    const auto scriptedByKey = [](QuestionKeys keys, int key) {
        quorelle::core::ScriptedDialogService scripted;
        scripted.answerQuestionByKey(key);
        return scripted.question(QStringLiteral("Start?"), QString(), keys);
    };
    const QList<int> scriptedKeys = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Escape};
    for (const auto &c : cases) {
        EXPECT_EQ(answerByKeys(QuestionKeys::YesByDefault, c.presses), c.yesByDefault) << c.keys;
        EXPECT_EQ(answerByKeys(QuestionKeys::NoByDefault, c.presses), c.noByDefault) << c.keys;
        EXPECT_EQ(answerByKeys(QuestionKeys::YesOnlyByClick, c.presses), c.yesOnlyByClick) << c.keys;
        if (c.presses.size() != 1 || !scriptedKeys.contains(c.presses.first()))
            continue;
        EXPECT_EQ(scriptedByKey(QuestionKeys::YesByDefault, c.presses.first()), c.yesByDefault) << "scripted " << c.keys;
        EXPECT_EQ(scriptedByKey(QuestionKeys::NoByDefault, c.presses.first()), c.noByDefault) << "scripted " << c.keys;
        EXPECT_EQ(scriptedByKey(QuestionKeys::YesOnlyByClick, c.presses.first()), c.yesOnlyByClick) << "scripted " << c.keys;
    }
}

TEST(WidgetDialogService, AClickOnJaAnswersYesWhateverTheKeys)
{
    quorelle::test::ManualClockScope clock;
    for (QuestionKeys keys : {QuestionKeys::YesByDefault, QuestionKeys::NoByDefault, QuestionKeys::YesOnlyByClick}) {
        WidgetDialogService service;
        DialogDriver driver([&](QDialog *d) {
            clock.pass(1000);
            QTest::mouseClick(buttonWithText(d, QStringLiteral("Ja")), Qt::LeftButton);
        });
        EXPECT_TRUE(service.question(QStringLiteral("Start?"), QString(), keys)) << int(keys);
    }
}

// A page button where "Ja" then appears: a second click 0.9 to 2 s after the first, or a gaze
// dwell on the same place, ran the program every time. The box now opens with "Ja" away from
// the pointer, and "Ja" takes no press in its first second.
TEST(WidgetDialogService, AQuestionThatStartsAProgramTakesNoPressOnJaInItsFirstSecond)
{
    quorelle::test::ManualClockScope clock;
    QWidget page;
    page.resize(800, 600);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    WidgetDialogService service(&page);

    // Where "Ja" shows with the pointer out of the way.
    QCursor::setPos(page.mapToGlobal(QPoint(2, 2)));
    QPoint yesPlace;
    {
        DialogDriver driver([&](QDialog *d) {
            QAbstractButton *yes = buttonWithText(d, QStringLiteral("Ja"));
            yesPlace = yes->mapToGlobal(yes->rect().center());
            QTest::keyClick(d, Qt::Key_Escape);
        });
        EXPECT_FALSE(service.question(QStringLiteral("Start?"), QString(), QuestionKeys::YesOnlyByClick));
    }
    ASSERT_FALSE(yesPlace.isNull());

    // The pointer rests there, as after a click on a page button at that place.
    QCursor::setPos(yesPlace);
    bool underPointer = true;
    bool answeredEarly = true;
    DialogDriver driver([&](QDialog *d) {
        QAbstractButton *yes = buttonWithText(d, QStringLiteral("Ja"));
        underPointer = QRect(yes->mapToGlobal(QPoint(0, 0)), yes->size()).contains(QCursor::pos());
        // A click on "Ja" itself a moment after the box showed, and one at 0.9 s.
        QTest::mouseClick(yes, Qt::LeftButton);
        clock.pass(900);
        QTest::mouseClick(yes, Qt::LeftButton);
        answeredEarly = !d->isVisible();
        if (answeredEarly)
            return;
        clock.pass(100);
        QTest::mouseClick(yes, Qt::LeftButton);
        if (d->isVisible())
            QTest::keyClick(d, Qt::Key_Escape);
    });
    EXPECT_TRUE(service.question(QStringLiteral("Start?"), QString(), QuestionKeys::YesOnlyByClick))
        << "a click on Ja after a second answers";
    EXPECT_FALSE(underPointer);
    EXPECT_FALSE(answeredEarly);

    // A question whose Yes does no harm keeps its place and its prompt Yes.
    QCursor::setPos(yesPlace);
    DialogDriver prompt([](QDialog *d) { QTest::mouseClick(buttonWithText(d, QStringLiteral("Ja")), Qt::LeftButton); });
    EXPECT_TRUE(service.question(QStringLiteral("Gem?"), QString(), QuestionKeys::NoByDefault));
}

namespace {

struct ChooserList
{
    QAbstractItemView *view = nullptr;
    QMap<QString, QPoint> places;
};

/// The chooser's list once it shows the named entries in their order, with their places in
/// the window.
ChooserList shownList(QDialog *dialog, const QStringList &names)
{
    ChooserList list;
    // The list or the detailed list, whichever the chooser shows.
    for (const char *name : {"listView", "treeView"}) {
        auto *view = dialog->findChild<QAbstractItemView *>(QLatin1String(name));
        if (view && view->isVisible())
            list.view = view;
    }
    if (!list.view)
        return list;
    // The file system model reads and sorts the folder in a thread of its own.
    const bool listed = QTest::qWaitFor([&] {
        list.places.clear();
        const QAbstractItemModel *model = list.view->model();
        const QModelIndex root = list.view->rootIndex();
        int lastRow = -1;
        for (const QString &name : names) {
            const QModelIndexList found =
                model->match(model->index(0, 0, root), Qt::DisplayRole, name, 1, Qt::MatchExactly);
            if (found.isEmpty() || found.first().row() < lastRow)
                return false;
            lastRow = found.first().row();
            const QRect rect = list.view->visualRect(found.first());
            if (rect.isEmpty())
                return false;
            list.places.insert(name, list.view->viewport()->mapTo(dialog, rect.center()));
        }
        return true;
    }, quorelle::test::untilHangMs());
    EXPECT_TRUE(listed) << "the chooser never listed " << names.join(QLatin1Char(' ')).toStdString();
    return list;
}

/// The entries of the list's menu at a place: the names of its actions (Qt's own), or their
/// texts where they have none.
QStringList menuAt(QDialog *dialog, const QPoint &place)
{
    QStringList entries;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, quorelle::test::untilHangMs()))
            << "no menu opened";
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (QAction *action : menu->actions()) {
                if (!action->isSeparator())
                    entries << (action->objectName().isEmpty() ? action->text() : action->objectName());
            }
            menu->close();
        }
    });
    QTest::mouseClick(dialog->windowHandle(), Qt::RightButton, {}, place);
    return entries;
}

/// Drags with the mouse from one place of the window to another, as a hand would: past the
/// distance that starts a drag, then on to the drop; true when the list started a drag. On a
/// display a drag runs a loop of its own until the button comes up, where the rest of the
/// gesture is made; headless it ends at once, its drag object left to be deleted.
bool dragInWindow(QDialog *dialog, QAbstractItemView *view, const QPoint &from, const QPoint &to)
{
    QWindow *window = dialog->windowHandle();
    bool started = false;
    QTimer during;
    QObject::connect(&during, &QTimer::timeout, [&] {
        if (!view->findChild<QDrag *>())
            return;
        during.stop();
        started = true;
        QTest::mouseMove(window, to);
        QTest::mouseRelease(window, Qt::LeftButton, {}, to);
    });
    during.start(1);
    // The entry is chosen first, then taken.
    QTest::mouseClick(window, Qt::LeftButton, {}, from);
    QTest::mousePress(window, Qt::LeftButton, {}, from, QApplication::doubleClickInterval() + 1);
    const int step = QApplication::startDragDistance() + 2;
    // Headless the drag object may be gone before the gesture ends: its deletion tells.
    struct DragSpy : QObject
    {
        bool *seen = nullptr;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::DeferredDelete && qobject_cast<QDrag *>(watched))
                *seen = true;
            return false;
        }
    } spy;
    spy.seen = &started;
    qApp->installEventFilter(&spy);
    QTest::mouseMove(window, from + QPoint(step, 0));
    QTest::mouseMove(window, from + QPoint(2 * step, 0));
    QTest::mouseMove(window, to);
    during.stop();
    qApp->removeEventFilter(&spy);
    started = started || view->findChild<QDrag *>();
    if (QApplication::mouseButtons() != Qt::NoButton)
        QTest::mouseRelease(window, Qt::LeftButton, {}, to);
    return started;
}

} // namespace

// A drag in a chooser moved the folders it showed (the system's own, for root), and its
// menu and keys renamed and deleted them. A chooser of every kind now changes nothing.
TEST(FileChooser, NoDragMenuOrKeyMovesRenamesOrDeletesWhatItShows)
{
    const struct
    {
        const char *kind;
        std::function<std::optional<QString>(WidgetDialogService &, const QString &)> choose;
        bool newFolder;
    } kinds[] = {
        {"open", [](WidgetDialogService &s, const QString &f) { return s.chooseOpenFile(QStringLiteral("Åbn"), f); }, false},
        {"save", [](WidgetDialogService &s, const QString &f) { return s.chooseSaveFile(QStringLiteral("Gem"), f); }, true},
        {"folder", [](WidgetDialogService &s, const QString &f) { return s.chooseFolder(QStringLiteral("Mappe"), f); }, true},
        {"folder without a new one",
         [](WidgetDialogService &s, const QString &f) { return s.chooseFolder(QStringLiteral("Mappe"), f, false); }, false},
    };
    const QStringList folders{QStringLiteral("Billeder"), QStringLiteral("Lyde")};
    for (const auto &kind : kinds) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        for (const QString &folder : folders)
            ASSERT_TRUE(QDir(dir.path()).mkdir(folder));

        WidgetDialogService service;
        bool dragStarted = false;
        bool newFolderButton = false;
        QStringList menu;
        DialogDriver driver([&](QDialog *d) {
            const ChooserList list = shownList(d, folders);
            ASSERT_EQ(list.places.size(), 2) << kind.kind;
            auto *button = d->findChild<QAbstractButton *>(QStringLiteral("newFolderButton"));
            newFolderButton = button && button->isVisibleTo(d) && button->isEnabled();
            const QPoint taken = list.places.value(folders[0]);
            dragStarted = dragInWindow(d, list.view, taken, list.places.value(folders[1]));
            menu = menuAt(d, taken);

            // A careless user: the Delete key, agreeing to whatever it asks, then F2 and a new name.
            QTimer agree;
            QObject::connect(&agree, &QTimer::timeout, [d] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!box || box == d)
                    return;
                QAbstractButton *button = box->button(QMessageBox::Yes);
                (button ? button : box->defaultButton())->click();
            });
            agree.start(1);
            d->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            QTest::mouseClick(d->windowHandle(), Qt::LeftButton, {}, taken, QApplication::doubleClickInterval() + 1);
            QTest::keyClick(list.view, Qt::Key_Delete);
            QTest::keyClick(list.view, Qt::Key_F2);
            if (QWidget *editor = QApplication::focusWidget(); editor && editor != list.view && d->isAncestorOf(editor)) {
                QTest::keyClicks(editor, QStringLiteral("Omdøbt"));
                QTest::keyClick(editor, Qt::Key_Return);
            }
            d->reject();
        });
        EXPECT_EQ(kind.choose(service, dir.path()), std::nullopt) << kind.kind;
        EXPECT_TRUE(driver.acted()) << kind.kind;

        EXPECT_FALSE(dragStarted) << kind.kind;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(QLatin1Char(',')),
                  folders.join(QLatin1Char(',')))
            << kind.kind;
        EXPECT_TRUE(QDir(dir.filePath(folders[1])).isEmpty()) << kind.kind;
        EXPECT_FALSE(menu.contains(QStringLiteral("qt_rename_action"))) << kind.kind;
        EXPECT_FALSE(menu.contains(QStringLiteral("qt_delete_action"))) << kind.kind;
        EXPECT_TRUE(menu.contains(QStringLiteral("qt_show_hidden_action"))) << kind.kind;
        EXPECT_EQ(menu.contains(QStringLiteral("qt_new_folder_action")), kind.newFolder) << kind.kind;
        EXPECT_EQ(newFolderButton, kind.newFolder) << kind.kind;
    }
}

// A box that tells a failure met by a typed key shows while the user types on: what was
// typed before it showed and in its first second neither closes it nor is taken by it, and
// a click already on its way does not press OK. After a second, OK answers as ever.
TEST(WidgetDialogService, AFailureBoxTakesNoKeyAndNoClickInItsFirstSecond)
{
    quorelle::test::ManualClockScope clock;
    WidgetDialogService service;
    const struct
    {
        const char *what;
        std::function<void(QDialog *)> press;
    } presses[] = {
        {"Return", [](QDialog *d) { QTest::keyClick(d, Qt::Key_Return); }},
        {"Space", [](QDialog *d) { QTest::keyClick(d, Qt::Key_Space); }},
        {"Escape", [](QDialog *d) { QTest::keyClick(d, Qt::Key_Escape); }},
        {"letters", [](QDialog *d) { QTest::keyClicks(d, QStringLiteral("XYZ ej")); }},
        {"a click on OK", [](QDialog *d) { QTest::mouseClick(buttonWithText(d, QStringLiteral("OK")), Qt::LeftButton); }},
    };
    for (const auto &p : presses) {
        bool closedEarly = true;
        bool closedAfter = false;
        DialogDriver driver([&](QDialog *d) {
            p.press(d);
            clock.pass(950);
            p.press(d);
            closedEarly = !d->isVisible();
            if (closedEarly)
                return;
            clock.pass(50);
            QTest::keyClick(d, Qt::Key_Return);
            closedAfter = !d->isVisible();
            if (!closedAfter)
                d->reject();
        });
        service.failure(QStringLiteral("Det, du har lavet, kunne ikke gemmes i filen:"));
        EXPECT_TRUE(driver.acted()) << p.what;
        EXPECT_FALSE(closedEarly) << p.what;
        EXPECT_TRUE(closedAfter) << p.what;
    }

    // A plain warning, asked for at once, answers at once.
    DialogDriver prompt([](QDialog *d) { QTest::keyClick(d, Qt::Key_Return); });
    service.warning(QStringLiteral("Ulovligt Navn"));
    EXPECT_TRUE(prompt.acted());
}
