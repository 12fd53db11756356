#pragma once

#include "controls/objects/click_tracker.h"
#include "controls/objects/page_object_events.h"
#include "core/base/windows_color.h"

#include <QTextEdit>

namespace quorelle::controls {

/// The text field of pages: a rich text editor that shows typed web addresses as links,
/// lets any stretch of text be marked as a link, and reports the text of a link pressed
/// with the left button. A reported address is only handed to the owner; the control
/// never opens or runs it.
class TRichEditWithLinks : public QTextEdit
{
    Q_OBJECT

public:
    using WinColor = core::WinColor;

    /// A stretch of the document, in the character offsets that stored link ranges use
    /// (a paragraph break counts as one character).
    struct Range
    {
        int start = -1;
        int end = -1;
        bool isValid() const { return start >= 0 && end > start; }
    };

    explicit TRichEditWithLinks(QWidget *parent = nullptr);
    ~TRichEditWithLinks() override;

    /// Marks (true) or unmarks (false) the selection as a link: underlined and blue, or
    /// plain in the control's font colour. Without a selection it sets the format of the
    /// text typed next.
    void SetSelectionHyperlink(bool Hyperlink);

    /// Colour of text that has none of its own.
    WinColor fontColor() const { return m_fontColor; }
    void setFontColor(WinColor value);

    /// The link (detected address or marked stretch) holding the character at `position`.
    Range linkAt(int position) const;
    /// Web addresses in one paragraph's text, as offsets into it.
    static QList<Range> detectUrls(const QString &text);

    // ---- Word at a point ----
    /// The character under a point of the viewport (where mouse events are given), or -1
    /// when the point is not over text.
    int CharacterAtPoint(int X, int Y) const;
    /// The blank-delimited word under a point of the viewport, punctuation included; empty
    /// over a blank or outside the text.
    QString GetWordAtPoint(int X, int Y) const;
    /// The run of non-blank characters of `line` around `offset`; empty on a blank.
    static QString WordAround(const QString &line, int offset);
    // ---- end of the word at a point block ----

    /// Colour of links (Windows colour number).
    static constexpr WinColor kLinkColor = core::clBlue;

signals:
    QUORELLE_PAGE_OBJECT_SIGNALS
    /// A left press on a link; `linkText` is the link's text, now the selection.
    void urlClick(const QString &linkText);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    int characterAt(const QPointF &viewportPos) const;
    bool pressLink(QMouseEvent *event);

    class UrlHighlighter;
    UrlHighlighter *m_highlighter = nullptr;
    WinColor m_fontColor = core::clWindowText;
    ClickTracker m_click;
};

} // namespace quorelle::controls
