#pragma once

#include "core/base/status.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtGlobal>

#include <benchmark/benchmark.h>

namespace quorelle::bench {

/// A step the benchmark's set-up needs: the program ends naming the step and what went wrong
/// when it failed, rather than time a run on what is not there.
inline void mustSucceed(const core::Status &status, const char *step)
{
    if (!status.ok())
        qFatal("%s failed: %s %s", step, qPrintable(status.message()), qPrintable(status.details()));
}

/// Resident memory of this process in MB.
inline double residentMb()
{
    QFile status(QStringLiteral("/proc/self/statm"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = status.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096.0 / (1024.0 * 1024.0) : 0;
}

/// The main of a benchmark program that draws: App (QGuiApplication or QApplication) on the
/// offscreen platform, so that the figures do not depend on a display, then every benchmark
/// the command line selects.
template<typename App>
int runOffscreenBenchmarks(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

/// The main of a benchmark program that reads or writes the per-user folder and the settings:
/// a temporary home for them, so a run leaves the user's own files alone, then App and every
/// benchmark the command line selects.
template<typename App>
int runBenchmarksInTemporaryHome(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/.local/share")).toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

/// A photo-like JPEG of 4000 × 3000 (gradients with noise, quality 85), so that decoding
/// and scaling do the work a camera picture asks; the same bytes for the same seed.
inline QByteArray PhotoJpeg(quint32 seed)
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int n = int(random.bounded(24));
            row[x] = qRgb((x / 16 + n) & 255, (y / 12 + n) & 255, ((x + y) / 28 + n) & 255);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return bytes;
}

} // namespace quorelle::bench
