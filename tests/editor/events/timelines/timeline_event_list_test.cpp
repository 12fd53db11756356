// The timeline window's event list: loading, adding with the sound copy, sorting, removing
// and the hints and warnings of each event.

#include "editor/events/page_display_fixture.h"

#include "controls/objects/windows_media_player2.h"
#include "core/project/ini_document.h"
#include "core/project/timeline_store.h"
#include "editor/events/timelines/timeline_event_list.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace quorelle;
using namespace quorelle::editor;
using Kind = core::ScriptedDialogService::Kind;

namespace quorelle::test {
namespace {

/// A mono 8 kHz 16-bit wave file of `samples` samples.
QByteArray waveBytes(quint32 samples)
{
    QByteArray b;
    // Both helpers write the low byte first, as a wave file wants, whatever the byte order of the
    // machine: 8000 (0x1F40) becomes 40 1F 00 00.
    auto u32 = [&b](quint32 v) { for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xff)); };
    auto u16 = [&b](quint16 v) { b.append(char(v & 0xff)); b.append(char(v >> 8)); };
    // Two bytes a sample. The header's other sizes follow from this: with 0 samples the RIFF size
    // is 36 and the whole file is a bare 44-byte header.
    const quint32 data = samples * 2;
    b += "RIFF";
    u32(36 + data);
    b += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    b += "data";
    u32(data);
    b += QByteArray(int(data), '\0');
    return b;
}

// The event list is reached through free functions and outlives the fixture, so TearDown empties
// it; otherwise one test's events would stand in the next test's list.
class TimelineEventList : public PageDisplay
{
protected:
    void TearDown() override
    {
        ClearTimelineEvents();
        PageDisplay::TearDown();
    }

    // Finds an event by name in the live list. The reference points into that list, so use it
    // before the next call that adds, sorts or removes events.
    const TMyEvent &event(const char *name) const
    {
        for (const TMyEvent &e : TimelineEvents())
            if (e.Name == QLatin1String(name))
                return e;
        // Static, so that the reference returned after a failed search stays valid. The failure is
        // not fatal: the test goes on and compares against a default event.
        static const TMyEvent none;
        ADD_FAILURE() << "no event " << name;
        return none;
    }

    // Names in list order, so a comparison with it checks the sorting as well as the contents.
    QStringList names() const
    {
        QStringList list;
        for (const TMyEvent &e : TimelineEvents())
            list << e.Name;
        return list;
    }
};

// The axis has 30 pixels a second, and second 0 lies at pixel 1. Width is what is drawn and
// RealLength what the event lasts; the five events show where the two agree and where they part.
TEST_F(TimelineEventList, LoadedEventsTakeTheirWidthsAndLengths)
{
    open(QStringLiteral("[T_1]\nEventstr=E1 E2 E3 E4 E5 \n"
                        "[T_1_E1]\nEType=etShow\nTimelineInfo=K1S1\nEffect=3\nLeft=40\n"
                        "[T_1_E2]\nEType=etHide\nTimelineInfo=K1S1\nEffect=3\nLeft=40\n"
                        "[T_1_E3]\nEType=etShow\nTimelineInfo=K1S1\nWidth=12\n"
                        "[T_1_E4]\nEType=etStartNewVideo\nTimelineInfo=Film\nLeft=90\n"
                        "[T_1_E5]\nEType=etSound\nTimelineInfo=a.wav - 2 sec.\nWidth=60\nLeft=200\n"
                        "[Film]\nTrackLength=4\n"));
    LoadTimelineEvents(QStringLiteral("T_1"));
    ASSERT_EQ(names(), (QStringList{QStringLiteral("E1"), QStringLiteral("E2"), QStringLiteral("E3"),
                                    QStringLiteral("E4"), QStringLiteral("E5")}));
    EXPECT_EQ(event("E1").Width, 30) << "a show effect without EffectTime lasts 1 s";
    EXPECT_EQ(event("E2").Width, 150) << "a hide effect without EffectTime is drawn 5 s long";
    EXPECT_EQ(event("E2").RealLength, 30) << "while its length counts 1 s";
    // Without an effect the stored Width=12 is not used: the event gets the 30 pixels of one
    // second, and -1 as its length.
    EXPECT_EQ(event("E3").Width, 30);
    EXPECT_EQ(event("E3").RealLength, -1);
    EXPECT_EQ(event("E3").Left, 31) << "a missing Left stands just after 1 s";
    // The video's length comes from the section its TimelineInfo names: Film has TrackLength=4, so
    // 4 * 30 = 120.
    EXPECT_EQ(event("E4").Width, 120);
    EXPECT_EQ(event("E4").RealLength, 120);
    EXPECT_EQ(event("E5").RealLength, 60);
    // The end is the furthest right edge, here E5's 200 + 60. E4 ends at 90 + 120 = 210 and E2 at
    // 40 + 150 = 190.
    EXPECT_EQ(TimelineEnd(), 260);
}

