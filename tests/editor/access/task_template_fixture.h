#pragma once

// The task-template window over the real main window on the small project of three pages:
// its lines clicked as the author clicks them, and test mode on the test clock.

#include "editor/events/page_display_fixture.h"

#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "editor/access/automation_form.h"
#include "editor/access/task_template_panels.h"
#include "editor/common/object_selection.h"
#include "editor/events/pages/page_targets.h"
#include "editor/events/timelines/timelines.h"
#include "media/wav_file.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTest>

namespace quorelle::test {

/// Chooses a template in the window's list by a click on its line, as the author does.
inline void chooseTemplate(editor::TfmAutomation *window, const char *entry)
{
    window->show();
    const QList<QListWidgetItem *> items = window->ListBox1->findItems(QString::fromUtf8(entry), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << entry;
    QTest::mouseClick(window->ListBox1->viewport(), Qt::LeftButton, {},
                      window->ListBox1->visualItemRect(items.first()).center());
}

/// A click on one of a panel's command lines.
inline void clickTemplateLine(QWidget *line)
{
    ASSERT_TRUE(line->isVisible()) << line->objectName().toStdString();
    QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(3, 3));
}

/// A learner's press on a page object at (10, 10) of it, moved by `by` and released there (no
/// move for a click): the press goes to whatever the window shows on top at that point, as
/// Qt sends a real one, and the move and the release follow it.
inline void pressPageObject(QWidget *object, QPoint by)
{
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->isVisible()) << object->objectName().toStdString();
    QWidget *page = object->parentWidget();
    const QPoint onPage = object->mapToParent(QPoint(10, 10));
    QWidget *pressed = page->childAt(onPage);
    ASSERT_NE(pressed, nullptr);
    const QPoint start = pressed->mapFrom(page, onPage);
    QTest::mousePress(pressed, Qt::LeftButton, {}, start);
    if (!by.isNull()) {
        const QPoint at = start + by;
        QMouseEvent move(QEvent::MouseMove, at, pressed->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pressed, &move);
    }
    QTest::mouseRelease(pressed, Qt::LeftButton, {}, start + by);
}

/// Counts how often a widget comes on screen (a feedback's symbol).
struct ShowCounter : QObject
{
    explicit ShowCounter(QWidget *watched)
    {
        if (watched)
            watched->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            ++count;
        return false;
    }
    int count = 0;
};

class TaskTemplatePanels : public PageDisplay
{
protected:
    void SetUp() override
    {
        PageDisplay::SetUp();
        open();
        // Page 1 holds K1S1 ("Videre"); two more buttons beside it.
        addButtons(2, 3, 100);
        show(1);
        window = editor::fmAutomation();
        window->FeedbackSettleMs = 0;
        window->edRightSound->setText(project->writeDataFile(QStringLiteral("effekter/plop.wav"), wavBytes(100)));
        window->edWrongSound->setText(project->writeDataFile(QStringLiteral("effekter/piano.wav"), wavBytes(100)));
        hideShow = window->HideShow;
        dragDrop = window->DragDrop;
        hideShow->TemplateWaitMs = 0;
        dragDrop->TemplateWaitMs = 0;
    }

    void TearDown() override
    {
        editor::FreeTimelineTimers();
        editor::setAutomationShuffleSetCommand(nullptr);
        delete editor::existingFmAutomation();
        core::SettingsIni().eraseSection(QStringLiteral("QTB/AutButton"));
        core::setUILanguage(core::Language::Danish);
        PageDisplay::TearDown();
    }

    /// Buttons K<first>S1 to K<last>S1 "Knap <k>" of 120 x 40 on page 1, 200 px apart in a
    /// row at `top` from x = 300.
    void addButtons(int first, int last, int top)
    {
        core::IniDocument &ini = form->ProjectIni();
        QStringList objects = ini.readString(QStringLiteral("Side1"), QStringLiteral("Objstr"), QString())
                                  .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (int k = first; k <= last; ++k) {
            const QString name = QStringLiteral("K%1S1").arg(k);
            ini.writeInteger(name, QStringLiteral("left"), 300 + 200 * (k - first));
            ini.writeInteger(name, QStringLiteral("top"), top);
            ini.writeInteger(name, QStringLiteral("width"), 120);
            ini.writeInteger(name, QStringLiteral("height"), 40);
            ini.writeString(name, QStringLiteral("Caption"), QStringLiteral("Knap %1").arg(k));
            objects << name;
        }
        ini.writeString(QStringLiteral("Side1"), QStringLiteral("Objstr"), objects.join(QLatin1Char(' ')));
    }

    void choose(const char *entry) { chooseTemplate(window, entry); }

    /// Chooses the template, selects the objects as the author does and clicks the line: the
    /// hotspots and shapes it made, in the order made.
    QStringList runTemplate(const char *entry, const QStringList &names, QWidget *line)
    {
        choose(entry);
        const QStringList before = shapes();
        select(names);
        clickLine(line);
        QStringList made;
        for (const QString &shape : shapes())
            if (!before.contains(shape))
                made << shape;
        return made;
    }

    /// The key of the spelling page that types the letter.
    QString spellingKey(int page, const QString &letter) const
    {
        for (const QString &name : key(QStringLiteral("Side%1").arg(page), "Objstr").split(QLatin1Char(' ')))
            if (key(name, "Caption") == letter + QLatin1Char('~'))
                return name;
        return QString();
    }

    void select(const QStringList &names) { form->setMeSelectList(names); }

    void clickLine(QWidget *line) { clickTemplateLine(line); }

    QString key(const QString &section, const char *name) const
    {
        return form->ProjectIni().readString(section, QLatin1String(name), QStringLiteral("<none>"));
    }
    bool has(const QString &section, const char *name) const
    {
        return form->ProjectIni().valueExists(section, QLatin1String(name));
    }

    /// The page's hotspots and shapes, in page order.
    QStringList shapes() const
    {
        QStringList names;
        for (const QString &name : form->meObject())
            if (name.startsWith(QLatin1Char('Q')))
                names << name;
        return names;
    }

    QWidget *control(const QString &name) const { return form->findChild<QWidget *>(name); }
    bool visible(const QString &name) const
    {
        const QWidget *object = control(name);
        return object && object->isVisible();
    }

    void startTestMode()
    {
        form->setEditMode(false);
        editor::ClearVisitedPages();
        show(1);
    }

    /// A test-mode drag of an object by the offset.
    void drag(const QString &name, QPoint by) { pressPageObject(control(name), by); }

    editor::TfmAutomation *window = nullptr;
    editor::THideShowPanel *hideShow = nullptr;
    editor::TDragDropPanel *dragDrop = nullptr;
};

} // namespace quorelle::test
