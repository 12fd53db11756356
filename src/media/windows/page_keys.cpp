/*
 * Lets the user choose a new key for one of five settings. The pressed button fixes an index,
 * which selects both the row of controls to update and the ini entry to write, and nothing changes
 * until the modal picker ends with a non-zero key.
 */
#include "media/windows/page_keys.h"

#include "controls/services/modal_runner.h"
#include "core/project/ini_document.h"
#include "media/windows/select_key_form.h"

#include <QLabel>
#include <QLineEdit>

namespace quorelle::media {

namespace {

struct StoredKey
{
    const char *section;
    const char *key;
};

/// Where each of the five keys is stored, in the order of PageKeyBoxes.
constexpr std::array<StoredKey, 5> kStoredKeys{{
    {"Siden", "SideskiftFremTast"},
    {"Siden", "SideskiftTilbageTast"},
    {"Siden", "SoundKey"},
    {"Project", "ScanMoveKey"},
    {"Project", "ScanClick"},
}};

} // namespace

bool PickPageKey(QPushButton *pressed, const PageKeyBoxes &boxes, core::KeyNameTable names, core::IniDocument &store,
                 QWidget *parent)
{
    // The index is shared with kStoredKeys, so both arrays must keep the same order.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const PageKeyBox &box = boxes[i];
        if (!pressed || box.button != pressed)
            continue;
        QList<QLineEdit *> used;
        // The list includes the box being changed. Pressing its current key is no clash, because
        // the picker compares with edKey first and leaves SelectedKey at 0.
        for (const PageKeyBox &other : boxes)
            used.append(other.edit);
        TfmselectKey picker(used, names, parent);
        picker.SelectedKey = 0;
        picker.Focus = pressed;
        picker.edKey->setText(box.edit->text());
        picker.lbFunction->setText(box.label->text());
        controls::ShowModal(&picker);
        if (picker.SelectedKey == 0)
            return false;
        box.edit->setText(core::KeyCodeToName(picker.SelectedKey, names));
        store.writeInteger(QLatin1String(kStoredKeys[i].section), QLatin1String(kStoredKeys[i].key), picker.SelectedKey);
        return true;
    }
    return false;
}

} // namespace quorelle::media
