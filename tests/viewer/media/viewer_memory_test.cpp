#include "viewer/viewer_windows_fixture.h"

#include "controls/objects/zel_button.h"
#include "controls/services/modal_runner.h"
#include "core/base/random_source.h"
#include "core/project/settings_store.h"
#include "media/play/memory_popup.h"
#include "platform/timer.h"
#include "support/waiting_clock_driver.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/interaction/viewer_mouse.h"
#include "viewer/media/viewer_memory.h"
#include "viewer/objects/viewer_objects.h"
#include "viewer/pages/page_display.h"

#include <QTest>

using namespace quorelle;
using namespace quorelle::viewer;
using quorelle::test::TestProject;

namespace {

/// Page 1: twelve button cards K1..K12 in a 4 x 3 grid (values 1A 1B 2A 2B ... 6B), the
/// shape Q1S1 that the finished game shows, and the ordinary button B1S1. Page 2 is empty.
QString twelveCardProject(const QString &pageKeys)
{
    QString text = QStringLiteral("[Project]\nMemPopup=3\n[Side1]\nMemoryDelay=1000\nMemoryVis=Q1S1\nGoToMemoryPage=2\n")
                   + pageKeys + QStringLiteral("Objstr=");
    for (int k = 1; k <= 12; ++k)
        text += QStringLiteral("K%1S1 ").arg(k);
    text += QStringLiteral("Q1S1 B1S1\n[Side2]\nObjstr=\n[Q1S1]\nleft=600\ntop=500\nwidth=40\nheight=40\nVisObjekt=0\n"
                           "[B1S1]\nleft=600\ntop=20\nwidth=60\nheight=30\nCaption=Alm\n");
    for (int k = 0; k < 12; ++k) {
        text += QStringLiteral("[K%1S1]\nleft=%2\ntop=%3\nwidth=60\nheight=60\nMemValue=%4\nMemAorB=%5\nCaption=Kort%1\n")
                    .arg(k + 1)
                    .arg(20 + (k % 4) * 80)
                    .arg(20 + (k / 4) * 80)
                    .arg(k / 2 + 1)
                    .arg(QLatin1String(k % 2 ? "B" : "A"));
    }
    return text;
}

class ViewerMemory : public viewer::test::ViewerPageEngineTest
{
protected:
    void SetUp() override
    {
        ViewerPageEngineTest::SetUp();
        InstallViewerShowHide();
        withoutTransitions();
        core::SettingsIni().writeBool(QStringLiteral("QTB"), QStringLiteral("MemPopupAutoClose"), true);
        core::SettingsIni().writeInteger(QStringLiteral("QTB"), QStringLiteral("MemCloseDelay"), 3);
    }
    void TearDown() override
    {
        core::RandomSource::setGenerator({});
        core::SettingsIni().eraseSection(QStringLiteral("QTB"));
        form->hide();
        ViewerPageEngineTest::TearDown();
    }
    void open(const QString &pageKeys = QString())
    {
        project = std::make_unique<TestProject>(twelveCardProject(pageKeys));
        openWithPageList(*project, "Et\r\nTo\r\n", "1\r\n2\r\n");
        ASSERT_NO_FATAL_FAILURE(showWindow());
        goToPage(1);
    }
    /// A real press and release on the card; its judgement's waits run on the test clock.
    void click(const QString &name)
    {
        QWidget *card = control(name.toLatin1().constData());
        ASSERT_TRUE(card) << qPrintable(name);
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(10, 10));
        // The card's click comes from the event loop once its release is handled.
        QCoreApplication::processEvents();
        tick(500);
    }
    QPoint place(int card) const { return control(QStringLiteral("K%1S1").arg(card).toLatin1().constData())->pos(); }
    static QPoint designed(int card) { return QPoint(20 + ((card - 1) % 4) * 80, 20 + ((card - 1) / 4) * 80); }
    /// The cards whose designed place each card now stands on.
    QMap<int, int> deal() const
    {
        QMap<int, int> owners;
        for (int card = 1; card <= 12; ++card) {
            for (int owner = 1; owner <= 12; ++owner) {
                if (place(card) == designed(owner))
                    owners.insert(card, owner);
            }
        }
        return owners;
    }

    std::unique_ptr<TestProject> project;
    // The judgements' and the pop-up's waits run on the test clock in 20 ms steps.
    quorelle::test::WaitingClockDriver fastWaits{20};
};

