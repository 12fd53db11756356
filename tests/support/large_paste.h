#pragma once

#include <QString>

namespace quorelle::test {

/// About five megabytes of text in lines of some sixty characters, as a learner might copy a
/// long document: 5,000,000 characters, far above what a text box takes in one paste.
inline const QString &FiveMegabytesOfText()
{
    static const QString text = [] {
        const QString line = QStringLiteral("Køerne står i stalden og spiser hø fra krybben hele dagen.\n");
        QString all;
        all.reserve(5000000);
        while (all.size() < 5000000)
            all += line;
        all.truncate(5000000);
        return all;
    }();
    return text;
}

} // namespace quorelle::test
