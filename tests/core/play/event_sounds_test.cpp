/*
 * Checks which file in the project's lyd folder is played for an event, and how long a sound file
 * lasts. A look-up takes the event kind, an object name or text, the place (data folder, page,
 * drop target) and the project's settings, and gives a path or an empty string. Candidates come
 * from the object's own name, the page number, or the words of a caption or text file, and the
 * extension order depends on the kind. The EventSounds fixture builds project, settings and place
 * for this, and ButtonWordSounds adds two captioned buttons. The SoundLengths tests stand apart:
 * they write real audio with libsndfile or ffmpeg and measure it again.
 */
#include "core/play/event_sounds.h"

#include "core/project/ini_document.h"
#include "core/project/media_listing.h"

#include "support/test_environment.h"
#include "support/test_project.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sndfile.h>

#include <gtest/gtest.h>

#include <vector>

using namespace quorelle::core;
using quorelle::test::TestProject;

namespace {

// A project whose `lyd` the test fills; every look-up asks for page 4.
class EventSounds : public ::testing::Test
{
protected:
    // The default argument lets plain TEST_F cases use an empty project, while a derived fixture
    // passes its own settings. The same text goes to the project and, with CRLF line ends, into
    // document, which is the object the look-ups are given.
    explicit EventSounds(const QString &ini = QString())
        : project(ini)
    {
        place.dataFolder = project.dataFolder();
        place.page = 4;
        document.loadFromBytes(quorelle::test::withCrLf(ini));
    }

    // Files in `lyd`; the editor drops the listing whenever it writes there, and so do we.
    void sounds(std::initializer_list<const char *> names)
    {
        // Files of earlier calls stay in place, so a second call in a test adds rivals to the
        // sounds already there.
        for (const char *name : names)
            project.writeDataFile(QStringLiteral("lyd/") + QLatin1String(name), "sound");
        forgetMediaListing();
    }

    // Gives the bare file name, which keeps the expectations short, and an empty string when
    // nothing is found. A non-empty result must also be an existing file. Tests that care about
    // the folder call findEventSoundFile themselves.
    QString find(const QString &kind, const QString &name)
    {
        const QString file = findEventSoundFile(kind, name, place, document);
        if (file.isEmpty())
            return QString();
        EXPECT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
        return QFileInfo(file).fileName();
    }