// The drawn width has a floor, so that a sound of 0 seconds can still be seen on the axis, while
// RealLength keeps the true 0.
TEST_F(TimelineEventList, AddedSoundOfNoLengthIsFifteenPixelsWide)
{
    open();
    QTemporaryDir source;
    const QString file = source.path() + QStringLiteral("/klik.wav");
    {
        // The block closes the file, which puts its bytes on disk before AddTimelineEvent reads
        // and copies it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(waveBytes(0));
    }
    QDir().mkpath(form->DataFolder() + QStringLiteral("lyd"));
    ASSERT_TRUE(AddTimelineEvent(QStringLiteral("etSound"), file, QStringLiteral("T_1")));
    const TMyEvent &added = TimelineEvents().first();
    EXPECT_EQ(added.Name, QStringLiteral("E0"));
    EXPECT_EQ(added.Width, 15);
    EXPECT_EQ(added.RealLength, 0);
    EXPECT_EQ(added.Top, 42);
    // The copy is named after the timeline and the event, not after the source file; only
    // TimelineInfo keeps the name klik.wav.
    EXPECT_TRUE(QFile::exists(form->DataFolder() + QStringLiteral("lyd/T_1_E0.wav")));
    const core::IniDocument &ini = form->ProjectIni();
    EXPECT_EQ(ini.readString(QStringLiteral("T_1_E0"), QStringLiteral("TimelineInfo"), QString()),
              QStringLiteral("klik.wav - 0 sec."));
    // A new event is stored one second in: 1 + 30 = 31, the same place a loaded event without Left
    // gets.
    EXPECT_EQ(ini.readInteger(QStringLiteral("T_1_E0"), QStringLiteral("Left"), 0), 31);
    EXPECT_EQ(ini.readInteger(QStringLiteral("T_1_E0"), QStringLiteral("ActivePage"), 0), form->CurrentPage());
    // Each name in Eventstr is followed by a space, the last one too, so the stored text is "E0 "
    // and not "E0".
    EXPECT_EQ(ini.readString(QStringLiteral("T_1"), QStringLiteral("Eventstr"), QString()), QStringLiteral("E0 "));
}

// A failed copy must leave no trace: the call returns false, the list stays empty and not even the
// timeline's section is made. Only the start of the warning is compared, as the rest of its text
// is not fixed here.
TEST_F(TimelineEventList, ASoundThatCannotBeCopiedIsReportedAndNotAdded)
{
    open();
    EXPECT_FALSE(AddTimelineEvent(QStringLiteral("etSound"), QStringLiteral("/no/such/file.wav"), QStringLiteral("T_1")));
    EXPECT_TRUE(TimelineEvents().isEmpty());
    EXPECT_FALSE(form->ProjectIni().sectionExists(QStringLiteral("T_1")));
    ASSERT_EQ(messages.texts(Kind::Warning).size(), 1);
    EXPECT_TRUE(messages.texts(Kind::Warning).first().startsWith(QStringLiteral("Lyden kan ikke kopieres til projektet: ")));

    // An empty timeline name is refused too, but with an information message instead of a warning,
    // so the two kinds are checked apart.
    EXPECT_FALSE(AddTimelineEvent(QStringLiteral("etShow"), QStringLiteral("K1S1"), QString()));
    EXPECT_EQ(messages.texts(Kind::Information), QStringList{QStringLiteral("Opret eller vælg først en tidslinie")});
}

// Moving and sorting are two calls, in that order. E3 goes from 90 to 50, where E2 already stands,
// and must come out ahead of it; E1 then goes to 200 and ends last, giving E3 E2 E1.
TEST_F(TimelineEventList, AMovedEventGoesBeforeEventsAtTheSameTime)
{
    open(QStringLiteral("[T_1]\nEventstr=E1 E2 E3 \n[T_1_E1]\nLeft=10\n[T_1_E2]\nLeft=50\n[T_1_E3]\nLeft=90\n"));
    LoadTimelineEvents(QStringLiteral("T_1"));
    MoveTimelineEvent(QStringLiteral("E3"), 50);
    SortTimelineEvent(QStringLiteral("E3"), QStringLiteral("T_1"));
    EXPECT_EQ(names(), (QStringList{QStringLiteral("E1"), QStringLiteral("E3"), QStringLiteral("E2")}));
    MoveTimelineEvent(QStringLiteral("E1"), 200);
    SortTimelineEvent(QStringLiteral("E1"), QStringLiteral("T_1"));
    // Sorting also rewrites Eventstr, so the new order is in the project and not just in the list.
    EXPECT_EQ(form->ProjectIni().readString(QStringLiteral("T_1"), QStringLiteral("Eventstr"), QString()),
              QStringLiteral("E3 E2 E1 "));
}

