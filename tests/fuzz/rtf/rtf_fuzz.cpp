// Feeds arbitrary bytes to the RTF reader, then checks the writer against it: what was read
// must write and read back to the same text, and a second write must be byte for byte the
// first. Any crash, sanitizer report or broken round trip is a finding.
#include "core/rtf/rtf_reader.h"
#include "core/rtf/rtf_writer.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QString controlText(const QTextDocument &doc)
{
    QString text = doc.toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

void fail(const char *what, const QByteArray &written)
{
    std::fprintf(stderr, "rtf_fuzz: %s\n--- written ---\n%s\n", what, written.constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    if (!quorelle::core::looksLikeRtf(input))
        input.prepend("{\\rtf1 "); // spend the time past the signature check

    QTextDocument first;
    if (!quorelle::core::readRtf(input, &first).ok())
        fail("RTF input refused", input);
    const QByteArray written = quorelle::core::writeRtf(&first);
    QTextDocument second;
    quorelle::core::RtfReadReport report;
    if (!quorelle::core::readRtf(written, &second, {}, &report).ok())
        fail("written RTF refused", written);
    if (!report.repairs.isEmpty())
        fail("written RTF needed repairs", written);
    if (controlText(second) != controlText(first))
        fail("text changed by write and read", written);
    if (quorelle::core::writeRtf(&second) != written)
        fail("second write differs", written);
    return 0;
}
