/*
 * Makes object names of the form prefix, number, "S", page number, and reads an object's kind back
 * from the first letter. Each public Next method hands its own counter and prefix to next(), which
 * tries the name held in m_reuse first and otherwise counts up to a free one. Names starting with
 * "Q" need the project document as well, to tell shapes from hotspots.
 */
#include "core/project/object_names.h"

#include "core/project/ini_document.h"

#include <QSet>

#include <utility>

namespace quorelle::core {

namespace {

// The counter stops on the number it returns and is not moved past it. With counter 3 on page 2
// and B3S2 and B4S2 taken, the result is B5S2 and the counter stays at 5. The caller must add the
// name to the page's names before asking again, or it gets the same one.
QString nextFreeName(qint32 &counter, QLatin1String prefix, const QStringList &pageNames, int currentPage)
{
    const QSet<QString> taken(pageNames.cbegin(), pageNames.cend());
    const QString pagePart = QLatin1Char('S') + QString::number(currentPage);
    for (;;) {
        const QString candidate = prefix + QString::number(counter) + pagePart;
        if (!taken.contains(candidate))
            return candidate;
        // A signed 32-bit counter that wraps like the stored format's integers instead of
        // overflowing into undefined behaviour; a page never holds 2^32 names.
        counter = static_cast<qint32>(static_cast<quint32>(counter) + 1u);
    }
}

bool readsAsShape(const QString &name, const IniDocument &projectDoc)
{
    return projectDoc.readBool(name, QStringLiteral("AShape"), false);
}

} // namespace

QString ObjectNameCounters::NextImageObjectName(const QStringList &pageNames, int currentPage)
{
    return next(m_image, QLatin1String("B"), pageNames, currentPage);
}

QString ObjectNameCounters::NextLabelObjectName(const QStringList &pageNames, int currentPage)
{
    // Labels share the prefix "B" with images but count separately, so only the check against
    // pageNames keeps the two from getting one name.
    return next(m_label, QLatin1String("B"), pageNames, currentPage);
}

QString ObjectNameCounters::NextGifObjectName(const QStringList &pageNames, int currentPage)
{
    return next(m_gif, QLatin1String("GI"), pageNames, currentPage);
}

QString ObjectNameCounters::NextVideoObjectName(const QStringList &pageNames, int currentPage)
{
    return next(m_video, QLatin1String("V"), pageNames, currentPage);
}

QString ObjectNameCounters::NextFlashObjectName(const QStringList &pageNames, int currentPage)
{
    return next(m_flash, QLatin1String("F"), pageNames, currentPage);
}

QString ObjectNameCounters::NextTextFieldObjectName(const QStringList &pageNames, int currentPage)
{
    return next(m_textField, QLatin1String("T"), pageNames, currentPage);
}

QString ObjectNameCounters::NextShapeObjectName(const QStringList &pageNames, int currentPage)
{
    return next(m_shape, QLatin1String("Q"), pageNames, currentPage);
}

QString ObjectNameCounters::NextButtonObjectName(const QStringList &pageNames, int currentPage)
{
    return next(m_button, QLatin1String("K"), pageNames, currentPage);
}

QString ObjectNameCounters::next(qint32 &counter, QLatin1String prefix, const QStringList &pageNames, int currentPage)
{
    // The name is taken out before it is checked, so it gets one chance: a call that cannot use it
    // clears it too.
    const QString reuse = std::exchange(m_reuse, QString());
    if (!reuse.isEmpty() && !pageNames.contains(reuse)) {
        const QString pagePart = QLatin1Char('S') + QString::number(currentPage);
        // Cuts the number from between prefix and page part: "B12S3" with prefix "B" on page 3
        // gives "12". For "BS3" nothing remains, and the name is refused.
        const QString number = reuse.mid(prefix.size(), reuse.size() - prefix.size() - pagePart.size());
        bool digits = !number.isEmpty();
        for (const QChar c : number)
            digits = digits && c.isDigit();
        // "GI" names are GIFs: a "G" alone is no kind of its own.
        if (digits && reuse.startsWith(prefix) && reuse.endsWith(pagePart))
            return reuse;
    }
    return nextFreeName(counter, prefix, pageNames, currentPage);
}

ObjectNameCounters &objectNameCounters()
{
    static ObjectNameCounters counters;
    return counters;
}

QString ObjectKindFromName(const QString &name, const IniDocument &projectDoc)
{
    if (name.isEmpty())
        return QStringLiteral("unassigned");
    switch (name.at(0).unicode()) {
    case 'B':
        return QStringLiteral("billede");
    case 'T':
        return QStringLiteral("tekst");
    case 'G':
        return QStringLiteral("gif");
    case 'V':
        return QStringLiteral("video");
    case 'F':
        return QStringLiteral("flash");
    case 'Q':
        return readsAsShape(name, projectDoc) ? QStringLiteral("shape") : QStringLiteral("hotspot");
    case 'K':
        return QStringLiteral("knap");
    case 'L':
        return QStringLiteral("link");
    default:
        return QStringLiteral("unassigned");
    }
}

// The first letter is tested before the document is read, so other names, the empty one included,
// cost no lookup.
bool IsHotspotName(const QString &name, const IniDocument &projectDoc)
{
    return name.startsWith(QLatin1Char('Q')) && !readsAsShape(name, projectDoc);
}

} // namespace quorelle::core