TEST_F(TimelineEventList, ErasingASoundEventDeletesItsThreeCopies)
{
    open(QStringLiteral("[T_1]\nEventstr=E1 E2 \n[T_1_E1]\nEType=etSound\n[T_1_E2]\nEType=etShow\n"));
    for (const char *ext : {"wav", "wma", "mp3"})
        project->writeDataFile(QStringLiteral("lyd/T_1_E1.%1").arg(QLatin1String(ext)), "x");
    // E2 is a show event, yet a file bears the name its sound would have. It must survive both
    // removals below, since only sound events own files.
    project->writeDataFile(QStringLiteral("lyd/T_1_E2.wav"), "x");
    LoadTimelineEvents(QStringLiteral("T_1"));
    // The true asks for erasing: the event's section and its sound files go as well as its place
    // in the list.
    RemoveTimelineEvent(QStringLiteral("E1"), true, QStringLiteral("T_1"));
    for (const char *ext : {"wav", "wma", "mp3"})
        EXPECT_FALSE(QFile::exists(form->DataFolder() + QStringLiteral("lyd/T_1_E1.%1").arg(QLatin1String(ext)))) << ext;
    EXPECT_FALSE(form->ProjectIni().sectionExists(QStringLiteral("T_1_E1")));
    EXPECT_EQ(names(), QStringList{QStringLiteral("E2")});

    // Without erasing only the list loses the event; a whole erase takes the timeline.
    ClearTimelineEvents(true, QStringLiteral("T_1"));
    EXPECT_TRUE(QFile::exists(form->DataFolder() + QStringLiteral("lyd/T_1_E2.wav"))) << "not a sound event";
    EXPECT_FALSE(form->ProjectIni().sectionExists(QStringLiteral("T_1")));
}

