#pragma once

#include "core/base/scripted_dialog_service.h"
#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "editor/fake_main_window.h"
#include "editor/packaging/pak_form.h"
#include "editor/packaging/windows_package.h"
#include "support/file_opener.h"
#include "support/folder_files.h"
#include "support/headless_browser.h"
#include "support/manual_clock_scope.h"
#include "support/waiting_clock_driver.h"

#include <functional>

#include <QCheckBox>
#include <QDirIterator>
#include <QImage>
#include <QJsonArray>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>


namespace quorelle::test {

using namespace quorelle::editor;

/// Packs the project the editor's main window has open with "Pak til Html" in the pack
/// window, then "Start", as the author does it, into a package folder below `outFolder` dated
/// 5 March 2024: the package's root, which holds the project's folder `name`.
/// `ForgetHtmlPacking` takes the date and the folder away again.
inline QString PackAsHtml(const QString &outFolder, const QString &name)
{
    setPackageDateSource([] { return QDate(2024, 3, 5); });
    core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("QRPackDir"), outFolder + QStringLiteral("/"));
    ShowPackWindow();
    TfmPak *pak = fmPak();
    for (QCheckBox *box : {pak->cbiPad, pak->cbHtnlPresenter, pak->cbConvertOriginal, pak->cbConvertMP4})
        box->setChecked(false);
    QTest::mouseClick(pak->cbWeb, Qt::LeftButton);
    QTest::mouseClick(pak->btnStartPak, Qt::LeftButton);
    return outFolder + QStringLiteral("/Quorelle pakninger/") + name +
           QStringLiteral("_Pakning_05-03-2024/Html package for Web - iPad - Android - Mac/");
}

inline void ForgetHtmlPacking()
{
    setPackageDateSource({});
    core::SettingsIni().deleteKey(QStringLiteral("QTB"), QStringLiteral("QRPackDir"));
    if (TfmPak *pak = existingFmPak())
        pak->close();
}

/// A fixture project of tests/data packed with "Pak til Html" in the pack window, then
/// opened from file:// in a fresh page of the suite's headless Chromium (800 × 600 unless a
/// test asks for another size). Any error the page reports
/// fails the test.
class HtmlPackBrowserFixture : public testing::Test
{
protected:
    /// The suite's tests open their pages in one browser, started here once.
    static void SetUpTestSuite() { (void)test::HeadlessBrowser::startShared(); }
    static void TearDownTestSuite() { test::HeadlessBrowser::endShared(); }

    /// Copies tests/data/<fixture> (its project file <name>.qtb), lets `prepare` add to
    /// the copy, and packs it; then starts the browser unless `withBrowser` is false.
    void packFixture(const char *fixture, const QString &name, const std::function<void(const QString &)> &prepare = {},
                     bool withBrowser = true)
    {
        projectName = name;
        if (withBrowser && test::HeadlessBrowser::findProgram().isEmpty())
            GTEST_SKIP() << "no headless Chromium (scripts/install-deps.sh installs chromium-headless-shell)";
        core::setUILanguage(core::Language::Danish);
        projectFolder = work.path() + QStringLiteral("/");
        const QString from = QStringLiteral(QUORELLE_TEST_DATA "/") + QLatin1String(fixture);
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString target = projectFolder + QDir(from).relativeFilePath(file);
            QDir().mkpath(QFileInfo(target).absolutePath());
            ASSERT_TRUE(QFile::copy(file, target));
        }
        if (prepare)
            prepare(projectFolder);
        window.setEditMode(true);
        // The package takes the page's size and the arrows' places from the main window.
        window.Form()->resize(800, 600);
        if (window.Tilbage())
            window.Tilbage()->setGeometry(10, 530, 60, 60);
        if (window.Frem())
            window.Frem()->setGeometry(730, 530, 60, 60);
        window.setProjectPath(projectFolder, name, QStringLiteral(".qtb"));
        ASSERT_TRUE(window.ProjectIni().load(projectFolder + name + QStringLiteral(".qtb")));

        root = PackAsHtml(out.path(), name);
        ASSERT_TRUE(QFileInfo::exists(index())) << test::filesBelow(root).join(QLatin1Char('\n')).toStdString();
        if (withBrowser)
            ASSERT_TRUE(browser.start(browserSize.width(), browserSize.height())) << browser.error().toStdString();
    }
    void TearDown() override
    {
        EXPECT_TRUE(browser.consoleErrors().isEmpty()) << browser.consoleErrors().join(QLatin1Char('\n')).toStdString();
        ForgetHtmlPacking();
    }

    QString index() const { return root + projectName + QStringLiteral("/index.html"); }
    QString pageFile(const char *page) const { return root + projectName + QStringLiteral("/pages/") + QLatin1String(page); }

    /// Opens a page and waits until its run-time has placed it.
    void openPage(const QString &file)
    {
        ASSERT_TRUE(browser.open(file)) << browser.error().toStdString();
        ASSERT_TRUE(browser.waitFor(QStringLiteral("typeof qrCurrentPage === 'string' && qrCurrentPage !== ''")))
            << browser.error().toStdString();
    }
    QString visibility(const QString &id)
    {
        return browser
            .evaluate(QStringLiteral("getComputedStyle(document.getElementById('%1')).visibility").arg(id))
            .toString();
    }
    /// The project's area in the window: its scale and its top-left corner.
    struct Area
    {
        double scale;
        double left;
        double top;
    };
    Area area()
    {
        // One question of the browser: the suites ask it for every box they measure.
        const QJsonArray size =
            browser.evaluate(QStringLiteral("[readIni('int','Project','ClientWidth',800), readIni('int','Project','ClientHeight',600)]"))
                .toArray();
        const double w = size.at(0).toDouble();
        const double h = size.at(1).toDouble();
        const double W = browserSize.width(), H = browserSize.height();
        const double scale = std::min(W / w, H / h);
        return {scale, std::round((W - w * scale) / 2), std::round((H - h * scale) / 2)};
    }
    QString pageAddress() { return QUrl(browser.currentUrl()).path(); }

    /// The browser window's inner size; a test may set it before packing.
    QSize browserSize{800, 600};
    quorelle::test::FakeMainWindow window;
    core::ScopedScriptedDialogs dialogs;
    test::FileOpener opener;
    test::ManualClockScope clock;
    test::WaitingClockDriver driver{50};
    QTemporaryDir out;
    QTemporaryDir work;
    QString projectFolder;
    QString projectName;
    QString root;
    test::HeadlessBrowser browser;
};

} // namespace quorelle::test
