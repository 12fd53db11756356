#pragma once

#include <QString>

namespace quorelle::editor {

/// The tool window's link buttons while an object is selected in edit mode. The record,
/// fetch and delete object-sound buttons are shown (their page counterparts hidden) and the
/// video-service and video link buttons enabled with every object.
struct ObjectLinkButtons
{
    /// `btnAddNewPage` and `btnAddSubProject`: visible (and enabled) while the object has no page target.
    bool addNewPageVisible = false;
    /// `btnFollowLink` and `btnGoToSubProject` are visible otherwise.
    bool followLinkVisible = false;
    bool followLinkEnabled = false;
    bool goToSubProjectEnabled = false;
    bool deleteLinkEnabled = false;
};

/// The picture window's (`TfmEgenskBillede`) fields as a picture press in edit mode fills them.
struct PicturePropertyFields
{
    QString edTTT;
    bool cbVisible = true;
    bool cbShowInPopup = false;
    bool cbCloseOnPageChange = true;
    /// `cbCloseOnPageChange` can be changed only for a pop-up picture.
    bool closeOnPageChangeEnabled = false;
    /// Left untouched during the cut and copy area modes.
    bool transparencyFilled = false;
    bool cbTransperant = false;
    /// The swatch `shTransparent` (as 0x00BBGGRR), when `cbTransperant` is checked.
    quint32 transparentColor = 0xFFFFFF;
};

} // namespace quorelle::editor
