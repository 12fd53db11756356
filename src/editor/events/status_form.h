#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>

class QListWidget;
class QTabWidget;
class QCheckBox;
class QGroupBox;
class QSpinBox;

namespace quorelle::editor {

/// One action button of the grid: its caption is what is programmed, "0" for nothing;
/// a set action has a single border.
class ActionButton : public QLabel
{
    Q_OBJECT
public:
    explicit ActionButton(const QString &name, QWidget *parent);
    bool isSet() const { return text() != QLatin1String("0"); }
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
};

/// The action editor: the grid of trigger rows and action buttons of the selected object
/// or the page.
class TfmStatus : public QWidget
{
    Q_OBJECT
public:
    explicit TfmStatus(QWidget *parent = nullptr);

    /// Set while UpdateActionEditor fills the controls; the check-box handlers ignore
    /// changes meanwhile.
    bool Updating = false;

    QTabWidget *PageControl1 = nullptr;
    QListWidget *clbVisible = nullptr;
    QListWidget *clbEffect = nullptr;
    QWidget *pnlLyd = nullptr;
    /// The delay in ms before a shown or hidden object's effect starts, which the
    /// transition chooser stores beside the effect.
    QSpinBox *seDelay = nullptr;

    /// An action button by name ("btnShowMK", ...), or none.
    ActionButton *button(const QString &name) const;

    // The families: each serves the trigger row of its sender.
    void btnShowMKClick(QObject *sender);
    void btnHideMKClick(QObject *sender);
    void btnSideskiftMKClick(QObject *sender);
    void btnLydMKClick(QObject *sender);
    void btnAfslutMKClick(QObject *sender);
    void btnStartTimelineMKClick(QObject *sender);
    void btnStopTimelineMKClick(QObject *sender);
    void btnStartVideoSVClick(QObject *sender);
    void btnShowMKMouseEnter(QObject *sender);

    void PageControl1Change();
    void TranslateStatusForm();
    /// Hides the sound panel ("&Luk").
    void imgCloseClick();

    // ---- Drag-and-drop panel ------------------------------------------------------------
    // The main window chooses a drop target through this property.
    Q_PROPERTY(QString DTDropTarget READ dropTarget WRITE setDropTarget)
    QString dropTarget() const;
    void setDropTarget(const QString &target);
    /// Fills the drop row for the object `obj` and the current drop target.
    void OpdaterDragDropPanel(const QString &obj);
    /// Shows or hides the drop row; "Ved Drop På" can be ticked only while it shows.
    void DragDropButtonsShowHide(bool Visible);
    // ---- end of the drag-and-drop panel block -------------------------------------------

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    // ---- background sound group: loads the volumes and "Gentag" each time it shows ----
    void showEvent(QShowEvent *event) override;
    // ---- end of the background sound group block ----

private:
    /// The tabs as tall as the tallest needs in the font shown now.
    void fitTabsToContent();
    void PickShowHideTargets(QWidget *form);
    /// Hides the sound panel and gives it back to the overview tab.
    void hideSoundPanel();
    void showOrHide(QObject *sender, bool show);
    void toggleTimeline(QObject *sender, bool start);
    void wire(const QString &name, void (TfmStatus::*handler)(QObject *));
    QLabel *m_lbLydEvent = nullptr;
};

/// The one action editor, made and registered as "TfmStatus" on the first call.
TfmStatus *fmStatus();

/// The row letters of a sender's name ("btnShowMK" -> "MK", "imgLydPO" -> "PO"); empty for
/// a name that ends in none.
QString ActionRowOf(const QObject *sender);

} // namespace quorelle::editor
