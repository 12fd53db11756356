/*
 * Shows one of two optional hints in a small dialog and remembers whether the author still wants
 * it. ResizeAskUser and BrowseInfoUser read their setting first and build the dialog on the stack
 * only while it is on; the constructor makes both panels and shows the one asked for. A click on a
 * check box stores its inverse at once through cbResizeMouseUp. The answer travels in m_result,
 * which ResizeAskUser reads when the modal run has ended.
 */
#include "editor/media/hint_panels.h"

#include "controls/services/named_widget.h"
#include "core/project/settings_store.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/windows/modal_runner.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace quorelle::editor {

namespace {

const QString kInfoSection = QStringLiteral("QTB");
const QString kInfoResizeKey = QStringLiteral("ResizeAskUser");
const QString kInfoBrowseKey = QStringLiteral("BrowseInfoUser");
constexpr int kInfoPanelWidth = 347;
constexpr int kInfoPanelHeight = 209;

QLabel *infoPanelLabel(QWidget *parent, const char *name)
{
    auto *label = controls::makeNamed<QLabel>(parent, name);
    label->setWordWrap(true);
    return label;
}

} // namespace

TfmInfo::TfmInfo(Panel panel, QWidget *parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmInfo"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    pnlResize = controls::makeNamed<QWidget>(this, "pnlResize");
    auto *resize = new QVBoxLayout(pnlResize);
    Label1 = infoPanelLabel(pnlResize, "Label1");
    Label2 = infoPanelLabel(pnlResize, "Label2");
    cbResize = controls::makeNamed<QCheckBox>(pnlResize, "cbResize");
    SpeedButton1 = controls::makeNamed<QPushButton>(pnlResize, "SpeedButton1");
    SpeedButton2 = controls::makeNamed<QPushButton>(pnlResize, "SpeedButton2");
    resize->addWidget(Label1);
    resize->addWidget(Label2);
    resize->addWidget(cbResize);
    auto *resizeButtons = new QHBoxLayout;
    resizeButtons->addWidget(SpeedButton1);
    resizeButtons->addWidget(SpeedButton2);
    resize->addLayout(resizeButtons);

    pnlBrowse = controls::makeNamed<QWidget>(this, "pnlBrowse");
    auto *browse = new QVBoxLayout(pnlBrowse);
    Label3 = infoPanelLabel(pnlBrowse, "Label3");
    cbBrowser = controls::makeNamed<QCheckBox>(pnlBrowse, "cbBrowser");
    // Ticked from the start, so pressing OK without touching the box turns the drag hint off:
    // SpeedButton4Click stores the inverse of the tick.
    cbBrowser->setChecked(true);
    SpeedButton4 = controls::makeNamed<QPushButton>(pnlBrowse, "SpeedButton4", QStringLiteral("OK"));
    browse->addWidget(Label3);
    browse->addWidget(cbBrowser);
    browse->addWidget(SpeedButton4);

    // Both panels get the same fixed size in one layout. A hidden widget takes no room there, so
    // the shown panel has the window to itself.
    for (QWidget *shown : {pnlResize, pnlBrowse}) {
        shown->setFixedSize(panelSize());
        layout->addWidget(shown);
    }
    pnlResize->setVisible(panel == Panel::Resize);
    pnlBrowse->setVisible(panel == Panel::Browse);

    connect(SpeedButton1, &QPushButton::clicked, this, &TfmInfo::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TfmInfo::SpeedButton2Click);
    connect(SpeedButton4, &QPushButton::clicked, this, &TfmInfo::SpeedButton4Click);
    connect(cbResize, &QCheckBox::clicked, this, [this] { cbResizeMouseUp(cbResize); });
    connect(cbBrowser, &QCheckBox::clicked, this, [this] { cbResizeMouseUp(cbBrowser); });
    // Runs last, since the texts are matched to the widgets by their object names.
    TranslateInfoForm();
}

TfmInfo::~TfmInfo() = default;

QSize TfmInfo::panelSize() const
{
    // The panel's size is that of a 96 dpi screen; larger fonts get a larger panel for the texts.
    const double scale = std::max(1.0, logicalDpiY() / 96.0);
    // At 120 dpi the factor is 1.25, and 347 by 209 becomes 434 by 261. At 72 dpi the factor 0.75
    // is raised to 1 and the size stays 347 by 209.
    return QSize(int(std::lround(kInfoPanelWidth * scale)), int(std::lround(kInfoPanelHeight * scale)));
}

