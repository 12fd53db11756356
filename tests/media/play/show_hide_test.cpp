/*
 * Checks how stored effect numbers and times become usable values, how lists of object names are
 * hidden or shown when one lookup throws, and how a video's autostart is settled from two
 * sections. The effect and autostart tests pass INI text straight to the functions. The list tests
 * go through a fake page that hands out widgets by name and throws for one chosen name. Each test
 * builds its own documents and hosts, so no state passes between them.
 */
#include "media/play/show_hide.h"

#include "core/project/ini_document.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <map>
#include <memory>
#include <stdexcept>

using namespace quorelle;

namespace {

core::IniDocument iniFrom(const char *text)
{
    core::IniDocument doc;
    doc.loadFromBytes(QByteArray(text));
    return doc;
}

/// A page of plain controls; closing the pop-ups of one name fails, as a broken object
/// would.
class PageHost : public media::ShowHideHost
{
public:
    // The flag comes back unchanged from hideListStopsAtFailure(), so the caller decides whether a
    // hide list survives a failure.
    PageHost(const char *ini, bool stopsAtFailure) : m_ini(iniFrom(ini)), m_stops(stopsAtFailure) {}

    QWidget *add(const QString &name, bool visible)
    {
        auto control = std::make_unique<QWidget>(&m_page);
        control->setObjectName(name);
        control->setVisible(visible);
        // The page is already the Qt parent and deletes the control, so the unique_ptr must let go
        // or the widget would be deleted twice.
        QWidget *raw = control.release();
        m_objects[name] = raw;
        return raw;
    }

    // Must be a name passed to add(): an unknown name is answered with nullopt before this one is
    // compared.
    QString failing;

    const core::IniDocument &projectIni() const override { return m_ini; }
    bool closing() const override { return false; }
    bool running() const override { return true; }
    int currentPage() const override { return 1; }
    std::optional<media::ShowHideObject> findObject(const QString &name) override
    {
        auto it = m_objects.find(name);
        if (it == m_objects.end())
            return std::nullopt;
        if (name == failing)
            throw std::runtime_error("broken object");
        return media::ShowHideObject{it->second, nullptr, nullptr, nullptr};
    }
    media::ShowHideEffect effectFor(const QString &, const QString &, const QString &name, bool show) override
    {
        // Reads the same document as projectIni(). The list tests store no effect keys, so their
        // objects get effect 0 with 1000 ms.
        return media::objectShowHideEffect(m_ini, name, show);
    }
    bool skipEffects() const override { return false; }
    bool hideListStopsAtFailure() const override { return m_stops; }
    bool showPopUp(const QString &) override { return false; }
    QWidget *textReceiver() const override { return nullptr; }
    void setTextReceiver(QWidget *) override {}
    void forgetTextReceiver() override {}
    QWidget *answerPanelField() const override { return nullptr; }
    void setAnswerPanelField(QWidget *) override {}
    QWidget *answerPanel() const override { return nullptr; }
    QWidget *answerOkButton() const override { return nullptr; }
    void hideAnswerPanel() override {}
    bool videoOffMainWindow(QWidget *) const override { return false; }
    void closeVideoWindow() override {}

private:
    // Never shown, so isVisible() is false for its children whatever happens. The tests ask
    // isHidden(), which follows the control's own flag.
    QWidget m_page;
    core::IniDocument m_ini;
    bool m_stops;
    std::map<QString, QWidget *> m_objects;
};

} // namespace

// Numbers 0 to 46 are kept and others become 0 rather than the nearest limit, so 47 gives 0 and
// not 46. Times are clamped to 1..60000: -20 becomes 1 and 60001 becomes 60000. A bad number
// leaves its time alone.
TEST(ShowHideEffects, StoredNumbersAndTimesAreMadeRunnable)
{
    const struct
    {
        int number, duration;
        int wantNumber, wantDuration;
    } cases[] = {
        {3, 2000, 3, 2000}, {-1, 1000, 0, 1000}, {47, 1000, 0, 1000}, {100000, 1000, 0, 1000},
        {46, 0, 46, 1}, {5, -20, 5, 1}, {5, 60000, 5, 60000}, {5, 60001, 5, 60000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.number << " " << c.duration);
        const media::ShowHideEffect e = media::checkedShowHideEffect(c.number, c.duration);
        EXPECT_EQ(e.number, c.wantNumber);
        EXPECT_EQ(e.duration, c.wantDuration);
    }
}

