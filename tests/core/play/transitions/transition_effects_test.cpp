/*
 * Checks the transition effects by composing frames from a plain red and a plain blue picture and
 * counting which colour each pixel ended up with. With such pictures one count tells how far an
 * effect has come, without stored reference images. The tests also hold the effect numbers, names
 * and durations in place, and check that numbers and durations outside their range are brought
 * back into it. A message handler that keeps warnings for a while shows when a bad number is
 * reported.
 */
#include "core/play/transitions/transition_effects.h"

#include <QColor>
#include <QImage>
#include <QStringList>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <cmath>

using namespace quorelle::core;

namespace {

// Format_RGB32 reads back as fully opaque, like the qRgb() values, so pixels can be compared
// exactly with Red and Blue.
QImage filled(QColor colour)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Counts the frame's pixels equal to the old picture's colour, the new one's, and others.
struct Census
{
    int oldPixels = 0, newPixels = 0, mixed = 0;
};
// The three counts add up to the frame's area, 3072 for 64 x 48. A colour one step off counts as
// mixed, so an effect must reach the end colours exactly.
Census census(const QImage &frame, QRgb oldColour, QRgb newColour)
{
    Census c;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const QRgb p = frame.pixel(x, y);
            if (p == oldColour)
                ++c.oldPixels;
            else if (p == newColour)
                ++c.newPixels;
            else
                ++c.mixed;
        }
    return c;
}

const QRgb Red = qRgb(255, 0, 0);
const QRgb Blue = qRgb(0, 0, 255);

// The number is how an effect is chosen, so moving an entry in the list would change what a stored
// number shows. Names are compared exactly as spelled here.
TEST(TransitionEffects, FortySevenInTheirFixedOrderWithTheTextMaskSlower)
{
    ASSERT_EQ(transitionEffectCount(), 47);
    const struct { int number; const char *name; } names[] = {
        {0, "Ingen_Effekt"}, {1, "Fade1"}, {2, "Fade2"}, {3, "Puslespil"}, {6, "Blokke_Spiral"},
        {9, "Kurve_Fra_Venstre_Ned"}, {17, "Struktur_Stof"}, {26, "Fletning_Centrun_Ud"},
        {32, "Radial_Kant"}, {38, "Slide_Mod_Venstre_Op"}, {44, "Rektankel_Mod_Centrum"},
        {45, "Bitmap_Maske"}, {46, "Bitmap_Text"}};
    for (const auto &n : names)
        EXPECT_EQ(transitionEffectName(n.number), QString::fromLatin1(n.name)) << n.number;
    for (int i = 0; i < 46; ++i)
        EXPECT_EQ(transitionEffectDuration(i), 1000) << i;
    EXPECT_EQ(transitionEffectDuration(46), 1700);
}

// Progress 0 is the old picture, 1 the new one, and halfway every effect but the plain
// switch (which shows the new picture at once) shows something of both or a mix.
TEST(TransitionEffects, EveryEffectRunsFromTheOldPictureToTheNewOne)
{
    const QImage oldPicture = filled(Qt::red), newPicture = filled(Qt::blue);
    const int all = 64 * 48;
    // One image serves all effects, so a frame at progress 0 must paint over everything the effect
    // before it left there.
    QImage out;
    for (int i = 0; i < transitionEffectCount(); ++i) {
        SCOPED_TRACE(transitionEffectName(i).toStdString());
        composeTransitionFrame(i, oldPicture, newPicture, 0.0, out);
        ASSERT_EQ(out.size(), QSize(64, 48));
        EXPECT_EQ(census(out, Red, Blue).oldPixels, all);
        composeTransitionFrame(i, oldPicture, newPicture, 1.0, out);
        EXPECT_EQ(census(out, Red, Blue).newPixels, all);
        composeTransitionFrame(i, oldPicture, newPicture, 0.5, out);
        const Census half = census(out, Red, Blue);
        if (i == 0) {
            EXPECT_EQ(half.newPixels, all);
            // The plain switch is all new at halfway and would fail the checks below.
            continue;
        }
        // Both limits are strict but nothing is asked of the mixed pixels, so an effect that swaps
        // whole pixels passes as well as a blend, where both counts are 0.
        EXPECT_LT(half.oldPixels, all);
        EXPECT_LT(half.newPixels, all);
    }
}

