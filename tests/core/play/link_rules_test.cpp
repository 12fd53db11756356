#include "core/play/link_rules.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace quorelle;
using core::LinkAction;
using core::LinkKind;
using core::LinkPlace;
using core::LinkUse;

namespace {

/// A project's data folder beside a folder of the user's, with links between them.
struct LinkFolders
{
    LinkFolders()
    {
        QDir root(dir.path());
        root.mkpath(QStringLiteral("Proj/billeder/Ferie"));
        root.mkpath(QStringLiteral("home/Billeder"));
        data = dir.filePath(QStringLiteral("Proj/"));
        write(data + QStringLiteral("doc.pdf"));
        write(data + QStringLiteral("Leaf.qtp"));
        write(dir.filePath(QStringLiteral("home/secret.pdf")));
        QFile::link(dir.filePath(QStringLiteral("home/secret.pdf")), data + QStringLiteral("out.pdf"));
        QFile::link(dir.filePath(QStringLiteral("home/Billeder")), data + QStringLiteral("billeder/Ud"));
        QFile::link(data + QStringLiteral("doc.pdf"), data + QStringLiteral("within.pdf"));
        ::mkfifo(QFile::encodeName(data + QStringLiteral("fifo.pdf")).constData(), 0600);
    }
    static void write(const QString &path)
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("x");
    }
    QString at(const char *relative) const { return data + QLatin1String(relative); }

    QTemporaryDir dir;
    QString data;
};

} // namespace

// A link that leads out through a link of the file system is outside however it is spelt,
// a FIFO is no file to hand the desktop, and a folder is no file (nor the reverse).
TEST(LinkRules, TheTargetsPlaceIsFoundWithEveryLinkFollowed)
{
    LinkFolders f;
    const struct
    {
        QString target;
        bool folder;
        LinkPlace place;
    } cases[] = {
        {f.at("doc.pdf"), false, LinkPlace::Inside},
        {f.at("within.pdf"), false, LinkPlace::Inside},
        {f.at("billeder/Ferie"), true, LinkPlace::Inside},
        {f.at("out.pdf"), false, LinkPlace::Outside},
        {f.at("billeder/Ud"), true, LinkPlace::Outside},
        {f.at("billeder/../../home/secret.pdf"), false, LinkPlace::Outside},
        {f.dir.filePath(QStringLiteral("home/Billeder")), true, LinkPlace::Outside},
        {f.at("none.pdf"), false, LinkPlace::Missing},
        {f.at("billeder/Ingen"), true, LinkPlace::Missing},
        {QString(), false, LinkPlace::Missing},
        {f.at("fifo.pdf"), false, LinkPlace::Special},
        {QStringLiteral("/dev/zero"), false, LinkPlace::Special},
        {f.at("billeder/Ferie"), false, LinkPlace::Special},
        {f.at("doc.pdf"), true, LinkPlace::Special},
    };
    for (const auto &c : cases)
        EXPECT_EQ(core::PlaceOfLinkTarget(c.target, f.data, c.folder), c.place) << c.target.toStdString();
}

// The one table every program asks. Outside the project a folder, a program or a document
// opens only after a question; a packer takes nothing that is not inside.
TEST(LinkRules, EveryKindAndPlaceHasOneAction)
{
    using A = LinkAction;
    const struct
    {
        LinkKind kind;
        A inside, outside, missing, special;
    } play[] = {
        {LinkKind::PictureFolder, A::Open, A::AskFirst, A::Missing, A::Refuse},
        {LinkKind::Jukebox, A::Open, A::AskFirst, A::Missing, A::Refuse},
        {LinkKind::Program, A::AskFirst, A::AskFirst, A::Missing, A::Refuse},
        {LinkKind::PackedProject, A::Open, A::Open, A::Missing, A::Refuse},
        {LinkKind::UnpackedProject, A::Open, A::Open, A::Missing, A::Refuse},
        {LinkKind::Document, A::Open, A::AskFirst, A::Missing, A::Refuse},
    };
    const LinkPlace places[] = {LinkPlace::Inside, LinkPlace::Outside, LinkPlace::Missing, LinkPlace::Special};
    for (const auto &row : play) {
        const A expected[] = {row.inside, row.outside, row.missing, row.special};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(core::DecideLink(row.kind, places[i], LinkUse::Play), expected[i])
                << int(row.kind) << " at " << i;
            EXPECT_EQ(core::DecideLink(row.kind, places[i], LinkUse::Pack), i == 0 ? A::Open : A::Refuse)
                << int(row.kind) << " at " << i;
        }
    }
    // Links to no file of the machine open as their kind says, wherever "place" would be.
    for (LinkKind kind : {LinkKind::WebAddress, LinkKind::VideoEmbed, LinkKind::VideoSearch, LinkKind::VideoFavourites}) {
        for (LinkPlace place : places) {
            EXPECT_EQ(core::DecideLink(kind, place, LinkUse::Play), A::Open);
            EXPECT_EQ(core::DecideLink(kind, place, LinkUse::Pack), A::Open);
        }
    }
}
