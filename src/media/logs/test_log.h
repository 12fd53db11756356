#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace quorelle::media {

/// The developer's test log: a stay-on-top window whose memo collects the trace lines the
/// programs write while a project runs, and a button that empties it. The editor names it
/// `TfmTestLog`, the Viewer `TfmTest`.
class TfmTestLog : public QWidget
{
    Q_OBJECT

public:
    /// `formName`: the window's object name in the program that makes it.
    explicit TfmTestLog(const QString &formName, QWidget *parent = nullptr);

    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *Button1 = nullptr;

    /// Empties the memo.
    void Button1Click();
};

} // namespace quorelle::media
