#include "media/logs/test_log.h"

#include "core/text/translate.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorelle::media {

TfmTestLog::TfmTestLog(const QString &formName, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(formName);
    setWindowTitle(QStringLiteral("Test"));
    auto *layout = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    layout->addWidget(Memo1, 1);
    Button1 = new QPushButton(core::TranslateText(QStringLiteral("Ryd")), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    layout->addWidget(Button1);
    connect(Button1, &QPushButton::clicked, this, &TfmTestLog::Button1Click);
    resize(400, 300);
}

void TfmTestLog::Button1Click()
{
    Memo1->clear();
}

} // namespace quorelle::media
