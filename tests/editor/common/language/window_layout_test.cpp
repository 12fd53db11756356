// The windows a first-day author met with controls over controls or captions cut: the
// action editor with its sound panel open, the target picker and the new-project dialog,
// laid out in both languages at 96 and at 120 dots per inch (the font a fifth larger).

#include "core/base/scripted_dialog_service.h"
#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "editor/common/language/language_switch.h"
#include "editor/events/action_editor.h"
#include "editor/events/select_form.h"
#include "editor/events/status_form.h"
#include "editor/mainwindow/edit_page_fixture.h"
#include "editor/mainwindow/editing/align_form.h"
#include "editor/project/new_project_form.h"
#include "editor/project/start_form.h"
#include "support/language_walk.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace quorelle;
using namespace quorelle::editor;

namespace {

const char *kEditorLayoutPage = R"([Project]
Titel=Dyr
[ScreenRes]
Height=600
Width=800
[Siden]
MaxSidetal=1
[Side1]
Objstr=K1S1
[K1S1]
left=100
top=100
width=120
height=40
Caption=Knap
)";

struct EditorLayoutCase
{
    const char *sprog;
    int dpi;
};
void PrintTo(const EditorLayoutCase &c, std::ostream *os)
{
    *os << c.sprog << " at " << c.dpi << " dpi";
}

class EditorWindowLayout : public test::EditPageFixture, public ::testing::WithParamInterface<EditorLayoutCase>
{
protected:
    void SetUp() override
    {
        QFile::remove(core::SettingsIni().filePath());
        core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("Sprog"), QLatin1String(GetParam().sprog));
        openEditPage(QString::fromLatin1(kEditorLayoutPage), QStringLiteral("B1S1"), QSize(20, 10));
        // The windows live for the whole program; the switch captions them in this case's language.
        SetLanguage(qstrcmp(GetParam().sprog, "eng") == 0 ? 1 : 0);
        // A screen of 120 dots per inch draws every point size a fifth larger.
        QFont larger = normalFont;
        larger.setPointSizeF(normalFont.pointSizeF() * GetParam().dpi / 96.0);
        QApplication::setFont(larger);
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        QApplication::setFont(normalFont);
        fmStatus()->hide();
        fmSelect()->hide();
        core::setUILanguage(core::Language::Danish);
        core::SettingsIni().deleteKey(QStringLiteral("QTB"), QStringLiteral("Sprog"));
        closeEditPage();
    }

    /// What is wrong with the window's layout as it shows now, "where: what" each.
    static std::string faults(QWidget *window)
    {
        QCoreApplication::processEvents();
        return (test::ControlsOverlapping(window) + test::CaptionsCut(window)).join(QLatin1Char('\n')).toStdString();
    }

    TfmStatus *openActionEditorOn(const char *object)
    {
        QWidget *control = form->findChild<QWidget *>(QLatin1String(object));
        EXPECT_NE(control, nullptr);
        if (control)
            QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
        TfmStatus *status = fmStatus();
        status->PageControl1->setCurrentIndex(0);
        status->show();
        UpdateActionEditor(QLatin1String(object));
        return status;
    }

    const QFont normalFont = QApplication::font();
    core::ScopedScriptedDialogs dialogs;
};

TEST_P(EditorWindowLayout, TheActionEditorAndItsSoundPanelsCoverNothingOfTheirOwnAndCutNoCaption)
{
    TfmStatus *status = openActionEditorOn("K1S1");
    EXPECT_EQ(faults(status), std::string()) << "the overview";
    auto *sound = status->findChild<QWidget *>(QStringLiteral("pnlLyd"));
    ASSERT_NE(sound, nullptr);

    // The sound panel of the click row, opened by its cell, lies over the grid whole.
    QTest::mouseClick(status->button(QStringLiteral("btnLydMK")), Qt::LeftButton);
    ASSERT_TRUE(sound->isVisible());
    EXPECT_EQ(faults(status), std::string()) << "the click row's sound panel";
    for (const char *name : {"btnHentLyd", "btnOptagLyd", "btnSlet", "btnLukLyd"}) {
        auto *command = sound->findChild<QPushButton *>(QLatin1String(name));
        ASSERT_NE(command, nullptr);
        EXPECT_TRUE(command->isVisible()) << name;
    }
    QTest::mouseClick(sound->findChild<QPushButton *>(QStringLiteral("btnLukLyd")), Qt::LeftButton);
    EXPECT_FALSE(sound->isVisible());

    // The page's row adds the long "block clicks" box to the panel.
    QTest::mouseClick(form->Siden(), Qt::LeftButton, Qt::NoModifier, QPoint(600, 500));
    ASSERT_TRUE(status->button(QStringLiteral("btnLydSV"))->isVisible());
    QTest::mouseClick(status->button(QStringLiteral("btnLydSV")), Qt::LeftButton);
    ASSERT_TRUE(sound->isVisible());
    EXPECT_EQ(faults(status), std::string()) << "the page row's sound panel";
    QTest::mouseClick(sound->findChild<QPushButton *>(QStringLiteral("btnLukLyd")), Qt::LeftButton);

    // The points tab, and its own sound panel.
    status->PageControl1->setCurrentIndex(2);
    EXPECT_EQ(faults(status), std::string()) << "the points tab";
    QTest::mouseClick(status->button(QStringLiteral("btnLydPO")), Qt::LeftButton);
    ASSERT_TRUE(sound->isVisible());
    EXPECT_EQ(faults(status), std::string()) << "the points tab's sound panel";
    QTest::mouseClick(sound->findChild<QPushButton *>(QStringLiteral("btnLukLyd")), Qt::LeftButton);
    status->PageControl1->setCurrentIndex(0);
}

