/*
 * Writes small shortcut files into a temporary folder and checks the address that ReadUrlShortcut
 * takes from each, with an empty string as the answer where there is none to take.
 */
#include "core/project/url_shortcut.h"
#include "support/folder_files.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quorelle::core;

TEST(UrlShortcut, ReadsTheAddressOfAWindowsInternetShortcut)
{
    QTemporaryDir dir;
    struct Case
    {
        QByteArray content;
        QString expected;
    };
    // The second case holds the byte E5 and expects å, so the text is decoded as a single-byte
    // Windows code page, and lower-case section and key names still match.
    const Case cases[] = {
        {"[{000214A0-0000-0000-C000-000000000046}]\r\nProp3=19,11\r\n[InternetShortcut]\r\nIDList=\r\n"
         "URL=https://www.example.org/side?a=1&b=2\r\nIconIndex=0\r\n",
         QStringLiteral("https://www.example.org/side?a=1&b=2")},
        {"[internetshortcut]\nurl=http://example.org/bl\xe5\n", QStringLiteral("http://example.org/blå")},
        {"[InternetShortcut]\r\nIDList=\r\n", QString()},
        {"\x00\x01\x02 binary", QString()},
    };
    int n = 0;
    for (const Case &c : cases) {
        const QString file = dir.filePath(QStringLiteral("u%1.url").arg(n++));
        quorelle::test::writeFile(file, c.content);
        EXPECT_EQ(ReadUrlShortcut(file), c.expected) << c.content.constData();
    }
    EXPECT_TRUE(ReadUrlShortcut(dir.filePath(QStringLiteral("mangler.url"))).isEmpty());
    EXPECT_TRUE(ReadUrlShortcut(dir.path()).isEmpty());
}
