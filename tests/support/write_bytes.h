#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace quorelle::test {

/// Writes `bytes` to `path` whole; false when the file cannot be written. One definition for every
/// test program: two inline helpers of one name and signature but different bodies link to whichever
/// the linker keeps.
inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace quorelle::test
