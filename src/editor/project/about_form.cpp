/*
 * Shows the program's picture and version line in a dialog centred on the primary screen, and
 * opens the maker's web site in the interface language. The constructor stores the bare version
 * text as a property of the label, and TranslateAboutForm builds the visible line and caption from
 * it. That routine runs at construction, through the registered caption routine and before each
 * show.
 */
#include "editor/project/about_form.h"
#include "controls/services/button_texts.h"

#include "core/help/context_help.h"
#include "core/text/ui_language.h"
#include "editor/common/language/caption_routines.h"
#include "editor/project/splash_form.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

namespace quorelle::editor {

TfmAbout::TfmAbout(const QString &versionText, int pixelsPerInch, QWidget *parent)
    : QDialog(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("fmAbout"));
    const QSize size = PictureSizeFor(pixelsPerInch);
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setFixedSize(size);
    Image2->setPixmap(QuorellePicture(size));
    lbVersion = new QLabel(this);
    lbVersion->setObjectName(QStringLiteral("lbVersion"));
    // Must be set before TranslateAboutForm runs, which reads it back; the label's own text
    // already carries the "Version:" prefix and cannot serve as the source.
    lbVersion->setProperty("versionText", versionText);
    lbVersion->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->addWidget(Image2);
    layout->addWidget(lbVersion);
    controls::AddWindowCloseButton(this)->setContentsMargins(0, 0, 6, 0);
    TranslateAboutForm(this);
    registerCaptionRoutine(QStringLiteral("TfmAbout"), this, [this] { TranslateAboutForm(this); });
    // Follows the translation so the window is measured with its final text; the centring below
    // needs that size.
    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TfmAbout::showEvent(QShowEvent *event)
{
    // The language may have changed since the window was made.
    TranslateAboutForm(this);
    QDialog::showEvent(event);
}

void TfmAbout::Label1Click()
{
    const QString address = core::makerWebAddress();
    if (address.isEmpty()) {
        qWarning("No web address of the maker is set");
        return;
    }
    const bool english = core::UILanguage() == core::Language::English;
    // "en/" is joined on without a separator, so the address has to end in a slash.
    QDesktopServices::openUrl(QUrl(english ? address + QStringLiteral("en/") : address));
}

void TranslateAboutForm(TfmAbout *form)
{
    const QString version =
        QStringLiteral("  Version: ") + form->lbVersion->property("versionText").toString() + QStringLiteral("  ");
    switch (core::UILanguage()) {
    case core::Language::Danish:
        form->lbVersion->setText(version);
        form->setWindowTitle(QStringLiteral("Om Quorelle"));
        break;
    case core::Language::English:
        form->lbVersion->setText(version);
        form->setWindowTitle(QStringLiteral("About Quorelle"));
        break;
    }
}

} // namespace quorelle::editor
