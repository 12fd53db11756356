/*
 * Works out which files an undo entry has to keep and under which names; no file is touched here,
 * the results are only paths and suffixes. UndoEntryName gives the common beginning of the copies'
 * names, and UndoFileCopies pairs each source path with the ending that follows it. Its two
 * helpers differ in whether the suffix is just the source's ending or gets a prefix as well.
 */
#include "core/undo/undo_entry.h"

#include <QStringList>

namespace quorelle::core {

QString UndoEntryName(int historyCount, const QString &undoType, int page)
{
    return QString::number(historyCount) + QLatin1Char('-') + undoType + QLatin1Char('-')
        + QString::number(page);
}

namespace {

/// Copies of folder/STEM + each ending, kept under the same ending.
QList<UndoFileCopy> sameEnding(const QString &folder, const QString &stem, const QStringList &endings)
{
    QList<UndoFileCopy> copies;
    for (const QString &ending : endings)
        copies.append({folder + stem + ending, ending});
    return copies;
}

/// Copies of folder/STEM + each ending, kept as `prefix` + ending.
QList<UndoFileCopy> renamed(const QString &folder, const QString &stem, const QString &prefix,
                            const QStringList &endings)
{
    QList<UndoFileCopy> copies;
    // For "SideLyd" on page 5 the source is "lyd/5.wav" and the suffix "Sidelyd.wav", so the entry
    // "2-SideLyd-5" is kept as "2-SideLyd-5Sidelyd.wav".
    for (const QString &ending : endings)
        copies.append({folder + stem + ending, prefix + ending});
    return copies;
}

} // namespace

QList<UndoFileCopy> UndoFileCopies(const QString &undoType, const QString &name, int page,
                                   const QString &fileExt)
{
    const QString pictures = QStringLiteral("billeder/");
    const QString sounds = QStringLiteral("lyd/");
    const QString texts = QStringLiteral("tekster/");
    const QString pageText = QString::number(page);
    // Compares the whole type with case, so "Cut" does not also take "CutGif" and the order of the
    // tests below is free.
    const auto is = [&](const char *type) { return undoType == QLatin1String(type); };

    if (is("DeleteButtonImage"))
        return sameEnding(pictures, name, {QStringLiteral(".bmp"), QStringLiteral(".png")});
    if (is("ConvertLabelToImage") || is("EditText") || is("LoadTextfile"))
        return sameEnding(texts, name, {QStringLiteral(".txt")});
    // The page number ends the source's name but begins the suffix: page 4 copies
    // "billeder/backImage4.bmp" with the suffix "4backimage.bmp".
    if (is("SkiftSideDesign"))
        return renamed(pictures, QStringLiteral("backImage") + pageText, pageText + QStringLiteral("backimage"),
                       {QStringLiteral(".bmp"), QStringLiteral(".png")});
    if (is("SkiftBillede"))
        return sameEnding(pictures, name,
                          {QStringLiteral(".jpg"), QStringLiteral(".bmp"), QStringLiteral(".wmf"),
                           QStringLiteral(".png"), QStringLiteral(".tif")});
    if (is("SideLyd"))
        return renamed(sounds, pageText, QStringLiteral("Sidelyd"),
                       {QStringLiteral(".wav"), QStringLiteral(".mp3"), QStringLiteral(".wma")});
    if (is("FremSkanLyd"))
        return renamed(sounds, QStringLiteral("Frem") + pageText, QStringLiteral("Frem"),
                       {QStringLiteral(".mp3"), QStringLiteral(".wma"), QStringLiteral(".wav")});
    if (is("TilbageSkanLyd"))
        return renamed(sounds, QStringLiteral("Tilbage") + pageText, QStringLiteral("Tilbage"),
                       {QStringLiteral(".mp3"), QStringLiteral(".wma"), QStringLiteral(".wav")});
    if (is("MusKlikLyd"))
        return sameEnding(sounds, name, {QStringLiteral(".mp3"), QStringLiteral(".wma"), QStringLiteral(".wav")});
    // The ending holds more than the extension: an object "Knap2" gives the source
    // "lyd/Knap2MI.wav" and the suffix "MI.wav".
    if (is("MusIndLyd"))
        return sameEnding(sounds, name, {QStringLiteral("MI.wav"), QStringLiteral("MI.mp3"), QStringLiteral("MI.wma")});
    if (is("MusUdLyd"))
        return sameEnding(sounds, name, {QStringLiteral("MU.wav"), QStringLiteral("MU.mp3"), QStringLiteral("MU.wma")});
    if (is("SkanneLyd"))
        return sameEnding(sounds, name, {QStringLiteral("SK.wav"), QStringLiteral("SK.mp3"), QStringLiteral("SK.wma")});
    // The extension is used as the caller gives it, so it must bring its own dot.
    if (is("Cut"))
        return sameEnding(pictures, name, {fileExt});
    if (is("CutGif"))
        return sameEnding(pictures, name, {QStringLiteral(".gif")});
    return {};
}

bool UndoCopiesNeedObjectName(const QString &undoType)
{
    static const QStringList pageLevel = {QStringLiteral("SkiftSideDesign"), QStringLiteral("SideLyd"),
                                          QStringLiteral("FremSkanLyd"), QStringLiteral("TilbageSkanLyd")};
    // The four listed types build their sources above from the page number alone; any other type,
    // also one without copies, answers true.
    return !pageLevel.contains(undoType);
}

} // namespace quorelle::core
