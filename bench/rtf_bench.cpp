// Reading and writing a text field of about 200 KB of RTF, as a rich-edit control writes it.
#include "bench_support.h"
#include "core/text/rtf/rtf_reader.h"
#include "core/text/rtf/rtf_writer.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

// Whole paragraphs are added until the target is reached, so the result is never cut inside a
// control word or group. It exceeds the target by less than one paragraph plus the three closing
// bytes.
QByteArray sampleRtf(qsizetype targetSize)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1030{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
                     "{\\f1\\fnil\\fcharset0 Comic Sans MS;}}\r\n"
                     "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
                     "\\viewkind4\\uc1\\pard\\f0\\fs24 ";
    int n = 0;
    while (rtf.size() < targetSize) {
        // \pard resets the paragraph first, so alignment and indent do not carry over. Paragraphs
        // 0, 3, 6 and so on are centred, the others indented by 720 twips, half an inch.
        rtf += "\\pard";
        rtf += (n % 3 == 0) ? "\\qc" : "\\li720";
        rtf += " Bl\\'e5b\\'e6rgr\\'f8d med fl\\'f8de er \\b godt\\b0  og \\cf1\\i r\\'f8dt\\cf0\\i0 , "
               "se {\\field{\\*\\fldinst{HYPERLINK \"http://example.dk/side\"}}{\\fldrslt{\\ul\\cf2 her}}}"
               " eller \\f1\\fs28 \\u8364? \\u12354?\\f0\\fs24\\tab slut\\line ny linje med lidt mere tekst "
               "om \\'c6bler, \\'d8l og \\'c5en.\\par\r\n";
        ++n;
    }
    rtf += "}\r\n";
    return rtf;
}

const QByteArray &sample()
{
    // Built on the first call and shared by both benchmarks, which fetch it before their loops, so
    // building it is never timed.
    static const QByteArray rtf = sampleRtf(200 * 1024);
    return rtf;
}

void BM_ReadRtf(benchmark::State &state)
{
    const QByteArray &rtf = sample();
    for (auto _ : state) {
        // A new document for every run, so no earlier text has to be cleared; making and
        // destroying it is part of the time.
        QTextDocument doc;
        quorelle::bench::mustSucceed(quorelle::core::readRtf(rtf, &doc), "reading the RTF");
        benchmark::DoNotOptimize(doc.characterCount());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
}
BENCHMARK(BM_ReadRtf)->Unit(benchmark::kMillisecond);

void BM_WriteRtf(benchmark::State &state)
{
    QTextDocument doc;
    quorelle::bench::mustSucceed(quorelle::core::readRtf(sample(), &doc), "reading the RTF");
    // Throughput is counted in bytes produced, not in the size of the RTF that was read. The
    // document does not change between runs, so the last size stands for all of them.
    qsizetype written = 0;
    for (auto _ : state) {
        const QByteArray rtf = quorelle::core::writeRtf(&doc);
        written = rtf.size();
        benchmark::DoNotOptimize(rtf.data());
    }
    state.SetBytesProcessed(state.iterations() * written);
}
BENCHMARK(BM_WriteRtf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runOffscreenBenchmarks<QGuiApplication>(argc, argv);
}
