#pragma once

#include <QClipboard>
#include <QObject>

class QMenu;
class QMimeData;
class QKeyEvent;
class QTextEdit;
class QPlainTextEdit;
class QWidget;

namespace quorelle::controls {

/// True when the clipboard (with `QClipboard::Selection`, the text last selected on X11) hands
/// over data with at least one format. With nothing copied since login, or with nothing
/// selected anywhere, X11 hands over a data object that holds no format, and Qt 6.4's rich and
/// plain text boxes crash when they paste one; the offscreen platform hands over none, so no
/// test under it meets that road.
bool ClipboardHoldsData(QClipboard::Mode mode = QClipboard::Clipboard);

/// The most characters of text one paste brings into a text box, and the most characters of
/// rich text (HTML, Markdown) a box that takes rich text reads for it. A page's small text
/// field lays out a paste of this length, in lines or in one paragraph, and saves it in a few
/// tenths of a second, and takes each key after it at once; a paste of some megabytes held
/// either program for minutes (bench/large_paste_bench.cpp). A stretch without a space is held
/// to core::kLongestWord, the longest the field lays out at once: its layout grows with the
/// square of its length (128,000 letters in a row took 7 s).
inline constexpr qsizetype kLargestPastedText = 100000;
inline constexpr qsizetype kLargestPastedRichText = 4 * kLargestPastedText;

/// Whether `text` can be pasted into a text box: at most kLargestPastedText characters and no
/// stretch without a space longer than core::kLongestWord. When not, the user is told why once
/// the event being handled is over (core::QueueWarning), and nothing is to be pasted.
bool AcceptPastedText(const QString &text);

/// Whether `box` (a QTextEdit or QPlainTextEdit) may paste `data`: data with a format, whose
/// text and, where the box takes rich text, whose rich text are within the bounds above. A
/// paste refused for its size is told as for AcceptPastedText; one of nothing is refused
/// silently.
bool AcceptPaste(QWidget *box, const QMimeData *data);

/// Where the text box's paste by this key reads from: on X11, Ctrl+Shift+Insert pastes the
/// selection, as Qt's text boxes decide it; every other paste key the clipboard.
QClipboard::Mode PasteSourceOfKey(const QKeyEvent *key);

/// A paste command's own paste into a text box: nothing when the clipboard holds no data or
/// more than the box may take (AcceptPaste).
void PasteFromClipboard(QTextEdit *box);
void PasteFromClipboard(QPlainTextEdit *box);

/// Keeps every editable text box of the program (`QTextEdit`, `QPlainTextEdit` and what derives
/// from them, the program's own and Qt's) from pasting data it must not take, by every road a
/// user has, each judged by the source it really reads: the paste keys (Ctrl+V, Shift+Insert,
/// F18 and, on X11, Ctrl+Shift+Insert, which reads the selection), the middle button (the X11
/// selection), the Paste entry of the box's own context menu (the clipboard, checked when it
/// is chosen, not only when the menu opens) and a drop (the dragged data). Refused are a source
/// that holds no data, and one above the bounds of AcceptPaste, which is told. Installed on the
/// application, it watches every window; every other paste and event passes untouched.
class PasteGuard : public QObject
{
    Q_OBJECT
public:
    /// Installs itself on the application; removed again when deleted.
    explicit PasteGuard(QObject *parent = nullptr);
    ~PasteGuard() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void guardMenuPaste(QMenu *menu);
};

/// Installs the guard once for the program, owned by the application. Both programs call it
/// first thing after making the application, so that it is the last application filter to see
/// an event: every filter of the programs still sees the paste keys as before.
void InstallPasteGuard();

} // namespace quorelle::controls
