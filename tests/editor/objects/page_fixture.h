#pragma once

#include "editor/objects/page_neighbour_services.h"

#include <QByteArray>
#include <QColor>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

#include <ostream>

// Readable failure messages for texts and lists of texts.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '{' << list.join(QStringLiteral(", ")).toStdString() << '}';
}

namespace quorelle::test {

class TestProject;

/// Writes a picture of one colour below the project's data folder (the format follows the
/// extension).
void writePicture(const TestProject &project, const QString &relativePath, const QColor &color,
                  const QSize &size = QSize(40, 30));

/// A one-pixel red GIF.
QByteArray redGif();

/// An RTF text as a text field stores it, with its font size in half-points.
QByteArray rtfText(const QString &text, int halfPoints = 40);

/// Neighbour services that remember what the loader asked of them.
class RecordingNeighbours : public editor::PageNeighbourServices
{
public:
    RecordingNeighbours() { editor::setPageNeighbours(this); }
    ~RecordingNeighbours() override { editor::setPageNeighbours(nullptr); }

    void LoadScanSettings() override { calls << QStringLiteral("LoadScanSettings"); }
    void LoadPageGridSettings() override { calls << QStringLiteral("LoadPageGridSettings"); }
    void ShuffleMemoryCards(int mode) override { calls << QStringLiteral("ShuffleMemoryCards %1").arg(mode); }
    void RefreshObjectList() override
    {
        calls << QStringLiteral("RefreshObjectList");
        if (onRefresh)
            onRefresh();
    }
    bool ShowObjectPopUp(const QString &name, const QString &mode) override
    {
        calls << QStringLiteral("ShowObjectPopUp ") + name + QLatin1Char(' ') + mode;
        return popUps.contains(name);
    }
    bool HasClickAction(const QString &name, const QString &) override { return clickable.contains(name); }
    void CreateTextToSpeechHandle(editor::TMyObject *node) override;

    QStringList calls;
    QStringList popUps;
    QStringList clickable;
    std::function<void()> onRefresh;
};

} // namespace quorelle::test
