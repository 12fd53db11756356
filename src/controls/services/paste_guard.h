#pragma once

#include <QClipboard>
#include <QObject>

class QMenu;
class QTextEdit;
class QPlainTextEdit;

namespace quorelle::controls {

/// True when the clipboard (with `QClipboard::Selection`, the text last selected on X11) hands
/// over data with at least one format. With nothing copied since login the X11 clipboard hands
/// over a data object that holds no format, and Qt 6.4's rich and plain text boxes crash when
/// they paste one; the offscreen platform hands over none, so no test under it meets that road.
bool ClipboardHoldsData(QClipboard::Mode mode = QClipboard::Clipboard);

/// A paste command's own paste into a text box: nothing when the clipboard holds no data.
void PasteFromClipboard(QTextEdit *box);
void PasteFromClipboard(QPlainTextEdit *box);

/// Keeps every editable text box of the program (`QTextEdit`, `QPlainTextEdit` and what derives
/// from them, the program's own and Qt's) from pasting a clipboard that holds no data, by every
/// road a user has: the paste keys (Ctrl+V, Shift+Insert), the middle button (the X11
/// selection) and the Paste entry of the box's own context menu, which is checked when it is
/// chosen, not only when the menu opens. Installed on the application, it watches every window;
/// a paste with data passes untouched, and so does every other event.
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
