#pragma once

#include <QString>
#include <QStringList>

namespace quorelle::core {

class IniDocument;

/// The eight name counters of the object kinds and the builders that hand out free names.
///
/// A name is the kind prefix, a counter, "S" and the page number (B0S12, K4S3). Each kind has
/// its own counter; it starts at 0, is never stored and never reset while the editor runs (not
/// on a page change, not when another project opens), so names once given are not given again
/// in the same run. The editor keeps one instance (objectNameCounters()); tests make their own.
class ObjectNameCounters
{
public:
    /// Each builder returns a name that is not in the page's name list (compared exactly,
    /// letter case included), raising its counter past every taken name. The counter is not
    /// advanced past the name handed out: the next call finds it taken once the new object is
    /// on the list and moves on.
    QString NextImageObjectName(const QStringList &pageNames, int currentPage);
    QString NextLabelObjectName(const QStringList &pageNames, int currentPage);
    QString NextGifObjectName(const QStringList &pageNames, int currentPage);
    QString NextVideoObjectName(const QStringList &pageNames, int currentPage);
    QString NextFlashObjectName(const QStringList &pageNames, int currentPage);
    QString NextTextFieldObjectName(const QStringList &pageNames, int currentPage);
    QString NextShapeObjectName(const QStringList &pageNames, int currentPage);
    QString NextButtonObjectName(const QStringList &pageNames, int currentPage);

    /// The next builder of the name's kind hands out `name` itself when the page list does
    /// not hold it and it has the kind's form for the page; any other call forgets it. An
    /// undone delete gives its object back the name every action still names it by.
    void ReuseNameOnce(const QString &name) { m_reuse = name; }

    qint32 imageCounter() const { return m_image; }
    qint32 labelCounter() const { return m_label; }
    qint32 gifCounter() const { return m_gif; }
    qint32 videoCounter() const { return m_video; }
    qint32 flashCounter() const { return m_flash; }
    qint32 textFieldCounter() const { return m_textField; }
    qint32 shapeCounter() const { return m_shape; }
    qint32 buttonCounter() const { return m_button; }

private:
    qint32 m_image = 0;
    qint32 m_label = 0;
    qint32 m_gif = 0;
    qint32 m_video = 0;
    qint32 m_flash = 0;
    qint32 m_textField = 0;
    qint32 m_shape = 0;
    qint32 m_button = 0;
    QString m_reuse;

    QString next(qint32 &counter, QLatin1String prefix, const QStringList &pageNames, int currentPage);
};

/// The counters of this run of the program; only the object factory uses them.
ObjectNameCounters &objectNameCounters();

/// The kind word of an object from the first character of its name: "billede", "tekst",
/// "gif", "video", "flash", "shape" or "hotspot" ("Q" names, by the section's `AShape`),
/// "knap", "link", or "unassigned". Case-sensitive; only "Q" names read the document.
QString ObjectKindFromName(const QString &name, const IniDocument &projectDoc);

/// True for a "Q" name whose section's `AShape` does not read true.
bool IsHotspotName(const QString &name, const IniDocument &projectDoc);

} // namespace quorelle::core
