/*
 * Keeps the recently chosen colours as one text in the settings and passes them to and from the
 * main window's colour dialog. A chosen colour goes through UsedColorsWith and back into the
 * settings, while both readers go through CustomColorsFrom, which tags the numbers with slot
 * letters. The readers cut those tagged entries at fixed positions, so format and cutting must
 * change together.
 */
#include "editor/common/windows/used_colors.h"

#include "core/project/settings_store.h"
#include "editor/common/object_selection.h"

#include <QColorDialog>

namespace quorelle::editor {

namespace {

constexpr int kSlots = 16;

const QString &section()
{
    static const QString name = QStringLiteral("QTB");
    return name;
}

const QString &UsedColorskey()
{
    static const QString name = QStringLiteral("UsedColors");
    return name;
}

QColorDialog *colorDialog()
{
    QObject *found = nullptr;
    if (!FindMainFormControl(QStringLiteral("ColorDialog1"), &found))
        return nullptr;
    // A control of that name but of another type also gives null, so callers need one check only.
    return qobject_cast<QColorDialog *>(found);
}

} // namespace

QString UsedColorsWith(const QString &stored, core::WinColor colour)
{
    QStringList entries = stored.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    entries.insert(0, QString::number(colour));
    // Runs from the end so that a removal does not shift entries still to be visited. Stored " 255
    // 0" with colour 0 becomes 0, 255, 0, loses the last one and is written as " 0 255".
    for (int i = entries.size() - 1; i >= 1; --i) {
        if (entries.at(i) == entries.at(0))
            entries.removeAt(i);
    }
    // A stored list never holds more than 16, so one too many is all that can arise.
    if (entries.size() == kSlots + 1)
        entries.removeLast();
    QString text;
    for (const QString &entry : entries)
        text += QLatin1Char(' ') + entry;
    return text;
}

QStringList CustomColorsFrom(const QString &stored)
{
    const QStringList entries = stored.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList result;
    for (int i = 0; i < entries.size() && i < kSlots; ++i) {
        bool ok = false;
        const int value = entries.at(i).toInt(&ok);
        if (!ok)
            continue;
        // The mask keeps 24 bits, so a negative number still fits six digits. A first entry of 255
        // gives "ColorA=0000FF": the letter stands at position 5, the digits from position 7.
        result << QStringLiteral("Color%1=%2")
                      .arg(QChar(QLatin1Char('A').unicode() + i))
                      .arg(QString::number(value & 0xFFFFFF, 16).toUpper(), 6, QLatin1Char('0'));
    }
    return result;
}

void AddUsedColor()
{
    QColorDialog *dialog = colorDialog();
    if (!dialog)
        return;
    core::SettingsStore &settings = core::SettingsIni();
    const QString stored = settings.readString(section(), UsedColorskey(), QString());
    settings.writeString(section(), UsedColorskey(), UsedColorsWith(stored, core::colorToWindows(dialog->currentColor())));
}

bool SetDialogToNewestUsedColor()
{
    QColorDialog *dialog = colorDialog();
    if (!dialog)
        return false;
    const QStringList colours = CustomColorsFrom(core::SettingsIni().readString(section(), UsedColorskey(), QString()));
    if (colours.isEmpty())
        return false;
    dialog->setCurrentColor(core::colorFromWindows(colours.first().mid(7).toInt(nullptr, 16)));
    return true;
}

void LoadUsedColorsIntoDialog()
{
    // Clears the slots first, since a short list or a skipped entry would otherwise leave an
    // earlier colour standing.
    for (int i = 0; i < kSlots; ++i)
        QColorDialog::setCustomColor(i, Qt::white);
    const QStringList colours = CustomColorsFrom(core::SettingsIni().readString(section(), UsedColorskey(), QString()));
    for (const QString &entry : colours) {
        const int slot = entry.at(5).unicode() - QLatin1Char('A').unicode();
        const int value = entry.mid(7).toInt(nullptr, 16);
        QColorDialog::setCustomColor(slot, core::colorFromWindows(value));
    }
}

} // namespace quorelle::editor
