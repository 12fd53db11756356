#include "controls/objects/rich_edit_with_links.h"
#include "controls/services/widget_dialog_service.h"
#include "core/base/queued_messages.h"
#include "core/base/scripted_dialog_service.h"
#include "core/files/write_report.h"
#include "core/project/ini_document.h"
#include "editor/common/files/save_project_as.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/objects/object_builders.h"
#include "editor/objects/object_factory.h"
#include "editor/open_main_form.h"
#include "support/folder_files.h"
#include "support/manual_clock_scope.h"
#include "support/test_environment.h"
#include "support/test_project.h"
#include "support/waiting_clock_driver.h"

#include <QApplication>
#include <QDir>
#include <QMap>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace quorelle;

namespace {

const char *kPulledDriveProject = "[Project]\nTitel=Gården\n"
                                  "[Side1]\n";


/// Acts on the next modal box once it shows; rejects it after a while, so that a test fails
/// instead of blocking.
class BoxDriver
{
public:
    explicit BoxDriver(std::function<void(QDialog *)> act) : m_act(std::move(act))
    {
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (box && box->isVisible()) {
                m_timer.stop();
                m_acted = true;
                m_act(box);
            } else if (++m_polls > 5000) {
                m_timer.stop();
            }
        });
        m_timer.start();
    }
    bool acted() const { return m_acted; }

private:
    std::function<void(QDialog *)> m_act;
    QTimer m_timer;
    int m_polls = 0;
    bool m_acted = false;
};

/// The editor on a project whose folder can be taken away as a pulled stick takes it.
class SaveAsPulledDrive : public ::testing::Test
{
protected:
    void SetUp() override
    {
        core::ResetWriteFailures();
        project.writeDataFile(QStringLiteral("billeder/B0S1.png"), "png");
        project.writeDataFile(QStringLiteral("lyd/L1.wav"), QByteArray(1024, 'w'));
        form = test::OpenMainFormOnPage1(programData.path(), project.projectFile());
        // The author's text field, written to its file as the author made it.
        m_field = qobject_cast<controls::TRichEditWithLinks *>(editor::CreateTextFieldObject());
        if (m_field) {
            m_field->setPlainText(QStringLiteral("Velkommen til gården!"));
            QTextCursor c(m_field->document());
            c.movePosition(QTextCursor::End);
            m_field->setTextCursor(c);
            QTest::keyClick(m_field, Qt::Key_Space);
            QTest::keyClick(m_field, Qt::Key_Backspace);
        }
    }
    void TearDown() override
    {
        if (!QFileInfo::exists(folder()))
            putBack();
        form.reset();
        core::ResetWriteFailures();
    }

    QString folder() const { return QDir::cleanPath(project.folder()); }
    bool takeAway() { return QDir().rename(folder(), folder() + QStringLiteral(".pulled")); }
    bool putBack() { return QDir().rename(folder() + QStringLiteral(".pulled"), folder()); }
    controls::TRichEditWithLinks *field() const { return m_field; }
    /// A key typed at the end of the field's text.
    void typeAtEnd(controls::TRichEditWithLinks *f, Qt::Key key)
    {
        QTextCursor c(f->document());
        c.movePosition(QTextCursor::End);
        f->setTextCursor(c);
        QTest::keyClick(f, key);
    }

    test::ManualClockScope clock{5000};
    test::TestProject project{QString::fromUtf8(kPulledDriveProject), QStringLiteral("Gaarden")};
    QTemporaryDir programData;
    QTemporaryDir elsewhere;
    core::ScopedScriptedDialogs dialogs;
    std::unique_ptr<editor::TMainForm> form;
    controls::TRichEditWithLinks *m_field = nullptr;
};

} // namespace

