/*
 * Builds a small window with a text memo above a clear button; the memo is a public member, so
 * other code can add lines to it directly.
 */
#include "media/logs/test_log.h"
#include "controls/services/button_texts.h"

#include "core/text/translate.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorelle::media {

// Qt::Window makes it a separate window even when a parent is given, and that parent still deletes
// it.
TfmTestLog::TfmTestLog(const QString &formName, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(formName);
    setWindowTitle(QStringLiteral("Test"));
    auto *layout = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    layout->addWidget(Memo1, 1);
    Button1 = new QPushButton(this);
    controls::CaptionButton(Button1, QStringLiteral("Ryd"));
    Button1->setObjectName(QStringLiteral("Button1"));
    layout->addWidget(Button1);
    connect(Button1, &QPushButton::clicked, this, &TfmTestLog::Button1Click);
    resize(400, 300);
    // Closed from its face too, not only from a title bar the desktop may not draw.
    controls::AddWindowCloseButton(this);
}

void TfmTestLog::Button1Click()
{
    Memo1->clear();
}

} // namespace quorelle::media