TEST_F(ViewerMemory, TwelveCardsAreDealtAnewAtEachVisitAndPlayedToTheirEnd)
{
    int draw = 0;
    core::RandomSource::setGenerator([&draw](int bound) { return (draw++ * 7 + 3) % bound; });
    ASSERT_NO_FATAL_FAILURE(open());
    const QByteArray projectBytes = project->projectFileBytes();
    const QMap<int, int> firstDeal = deal();
    ASSERT_EQ(firstDeal.size(), 12) << "every card stands on a designed place";
    QMap<int, int> designedDeal;
    for (int card = 1; card <= 12; ++card)
        designedDeal.insert(card, card);
    EXPECT_NE(firstDeal, designedDeal) << "the cards moved";
    // The scratch store keeps the designed values the card now stands on.
    EXPECT_EQ(QPoint(viewerState().UserTempIni.readInteger(QStringLiteral("K1S1"), QStringLiteral("left"), -1),
                     viewerState().UserTempIni.readInteger(QStringLiteral("K1S1"), QStringLiteral("top"), -1)),
              designed(firstDeal.value(1)));
    EXPECT_TRUE(qobject_cast<controls::TZelbutton *>(control("K1S1"))->caption().isEmpty()) << "face down";

    goToPage(2);
    draw = 5;
    goToPage(1);
    EXPECT_NE(deal(), firstDeal) << "dealt anew";

    // Every pair in turn: the pop-up shows each and closes itself after 3 s.
    for (int pair = 0; pair < 6; ++pair) {
        const QString a = QStringLiteral("K%1S1").arg(2 * pair + 1);
        const QString b = QStringLiteral("K%1S1").arg(2 * pair + 2);
        click(a);
        EXPECT_EQ(qobject_cast<controls::TZelbutton *>(control(a.toLatin1().constData()))->caption(),
                  QStringLiteral("Kort%1").arg(2 * pair + 1))
            << "turned face up";
        EXPECT_TRUE(control("shScanFeltTop1")->isVisible()) << "framed as first card";
        if (pair == 5)
            break;
        click(b);
        EXPECT_FALSE(control(a.toLatin1().constData())->isVisible());
        EXPECT_FALSE(control(b.toLatin1().constData())->isVisible());
        EXPECT_EQ(viewerState().CurrentPage, 1);
    }
    EXPECT_FALSE(control("Q1S1")->isVisible());
    click(QStringLiteral("K12S1"));
    // The finish: the listed shape shown and the page change to page 2.
    for (int i = 0; i < 20 && viewerState().CurrentPage != 2; ++i)
        tick(100);
    EXPECT_EQ(viewerState().CurrentPage, 2);
    EXPECT_EQ(project->projectFileBytes(), projectBytes) << "the deal never reaches the project file";
}

TEST_F(ViewerMemory, AWrongPairTurnsBackFaceDown)
{
    ASSERT_NO_FATAL_FAILURE(open(QStringLiteral("BlendMemoryCards=0\n")));
    core::IniDocument &ini = viewerState().ProjectIni;
    ini.writeString(QStringLiteral("Project"), QStringLiteral("MemPopup"), QStringLiteral("0"));
    EXPECT_EQ(deal().value(5), 5) << "mode 0 deals nothing";
    click(QStringLiteral("K1S1"));
    click(QStringLiteral("K3S1"));
    auto *first = qobject_cast<controls::TZelbutton *>(control("K1S1"));
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(first->caption().isEmpty()) << "turned face down again";
    EXPECT_FALSE(control("shScanFeltTop1")->isVisible());
    EXPECT_FALSE(control("shScanFeltTop2")->isVisible());
}

TEST_F(ViewerMemory, AHalfChosenPairIsForgottenWhenThePageChanges)
{
    ASSERT_NO_FATAL_FAILURE(open(QStringLiteral("BlendMemoryCards=0\n")));
    viewerState().ProjectIni.writeString(QStringLiteral("Project"), QStringLiteral("MemPopup"), QStringLiteral("0"));
    click(QStringLiteral("K1S1"));
    goToPage(2);
    goToPage(1);
    click(QStringLiteral("K2S1"));
    EXPECT_TRUE(control("K2S1")->isVisible()) << "K2 opens a fresh pair, it does not complete K1's";
    EXPECT_TRUE(control("shScanFeltTop1")->isVisible());
}

// The frame is the mark of the chosen card for a switch or gaze learner: it must be seen, red as
// in the editor's test mode, not an uncoloured panel over the page.
TEST_F(ViewerMemory, TheChosenCardWearsARedFrame)
{
    ASSERT_NO_FATAL_FAILURE(open(QStringLiteral("BlendMemoryCards=0\n")));
    viewerState().ProjectIni.writeString(QStringLiteral("Project"), QStringLiteral("MemPopup"), QStringLiteral("0"));
    click(QStringLiteral("K1S1"));
    for (const char *edge : {"shScanFeltTop1", "shScanFeltBottom1", "shScanFeltLeft1", "shScanFeltRight1"}) {
        QWidget *bar = control(edge);
        ASSERT_TRUE(bar && bar->isVisible()) << edge;
        const QImage page = bar->parentWidget()->grab().toImage();
        const QPoint middle = bar->geometry().center() * page.devicePixelRatio();
        EXPECT_EQ(QColor(page.pixel(middle)), QColor(Qt::red)) << edge;
    }
}

TEST_F(ViewerMemory, ScanningFollowsTheShuffledCards)
{
    core::RandomSource::setGenerator([](int bound) { return bound - 1; }); // reverses the cards
    QStringList scanned;
    pageBehaviours().StartScanning = [&scanned](const QStringList &list, int) { scanned = list; };
    ASSERT_NO_FATAL_FAILURE(open(QStringLiteral("SkanObjstr=K1S1 K2S1 B1S1\nScanType=Scan\n")));
    // Reversed: the card in K1's designed place is K12, in K2's K11.
    EXPECT_EQ(place(12), designed(1));
    EXPECT_EQ(scanned, (QStringList{QStringLiteral("K12S1"), QStringLiteral("K11S1"), QStringLiteral("B1S1")}));
    EXPECT_EQ(GetShuffledCardName(QStringLiteral("K2S1")), QStringLiteral("K11S1"));
}

} // namespace