TEST_P(EditorWindowLayout, TheGridsColumnHeadsAreDistinctAndApart)
{
    TfmStatus *status = openActionEditorOn("K1S1");
    QCoreApplication::processEvents();
    QStringList heads;
    QList<QLabel *> labels;
    for (int c = 0; c < 9; ++c) {
        auto *head = status->findChild<QLabel *>(QStringLiteral("lbHead%1").arg(c));
        ASSERT_NE(head, nullptr);
        heads << head->text();
        labels << head;
    }
    // Timeline start and stop, then the video's start: the two starts read differently.
    EXPECT_EQ(heads.value(8), QStringLiteral("Start video"));
    EXPECT_NE(heads.value(6), heads.value(8));
    // Each head's text ends a few pixels before the next one's begins.
    for (int c = 0; c + 1 < labels.size(); ++c) {
        const auto textRect = [](QLabel *label) {
            const int width = label->fontMetrics().horizontalAdvance(label->text());
            const QRect box = label->geometry();
            return QRect(box.center().x() - width / 2, box.y(), width, box.height());
        };
        EXPECT_GE(textRect(labels.at(c + 1)).left() - textRect(labels.at(c)).right(), 6)
            << heads.at(c).toStdString() << " / " << heads.at(c + 1).toStdString();
    }
    status->hide();
}

TEST_P(EditorWindowLayout, TheTargetPickersPanelsShowTheirPromptsWhole)
{
    TfmSelect *picker = fmSelect();
    std::string listPanel;
    QTimer::singleShot(0, [&] {
        listPanel = faults(picker);
        picker->btnAnnullerClick();
    });
    picker->ExecuteSelectbox(false, 0);
    EXPECT_EQ(listPanel, std::string()) << "the list panel";
    // English once broke the prompt off at "that", as if the window had cut it.
    if (qstrcmp(GetParam().sprog, "eng") == 0) {
        auto *prompt = picker->findChild<QLabel *>(QStringLiteral("lbSelect"));
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->text(), QStringLiteral("Click NOW on the 'Object'"));
    }

    // The longest prompt of the single pick.
    std::string onePanel;
    QTimer::singleShot(0, [&] {
        onePanel = faults(picker);
        picker->btnAnnullerClick();
    });
    picker->ExecuteSelectbox(true, 3);
    EXPECT_EQ(onePanel, std::string()) << "the single pick";
}

TEST_P(EditorWindowLayout, TheNewProjectDialogIsSetOffFromTheStartWindowBehindIt)
{
    TStartForm *start = StartForm();
    start->show();
    TfmNewProject dialog(start);
    dialog.show();
    EXPECT_EQ(faults(&dialog), std::string());
    // The start window's backdrop must not run on into the dialog's edge or its fill.
    const QColor backdrop = start->grab().toImage().pixelColor(2, 2);
    const QImage picture = dialog.grab().toImage();
    const QPoint edge(0, picture.height() / 2);
    const QPoint fill(picture.width() / 2, 4);
    EXPECT_NE(picture.pixelColor(edge), backdrop) << "edge";
    EXPECT_NE(picture.pixelColor(fill), backdrop) << "fill";
    EXPECT_NE(picture.pixelColor(edge), picture.pixelColor(fill)) << "the edge stands out from the fill";
    dialog.hide();
    start->hide();
}

TEST_P(EditorWindowLayout, TheObjectPickerAndTheAlignWindowKeepOffTheObjectsTheyAreAbout)
{
    QWidget *object = form->findChild<QWidget *>(QStringLiteral("K1S1"));
    ASSERT_NE(object, nullptr);
    const QRect onScreen(object->mapToGlobal(QPoint(0, 0)), object->size());

    // "Click NOW on the 'Object'": the object must stay in sight while the pick runs.
    TfmSelect *picker = fmSelect();
    QRect pickerPlace;
    QTimer::singleShot(0, [&] {
        pickerPlace = picker->frameGeometry();
        picker->btnAnnullerClick();
    });
    picker->ExecuteSelectbox(true, 3);
    ASSERT_FALSE(pickerPlace.isEmpty());
    EXPECT_FALSE(pickerPlace.intersects(onScreen)) << "picker at " << pickerPlace.x() << "," << pickerPlace.y();

    // The align window opens whole on the screen, beside the selected object.
    QTest::mouseClick(object, Qt::LeftButton, Qt::NoModifier, object->rect().center());
    ShowAlignWindow();
    TfmAlign *align = fmAlign();
    QCoreApplication::processEvents();
    const QRect screen = align->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(align->frameGeometry())) << align->width() << "x" << align->height();
    EXPECT_FALSE(align->frameGeometry().intersects(onScreen));
    EXPECT_EQ(faults(align), std::string());
    align->close();
}

INSTANTIATE_TEST_SUITE_P(BothLanguagesBothDpi, EditorWindowLayout,
                         ::testing::Values(EditorLayoutCase{"dan", 96}, EditorLayoutCase{"eng", 96}, EditorLayoutCase{"dan", 120},
                                           EditorLayoutCase{"eng", 120}),
                         [](const ::testing::TestParamInfo<EditorLayoutCase> &info) {
                             return std::string(info.param.sprog) + std::to_string(info.param.dpi);
                         });

} // namespace
