#pragma once

#include "fuzz/rtf/rtf_exercise.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>


namespace quorelle::test {

inline QByteArray readTestData(const QString &relativePath)
{
    QFile f(QStringLiteral(QUORELLE_TEST_DATA "/") + relativePath);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

/// The text of a stored link range "start_length" as the document holds it.
inline QString textAt(const QTextDocument &doc, int start, int length)
{
    QTextCursor c(const_cast<QTextDocument *>(&doc));
    c.setPosition(start);
    c.setPosition(start + length, QTextCursor::KeepAnchor);
    return c.selectedText();
}

/// The format of the character at a position.
inline QTextCharFormat formatAt(const QTextDocument &doc, int position)
{
    QTextCursor c(const_cast<QTextDocument *>(&doc));
    c.setPosition(position + 1);
    return c.charFormat();
}

} // namespace quorelle::test