// The stick with the project is pulled and a key typed in a text field: the write fails and
// waits. "Gem som", which the failure box offered, made a hollow copy and opened it as the
// project. Now the box offers it only while it can work, "Gem som" is refused with the reason
// and leaves nothing behind, and with the stick back it copies the whole project.
TEST_F(SaveAsPulledDrive, GemSomWithTheStickPulledIsRefusedAndWorksWholeOnceItIsBack)
{
    controls::TRichEditWithLinks *f = field();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->toPlainText(), QStringLiteral("Velkommen til gården!"));
    const QMap<QString, QByteArray> before = test::filesWithBytesBelow(project.dataFolder());
    ASSERT_TRUE(takeAway());
    typeAtEnd(f, Qt::Key_A);
    core::ShowQueuedMessages();
    const QStringList told = dialogs.texts(core::ScriptedDialogService::Kind::Warning);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.constFirst().contains(QStringLiteral("Mappen findes ikke længere. Er drevet taget ud?")));
    EXPECT_TRUE(told.constFirst().endsWith(QStringLiteral("Sæt drevet i igen."))) << told.constFirst().toStdString();
    EXPECT_FALSE(told.constFirst().contains(QStringLiteral("Gem som"))) << "offered where it cannot work";

    dialogs.reset();
    editor::SaveProjectAs(elsewhere.filePath(QStringLiteral("Kopi3.qtb")));
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Warning),
              QStringList{QStringLiteral("Projektet kunne ikke kopieres til den nye mappe.\n") + project.dataFolder()
                          + QStringLiteral("\n\nMappen findes ikke længere. Er drevet taget ud?\n\n"
                                           "Sæt drevet med projektet i igen, og prøv så igen.")});
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    EXPECT_EQ(form->ProjectName(), QStringLiteral("Gaarden"));
    EXPECT_EQ(form->ProjectFolder(), project.folder());
    EXPECT_EQ(form->ProjectIni().filePath(), project.projectFile());

    // The stick is back: the waiting write is made and the copy holds everything.
    ASSERT_TRUE(putBack());
    ASSERT_TRUE(core::RetryPendingWrites());
    ASSERT_TRUE(editor::ProjectCanBeCopied());
    const QMap<QString, QByteArray> now = test::filesWithBytesBelow(project.dataFolder());
    EXPECT_EQ(now.keys(), before.keys());
    dialogs.reset();
    const test::WaitingClockDriver waits(100);
    editor::SaveProjectAs(elsewhere.filePath(QStringLiteral("Kopi3.qtb")));
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Warning), QStringList());
    EXPECT_EQ(test::filesWithBytesBelow(elsewhere.filePath(QStringLiteral("Kopi3/Kopi3"))), now);
    EXPECT_EQ(form->ProjectName(), QStringLiteral("Kopi3"));
}

// The failure box opened right after the first key and took the keys typed after it: letters
// went into it, and a typed Space or Return closed it. Now it takes no key and no click in
// its first second; after that its OK answers as before.
TEST_F(SaveAsPulledDrive, TheFailureBoxAfterAKeyTakesNoKeyTypedInItsFirstSecond)
{
    controls::TRichEditWithLinks *f = field();
    ASSERT_NE(f, nullptr);
    controls::WidgetDialogService boxes(form.get());
    core::setDialogService(&boxes);
    bool closedEarly = true;
    bool closedAfter = false;
    QString text;
    BoxDriver driver([&](QDialog *box) {
        text = qobject_cast<QMessageBox *>(box) ? qobject_cast<QMessageBox *>(box)->text() : QString();
        QAbstractButton *ok = box->findChild<QAbstractButton *>();
        QTest::keyClicks(box, QStringLiteral("XYZ ej"));
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Escape})
            QTest::keyClick(box, key);
        if (ok)
            QTest::mouseClick(ok, Qt::LeftButton);
        clock.pass(900);
        QTest::keyClick(box, Qt::Key_Return);
        closedEarly = !box->isVisible();
        if (closedEarly)
            return;
        clock.pass(100);
        QTest::keyClick(box, Qt::Key_Return);
        closedAfter = !box->isVisible();
        if (!closedAfter)
            box->reject();
    });
    ASSERT_TRUE(takeAway());
    typeAtEnd(f, Qt::Key_A);
    const bool told = QTest::qWaitFor([&] { return driver.acted(); }, test::untilHangMs());
    core::setDialogService(&dialogs);
    ASSERT_TRUE(told) << "no failure box";
    EXPECT_TRUE(text.contains(QStringLiteral("Mappen findes ikke længere. Er drevet taget ud?"))) << text.toStdString();
    EXPECT_FALSE(closedEarly);
    EXPECT_TRUE(closedAfter) << "Return answers once the box has been on screen for a second";
    EXPECT_EQ(f->toPlainText(), QStringLiteral("Velkommen til gården!a"));
}

namespace {

/// The same page in edit mode, with a shape beside the text field.
class DeleteAfterATextField : public SaveAsPulledDrive
{
};

} // namespace

// A click in a text field, then a click on a shape, then Delete: the key took a character
// from the text field, which had kept the keyboard, instead of deleting the chosen shape.
TEST_F(DeleteAfterATextField, DeleteDeletesTheShapeClickedAfterTheField)
{
    form->setEditMode(true);
    controls::TRichEditWithLinks *f = field();
    ASSERT_NE(f, nullptr);
    QWidget *shape = editor::CreateShapeObject(true);
    ASSERT_NE(shape, nullptr);
    shape->move(10, 200);
    shape->show();
    const QString name = shape->objectName();

    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::mouseClick(f->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 10));
    ASSERT_EQ(QApplication::focusWidget(), f);
    QTest::mouseClick(shape, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    ASSERT_EQ(form->SelectObject().Ctrl, shape);
    dialogs.answerQuestion(true);
    QWidget *keys = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
    QTest::keyClick(keys, Qt::Key_Delete);
    EXPECT_EQ(f->toPlainText(), QStringLiteral("Velkommen til gården!"));
    EXPECT_EQ(form->findChild<QWidget *>(name), nullptr) << "the chosen shape is deleted";
}
