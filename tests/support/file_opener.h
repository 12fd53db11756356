#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace quorelle::test {

/// Takes the place of the desktop's handler for files while it lives: what the program asks
/// the desktop to open is only noted.
class FileOpener : public QObject
{
    Q_OBJECT
public:
    FileOpener();
    ~FileOpener() override;
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

} // namespace quorelle::test
