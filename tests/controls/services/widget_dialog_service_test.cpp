#include "controls/services/widget_dialog_service.h"
#include "core/text/ui_language.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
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
