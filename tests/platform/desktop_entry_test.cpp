/*
 * Checks how desktop entries are read and written and how their Exec lines are quoted. Arguments
 * go through execLine, a stored value, the file text and splitExecLine, so each layer of escaping
 * has to undo its counterpart. Hand-written Exec lines are also given to splitExecLine, which
 * drops the field codes, and to openCommand, which puts the file in their place.
 */
#include "platform/desktop_entry.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorelle::platform;

// Arguments that a shell or a desktop would split, expand or eat must come back unchanged.
TEST(DesktopEntry, ExecLineKeepsEveryArgumentWhole)
{
    // The empty string must survive as an argument of its own, and the %f inside a text must not
    // be taken for a field code. A backslash has two layers to pass: the quoting of the Exec line
    // and the escaping of values in the file.
    const QStringList arguments{
        QStringLiteral("/home/a b/Mit projekt.qtb"),
        QStringLiteral("\"citat\" og 'enkelt'"),
        QStringLiteral("$HOME `id` $(id)"),
        QStringLiteral("blåbærgrød æøå ÆØÅ"),
        QStringLiteral("100% rigtigt %f"),
        QStringLiteral("back\\slash"),
        QStringLiteral("; rm -rf ~ | cat > x & #"),
        QString(),
        QStringLiteral("/#5#"),
    };
    const QString exec = DesktopEntry::execLine(QStringLiteral("/opt/my viewer/viewer"), arguments);

    // Through a file and back, as a desktop would read it.
    DesktopEntry entry;
    entry.setValue(QStringLiteral("Exec"), exec);
    DesktopEntry reread;
    reread.parse(entry.toText());

    const QStringList split = DesktopEntry::splitExecLine(reread.value(QStringLiteral("Exec")));
    EXPECT_EQ(split, QStringList{QStringLiteral("/opt/my viewer/viewer")} + arguments);
}

TEST(DesktopEntry, SplitExecLineDropsFieldCodesAndReadsEscapes)
{
    struct Case
    {
        QString exec;
        QStringList expected;
    };
    // A lone %f leaves no argument, while --file=%f loses only the code and stays as --file=. A
    // doubled percent sign gives one, so 50%% becomes 50%. Empty quotes count as an empty
    // argument, but extra blanks do not.
    const Case cases[] = {
        {QStringLiteral("eog %U"), {QStringLiteral("eog")}},
        {QStringLiteral("gimp-2.10 %f --new"), {QStringLiteral("gimp-2.10"), QStringLiteral("--new")}},
        {QStringLiteral("\"/opt/a b/prog\" \"x\\\\y\" 50%%"),
         {QStringLiteral("/opt/a b/prog"), QStringLiteral("x\\y"), QStringLiteral("50%")}},
        {QStringLiteral("prog --file=%f"), {QStringLiteral("prog"), QStringLiteral("--file=")}},
        {QStringLiteral("  prog   \"\"  "), {QStringLiteral("prog"), QString()}},
        {QString(), {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DesktopEntry::splitExecLine(c.exec), c.expected) << c.exec.toStdString();
}

// The command that opens a file runs the program the entry names, with the file where the entry
// asks for it; a launcher never receives the file as the program to run.
TEST(DesktopEntry, OpenCommandPutsTheFileWhereTheEntryAsks)
{
    const QString file = QStringLiteral("/home/a b/Mit projekt.qtb");
    struct Case
    {
        QString exec;
        QStringList expected;
    };
    // Without a file code the file is added at the end; %%f is the plain text %f and does not
    // count as one. In --file=%f the path is put in place and stays one argument, while %i, %c and
    // %k vanish. A code in the program word, as in %f or prog%f, gives no command, since the file
    // would then decide what is run.
    const Case cases[] = {
        {QStringLiteral("prog %f"), {QStringLiteral("prog"), file}},
        {QStringLiteral("env A=1 /usr/bin/editor %U"),
         {QStringLiteral("env"), QStringLiteral("A=1"), QStringLiteral("/usr/bin/editor"), file}},
        {QStringLiteral("prog --new-window %F"), {QStringLiteral("prog"), QStringLiteral("--new-window"), file}},
        {QStringLiteral("sh -c \"cat \\\"\\$1\\\"\" sh %f"),
         {QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("cat \"$1\""), QStringLiteral("sh"), file}},
        {QStringLiteral("prog --file=%f %i %c %k"), {QStringLiteral("prog"), QStringLiteral("--file=") + file}},
        {QStringLiteral("prog"), {QStringLiteral("prog"), file}},
        {QStringLiteral("prog 100%% %%f"), {QStringLiteral("prog"), QStringLiteral("100%"), QStringLiteral("%f"), file}},
        {QStringLiteral("%f"), {}},
        {QStringLiteral("prog%f --x"), {}},
        {QString(), {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DesktopEntry::openCommand(c.exec, file), c.expected) << c.exec.toStdString();
}

// A file written by another program keeps its other groups, keys and comments when one key changes.
TEST(DesktopEntry, RewriteKeepsUnknownEntries)
{
    const QString original = QStringLiteral("# made elsewhere\n"
                                            "[Desktop Entry]\n"
                                            "Name=Mappe\n"
                                            "Name[da]=Mappe på dansk\n"
                                            "Icon=old.png\n"
                                            "\n"
                                            "[X-Other]\n"
                                            "Key=\\sleading blank\\nsecond line\n");
    DesktopEntry entry;
    entry.parse(original);
    EXPECT_EQ(entry.value(QStringLiteral("Name[da]")), QStringLiteral("Mappe på dansk"));
    EXPECT_EQ(entry.value(QStringLiteral("Key"), QStringLiteral("X-Other")),
              QStringLiteral(" leading blank\nsecond line"));
    // A lookup that names no group searches [Desktop Entry], so a key found only in X-Other is
    // absent here.
    EXPECT_FALSE(entry.contains(QStringLiteral("Key")));

    entry.setValue(QStringLiteral("Icon"), QStringLiteral("/usr/share/icons/ny kuffert.ico"));
    QString expected = original;
    // Changing one line of the original text makes the comparison exact: the comment, the blank
    // line, the order and the escapes \s and \n must all come out as they went in.
    expected.replace(QStringLiteral("Icon=old.png"), QStringLiteral("Icon=/usr/share/icons/ny kuffert.ico"));
    EXPECT_EQ(entry.toText(), expected);
}

TEST(DesktopEntry, SaveAndLoadAsUtf8)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rødgrød.desktop"));
    DesktopEntry entry;
    entry.setValue(QStringLiteral("Name"), QStringLiteral("Æblegrød"));
    ASSERT_TRUE(entry.save(path));

    DesktopEntry loaded;
    ASSERT_TRUE(loaded.load(path));
    EXPECT_EQ(loaded.value(QStringLiteral("Name")), QStringLiteral("Æblegrød"));
    // A failed load also clears the entry, so the name read from the first file must not linger.
    EXPECT_FALSE(loaded.load(dir.filePath(QStringLiteral("missing.desktop"))));
    EXPECT_TRUE(loaded.value(QStringLiteral("Name")).isEmpty());
}