// A timeline's name becomes part of its sounds' paths. This one climbs: from lyd/x, three steps up
// lead through lyd and the data folder to the folder above it, where victim_E1.wav lies. Erasing
// the event must leave that file alone.
TEST_F(TimelineEventList, NamesFromTheFileNeverNameASoundOutsideTheProject)
{
    open(QStringLiteral("[x/../../../victim]\nEventstr=E1 \n[x/../../../victim_E1]\nEType=etSound\n"));
    // The folders the name walks through exist, so the name would resolve.
    QDir().mkpath(form->DataFolder() + QStringLiteral("lyd/x"));
    const QString outside = QFileInfo(form->DataFolder() + QStringLiteral("../victim_E1.wav")).absoluteFilePath();
    {
        QFile f(outside);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    LoadTimelineEvents(QStringLiteral("x/../../../victim"));
    RemoveTimelineEvent(QStringLiteral("E1"), true, QStringLiteral("x/../../../victim"));
    EXPECT_TRUE(QFile::exists(outside));
    // The file lies outside the data folder, so the test takes it away itself.
    QFile::remove(outside);
}

TEST_F(TimelineEventList, HintsNameTargetsAndWarnAboutEventsThatWillNotRun)
{
    open(QStringLiteral("[T_1]\nEventstr=E1 E2 E3 E4 E5 E6 \n"
                        "[T_1_E1]\nEType=etSound\nTimelineInfo=a.wav - 3 sec.\nWidth=90\nLeft=10\n"
                        "[T_1_E2]\nEType=etPageChange\nTimelineInfo=999994\nLeft=40\n"
                        "[T_1_E3]\nEType=etHide\nTimelineInfo=K1S1\nLeft=40\n"
                        "[T_1_E4]\nEType=etTimeline\nTimelineInfo=Gone_1\nLeft=60\n"
                        "[T_1_E5]\nEType=etShow\nTimelineInfo=K9S9\nLeft=70\n"
                        "[T_1_E6]\nEType=etClose\nTimelineInfo=close\nLeft=80\n"));
    LoadTimelineEvents(QStringLiteral("T_1"));
    // The two lists are the objects and the timelines that exist. A target found in neither list
    // for its kind gets the warning mark: K9S9 and Gone_1 here.
    DrawEventLabels(QStringLiteral("T_1"), {QStringLiteral("K1S1")}, {QStringLiteral("T_1")});
    const TMyEvent &sound = event("E1");
    // The sound covers 10 to 100 and the page change stands at 40, so it is cut 40 - 10 = 30
    // pixels into its picture.
    EXPECT_EQ(sound.CutFrom, 30);
    EXPECT_TRUE(sound.Hint.startsWith(QStringLiteral("Afspil lyd: a.wav - 3 sec.\nVarighed: 3 sec")));
    EXPECT_TRUE(sound.Hint.endsWith(QStringLiteral("Lyden afbrydes af anden hændelse")));
    EXPECT_TRUE(event("E2").Hint.startsWith(QStringLiteral("Sideskift til: #Tilfældig"))) << event("E2").Hint.toStdString();
    EXPECT_FALSE(event("E2").BlueCross);
    // E3 has the same Left as the page change. It is crossed out because it comes later in the
    // list, so order decides where times are equal.
    for (const char *after : {"E3", "E4", "E5", "E6"}) {
        EXPECT_TRUE(event(after).BlueCross) << after;
        EXPECT_TRUE(event(after).Hint.endsWith(
            QStringLiteral("NB!! Hændelsen ligger efter et \"sideskift\"\neller \"lukning\" og udføres derfor ikke!")))
            << after;
    }
    EXPECT_TRUE(event("E4").WarningMark) << "its timeline is gone";
    EXPECT_TRUE(event("E5").WarningMark) << "its object is gone";
    // The two marks are independent: E3 is crossed out, but its object K1S1 exists and it gets no
    // warning.
    EXPECT_FALSE(event("E3").WarningMark);
}

// The effect of 2000 ms takes 2 * 30 = 60 pixels from Left 30, so it ends at 90. E2 at 60 falls
// inside it and E3 at 95 behind it; all three events act on the same object.
TEST_F(TimelineEventList, EventsInsideAnEffectAreWarned)
{
    open(QStringLiteral("[T_1]\nEventstr=E1 E2 E3 \n"
                        "[T_1_E1]\nEType=etShow\nTimelineInfo=K1S1\nEffect=3\nEffectTime=2000\nLeft=30\n"
                        "[T_1_E2]\nEType=etHide\nTimelineInfo=K1S1\nLeft=60\n"
                        "[T_1_E3]\nEType=etHide\nTimelineInfo=K1S1\nLeft=95\n"));
    LoadTimelineEvents(QStringLiteral("T_1"));
    DrawEventLabels(QStringLiteral("T_1"), {QStringLiteral("K1S1")}, {});
    EXPECT_FALSE(event("E1").WarningMark);
    EXPECT_TRUE(event("E2").WarningMark);
    EXPECT_TRUE(event("E2").Hint.endsWith(QStringLiteral("Denne hændelse startes først, når det er afsluttet.")));
    EXPECT_FALSE(event("E3").WarningMark) << "after the effect's end";
}

TEST_F(TimelineEventList, ANewVideoEventStoresTheVideosPresentLength)
{
    // V1 is on the page with no media open: its length is 0 now, whatever was stored. V2 is
    // not on the page: its stored length stands.
    open(QStringLiteral("[V1]\nTrackLength=9\n[V2]\nTrackLength=4\n"));
    // The video is matched by its object name among the form's objects, so the name must be set
    // before the event is added.
    auto *video = new controls::TWindowsMediaPlayer2(form.get());
    video->setObjectName(QStringLiteral("V1"));
    ASSERT_TRUE(AddTimelineEvent(QStringLiteral("etStartNewVideo"), QStringLiteral("V1"), QStringLiteral("T_1")));
    ASSERT_TRUE(AddTimelineEvent(QStringLiteral("etStartNewVideo"), QStringLiteral("V2"), QStringLiteral("T_1")));
    const core::IniDocument &ini = form->ProjectIni();
    // The default -1 tells a stored 0 from a key that is missing.
    EXPECT_EQ(ini.readInteger(QStringLiteral("V1"), QStringLiteral("TrackLength"), -1), 0);
    EXPECT_EQ(ini.readInteger(QStringLiteral("V2"), QStringLiteral("TrackLength"), -1), 4);
    ASSERT_EQ(TimelineEvents().size(), 2);
    // The events are told apart by their target and not by their place in the list, because both
    // are added at the same default time.
    for (const TMyEvent &e : TimelineEvents()) {
        const QString target =
            ini.readString(core::TimelineEventSection(QStringLiteral("T_1"), e.Name), QStringLiteral("TimelineInfo"), QString());
        EXPECT_EQ(e.RealLength, target == QLatin1String("V1") ? 0 : 120) << target.toStdString();
        // The video of length 0 is still drawn 29 pixels wide; the one of 4 seconds gets 4 * 30 =
        // 120.
        EXPECT_EQ(e.Width, target == QLatin1String("V1") ? 29 : 120) << target.toStdString();
    }
    delete video;
}

} // namespace
} // namespace quorelle::test