    TestProject project;
    IniDocument document;
    EventSoundPlace place;
};

TEST_F(EventSounds, LastExistingExtensionOfTheKindsOrderWins)
{
    // Click and Caption test ".wav", ".wma", ".mp3", ".mid"; other kinds and the background
    // ".wav", ".mp3", ".wma", ".mid".
    sounds({"B1S2.wav", "B1S2.mp3", "B1S2MI.mp3", "B1S2MI.wma", "K1S4.wma", "K1S4.mp3", "K2S4.mid", "K2S4.mp3",
            "4.wav", "4.wma", "Hund.wav", "Hund.mid", "4BG.mp3", "4BG.wma", "B1S2MU.mid", "B1S2MU.wav"});
    // Of .wav and .mp3 the later in the click order wins, though .wav is found first.
    EXPECT_EQ(find(QStringLiteral("MusKlik"), QStringLiteral("B1S2")), QStringLiteral("B1S2.mp3"));
    // The kind adds its own suffix to the name, here MI and below MU. B1S2MI exists as .mp3 and
    // .wma, and this order tests .wma later. A click with the same two forms, K1S4 below, ends at
    // .mp3.
    EXPECT_EQ(find(QStringLiteral("MusInd"), QStringLiteral("B1S2")), QStringLiteral("B1S2MI.wma"));
    EXPECT_EQ(find(QStringLiteral("MusUd"), QStringLiteral("B1S2")), QStringLiteral("B1S2MU.mid"));
    EXPECT_EQ(find(QStringLiteral("MusKlik"), QStringLiteral("K1S4")), QStringLiteral("K1S4.mp3"));
    EXPECT_EQ(find(QStringLiteral("MusKlik"), QStringLiteral("K2S4")), QStringLiteral("K2S4.mid"));
    // No object name is needed here: the page number 4 from place is the stem.
    EXPECT_EQ(find(QStringLiteral("SideVis"), QString()), QStringLiteral("4.wma"));
    // The word sound of "Hund" finds ".wav" last; the text's own sound then takes ".mid".
    EXPECT_EQ(find(QStringLiteral("Caption"), QStringLiteral("Hund")), QStringLiteral("Hund.mid"));
    EXPECT_EQ(QFileInfo(findBackgroundSoundFile(place)).fileName(), QStringLiteral("4BG.wma"));
    EXPECT_EQ(find(QStringLiteral("OnScore"), QString()), QString());
}

TEST_F(EventSounds, FindsFilesWhateverTheirLetterCase)
{
    sounds({"B1S2.WAV", "b1s2mi.Mp3"});
    // Called directly and not through find, because the whole path counts: it must carry the
    // spelling on disk, .WAV, and not the one that was asked for.
    const QString file = findEventSoundFile(QStringLiteral("MusKlik"), QStringLiteral("B1S2"), place, document);
    EXPECT_EQ(file, project.dataFolder() + QStringLiteral("lyd/B1S2.WAV"));
    EXPECT_EQ(find(QStringLiteral("MusInd"), QStringLiteral("B1S2")), QStringLiteral("b1s2mi.Mp3"));
}

TEST_F(EventSounds, CraftedNamesNeverLeaveTheSoundFolder)
{
    // Sounds beside and above `lyd` that a crafted name would reach.
    project.writeDataFile(QStringLiteral("B1S2.wav"), "outside");
    project.writeDataFile(QStringLiteral("B1S2MI.wav"), "outside");
    // The same name also lies inside lyd. If a crafted name were merely cut down to its last part,
    // "../B1S2" would find this file, and the test demands an empty result instead.
    sounds({"B1S2.wav"});
    for (const char *name : {"../B1S2", "..\\B1S2", "lyd/../B1S2", "/etc/passwd"}) {
        SCOPED_TRACE(name);
        for (const char *kind : {"MusKlik", "MusInd", "Caption"})
            EXPECT_EQ(findEventSoundFile(QLatin1String(kind), QLatin1String(name), place, document), QString());
    }
    // Apart from the extension this is the full path of a file that exists, so only the rule
    // against leaving lyd can make the result empty.
    const QString absolute = project.dataFolder() + QStringLiteral("B1S2");
    EXPECT_EQ(findEventSoundFile(QStringLiteral("MusKlik"), absolute, place, document), QString());
    // For a drop the path comes in through place.dropTarget and not through the name argument, so
    // that field is held to the same rule.
    place.dropTarget = QStringLiteral("../../B1S2");
    EXPECT_EQ(findEventSoundFile(QStringLiteral("DragDrop"), QStringLiteral("x"), place, document), QString());
}

// The section name is the button's object name and Caption its text. The tilde in the second
// caption tells the two ways of reading it apart: the word sound drops it, the caption's own stem
// keeps it.
class ButtonWordSounds : public EventSounds
{
protected:
    ButtonWordSounds()
        : EventSounds(QStringLiteral("[K1S4]\nCaption=Hund\n[K2S4]\nCaption=Go~od\n"))
    {
    }
};

TEST_F(ButtonWordSounds, AClickWithoutOwnSoundSaysTheButtonsCaption)
{
    // The button has no K1S4 file, so its caption is looked up as a word, with an underscore in
    // front.
    sounds({"_Hund.wav"});
    EXPECT_EQ(find(QStringLiteral("MusKlik"), QStringLiteral("K1S4")), QStringLiteral("_Hund.wav"));

    // PlayCS governs the step to the word sound. With it off the same click finds nothing, though
    // _Hund.wav is still there.
    document.writeBool(QStringLiteral("Project"), QStringLiteral("PlayCS"), false);
    EXPECT_EQ(find(QStringLiteral("MusKlik"), QStringLiteral("K1S4")), QString());
    document.writeBool(QStringLiteral("Project"), QStringLiteral("PlayCS"), true);

    // With the setting on again both files are candidates, and the button's own sound goes before
    // the word.
    sounds({"K1S4.mp3"});
    EXPECT_EQ(find(QStringLiteral("MusKlik"), QStringLiteral("K1S4")), QStringLiteral("K1S4.mp3"));
}

TEST_F(ButtonWordSounds, WordSoundsHaveTheirOwnExtensionOrder)
{
    // ".wma", ".mp3", ".mid", ".wav": the ".wav" wins, where a click sound would take ".wma".
    sounds({"_Hund.wma", "_Hund.wav"});
    EXPECT_EQ(find(QStringLiteral("MusKlik"), QStringLiteral("K1S4")), QStringLiteral("_Hund.wav"));
}

TEST_F(ButtonWordSounds, TildesLeaveTheWordButNotTheCaptionsOwnStem)
{
    // "Go~od" becomes the word "Good". The button's click takes the underscore form, while the
    // caption event takes the plain one, so each look-up has a rival file it must pass over.
    sounds({"_Good.mp3", "Good.wav"});
    EXPECT_EQ(find(QStringLiteral("MusKlik"), QStringLiteral("K2S4")), QStringLiteral("_Good.mp3"));
    EXPECT_EQ(find(QStringLiteral("Caption"), QStringLiteral("Go~od")), QStringLiteral("Good.wav"));
    // Good.wav is still there, yet the file that keeps the tilde now wins, because the text's own
    // sound is tried after the word sound.
    sounds({"Go~od.mp3"});
    EXPECT_EQ(find(QStringLiteral("Caption"), QStringLiteral("Go~od")), QStringLiteral("Go~od.mp3"));
}

TEST_F(ButtonWordSounds, OtherObjectsAndButtonsWithoutCaptionSayNoSound)
{
    // "noSound" stands in for a missing caption and is looked up like any other word. K9S4 has no
    // section and, as a button, takes the underscore form. G1S4 takes the plain one.
    sounds({"noSound.wav", "_noSound.mp3"});
    EXPECT_EQ(find(QStringLiteral("MusKlik"), QStringLiteral("K9S4")), QStringLiteral("_noSound.mp3"));
    EXPECT_EQ(find(QStringLiteral("MusKlik"), QStringLiteral("G1S4")), QStringLiteral("noSound.wav"));
    // A picture without a text file says "noSound" too.
    EXPECT_EQ(find(QStringLiteral("MusKlik"), QStringLiteral("B1S4")), QStringLiteral("noSound.wav"));
    // Word sounds belong to clicks and captions only.
    EXPECT_EQ(find(QStringLiteral("MusInd"), QStringLiteral("K1S4")), QString());
}

TEST_F(EventSounds, APictureSaysTheTextOfItsTextFile)
{
    // Both forms must come down to the bare word "Kat": the blanks around it, the RTF control
    // words and the font table may not become part of the name. KAT.wma then matches whatever the
    // case.
    const struct
    {
        const char *label;
        QByteArray text;
    } files[] = {
        {"plain", QByteArray(" Kat ")},
        {"rtf", QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20  Kat \\par\n}")},
    };
    sounds({"KAT.wma"});
    for (const auto &f : files) {
        SCOPED_TRACE(f.label);
        project.writeDataFile(QStringLiteral("tekster/B1S4.txt"), f.text);
        EXPECT_EQ(find(QStringLiteral("MusKlik"), QStringLiteral("B1S4")), QStringLiteral("KAT.wma"));
    }
}

TEST_F(EventSounds, AutomationSoundsAreTheGivenFile)
{
    // This kind takes a whole path as its name and gives it back unchanged if the file exists. An
    // absolute path given to a click is refused, as the test of crafted names shows.
    const QString file = project.writeDataFile(QStringLiteral("lyd/plop.wav"), "x");
    EXPECT_EQ(findEventSoundFile(QStringLiteral("AutomationSounds"), file, place, document), file);
    EXPECT_EQ(findEventSoundFile(QStringLiteral("AutomationSounds"), file + QStringLiteral("x"), place, document),
              QString());
}

TEST_F(EventSounds, EventSoundExistsForWavMp3AndWmaOnly)
{
    sounds({"A.mp3", "B.WMA", "C.mid", "D.wav"});
    const QString lyd = project.dataFolder() + QStringLiteral("lyd/");
    const struct
    {
        // The path asked for ends in .wav but stands for any of the three forms: "A.wav" is true
        // because of A.mp3, and "B.wav" because of B.WMA. C has just a .mid, which does not count.
        const char *path;
        bool exists;
    } cases[] = {{"A.wav", true}, {"B.wav", true}, {"C.wav", false}, {"D.wav", true}, {"E.wav", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(EventSoundExists(lyd + QLatin1String(c.path)), c.exists);
    }
}

// Writes `seconds` of silence in the given libsndfile format; false when this libsndfile
// cannot write it.
bool writeSound(const QString &path, int format, double seconds)
{
    SF_INFO info{};
    info.samplerate = 8000;
    info.channels = 1;
    info.format = format;
    // Which formats can be written depends on how libsndfile was built. Rate, channels and format
    // must be filled in before this check, and its false lets the MP3 test skip instead of fail.
    if (!sf_format_check(&info))
        return false;
    SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    // One channel makes samples and frames the same number: 2.5 seconds at 8000 Hz are 20000
    // zeros.
    const std::vector<short> samples(size_t(seconds * info.samplerate), 0);
    sf_write_short(file, samples.data(), sf_count_t(samples.size()));
    // Closing completes the file, so its length may only be measured after this.
    sf_close(file);
    return true;
}

class SoundLengths : public ::testing::Test
{
protected:
    QString path(const char *name) const { return dir.path() + QLatin1Char('/') + QLatin1String(name); }
    QTemporaryDir dir;
};

TEST_F(SoundLengths, WaveFilesInWholeSecondsWhateverTheExtensionsCase)
{
    // The seconds are cut off and not rounded: 2.5 gives 2 and 0.9 gives 0. The milliseconds keep
    // the rest, 2500 and 900.
    ASSERT_TRUE(writeSound(path("a.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2.5));
    ASSERT_TRUE(writeSound(path("b.WAV"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 3.2));
    ASSERT_TRUE(writeSound(path("c.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0.9));
    EXPECT_EQ(GetSoundFileLength(path("a.wav")).seconds, 2);
    EXPECT_EQ(GetSoundFileLength(path("a.wav")).error, QString());
    EXPECT_EQ(GetSoundFileLength(path("b.WAV")).seconds, 3);
    EXPECT_EQ(GetSoundFileLength(path("c.wav")).seconds, 0);
    EXPECT_EQ(GetSoundFileLength(path("a.wav")).milliseconds, 2500);
    EXPECT_EQ(GetSoundFileLength(path("c.wav")).milliseconds, 900);
}

TEST_F(SoundLengths, Mp3ThroughLibsndfile)
{
    if (!writeSound(path("a.mp3"), SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 2.5))
        GTEST_SKIP() << "this libsndfile writes no MP3";
    // MP3 holds whole frames, so the length may differ a little from what was written. Half a
    // second of room on both sides keeps the 2 stable, and the milliseconds are not compared.
    EXPECT_EQ(GetSoundFileLength(path("a.mp3")).seconds, 2);
}

TEST_F(SoundLengths, WmaThroughFfprobeEvenWhenTheNameLooksLikeAnOption)
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        GTEST_SKIP() << "no ffmpeg to make a WMA file";
    ASSERT_TRUE(writeSound(path("a.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2.5));
    QProcess convert;
    convert.setWorkingDirectory(dir.path());
    // The "file:" prefix keeps ffmpeg from reading "-x.wma" as an option, and -nostdin keeps it
    // from waiting for input. The relative names work because of the working directory set above.
    convert.start(ffmpeg, {QStringLiteral("-nostdin"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                           QStringLiteral("-i"), QStringLiteral("a.wav"), QStringLiteral("-c:a"),
                           QStringLiteral("wmav2"), QStringLiteral("file:-x.wma")});
    ASSERT_TRUE(convert.waitForFinished(quorelle::test::untilHangMs()) && convert.exitCode() == 0) << convert.readAllStandardError().toStdString();
    const SoundFileLength length = GetSoundFileLength(path("-x.wma"));
    EXPECT_EQ(length.error, QString());
    EXPECT_EQ(length.seconds, 2);
    EXPECT_NEAR(double(length.milliseconds), 2500, 100) << "the encoder may pad a frame";
}

TEST_F(SoundLengths, OtherExtensionsAndUnreadableWavesAreZero)
{
    // Both files hold 2.5 seconds of real sound, and a.mid is in truth a wave. The zeros below
    // therefore come from the extension and not from the content.
    ASSERT_TRUE(writeSound(path("a.ogg"), SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2.5));
    ASSERT_TRUE(writeSound(path("a.mid"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2.5));
    EXPECT_EQ(GetSoundFileLength(path("a.ogg")).seconds, 0);
    EXPECT_EQ(GetSoundFileLength(path("a.mid")).seconds, 0);

    // The unnamed QFile closes at the end of the statement and leaves a file of zero bytes.
    QFile(path("empty.wav")).open(QIODevice::WriteOnly);
    QFile text(path("text.wav"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("This is no sound at all, just words in a file.\n");
    // Closed here so that the text is on disk before the length is asked for.
    text.close();
    for (const char *name : {"empty.wav", "text.wav", "missing.wav"}) {
        SCOPED_TRACE(name);
        const SoundFileLength length = GetSoundFileLength(path(name));
        EXPECT_EQ(length.seconds, 0);
        EXPECT_EQ(length.milliseconds, 0);
        EXPECT_EQ(length.error, QStringLiteral("Open Failed"));
    }
}

} // namespace