// A missing time and a bad one differ: [TL_E2] has no EffectTime and gets 1000, while the stored 0
// of [TL_E1] is raised to 1. Objects use separate Show and Hide keys, sections the unprefixed
// ones.
TEST(ShowHideEffects, ObjectAndSectionKeysWithTheirDefaults)
{
    const core::IniDocument ini = iniFrom("[B0S1]\nShowEffect=3\nShowEffectTime=2000\nHideEffect=100000\n"
                                          "[TL_E1]\nEffect=47\nEffectTime=0\n[TL_E2]\nEffect=7\n");
    const media::ShowHideEffect show = media::objectShowHideEffect(ini, QStringLiteral("B0S1"), true);
    const media::ShowHideEffect hide = media::objectShowHideEffect(ini, QStringLiteral("B0S1"), false);
    const media::ShowHideEffect badEvent = media::sectionShowHideEffect(ini, QStringLiteral("TL_E1"));
    const media::ShowHideEffect event = media::sectionShowHideEffect(ini, QStringLiteral("TL_E2"));
    const media::ShowHideEffect none = media::objectShowHideEffect(ini, QStringLiteral("B9S1"), true);
    EXPECT_EQ(std::make_pair(show.number, show.duration), std::make_pair(3, 2000));
    EXPECT_EQ(std::make_pair(hide.number, hide.duration), std::make_pair(0, 1000));
    EXPECT_EQ(std::make_pair(badEvent.number, badEvent.duration), std::make_pair(0, 1));
    EXPECT_EQ(std::make_pair(event.number, event.duration), std::make_pair(7, 1000));
    EXPECT_EQ(std::make_pair(none.number, none.duration), std::make_pair(0, 1000));
}

TEST(ShowHideLists, AFailingNameEndsAHideListOnlyWhereTheProgramSaysSo)
{
    for (const bool stops : {true, false}) {
        SCOPED_TRACE(stops ? "editor" : "Viewer");
        PageHost host("[Side1]\nListe=B0S1 B1S1 B2S1\n", stops);
        QWidget *first = host.add(QStringLiteral("B0S1"), true);
        host.add(QStringLiteral("B1S1"), true);
        QWidget *last = host.add(QStringLiteral("B2S1"), true);
        host.failing = QStringLiteral("B1S1");

        // The exception must not leave the call in either case, or the test would fail here. B0S1
        // is hidden before B1S1 throws; only B2S1 depends on the flag.
        media::HideObjectsFromKey(host, QStringLiteral("Side1"), QStringLiteral("Liste"));
        EXPECT_TRUE(first->isHidden());
        EXPECT_EQ(last->isHidden(), !stops);
    }
}

TEST(ShowHideLists, AFailingNameNeverEndsAShowList)
{
    // The host asks to stop at failures, yet showing must go on. The list also holds a doubled
    // space and B9S1, which was never added; neither may keep B2S1 from being shown.
    PageHost host("[Side1]\nListe=B0S1  B1S1 B9S1 B2S1\n", true);
    QWidget *first = host.add(QStringLiteral("B0S1"), false);
    host.add(QStringLiteral("B1S1"), false);
    QWidget *last = host.add(QStringLiteral("B2S1"), false);
    host.failing = QStringLiteral("B1S1");

    media::ShowObjectsFromKey(host, QStringLiteral("Side1"), QStringLiteral("Liste"));
    EXPECT_FALSE(first->isHidden());
    EXPECT_FALSE(last->isHidden());
}

TEST(VideoAutostart, TheObjectsKeyWithThePagesAsItsDefault)
{
    const struct
    {
        const char *ini;
        bool want;
    } cases[] = {
        {"", true},
        {"[Video1]\nAutostart=0\n", false},
        {"[Video1]\nAutostart=0\n[V0S1]\nAutostart=1\n", true},
        {"[Video1]\nAutostart=1\n[V0S1]\nAutostart=0\n", false},
        {"[Video2]\nAutostart=0\n", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ini);
        // The last argument is the page and picks [Video1], so the 0 in [Video2] has no effect. A
        // key in [V0S1] wins over the page's in both directions, and with neither present the
        // answer is true.
        EXPECT_EQ(media::VideoAutostart(iniFrom(c.ini), QStringLiteral("V0S1"), 1), c.want);
    }
}
