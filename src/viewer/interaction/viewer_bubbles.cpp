#include "viewer/interaction/viewer_bubbles.h"

#include "controls/objects/image2.h"
#include "core/files/project_data_file.h"
#include "core/files/safe_names.h"
#include "core/pictures/text_label.h"
#include "core/project/ini_document.h"
#include "core/text/rtf/rich_text_file.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/objects/project_scale.h"
#include "viewer/objects/viewer_objects.h"

#include <QFileInfo>
#include <QPixmap>
#include <QPointer>
#include <QTextDocument>

#include <algorithm>

namespace quorelle::viewer {

namespace {

// The Viewer's defaults where the editor's label window has its own.
constexpr core::TextLabelDefaults kViewerLabelDefaults{false, 304};
// The text box fills a window of the box's width; its frame and borders take this much of it.
constexpr int kTextBoxFrame = 20;

int viewerBubblesScaled(int value, bool up = false)
{
    return ScaleToProject(value, viewerState().ProjectScale, up);
}

QString textFileOf(const QString &name)
{
    return viewerState().dataFolder() + QStringLiteral("tekster/") + name + QStringLiteral(".txt");
}

// The main window's own picture under the label, the label itself left out. Only our own
// window is read: what other programs show on the screen is never copied.
QImage pageBeneath(QWidget *control, const QSize &size)
{
    TMainform *w = viewerWindows().Mainform;
    if (!w)
        return QImage();
    const bool wasHidden = control->isHidden();
    const QPoint place = w->isAncestorOf(control) ? control->mapTo(w, QPoint(0, 0)) : control->pos();
    control->hide();
    QImage page = w->grab(QRect(place, size)).toImage();
    // Hidden labels stay hidden: drawing one anew must not show it.
    control->setVisible(!wasHidden);
    if (!page.isNull() && page.size() != size)
        page = page.scaled(size);
    return page;
}

} // namespace

bool LoadTextLabelBox(const QString &name, bool keepBackground)
{
    ViewerState &state = viewerState();
    if (state.Closing)
        return false;
    TMyObject *node = FindViewerObject(name);
    QPointer<controls::TImage2> image = node ? qobject_cast<controls::TImage2 *>(node->AObject) : nullptr;
    if (!image)
        return false;
    if (!core::isSafePathComponent(name) || !core::IsProjectDataFile(viewerState().dataFolder(), textFileOf(name)))
        return true;

    const core::TextLabelKeys keys = core::readTextLabelKeys(state.ProjectIni, name, kViewerLabelDefaults);
    int fontSize = viewerBubblesScaled(keys.fontSize);
    if (state.ProjectScale < 1.0)
        --fontSize;
    core::TextLabelPaint paint;
    paint.font = core::textLabelFont(keys, fontSize);
    paint.fontColor = keys.fontColor;
    paint.background = keys.background;
    paint.looks = keys.looks;
    paint.bubbleLeft = keys.bubbleLeft;
    paint.centred = keys.centred;
    paint.penWidth = viewerBubblesScaled(2, true);

    // A label whose text cannot be read keeps the picture it shows: drawn empty, it would
    // tell the learner there is nothing to read.
    QTextDocument text;
    if (!core::loadRichTextFile(textFileOf(name), &text).ok())
        return true;
    // A box wider than any picture wraps as the widest picture would; a box narrower than
    // its frame still wraps, as narrow as it gets.
    const int box = viewerBubblesScaled(std::clamp(keys.boxSizeWidth, 0, core::kMaxTextLabelSide));
    const core::TextLabelLines lines = core::layOutTextLabel(text.toPlainText(), paint.font, qMax(1, box - kTextBoxFrame));
    const core::TextLabelFrame frame = core::textLabelFrame(lines, fontSize, keys.looks.framed());

    core::TextLabelBackground beneath;
    if (!keepBackground)
        beneath = [image](const QSize &size) { return image ? pageBeneath(image, size) : QImage(); };
    const QImage drawn = core::drawTextLabel(lines, frame, paint, beneath);
    if (!image)
        return false;
    const QImage picture = core::transparentTextLabel(drawn);
    image->setPicture(picture);
    image->resize(picture.size());
    image->setStretch(true);
    return true;
}

void RedrawCopiedBubbles()
{
    QStringList labels;
    for (const TMyObject &node : viewerObjects()) {
        // Pictures only: an animation is a picture control of its own kind.
        if (node.AObject && node.AObject->metaObject() == &controls::TImage2::staticMetaObject)
            labels << node.Navn;
    }
    const core::IniDocument &project = viewerState().ProjectIni;
    for (const QString &name : std::as_const(labels)) {
        if (!project.readBool(name, QStringLiteral("CopyBackgroundStyle"), false) || !core::isSafePathComponent(name)
            || !QFileInfo(textFileOf(name)).isFile())
            continue;
        if (!LoadTextLabelBox(name, false))
            return;
    }
}

void InstallViewerBubbles()
{
    PageBehaviours &b = pageBehaviours();
    b.LoadTextLabelBox = [](const QString &name, bool keepBackground) { LoadTextLabelBox(name, keepBackground); };
    b.DrawCopyBackgroundBubbles = [] { RedrawCopiedBubbles(); };
}

} // namespace quorelle::viewer
