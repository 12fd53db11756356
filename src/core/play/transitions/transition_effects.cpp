/*
 * Composes single frames of a transition from an old picture to a new one, given an effect number
 * and a progress value. The entry point brings both pictures to one format and size, settles the
 * start and end itself, and hands the progress in between to the routine for that number. The
 * routines share a small frame struct and mostly lay the old picture down first, then copy parts
 * of the new one over it. Block orders, strip lags, tiles and masks are built on first use and
 * kept in function-local statics without a lock, so calls must not overlap between threads.
 */
#include "core/play/transitions/transition_effects.h"

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QtDebug>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

namespace quorelle::core {

namespace {

constexpr int DefaultDurationMs = 1000;
constexpr int TextMaskDurationMs = 1700;
constexpr int MaxDurationMs = 60000;
constexpr int BlockSize = 30;     // the block effects' square pieces
constexpr int RollSize = 40;      // the rolled-up band of the roll effects
constexpr int StripSize = 16;     // the interlaced effects' strips
constexpr int DripStrip = 8;      // the drip and waterfall columns
constexpr int SmoothLevel = 48;   // the text mask's soft edge, in mask steps
// Every frame of a transition must agree on which piece turns when, so the random patterns start
// from a fixed seed. The generator's sequence is set by the C++ standard, but shuffles and
// distributions may differ between standard libraries.
constexpr unsigned PatternSeed = 20061;

// A name's position is its effect number, which the switch in composeTransitionFrame and the kind
// tests in the routines use as a literal. Inserting or reordering entries would therefore renumber
// effects; the array size also sets the valid range.
constexpr std::array<const char *, 47> Names = {
    "Ingen_Effekt", "Fade1", "Fade2", "Puslespil", "Blokke_Random", "Blokke_Linier",
    "Blokke_Spiral", "Cirkel_Ud", "Cirkel_Ind", "Kurve_Fra_Venstre_Ned", "Kurve_Fra_Venstre",
    "Diagonal_Ned", "Diagonal_Op", "Diagonal_Dobbelt_Ud", "Diagonal_Dobbelt_Ind", "Dryp1",
    "Dryp2", "Struktur_Stof", "Linier_Horisontal", "Linier_Vertikal", "Linier_Diagonal",
    "Gitter", "Fletning_Dobbelt_Vertikal", "Fletning_Dobbelt_Horisontal", "Fletning_Vertikal",
    "Fletning_Horisontal", "Fletning_Centrun_Ud", "Skub_Ned", "Skub_Fra_Venstre", "Radial_1",
    "Radial_2", "Radial_3", "Radial_Kant", "Rulle_Ned", "Rulle_Fra_Venstre", "Slide_Ned",
    "Slide_Fra_Venstre", "Slide_Fra_Venstre_Ned", "Slide_Mod_Venstre_Op", "Vandfald_Ned",
    "Vandfald_Fra_Venstre", "Sand_Ned", "Sand_Venstre", "Rektankel_Centrum_Ud",
    "Rektankel_Mod_Centrum", "Bitmap_Maske", "Bitmap_Text"};

// The row casts and the copies of four bytes per pixel depend on this 32-bit format. Premultiplied
// colour lets each channel, alpha included, be mixed with the same weights.
constexpr QImage::Format FrameFormat = QImage::Format_ARGB32_Premultiplied;

// Mixes two premultiplied pixels, a = 0 (old) ... 256 (new), two channels at a time.
inline quint32 transitionEffectsMix(quint32 o, quint32 n, quint32 a)
{
    // The weights add up to 256, so a channel's sum is at most 255 * 256 = 65280 and stays within
    // its 16 bits, clear of its neighbour. Alpha and green are shifted down before multiplying and
    // are left in their final place by the product. Mixing 0 and 255 at a = 128 gives 127, as
    // fractions are dropped.
    const quint32 b = 256 - a;
    const quint32 rb = (((n & 0xff00ffu) * a + (o & 0xff00ffu) * b) >> 8) & 0xff00ffu;
    const quint32 ag = (((n >> 8) & 0xff00ffu) * a + ((o >> 8) & 0xff00ffu) * b) & 0xff00ff00u;
    return rb | ag;
}

// One frame's pictures in one form and size, and the span copies every effect is made of.
struct Frame
{
    const QImage &oldImage;
    const QImage &newImage;
    QImage &out;
    int w;
    int h;

