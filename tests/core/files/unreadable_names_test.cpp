#include "core/files/unreadable_names.h"
#include "core/text/ui_language.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quorelle::core;

// Names in Latin-1 bytes (a project from an old stick) reach the program with U+FFFD: the
// file is found by its bytes and its name read as Windows-1252, in a folder on the way too.
TEST(UnreadableNames, NamesInAnOldCharacterSetAreFoundAndReadAsWindows1252)
{
    QTemporaryDir dir;
    const QByteArray root = QFile::encodeName(dir.path()) + '/';
    ASSERT_EQ(::mkdir((root + "\xc6" "bler").constData(), 0700), 0);
    for (const QByteArray file : {QByteArray("G\xe5rden.qtb"), QByteArray("\xc6" "bler/K\xf8" "er.qtb"),
                                  QByteArray("Gaarden.qtb")}) {
        const int fd = ::open((root + file).constData(), O_CREAT | O_WRONLY, 0600);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    const struct
    {
        QByteArray given; // the bytes of the path, below the folder
        const char *readable; // empty when the name is fine or names nothing
    } cases[] = {
        {"G\xe5rden.qtb", "Gården.qtb"},
        {"\xc6" "bler/K\xf8" "er.qtb", "Æbler/Køer.qtb"},
        {"Gaarden.qtb", ""},
        {"K\xe6rden.qtb", ""}, // an unreadable name that is not there
    };
    for (const auto &c : cases) {
        const std::optional<QString> found = UnreadableFileName(QFile::decodeName(root + c.given));
        if (*c.readable)
            EXPECT_EQ(found, QDir::cleanPath(dir.path()) + QLatin1Char('/') + QString::fromUtf8(c.readable)) << c.readable;
        else
            EXPECT_FALSE(found) << c.given.toHex().constData();
    }
    EXPECT_FALSE(UnreadableProjectMessage(QFile::decodeName(root + "Gaarden.qtb")));
    setUILanguage(Language::English);
    EXPECT_EQ(UnreadableProjectMessage(QFile::decodeName(root + "G\xe5rden.qtb")),
              QStringLiteral("The project's name cannot be read, because it is written in an older character set. Rename the "
                             "project file and the folder of the same name, then open the project again:\n") +
                  QDir::cleanPath(dir.path()) + QString::fromUtf8("/Gården.qtb"));
    setUILanguage(Language::Danish);
    // Qt cannot remove what it cannot name: the test's folder is left empty by the bytes.
    ::unlink((root + "G\xe5rden.qtb").constData());
    ::unlink((root + "\xc6" "bler/K\xf8" "er.qtb").constData());
    ::rmdir((root + "\xc6" "bler").constData());
}
