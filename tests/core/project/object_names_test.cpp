/*
 * Checks how page objects get names made of a kind prefix, a number, S and the page number, and
 * how a name is turned back into a kind word. A builder starts at its kind's counter and raises it
 * while the candidate is in the list the caller passes in. The counters live in ObjectNameCounters
 * and carry over between calls and pages, so the result depends on both the list and the earlier
 * calls. Finding the kind needs no counters, but for Q names it reads AShape from the project
 * document.
 */
#include "core/project/ini_document.h"
#include "core/project/object_names.h"
#include "support/ini_text.h"

#include <gtest/gtest.h>

using quorelle::core::IniDocument;
using quorelle::core::IsHotspotName;
using quorelle::core::ObjectKindFromName;
using quorelle::core::ObjectNameCounters;

TEST(ObjectNames, FreedLowerNumberIsNeverReused)
{
    ObjectNameCounters counters;
    QStringList page;
    page << counters.NextImageObjectName(page, 5);
    EXPECT_EQ(page.last(), QStringLiteral("B0S5"));
    page << counters.NextImageObjectName(page, 5);
    EXPECT_EQ(page.last(), QStringLiteral("B1S5"));

    // The counter stands at 1 by now. B1S5 is still taken, so the next name is B2S5, where a
    // search from 0 would have returned the freed B0S5.
    page.removeAll(QStringLiteral("B0S5"));
    EXPECT_EQ(counters.NextImageObjectName(page, 5), QStringLiteral("B2S5"));
}

TEST(ObjectNames, CounterIsNotAdvancedPastTheNameHandedOut)
{
    // Until the new object is on the page's list, asking again gives the same name.
    ObjectNameCounters counters;
    EXPECT_EQ(counters.NextButtonObjectName({}, 3), QStringLiteral("K0S3"));
    EXPECT_EQ(counters.NextButtonObjectName({}, 3), QStringLiteral("K0S3"));
    // The counter holds the number last handed out, not the next one to try.
    EXPECT_EQ(counters.buttonCounter(), 0);
}

TEST(ObjectNames, ImageAndLabelShareThePrefixButNotTheCounter)
{
    ObjectNameCounters counters;
    QStringList page;
    page << counters.NextImageObjectName(page, 7);
    // The label counter also starts at 0, finds B0S7 in the list and moves to 1. It is the list,
    // not the counters, that keeps the two kinds from colliding.
    page << counters.NextLabelObjectName(page, 7);
    EXPECT_EQ(page, (QStringList{QStringLiteral("B0S7"), QStringLiteral("B1S7")}));
    EXPECT_EQ(counters.imageCounter(), 0);
    EXPECT_EQ(counters.labelCounter(), 1);
}

TEST(ObjectNames, CounterKeepsItsValueOnAnotherPage)
{
    ObjectNameCounters counters;
    const QStringList page5{QStringLiteral("B0S5"), QStringLiteral("B1S5")};
    EXPECT_EQ(counters.NextImageObjectName(page5, 5), QStringLiteral("B2S5"));
    // B0S8 would be free on this empty page, but the counter was raised to 2 on page 5 and is not
    // reset.
    EXPECT_EQ(counters.NextImageObjectName({}, 8), QStringLiteral("B2S8"));
}

TEST(ObjectNames, ListIsComparedExactlyWithLetterCase)
{
    ObjectNameCounters counters;
    // Neither the lower-case name nor the one with a trailing space equals T0S1, so number 0
    // counts as free.
    EXPECT_EQ(counters.NextTextFieldObjectName({QStringLiteral("t0s1"), QStringLiteral("T0S1 ")}, 1),
              QStringLiteral("T0S1"));
}

