/*
 * Checks how a settings window's five key buttons let the user pick a new key and store it. Each
 * test builds a small window of button, edit and label rows, installs a modal runner that plays
 * the user in the picker dialog, and calls PickPageKey. The outcome is read from the edit boxes,
 * from an in-memory project store and from what the runner noted while the picker was open. Every
 * test runs once for each of the two key name tables.
 */
#include "media/windows/page_keys.h"

#include "controls/services/modal_runner.h"
#include "core/base/scripted_dialog_service.h"
#include "core/project/ini_document.h"
#include "media/windows/select_key_form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace quorelle;

namespace {

/// A settings window's five keys, as both programs lay them out.
struct KeyWindow
{
    KeyWindow()
    {
        const char *functions[] = {"Sideskift (frem)", "Sideskift (tilbage)", "Sidelyd", "Skanner flyt", "Skanner vælg"};
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            boxes[i] = {new QPushButton(QStringLiteral("Skift"), &window), new QLineEdit(&window),
                        new QLabel(QString::fromUtf8(functions[i]), &window)};
            // A different text in each box, K0 to K4, shows which box the picker was opened for
            // and whether the others were left alone.
            boxes[i].edit->setText(QStringLiteral("K%1").arg(i));
        }
    }
    QWidget window;
    media::PageKeyBoxes boxes;
};

struct StoredKey
{
    const char *section;
    const char *key;
};

// The order must match the rows of KeyWindow, since the test uses one index for both.
const StoredKey kStored[] = {
    {"Siden", "SideskiftFremTast"}, {"Siden", "SideskiftTilbageTast"}, {"Siden", "SoundKey"},
    {"Project", "ScanMoveKey"},     {"Project", "ScanClick"},
};

class PageKeys : public ::testing::TestWithParam<core::KeyNameTable>
{
protected:
    // The runner captures the fixture, so it must be removed before the fixture is destroyed.
    void TearDown() override { controls::setModalRunner({}); }
    /// The picker answers with `key` and OK (or Abort), noting the function it was shown for.
    void pickWith(Qt::Key key, bool ok = true)
    {
        controls::setModalRunner([this, key, ok](QDialog *shown) {
            auto *picker = qobject_cast<media::TfmselectKey *>(shown);
            if (!picker)
                return int(QDialog::Rejected);
            // The runner takes the place of the dialog's own modal loop, so it shows the dialog
            // itself, and reads both texts before the key click can change them.
            shown->show();
            function = picker->lbFunction->text();
            current = picker->edKey->text();
            QTest::keyClick(picker->edKey, key);
            QTest::mouseClick(ok ? picker->btnOk : picker->btnAbort, Qt::LeftButton);
            return picker->result();
        });
    }

    core::ScopedScriptedDialogs dialogs;
    core::IniDocument store;
    QString function, current;
};

TEST_P(PageKeys, EachSkiftButtonSetsItsOwnKeyInItsOwnPlace)
{
    for (std::size_t i = 0; i < std::size(kStored); ++i) {
        SCOPED_TRACE(kStored[i].key);
        KeyWindow w;
        pickWith(Qt::Key_F5);
        EXPECT_TRUE(media::PickPageKey(w.boxes[i].button, w.boxes, GetParam(), store, &w.window));
        EXPECT_EQ(function, w.boxes[i].label->text());
        EXPECT_EQ(current, QStringLiteral("K%1").arg(i));
        // F5 has the Windows virtual-key code 116. That number is what gets stored, while the box
        // shows its name from the table under test.
        EXPECT_EQ(w.boxes[i].edit->text(), core::KeyCodeToName(116, GetParam()));
        EXPECT_EQ(store.readInteger(QLatin1String(kStored[i].section), QLatin1String(kStored[i].key), 0), 116);
        for (std::size_t other = 0; other < w.boxes.size(); ++other)
            if (other != i)
                EXPECT_EQ(w.boxes[other].edit->text(), QStringLiteral("K%1").arg(other));
        // The store is shared by all five rounds, so it is emptied to keep one row's key from
        // being there in the next.
        store.clear();
    }
}

TEST_P(PageKeys, AbortOrAnotherButtonStoresNothing)
{
    KeyWindow w;
    pickWith(Qt::Key_F5, false);
    EXPECT_FALSE(media::PickPageKey(w.boxes[0].button, w.boxes, GetParam(), store, &w.window));
    EXPECT_EQ(w.boxes[0].edit->text(), QStringLiteral("K0"));
    QPushButton stranger;
    // The aborted picker above left its label text here. Cleared, the string stays empty unless a
    // second picker opens.
    function.clear();
    pickWith(Qt::Key_F5);
    EXPECT_FALSE(media::PickPageKey(&stranger, w.boxes, GetParam(), store, &w.window));
    EXPECT_TRUE(function.isEmpty()) << "no picker for a button that is none of the five";
    // Covers both refusals at once, as neither the abort nor the unknown button may leave a
    // section behind.
    EXPECT_TRUE(store.readSections().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, PageKeys,
                         ::testing::Values(core::KeyNameTable::Editor, core::KeyNameTable::Viewer));

} // namespace
