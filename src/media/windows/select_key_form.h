#pragma once

#include "core/text/key_names.h"

#include <QDialog>
#include <QList>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

namespace quorelle::media {

/// The key picker "Tryk nu på den tast du vil benytte": captures one key press for the
/// function named in `lbFunction`. The caller fills `edKey` with the name of the function's
/// current key and passes its key boxes, so that a key another function uses is refused;
/// after the dialog a non-zero `SelectedKey` is the new key. Shared by the editor's page
/// design window and the Viewer's user settings, each with its own key names.
class TfmselectKey : public QDialog
{
    Q_OBJECT
public:
    /// `usedKeys`: the calling window's key boxes in the order they are tried (forward page,
    /// back page, page sound, scan move, scan select).
    explicit TfmselectKey(QList<QLineEdit *> usedKeys, core::KeyNameTable names = core::KeyNameTable::Editor,
                          QWidget *parent = nullptr);

    /// The captured virtual-key code; 0 for none.
    int SelectedKey = 0;
    /// The caller's button that opened the picker.
    QPointer<QWidget> Focus;

    QLabel *lbFunction = nullptr;
    QLineEdit *edKey = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnAbort = nullptr;
    QLabel *imgKey = nullptr;

    void TranslateSelectKeyForm();
    /// A key pressed in the picker, as its virtual-key code.
    void KeyDownCode(int code);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QList<QPointer<QLineEdit>> m_usedKeys;
    core::KeyNameTable m_names;
};

} // namespace quorelle::media
