#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QEventLoop;
class QLabel;
class QListWidget;
class QPushButton;

namespace quorelle::editor {

/// The object picker: a small stay-on-top window that asks the author to click the
/// target object or objects on the page while the main window keeps working.
class TfmSelect : public QWidget
{
    Q_OBJECT
public:
    explicit TfmSelect(QWidget *parent = nullptr);
    ~TfmSelect() override;

    /// The picked names joined by single blanks; empty after a cancel or no pick.
    QString SelectString;

    /// Runs one pick and returns true when a name was picked. `showPnlSelectOne`: a single
    /// pick with the prompt chosen by `text` (1-4); false: a pick of one or more objects.
    /// Returns when the picker hides; a second pick while one runs is refused (false).
    bool ExecuteSelectbox(bool showPnlSelectOne, int text);

    /// The main window's click on an object while the picker shows: the name is added
    /// when absent and removed when present; unless `multiPick`, the pick then ends.
    void ToggleName(const QString &name, bool multiPick);

    /// Whether the single-pick panel covers the list (the multi-pick state needs it hidden).
    bool SinglePickShown() const;

    /// True while a pick runs and the window shows.
    bool Picking() const;

    /// Ends the pick with the names so far (a key released in edit mode).
    void EndPick();

    /// Either cancel button: forgets the names and closes the window.
    void btnAnnullerClick();

    /// Sets the captions in the chosen language.
    void TranslateSelectForm();

protected:
    /// While a pick runs: a click on a page object of the main window toggles its name
    /// (with Shift alone held in edit mode the pick goes on), a key released in edit mode
    /// ends the pick, and a page change cancels it.
    bool eventFilter(QObject *watched, QEvent *event) override;

    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QWidget *m_pnlSelect = nullptr;
    QLabel *m_lbSelect = nullptr;
    QListWidget *m_libSelect = nullptr;
    QPushButton *m_btnAnnuller2 = nullptr;
    QWidget *m_pnlSelectOne = nullptr;
    QLabel *m_lbSelect2 = nullptr;
    QPushButton *m_btnAnnuller = nullptr;
    QEventLoop *m_loop = nullptr;
    bool m_cancelled = false;
    int m_pickPage = 0;
    QPointer<QObject> m_pickPress;
};

/// The one picker, made and registered as "TfmSelect" on the first call.
TfmSelect *fmSelect();

/// True while the picker runs: it takes the clicks on objects itself then. Asks the picker
/// only when one was made.
bool TargetPickerPicking();

} // namespace quorelle::editor
