// The HTML package's pages: writing every page of a large project, and the browser
// run-time placing a crowded page.
// Aims: the 300 pages of a project with 30 objects a page (media left out) under 2 s;
// `pageOnLoad` of a 100-object page in headless Chromium under 100 ms.
#include "bench_support.h"
#include "core/packaging/html_export/ini_script.h"
#include "core/packaging/html_export/page_writer.h"
#include "core/project/ini_document.h"
#include "support/headless_browser.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace quorelle;
using namespace quorelle::core;

namespace {

/// A project of `pages` pages with `objects` pictures each, every one with a place, a
/// click that shows the next one and a page change on the last.
QByteArray htmlBenchProject(int pages, int objects)
{
    QByteArray text = "[Project]\r\nTitel=Stort projekt\r\nClientWidth=800\r\nClientHeight=600\r\n";
    for (int p = 1; p <= pages; ++p) {
        QByteArray objstr;
        for (int o = 1; o <= objects; ++o)
            objstr += "B" + QByteArray::number(o) + "S" + QByteArray::number(p) + " ";
        text += "[Side" + QByteArray::number(p) + "]\r\nObjstr=" + objstr.trimmed() + "\r\nTwoColor=1\r\nGDFillDirection=3\r\n";
        for (int o = 1; o <= objects; ++o) {
            const QByteArray name = "B" + QByteArray::number(o) + "S" + QByteArray::number(p);
            text += "[" + name + "]\r\nleft=" + QByteArray::number((o * 37) % 700) + "\r\ntop=" +
                    QByteArray::number((o * 53) % 500) + "\r\nwidth=60\r\nheight=40\r\nfileext=.png\r\n";
            text += o < objects ? "MusKlikVis=B" + QByteArray::number(o + 1) + "S" + QByteArray::number(p) + "\r\n"
                                : QByteArray("SkiftTil=999998\r\n");
        }
    }
    return text;
}

void BM_WriteHtmlPagesOf300PageProject(benchmark::State &state)
{
    const int pageCount = 300;
    const QByteArray bytes = htmlBenchProject(pageCount, 30);
    QStringList pages;
    for (int p = 1; p <= pageCount; ++p)
        pages << QString::number(p);
    pages << QStringLiteral("1000000");
    QTemporaryDir work;
    const QString folder = work.path() + QStringLiteral("/");
    QDir().mkpath(folder + QStringLiteral("out/Stort/pages/data"));
    // The project's own media folders, as every project has them.
    for (const char *media : {"Stort/billeder", "Stort/lyd", "Stort/tekster"})
        QDir().mkpath(folder + QLatin1String(media));
    const CrossProjectTables tables;
    HtmlObjectElements elements;
    for (auto _ : state) {
        state.PauseTiming();
        IniDocument webIni;
        webIni.loadFromBytes(bytes);
        state.ResumeTiming();
        WebPageContext context{webIni, folder + QStringLiteral("out/"), QStringLiteral("Stort"), folder,
                               QStringLiteral("Stort"), pages, tables, folder};
        for (int p = 0; p < pageCount; ++p)
            benchmark::DoNotOptimize(WriteHtmlPage(pages.at(p), context, elements));
    }
}
BENCHMARK(BM_WriteHtmlPagesOf300PageProject)->Unit(benchmark::kMillisecond);

/// One page of 100 objects, its settings script and the run-time, loaded in the browser;
/// each iteration times `pageOnLoad` inside the page.
void BM_PageOnLoadOf100Objects(benchmark::State &state)
{
    QTemporaryDir work;
    const QString folder = work.path() + QStringLiteral("/");
    const QString data = folder + QStringLiteral("out/Stort/pages/data/");
    QDir().mkpath(data);
    const QString web = QStringLiteral(QUORELLE_SOURCE_DIR "/share/quorelle/web/");
    for (const char *file : {"qrscript.js", "qr-object-styles.css", "userscript.js", "cordova-2.2.0.js"})
        QFile::copy(web + QLatin1String(file), data + QLatin1String(file));
    // The libraries are only named by the page; empty ones keep it free of load errors.
    for (const char *file : {"jquery.min.js", "jquery-ui.min.js", "jquery.ui.touch-punch.min.js"}) {
        QFile library(data + QLatin1String(file));
        library.open(QIODevice::WriteOnly);
    }
    IniDocument webIni;
    webIni.loadFromBytes(htmlBenchProject(1, 100));
    const QStringList pages{QStringLiteral("1"), QStringLiteral("1000000")};
    const CrossProjectTables tables;
    HtmlObjectElements elements;
    WebPageContext context{webIni, folder + QStringLiteral("out/"), QStringLiteral("Stort"), folder,
                           QStringLiteral("Stort"), pages, tables, folder};
    bench::mustSucceed(WriteHtmlPage(QStringLiteral("1"), context, elements), "writing the page");
    bench::mustSucceed(WriteIniScript(webIni, folder + QStringLiteral("Stort/"), data + QStringLiteral("qrIniScript.js")),
                       "writing the settings script");

    test::HeadlessBrowser browser;
    if (!browser.start(800, 600) || !browser.open(folder + QStringLiteral("out/Stort/index.html"))) {
        state.SkipWithError(browser.error().toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        const double ms = browser
                              .evaluate(QStringLiteral("(function () { var t = performance.now(); pageOnLoad();"
                                                       " return performance.now() - t; })()"))
                              .toDouble();
        state.SetIterationTime(ms / 1000.0);
    }
    // The browser the pages share, with its profile, goes while Qt still runs.
    test::HeadlessBrowser::endShared();
}
BENCHMARK(BM_PageOnLoadOf100Objects)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runOffscreenBenchmarks<QCoreApplication>(argc, argv);
}