    const quint32 *oldRow(int y) const { return reinterpret_cast<const quint32 *>(oldImage.constScanLine(y)); }
    const quint32 *newRow(int y) const { return reinterpret_cast<const quint32 *>(newImage.constScanLine(y)); }
    quint32 *outRow(int y) { return reinterpret_cast<quint32 *>(out.scanLine(y)); }

    void copyAll(const QImage &src)
    {
        for (int y = 0; y < h; ++y)
            std::memcpy(outRow(y), src.constScanLine(y), size_t(w) * 4);
    }
    // New pixels x0 <= x < x1 of row y, clipped to the frame.
    void newSpan(int y, double x0, double x1)
    {
        if (y < 0 || y >= h)
            return;
        // Rounding both ends up selects the pixels with x0 <= x < x1, so spans that share a
        // fractional edge neither overlap nor leave a gap: an edge at 10.4 gives pixel 10 to the
        // left span and 11 to the right one. Reversed or wholly outside spans copy nothing, which
        // callers rely on.
        const int a = std::clamp(int(std::ceil(x0)), 0, w);
        const int b = std::clamp(int(std::ceil(x1)), 0, w);
        if (b > a)
            std::memcpy(outRow(y) + a, newRow(y) + a, size_t(b - a) * 4);
    }
    void newRect(int x0, int y0, int x1, int y1)
    {
        y0 = std::max(y0, 0);
        y1 = std::min(y1, h);
        for (int y = y0; y < y1; ++y)
            newSpan(y, x0, x1);
    }
    // Copies src shifted by (dx, dy) over the frame; what it leaves uncovered stays.
    void shifted(const QImage &src, int dx, int dy)
    {
        // With w = 100, a shift of 10 fills columns 10 to 99 from source columns 0 to 89, and a
        // shift of -10 fills 0 to 89 from 10 to 99. A shift of a full width or more leaves no
        // columns.
        const int x0 = std::max(0, dx), x1 = std::min(w, w + dx);
        if (x1 <= x0)
            return;
        for (int y = std::max(0, dy); y < std::min(h, h + dy); ++y)
            std::memcpy(outRow(y) + x0, src.constScanLine(y - dy) + size_t(x0 - dx) * 4,
                        size_t(x1 - x0) * 4);
    }
};

void blend(Frame &f, double p)
{
    // Progress 0.5 becomes weight 128. Each pixel is written from both pictures, so the old one
    // need not be copied first.
    const quint32 a = quint32(std::lround(p * 256));
    for (int y = 0; y < f.h; ++y) {
        const quint32 *o = f.oldRow(y), *n = f.newRow(y);
        quint32 *d = f.outRow(y);
        for (int x = 0; x < f.w; ++x)
            d[x] = transitionEffectsMix(o[x], n[x], a);
    }
}

// The order in which the blocks of a grid turn: rank per block, row by row.
std::vector<int> blockRanks(int style, int cols, int rows)
{
    const int n = cols * rows;
    std::vector<int> ranks(size_t(n), 0);
    if (style == 5) { // lines: row by row
        for (int i = 0; i < n; ++i)
            ranks[size_t(i)] = i;
    } else if (style == 6) { // spiral: round the edge, inwards
        // Each pass numbers one ring clockwise from its top left corner and then moves the four
        // borders inwards. In a 3 by 3 grid the top row gets 0, 1, 2, the right side 3, 4, the
        // bottom 5, 6, the left side 7 and the middle 8.
        int top = 0, bottom = rows - 1, left = 0, right = cols - 1, r = 0;
        while (top <= bottom && left <= right) {
            for (int x = left; x <= right; ++x) ranks[size_t(top * cols + x)] = r++;
            for (int y = top + 1; y <= bottom; ++y) ranks[size_t(y * cols + right)] = r++;
            // A ring of a single row or column is already fully numbered by the first two loops;
            // without these two tests its blocks would be numbered again.
            if (top < bottom)
                for (int x = right - 1; x >= left; --x) ranks[size_t(bottom * cols + x)] = r++;
            if (left < right)
                for (int y = bottom - 1; y > top; --y) ranks[size_t(y * cols + left)] = r++;
            ++top; --bottom; ++left; --right;
        }
    } else { // puzzle and random: a shuffled order, the same every time
        for (int i = 0; i < n; ++i)
            ranks[size_t(i)] = i;
        std::mt19937 rng(PatternSeed);
        std::shuffle(ranks.begin(), ranks.end(), rng);
    }
    return ranks;
}

void blocks(Frame &f, int style, double p)
{
    // Rounding up covers the remainder with a cut-off block: a width of 100 gives four columns,
    // the last 10 pixels wide. The frame is not empty here, so there is at least one block and an
    // empty cache entry means that the order is not built yet.
    const int cols = (f.w + BlockSize - 1) / BlockSize, rows = (f.h + BlockSize - 1) / BlockSize;
    static std::map<std::array<int, 3>, std::vector<int>> cache;
    auto &ranks = cache[{style, cols, rows}];
    if (ranks.empty())
        ranks = blockRanks(style, cols, rows);
    const double n = double(cols * rows);
    f.copyAll(f.oldImage);
    for (int by = 0; by < rows; ++by)
        for (int bx = 0; bx < cols; ++bx) {
            const int rank = ranks[size_t(by * cols + bx)];
            const int x = bx * BlockSize, y = by * BlockSize;
            if (style == 3) { // puzzle: each piece grows from its middle in a quarter of the time
                // Starts are spread over the first three quarters, so that even the last piece has
                // its full quarter left. With 4 blocks, rank 2 starts at 0.375; at progress 0.5 it
                // is half grown, and half = 8 gives a piece 16 pixels wide.
                const double start = rank / n * 0.75;
                const double grow = std::clamp((p - start) / 0.25, 0.0, 1.0);
                const int half = int(std::lround(grow * BlockSize / 2));
                const int c = BlockSize / 2;
                f.newRect(x + c - half, y + c - half, std::min(x + c + half, f.w), y + c + half);
            } else if (rank < p * n) {
                f.newRect(x, y, std::min(x + BlockSize, f.w), y + BlockSize);
            }
        }
}

// New inside (or, inverted, outside) a circle round (cx, cy).
void circle(Frame &f, double cx, double cy, double r, bool outside)
{
    f.copyAll(f.oldImage);
    for (int y = 0; y < f.h; ++y) {
        const double dy = y + 0.5 - cy;
        const double d2 = r * r - dy * dy;
        // The value -1 marks a row the circle does not reach, which stays old in the normal case
        // and turns wholly new in the inverted one.
        const double dx = d2 > 0 ? std::sqrt(d2) : -1;
        if (!outside) {
            // The 0.5 makes the test use pixel centres: with cx = 50 and dx = 10 the span runs
            // from 39.5 to 59.5 and takes pixels 40 to 59.
            if (dx >= 0)
                f.newSpan(y, cx - dx - 0.5, cx + dx - 0.5);
        } else if (dx < 0) {
            f.newSpan(y, 0, f.w);
        } else {
            f.newSpan(y, 0, cx - dx - 0.5);
            f.newSpan(y, cx + dx - 0.5, f.w);
        }
    }
}

// Each case solves its diagonal line for x, which gives the span of new pixels in a row. For kind
// 11 on a 100 by 100 frame at progress 0.5 the edge is x = 100 - y, so row 60 turns up to column
// 39. Ends beyond the frame are left to newSpan to clip.
void diagonal(Frame &f, int kind, double p)
{
    f.copyAll(f.oldImage);
    const double w = f.w, h = f.h;
    for (int y = 0; y < f.h; ++y) {
        switch (kind) {
        case 11: f.newSpan(y, 0, p * (w + h) - y); break;
        case 12: f.newSpan(y, 0, p * (w + h) - (h - 1 - y)); break;
        case 13: // from the middle diagonal outwards: |x/w + y/h - 1| < p
            f.newSpan(y, w * (1 - p - y / h), w * (1 + p - y / h));
            break;
        default: // from the two corners inwards
            f.newSpan(y, 0, w * (p - y / h));
            f.newSpan(y, w * (2 - p - y / h), w);
            break;
        }
    }
}

// Columns (or rows) of the given width, each with its own lag out of `spread` of the time.
double laggedShare(int strip, int strips, double p, double spread, bool random)
{
    static std::vector<double> lags;
    // The list is shared by all sizes and only grows. Reseeding before a rebuild repeats the
    // earlier values, so a strip keeps its lag; at least 512 are made at once so that usual sizes
    // need no rebuild.
    if (random && lags.size() < size_t(strips)) {
        std::mt19937 rng(PatternSeed);
        std::uniform_real_distribution<double> d(0, 1);
        lags.clear();
        for (int i = 0; i < std::max(strips, 512); ++i)
            lags.push_back(d(rng));
    }
    // A strip waits for its lag and then moves for the remaining 1 - spread of the time, so the
    // slowest one still finishes at progress 1. With spread 0.3 the last ordered strip starts at
    // 0.3 and is half way at 0.65. The lower bound of 1 avoids dividing by zero for a single
    // strip.
    const double lag = (random ? lags[size_t(strip)] : double(strip) / std::max(1, strips - 1)) * spread;
    return std::clamp((p - lag) / (1 - spread), 0.0, 1.0);
}

void drip(Frame &f, bool down, double p)
{
    f.copyAll(f.oldImage);
    if (down) {
        const int strips = (f.w + DripStrip - 1) / DripStrip;
        for (int s = 0; s < strips; ++s) {
            const int rows = int(std::lround(laggedShare(s, strips, p, 0.5, true) * f.h));
            f.newRect(s * DripStrip, 0, std::min(f.w, (s + 1) * DripStrip), rows);
        }
    } else {
        const int strips = (f.h + DripStrip - 1) / DripStrip;
        for (int s = 0; s < strips; ++s) {
            const double cols = laggedShare(s, strips, p, 0.5, true) * f.w;
            f.newRect(0, s * DripStrip, int(std::lround(cols)), (s + 1) * DripStrip);
        }
    }
}

void waterfall(Frame &f, bool down, double p)
{
    f.copyAll(f.oldImage);
    const int strips = ((down ? f.w : f.h) + DripStrip - 1) / DripStrip;
    for (int s = 0; s < strips; ++s) {
        // The new picture falls in, its far end first, each strip a little after the last.
        const int shown = int(std::lround(laggedShare(s, strips, p, 0.3, false) * (down ? f.h : f.w)));
        if (down) {
            const int x0 = s * DripStrip, x1 = std::min(f.w, x0 + DripStrip);
            // These rows come from another height of the new picture, which newRect cannot do:
            // with h = 100 and shown = 30, row 0 takes new row 70. The copies are not clipped and
            // rely on laggedShare keeping shown within the frame.
            for (int y = 0; y < shown; ++y)
                std::memcpy(f.outRow(y) + x0, f.newRow(f.h - shown + y) + x0, size_t(x1 - x0) * 4);
        } else {
            for (int y = s * DripStrip; y < std::min(f.h, (s + 1) * DripStrip); ++y)
                std::memcpy(f.outRow(y), f.newRow(y) + (f.w - shown), size_t(shown) * 4);
        }
    }
}

// Reverses the lowest six bits, so 1 becomes 32 and 3 becomes 48. Each value from 0 to 63 occurs
// once, and neighbouring lines get thresholds far apart, which spreads the turning lines over the
// tile.
int bitReverse6(int v)
{
    int r = 0;
    for (int i = 0; i < 6; ++i)
        r |= ((v >> i) & 1) << (5 - i);
    return r;
}

// The fuse patterns: a 64 × 64 tile of thresholds; a pixel turns when progress passes it.
constexpr int Tile = 64;
const std::vector<quint8> &fuseTile(int kind)
{
    static std::map<int, std::vector<quint8>> cache;
    auto &tile = cache[kind];
    if (!tile.empty())
        return tile;
    tile.resize(Tile * Tile);
    std::mt19937 rng(PatternSeed);
    std::vector<quint8> cells(Tile * Tile / 4);
    // Values stop at 254, and those of the line patterns at 63 * 4 = 252. All thresholds thus lie
    // below 255, the highest limit fuse reaches before the end.
    for (auto &c : cells)
        c = quint8(rng() % 255);
    for (int y = 0; y < Tile; ++y)
        for (int x = 0; x < Tile; ++x) {
            int v = 0;
            switch (kind) {
            // One random cell covers 2 by 2 pixels, hence the quarter-size array and its row
            // length of Tile / 2.
            case 17: v = cells[size_t((y / 2) * (Tile / 2) + x / 2)]; break;
            case 18: v = bitReverse6(y) * 4; break;
            case 19: v = bitReverse6(x) * 4; break;
            case 20: v = bitReverse6((x + y) % Tile) * 4; break;
            // Taking the smaller threshold turns a pixel as soon as either its row or its column
            // is due, which draws a grid.
            default: v = std::min(bitReverse6(x), bitReverse6(y)) * 4; break;
            }
            tile[size_t(y * Tile + x)] = quint8(v);
        }
    return tile;
}

void fuse(Frame &f, int kind, double p)
{
    const auto &tile = fuseTile(kind);
    // At progress 0.5 the limit is 128, which 32 of the 64 line thresholds lie below, so half of
    // the lines show the new picture.
    const int limit = int(p * 256);
    for (int y = 0; y < f.h; ++y) {
        const quint8 *t = tile.data() + (y % Tile) * Tile;
        const quint32 *o = f.oldRow(y), *n = f.newRow(y);
        quint32 *d = f.outRow(y);
        for (int x = 0; x < f.w; ++x)
            d[x] = t[x % Tile] < limit ? n[x] : o[x];
    }
}

void interlaced(Frame &f, int kind, double p)
{
    f.copyAll(f.oldImage);
    const double w = f.w, h = f.h;
    switch (kind) {
    case 22: // vertical strips, every other one from the top, the rest from the bottom
        for (int x = 0, s = 0; x < f.w; x += StripSize, ++s)
            s % 2 == 0 ? f.newRect(x, 0, x + StripSize, int(std::lround(p * h)))
                       : f.newRect(x, int(std::lround((1 - p) * h)), x + StripSize, f.h);
        break;
    case 23: // horizontal strips, from the left and from the right
        for (int y = 0; y < f.h; ++y)
            (y / StripSize) % 2 == 0 ? f.newSpan(y, 0, p * w) : f.newSpan(y, (1 - p) * w, w);
        break;
    case 24: // blinds: each vertical strip opens from its left edge
        for (int x = 0; x < f.w; x += StripSize)
            f.newRect(x, 0, std::min(f.w, x + int(std::lround(p * StripSize))), f.h);
        break;
    case 25: // blinds: each horizontal strip opens from its top
        for (int y = 0; y < f.h; ++y)
            if (y % StripSize < p * StripSize)
                f.newSpan(y, 0, w);
        break;
    default: // from the middle out in every other strip, from the edges in in the rest
        for (int y = 0; y < f.h; ++y) {
            // Both kinds of strip turn the same share at any moment. With w = 100 and progress
            // 0.5, even strips show new pixels from 25 to 74, odd ones from 0 to 24 and from 75 to
            // 99.
            if ((y / StripSize) % 2 == 0) {
                f.newSpan(y, w / 2 - p * w / 2, w / 2 + p * w / 2);
            } else {
                f.newSpan(y, 0, p * w / 2);
                f.newSpan(y, w - p * w / 2, w);
            }
        }
        break;
    }
}

void wipe(Frame &f, int kind, double p)
{
    f.copyAll(f.oldImage);
    const double w = f.w, h = f.h;
    switch (kind) {
    case 27: f.newRect(0, 0, f.w, int(std::lround(p * h))); break;
    case 28: f.newRect(0, 0, int(std::lround(p * w)), f.h); break;
    case 43: { // a rectangle from the middle outwards
        const double hw = p * w / 2, hh = p * h / 2;
        f.newRect(int(std::lround(w / 2 - hw)), int(std::lround(h / 2 - hh)),
                  int(std::lround(w / 2 + hw)), int(std::lround(h / 2 + hh)));
        break;
    }
    default: { // the old picture shrinks to the middle
        const double hw = (1 - p) * w / 2, hh = (1 - p) * h / 2;
        const int x0 = int(std::lround(w / 2 - hw)), x1 = int(std::lround(w / 2 + hw));
        const int y0 = int(std::lround(h / 2 - hh)), y1 = int(std::lround(h / 2 + hh));
        for (int y = 0; y < f.h; ++y) {
            // Rows above and below the remaining old rectangle are new throughout; rows that cross
            // it get new pixels only at its two sides.
            if (y < y0 || y >= y1) {
                f.newSpan(y, 0, w);
            } else {
                f.newSpan(y, 0, x0);
                f.newSpan(y, x1, w);
            }
        }
        break;
    }
    }
}

// A wipe whose edge is a soft band an eighth of the picture wide.
void sandWipe(Frame &f, bool down, double p)
{
    const int length = down ? f.h : f.w;
    const double band = std::max(1, length / 8);
    // The edge starts a full band before the picture and ends at its far side, so the soft band
    // enters and leaves completely. For length 80 the band is 10; at progress 0.5 the edge is 35,
    // pixels up to 34 are new, 35 to 44 are mixed and the rest are old.
    const double edge = p * (length + band) - band; // new before it, old after edge + band
    auto alpha = [&](int i) {
        return quint32(std::lround(std::clamp((edge + band - (i + 0.5)) / band, 0.0, 1.0) * 256));
    };
    if (down) {
        for (int y = 0; y < f.h; ++y) {
            const quint32 a = alpha(y);
            const quint32 *o = f.oldRow(y), *n = f.newRow(y);
            quint32 *d = f.outRow(y);
            if (a == 0 || a == 256)
                std::memcpy(d, a ? n : o, size_t(f.w) * 4);
            else
                for (int x = 0; x < f.w; ++x)
                    d[x] = transitionEffectsMix(o[x], n[x], a);
        }
        return;
    }
    // Here the weight depends on the column only, so it is worked out once and reused for each
    // row.
    std::vector<quint32> alphas(size_t(f.w));
    for (int x = 0; x < f.w; ++x)
        alphas[size_t(x)] = alpha(x);
    for (int y = 0; y < f.h; ++y) {
        const quint32 *o = f.oldRow(y), *n = f.newRow(y);
        quint32 *d = f.outRow(y);
        for (int x = 0; x < f.w; ++x)
            d[x] = transitionEffectsMix(o[x], n[x], alphas[size_t(x)]);
    }
}

void radial(Frame &f, int kind, double p)
{
    f.copyAll(f.oldImage);
    const double w = f.w, h = f.h;
    // The arc is drawn as straight chords of at most 2 degrees. A radius of twice the diagonal
    // keeps those chords outside the picture, even when the centre is a corner.
    const double reach = 2 * std::hypot(w, h);
    QPointF centre(w / 2, h / 2);
    // Sectors (start angle, sweep) in degrees, clockwise from twelve o'clock.
    std::vector<std::pair<double, double>> sectors;
    switch (kind) {
    case 29: sectors = {{0, 360 * p}}; break;
    case 30: sectors = {{0, 180 * p}, {0, -180 * p}}; break;
    case 31: sectors = {{0, 90 * p}, {90, 90 * p}, {180, 90 * p}, {270, 90 * p}}; break;
    // From the top left corner, 90 degrees points along the top edge and 180 down the left edge,
    // so a quarter turn sweeps the whole picture.
    default: centre = QPointF(0, 0); sectors = {{90, 90 * p}}; break; // round the corner
    }
    QPainter painter(&f.out);
    // Source mode replaces the old pixels; the default mode would let them show through where the
    // new picture is transparent. The image brush is anchored at the picture's origin, so the new
    // pixels land in their own places.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(f.newImage));
    for (const auto &[start, sweep] : sectors) {
        QPolygonF pie;
        pie << centre;
        const int steps = std::max(2, int(std::abs(sweep) / 2) + 1);
        for (int i = 0; i <= steps; ++i) {
            const double a = (start + sweep * i / steps) * M_PI / 180;
            pie << centre + QPointF(std::sin(a) * reach, -std::cos(a) * reach);
        }
        painter.drawPolygon(pie);
    }
}

// The new picture unrolls from the start edge; the roll shows the next band mirrored.
void roll(Frame &f, bool down, double p)
{
    f.copyAll(f.oldImage);
    const int length = down ? f.h : f.w;
    // The edge runs from -RollSize to the full length, so the roll comes in from outside and
    // leaves completely. For length 100 at progress 0.5 it is 30: rows 0 to 29 lie flat, and rows
    // 30 to 69 show new rows 69 down to 30. Both the target and the mirrored source need a bounds
    // test, as either can be outside near the ends.
    const int edge = int(std::lround(p * (length + RollSize))) - RollSize;
    if (down) {
        f.newRect(0, 0, f.w, edge);
        for (int k = 0; k < RollSize; ++k) {
            const int y = edge + k, from = edge + RollSize - 1 - k;
            if (y >= 0 && y < f.h && from >= 0 && from < f.h)
                std::memcpy(f.outRow(y), f.newRow(from), size_t(f.w) * 4);
        }
        return;
    }
    for (int y = 0; y < f.h; ++y) {
        f.newSpan(y, 0, edge);
        quint32 *d = f.outRow(y);
        const quint32 *n = f.newRow(y);
        for (int k = 0; k < RollSize; ++k) {
            const int x = edge + k, from = edge + RollSize - 1 - k;
            if (x >= 0 && x < f.w && from >= 0 && from < f.w)
                d[x] = n[from];
        }
    }
}

void slideOut(Frame &f, int kind, double p)
{
    static const std::map<int, std::pair<int, int>> directions = {
        {35, {0, 1}}, {36, {1, 0}}, {37, {1, 1}}, {38, {-1, -1}}};
    // The pair gives the direction in which the old picture leaves, uncovering the new one laid
    // down first. A kind outside 35 to 38 would make the lookup throw.
    const auto [sx, sy] = directions.at(kind);
    f.copyAll(f.newImage);
    f.shifted(f.oldImage, int(std::lround(sx * p * f.w)), int(std::lround(sy * p * f.h)));
}

// Grey masks: a pixel turns when progress passes its grey value.
QImage drawnMask(bool text)
{
    constexpr int W = 320, H = 180;
    QImage mask(W, H, QImage::Format_Grayscale8);
    if (!text) { // a star from the middle
        for (int y = 0; y < H; ++y) {
            uchar *row = mask.scanLine(y);
            for (int x = 0; x < W; ++x) {
                const double dx = (x - W / 2.0) / (W / 2.0), dy = (y - H / 2.0) / (H / 2.0);
                // Dividing by the root of 2 makes the distance 1 at the corners. Along a ray the
                // grey is 0.7 of the distance, between rays up to 1.3, so the rays run ahead: half
                // way to the right edge it is 63, half way to the left edge 117.
                const double r = std::hypot(dx, dy) / std::sqrt(2.0);
                const double star = 0.5 + 0.5 * std::cos(5 * std::atan2(dy, dx));
                row[x] = uchar(std::clamp(255 * (0.7 * r + 0.3 * (1 - star) * r * 2), 0.0, 255.0));
            }
        }
        return mask;
    }
    // Letters first, then the rest from left to right.
    for (int y = 0; y < H; ++y) {
        uchar *row = mask.scanLine(y);
        // The background runs from 96 at the left to 255 at the right, which leaves the black
        // letters, with grey 0, to turn before it.
        for (int x = 0; x < W; ++x)
            row[x] = uchar(96 + 159 * x / (W - 1));
    }
    // Drawing text needs a running GUI application; without one the mask is the plain ramp.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QPainter painter(&mask);
        QFont font;
        font.setPixelSize(H * 2 / 3);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(QColor(0, 0, 0));
        painter.drawText(QRect(0, 0, W, H), Qt::AlignCenter, QStringLiteral("ABC"));
    }
    return mask;
}

const QImage &maskFor(bool text, QSize size)
{
    static std::map<std::tuple<bool, int, int>, QImage> cache;
    QImage &m = cache[{text, size.width(), size.height()}];
    if (m.isNull())
        m = drawnMask(text).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return m;
}

void bitmapMask(Frame &f, bool text, double p)
{
    const QImage &mask = maskFor(text, QSize(f.w, f.h));
    const int soft = text ? SmoothLevel : 1;
    // The range is stretched by the soft width so that grey 255 is fully turned at the end too.
    // For text at progress 0.5 the level is 151: grey 103 and below is new, 127 is mixed half and
    // half, and 151 and above is old. With soft = 1 each pixel is simply old or new.
    const int level = int(p * (255 + soft));
    for (int y = 0; y < f.h; ++y) {
        const uchar *m = mask.constScanLine(y);
        const quint32 *o = f.oldRow(y), *n = f.newRow(y);
        quint32 *d = f.outRow(y);
        for (int x = 0; x < f.w; ++x) {
            const int a = std::clamp((level - m[x]) * 256 / soft, 0, 256);
            d[x] = a == 0 ? o[x] : a == 256 ? n[x] : transitionEffectsMix(o[x], n[x], quint32(a));
        }
    }
}

} // namespace

