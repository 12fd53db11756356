#include "media/page/text_field_builder.h"

#include "controls/objects/rich_edit_with_links.h"
#include "core/project/ini_document.h"
#include "media/page/page_build_host.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

using namespace quorelle;

namespace {

const char *kFields = R"([Side1]
Objstr=T1S1 T2S1 T3S1
TextTarget=T2S1
[T1S1]
ppi=96
[T2S1]
Readonly=0
RightText=to tre
[T3S1]
ppi=120
)";

/// A page of three text fields shown at `scale`, by a program that keeps a writable field's
/// sizes or not, on a screen of 96 pixels per inch.
class FieldPageHost : public media::PageBuildHost
{
public:
    FieldPageHost(double scale, bool keepsWritable) : m_scale(scale), m_keepsWritable(keepsWritable)
    {
        project.loadFromBytes(kFields);
        QDir(folder.path()).mkpath(QStringLiteral("tekster"));
    }
    core::IniDocument &projectIni() override { return project; }
    core::IniDocument &userTemp() override { return temp; }
    int currentPage() const override { return 1; }
    bool playing() const override { return true; }
    QWidget *pageObject(const QString &) override { return nullptr; }
    QList<QWidget *> pageControls() override { return {}; }
    QString dataFolder() const override { return folder.path() + QLatin1Char('/'); }
    double scale() const override { return m_scale; }
    int screenLength(int design, bool) const override { return int(design * m_scale); }
    bool writableTextKeepsItsSizes() const override { return m_keepsWritable; }

    void writeText(const QString &name, const QByteArray &text) const
    {
        QFile file(dataFolder() + QStringLiteral("tekster/") + name + QStringLiteral(".txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    core::IniDocument project;
    core::IniDocument temp;
    QTemporaryDir folder;

private:
    double m_scale;
    bool m_keepsWritable;
};

} // namespace

// A text written at this screen's resolution and shown as designed keeps its sizes; a scaled
// page or another resolution scales them, a writable field's only where the program does so.
TEST(TextFieldBuilder, TheSizesOfTheTextFollowTheScreenAndTheScale)
{
    struct Case
    {
        const char *name;
        double scale;
        bool keepsWritable;
        double factor;
    };
    const Case cases[] = {
        {"T1S1", 1.0, true, 1.0},
        {"T1S1", 1.5, true, 1.5 * 0.97},
        {"T2S1", 1.5, true, 1.0},
        {"T2S1", 1.5, false, 1.5 * 0.97},
        {"T3S1", 1.0, false, 120.0 / 96 * 0.97},
        {"T3S1", 2.0, true, 120.0 / 96 * 2 * 0.97},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.scale));
        FieldPageHost host(c.scale, c.keepsWritable);
        EXPECT_DOUBLE_EQ(media::TextFieldTextScale(host, QLatin1String(c.name)), c.factor);
    }
}

// The text is read with its sizes scaled; a field without its file keeps what it shows, and a
// name that is no file name reads nothing.
TEST(TextFieldBuilder, LoadsTheTextScaledAndLeavesAFieldWithoutFile)
{
    FieldPageHost host(1.5, true);
    host.writeText(QStringLiteral("T1S1"), "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Hej}");
    QTextDocument document;
    ASSERT_TRUE(media::LoadTextFieldText(host, QStringLiteral("T1S1"), &document).ok());
    EXPECT_EQ(document.toPlainText(), QStringLiteral("Hej"));
    EXPECT_DOUBLE_EQ(document.begin().begin().fragment().charFormat().fontPointSize(), std::nearbyint(24 * 1.5 * 0.97) / 2);

    QTextDocument kept;
    kept.setPlainText(QStringLiteral("som lavet"));
    EXPECT_FALSE(media::LoadTextFieldText(host, QStringLiteral("T3S1"), &kept).ok());
    EXPECT_FALSE(media::LoadTextFieldText(host, QStringLiteral("../T1S1"), &kept).ok());
    EXPECT_EQ(kept.toPlainText(), QStringLiteral("som lavet"));
}

// The page's answer field is writable, and starts empty when its text is its right answer;
// another field shows its text.
TEST(TextFieldBuilder, TheAnswerFieldStartsEmptyWhenItShowsItsRightAnswer)
{
    FieldPageHost host(1.0, true);
    host.writeText(QStringLiteral("T1S1"), "et");
    host.writeText(QStringLiteral("T2S1"), "to  tre ");
    controls::TRichEditWithLinks *other = media::BuildTextFieldObject(host, QStringLiteral("T1S1"));
    controls::TRichEditWithLinks *answer = media::BuildTextFieldObject(host, QStringLiteral("T2S1"));
    ASSERT_TRUE(other && answer);
    const std::unique_ptr<QWidget> ownedOther(other), ownedAnswer(answer);
    EXPECT_EQ(other->toPlainText(), QStringLiteral("et"));
    EXPECT_TRUE(other->isReadOnly());
    EXPECT_EQ(answer->toPlainText(), QString());
    EXPECT_FALSE(answer->isReadOnly());
}