// The same progress must give the same picture twice, so an effect with an irregular pattern may
// not draw it anew for each frame. Progress is measured in wholly new pixels, which does not suit
// a blend such as effect 1: halfway it has none.
TEST(TransitionEffects, FramesAreReproducibleAndMoveOnWithProgress)
{
    const QImage oldPicture = filled(Qt::red), newPicture = filled(Qt::blue);
    for (int i : {3, 4, 15, 17, 45, 46}) {
        QImage first, second, later;
        composeTransitionFrame(i, oldPicture, newPicture, 0.4, first);
        composeTransitionFrame(i, oldPicture, newPicture, 0.4, second);
        composeTransitionFrame(i, oldPicture, newPicture, 0.8, later);
        EXPECT_EQ(first, second) << i;
        EXPECT_GT(census(later, Red, Blue).newPixels, census(first, Red, Blue).newPixels) << i;
    }
}

TEST(TransitionEffects, BlendMixesEveryPixelAndTheOutputIsReused)
{
    QImage out;
    composeTransitionFrame(1, filled(Qt::red), filled(Qt::blue), 0.5, out);
    // constBits() does not detach the image, so the address stays comparable. It is compared after
    // the second frame and not read through.
    const uchar *bits = out.constBits();
    EXPECT_EQ(census(out, Red, Blue).mixed, 64 * 48);
    const QColor middle = out.pixelColor(10, 10);
    // Half of 255 is 127.5, and the margin of 2 leaves room for how the blend rounds.
    EXPECT_NEAR(middle.red(), 128, 2);
    EXPECT_NEAR(middle.blue(), 128, 2);
    composeTransitionFrame(2, filled(Qt::red), filled(Qt::blue), 0.25, out);
    EXPECT_EQ(out.constBits(), bits) << "a frame of the same size draws into the same buffer";
}

// Kept outside the tests because a Qt message handler is a plain function and can carry no state
// of its own.
QStringList warnings;
void keepWarning(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg)
        warnings << message;
}

TEST(TransitionEffects, NumbersOutsideTheListActAsTheSwitch)
{
    for (int bad : {-1, 47, 100000}) {
        warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
        const int checked = checkedTransitionEffect(bad);
        // The handler is process-wide, so the former one is put back before the checks, where a
        // failed ASSERT would leave the test at once.
        qInstallMessageHandler(previous);
        EXPECT_EQ(checked, 0) << bad;
        ASSERT_EQ(warnings.size(), 1) << bad;
        EXPECT_TRUE(warnings.front().contains(QString::number(bad))) << warnings.front().toStdString();
        EXPECT_EQ(transitionEffectName(bad), QStringLiteral("Ingen_Effekt"));
        EXPECT_EQ(transitionEffectDuration(bad), 1000);
        QImage out;
        // Composing takes the bad number directly, without the check before it, and must show the
        // new picture already at 0.5, as effect 0 does.
        composeTransitionFrame(bad, filled(Qt::red), filled(Qt::blue), 0.5, out);
        EXPECT_EQ(census(out, Red, Blue).newPixels, 64 * 48) << bad;
    }
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    // The two ends of the range pass unchanged and without a warning.
    EXPECT_EQ(checkedTransitionEffect(46), 46);
    EXPECT_EQ(checkedTransitionEffect(0), 0);
    qInstallMessageHandler(previous);
    EXPECT_TRUE(warnings.isEmpty());
}

TEST(TransitionEffects, DurationsAreKeptBetweenOneMillisecondAndAMinute)
{
    const struct { int given, kept; } cases[] = {
        {0, 1}, {-5, 1}, {1, 1}, {1700, 1700}, {60000, 60000}, {60001, 60000}, {INT_MAX, 60000}};
    for (const auto &c : cases)
        EXPECT_EQ(checkedTransitionDuration(c.given), c.kept) << c.given;
}

} // namespace