int transitionEffectCount()
{
    return int(Names.size());
}

int checkedTransitionEffect(int number)
{
    if (number >= 0 && number < transitionEffectCount())
        return number;
    qWarning("Transition effect %d does not exist; using 0 (no effect)", number);
    return 0;
}

int checkedTransitionDuration(int milliseconds)
{
    // Zero and negative durations become 1 ms, so the result is always positive.
    return std::clamp(milliseconds, 1, MaxDurationMs);
}

QString transitionEffectName(int number)
{
    return QString::fromLatin1(Names[size_t(checkedTransitionEffect(number))]);
}

int transitionEffectDuration(int number)
{
    return checkedTransitionEffect(number) == 46 ? TextMaskDurationMs : DefaultDurationMs;
}

void composeTransitionFrame(int number, const QImage &oldPicture, const QImage &newPicture,
                            double progress, QImage &out)
{
    number = checkedTransitionEffect(number);
    const QImage oldImage = oldPicture.convertToFormat(FrameFormat);
    QImage newImage = newPicture.convertToFormat(FrameFormat);
    // The old picture sets the frame size; a new picture of another size is stretched to it,
    // without keeping its proportions.
    if (newImage.size() != oldImage.size())
        newImage = newImage.scaled(oldImage.size());
    // A buffer that already fits is reused from frame to frame. Its earlier contents do not
    // matter, because every effect writes the whole frame.
    if (out.size() != oldImage.size() || out.format() != FrameFormat)
        out = QImage(oldImage.size(), FrameFormat);
    Frame f{oldImage, newImage, out, oldImage.width(), oldImage.height()};
    if (f.w == 0 || f.h == 0)
        return;
    // NaN fails both range tests below and would reach the effects, so it counts as the start.
    const double p = std::isnan(progress) ? 0.0 : progress;
    if (p <= 0) {
        f.copyAll(oldImage);
        return;
    }
    // The plain switch shows the new picture as soon as the transition has begun.
    if (p >= 1 || number == 0) {
        f.copyAll(newImage);
        return;
    }
    // From here on progress lies strictly between 0 and 1 and the frame has at least one pixel;
    // the routines do not test for either.
    switch (number) {
    case 1: case 2: blend(f, p); break;
    case 3: case 4: case 5: case 6: blocks(f, number, p); break;
    // Each radius is scaled to the farthest corner from its centre. On a 400 by 300 frame that is
    // 250 from the middle, but 500 from the bottom left corner used by effect 9.
    case 7: circle(f, f.w / 2.0, f.h / 2.0, p * std::hypot(f.w, f.h) / 2, false); break;
    case 8: circle(f, f.w / 2.0, f.h / 2.0, (1 - p) * std::hypot(f.w, f.h) / 2, true); break;
    case 9: circle(f, 0, f.h, p * std::hypot(f.w, f.h), false); break;
    case 10: circle(f, 0, f.h / 2.0, p * std::hypot(f.w, f.h / 2.0), false); break;
    case 11: case 12: case 13: case 14: diagonal(f, number, p); break;
    case 15: case 16: drip(f, number == 15, p); break;
    case 17: case 18: case 19: case 20: case 21: fuse(f, number, p); break;
    case 22: case 23: case 24: case 25: case 26: interlaced(f, number, p); break;
    case 27: case 28: case 43: case 44: wipe(f, number, p); break;
    case 29: case 30: case 31: case 32: radial(f, number, p); break;
    case 33: case 34: roll(f, number == 33, p); break;
    case 35: case 36: case 37: case 38: slideOut(f, number, p); break;
    case 39: case 40: waterfall(f, number == 39, p); break;
    case 41: case 42: sandWipe(f, number == 41, p); break;
    // Only 45 and 46 get here, since the number was checked and 0 has already returned.
    default: bitmapMask(f, number == 46, p); break;
    }
}

} // namespace quorelle::core