TEST(ObjectNames, EachKindHasItsPrefixAndOwnCounter)
{
    using Builder = QString (ObjectNameCounters::*)(const QStringList &, int);
    // Member function pointers let one loop run the same checks on each builder.
    const struct {
        Builder build;
        const char *prefix;
    } cases[] = {
        {&ObjectNameCounters::NextImageObjectName, "B"},
        {&ObjectNameCounters::NextLabelObjectName, "B"},
        {&ObjectNameCounters::NextGifObjectName, "GI"},
        {&ObjectNameCounters::NextVideoObjectName, "V"},
        {&ObjectNameCounters::NextFlashObjectName, "F"},
        {&ObjectNameCounters::NextTextFieldObjectName, "T"},
        {&ObjectNameCounters::NextShapeObjectName, "Q"},
        {&ObjectNameCounters::NextButtonObjectName, "K"},
    };
    for (const auto &c : cases) {
        // Fresh counters for each case, since images and labels share the prefix B and each must
        // start from 0.
        ObjectNameCounters counters;
        const QString prefix = QString::fromLatin1(c.prefix);
        EXPECT_EQ((counters.*c.build)({}, 2), prefix + QStringLiteral("0S2"));
        const QStringList taken{prefix + QStringLiteral("0S2"), prefix + QStringLiteral("1S2")};
        // The same counters go on from 0 here: 0 and 1 are taken, which leaves 2.
        EXPECT_EQ((counters.*c.build)(taken, 2), prefix + QStringLiteral("2S2")) << c.prefix;
    }

    // Raising one kind's counter leaves the seven others at 0.
    ObjectNameCounters shared;
    // GI0S1 is taken, so this call has to raise the GIF counter to 1.
    shared.NextGifObjectName({QStringLiteral("GI0S1")}, 1);
    EXPECT_EQ(shared.gifCounter(), 1);
    EXPECT_EQ(shared.imageCounter() + shared.labelCounter() + shared.videoCounter() + shared.flashCounter()
                  + shared.textFieldCounter() + shared.shapeCounter() + shared.buttonCounter(),
              0);
}

TEST(ObjectNames, KindWordFromFirstCharacter)
{
    // Siden has AShape=1 as well, which shows that the key does not turn a name without the
    // leading Q into a shape.
    const IniDocument doc = quorelle::test::iniFromText("[Q1S1]\r\nAShape=1\r\n[Q2S1]\r\nAShape=0\r\n[Q3S1]\r\nAShape=true\r\n"
                                         "[Siden]\r\nAShape=1\r\n");
    const struct {
        const char *name;
        const char *kind;
        bool hotspot;
    } cases[] = {
        {"B0S1", "billede", false},
        {"T2S9", "tekst", false},
        {"GI3S1", "gif", false},
        {"V0S1", "video", false},
        {"F0S1", "flash", false},
        {"K4S3", "knap", false},
        {"LT0S1_x", "link", false},
        {"Q0S1", "hotspot", true},  // no section: AShape defaults to false
        {"Q1S1", "shape", false},
        {"Q2S1", "hotspot", true},
        {"Q3S1", "hotspot", true},  // "true" is no number: the default (false)
        {"b0S1", "unassigned", false},
        {"q1S1", "unassigned", false},
        {"Siden", "unassigned", false},
        {"", "unassigned", false},
    };
    for (const auto &c : cases) {
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(ObjectKindFromName(name, doc), QString::fromLatin1(c.kind)) << c.name;
        // Must agree with the kind word: true exactly in the rows whose kind is hotspot.
        EXPECT_EQ(IsHotspotName(name, doc), c.hotspot) << c.name;
    }
}

TEST(ObjectNames, AnUndoneDeleteTakesItsOwnNameBackOnce)
{
    // K0S3 is free on this page, so getting K1S3 back shows that the remembered name goes before
    // the counter.
    const QStringList page = {QStringLiteral("K2S3"), QStringLiteral("T1S3")};
    struct Case
    {
        const char *reused;
        QString (ObjectNameCounters::*next)(const QStringList &, int);
        const char *expected;
    };
    // The remembered name is used only if its prefix and page fit the call, its middle part is a
    // number and the list does not hold it. Otherwise the counter decides, as for K1xS3, which
    // yields K0S3.
    const Case cases[] = {
        {"K1S3", &ObjectNameCounters::NextButtonObjectName, "K1S3"},
        {"GI4S3", &ObjectNameCounters::NextGifObjectName, "GI4S3"},
        {"T1S3", &ObjectNameCounters::NextTextFieldObjectName, "T0S3"}, // taken: the next free one
        {"K1S3", &ObjectNameCounters::NextShapeObjectName, "Q0S3"},      // another kind's name
        {"K1S4", &ObjectNameCounters::NextButtonObjectName, "K0S3"},     // another page's name
        {"K1xS3", &ObjectNameCounters::NextButtonObjectName, "K0S3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reused);
        // New counters in each case keep a remembered name that was not used from reaching the
        // next one.
        ObjectNameCounters counters;
        counters.ReuseNameOnce(QString::fromLatin1(c.reused));
        EXPECT_EQ((counters.*c.next)(page, 3), QLatin1String(c.expected));
        // Once only: the next call counts on.
        EXPECT_NE((counters.*c.next)(page + QStringList{QLatin1String(c.expected)}, 3), QLatin1String(c.expected));
    }
}