void TfmInfo::showEvent(QShowEvent *event)
{
    TranslateInfoForm();
    // Both panels share the top; the window is one panel high.
    setFixedSize(panelSize());
    QDialog::showEvent(event);
}

void TfmInfo::TranslateInfoForm()
{
    using P = CaptionProperty;
    // Danish texts come first, English second; the empty name stands for the window itself. A
    // widget renamed in the constructor has to be renamed in both lists too, or its text is no
    // longer set.
    static const CaptionTexts texts{
        {
            {QString(), P::WindowCaption, QStringLiteral("Info")},
            {QStringLiteral("Label1"), P::Caption,
             QStringLiteral("Når et billede resizes bliver billedfilen  tilpasses, så projektet fylder mindre og ikke "
                            "bruger så meget af computerens resourser. ")},
            {QStringLiteral("Label2"), P::Caption,
             QStringLiteral("Vent dog med at resize hvis billedets størrelse skal ændres, for at bevare den bedst "
                            "mulige billedkvalitet.")},
            {QStringLiteral("Label3"), P::Caption,
             QStringLiteral("\"Træk\" billeder til siden eller til en knap og \"slip\" dem.")},
            {QStringLiteral("cbResize"), P::Caption, QStringLiteral("Vis ikke denne besked mere.")},
            {QStringLiteral("cbBrowser"), P::Caption, QStringLiteral("Vis ikke denne besked mere.")},
            {QStringLiteral("SpeedButton1"), P::Caption, QStringLiteral("Fortsæt")},
            {QStringLiteral("SpeedButton2"), P::Caption, QStringLiteral("Afbryd")},
        },
        {
            {QString(), P::WindowCaption, QStringLiteral("Info")},
            {QStringLiteral("Label1"), P::Caption,
             QStringLiteral("When a picture is resized, its file is fitted so that the project takes up less space "
                            "and uses fewer of the computer's resources. ")},
            {QStringLiteral("Label2"), P::Caption,
             QStringLiteral("But wait with resizing if the picture's size is to be changed, to keep the best "
                            "possible picture quality.")},
            {QStringLiteral("Label3"), P::Caption,
             QStringLiteral("\"Drag\" pictures to the page or to a button and \"drop\" them.")},
            {QStringLiteral("cbResize"), P::Caption, QStringLiteral("Do not show this message anymore.")},
            {QStringLiteral("cbBrowser"), P::Caption, QStringLiteral("Do not show this message anymore.")},
            {QStringLiteral("SpeedButton1"), P::Caption, QStringLiteral("Next")},
            {QStringLiteral("SpeedButton2"), P::Caption, QStringLiteral("Cancel")},
        },
    };
    ApplyCaptionTexts(this, texts);
}

void TfmInfo::SpeedButton1Click()
{
    // result() of this class hides QDialog::result(), so accept() alone would not change the
    // answer. The flag starts false, which makes closing the window by its title bar count as a
    // refusal.
    m_result = true;
    accept();
}

void TfmInfo::SpeedButton2Click()
{
    m_result = false;
    reject();
}

void TfmInfo::SpeedButton4Click()
{
    // close() hides the dialog but does not destroy it, since it lives on BrowseInfoUser's stack;
    // the check box can still be read on the next line.
    close();
    core::SettingsIni().writeBool(kInfoSection, kInfoBrowseKey, !cbBrowser->isChecked());
}

// A ticked box writes false, an unticked one true. The value is stored on the click, so it holds
// even if the author then presses "Afbryd".
void TfmInfo::cbResizeMouseUp(QCheckBox *box)
{
    if (box == cbResize)
        core::SettingsIni().writeBool(kInfoSection, kInfoResizeKey, !cbResize->isChecked());
    else if (box == cbBrowser)
        core::SettingsIni().writeBool(kInfoSection, kInfoBrowseKey, !cbBrowser->isChecked());
}

bool ResizeAskUser()
{
    // A missing entry counts as on. With the hint turned off the answer is true and the shrink
    // goes ahead unasked, also when the box was ticked in a dialog that ended with "Afbryd".
    if (!core::SettingsIni().readBool(kInfoSection, kInfoResizeKey, true))
        return true;
    TfmInfo info(TfmInfo::Panel::Resize);
    ShowModal(&info);
    return info.result();
}

void BrowseInfoUser()
{
    if (!core::SettingsIni().readBool(kInfoSection, kInfoBrowseKey, true))
        return;
    TfmInfo info(TfmInfo::Panel::Browse);
    ShowModal(&info);
}

} // namespace quorelle::editor
