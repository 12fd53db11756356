/*
 * Works out from a page object's stored keys how it first appears: a button's text, a memory
 * card's face, a text field's border and alignment. The functions keep no state and only read the
 * project, each key with a default for when it is missing.
 */
#include "core/play/page_object_rules.h"

#include "core/play/click_execution.h"
#include "core/project/ini_document.h"

namespace quorelle::core {

QString ShownButtonCaption(const IniDocument &project, const QString &name, const ButtonCaptionPlace &place)
{
    const auto translated = [&place](const QString &text) { return place.translate ? place.translate(text) : text; };
    QString caption = project.readString(name, QStringLiteral("Caption"), QString());
    // Both texts are compared in translated form, so a caption stored in another language's
    // wording stays visible.
    if (caption == translated(QStringLiteral("Dobbeltklik for at ændre tekst og farve"))
        || (caption == translated(QStringLiteral("Staveknap")) && !place.editMode))
        caption.clear();
    if (project.readString(name, QStringLiteral("CRWButton"), QString()) == QLatin1String("crw:swap")) {
        caption = project.readInteger(place.pageSection, QStringLiteral("CWStyle"), 0) == 1
            ? QStringLiteral("Match")
            : translated(QStringLiteral("Træk"));
    }
    // Comes last so that the case also applies to a caption replaced above.
    if (project.readBool(name, QStringLiteral("AKey"), false))
        caption = KeyCaseCaption(caption, place.upperCaseKeys);
    return caption;
}

bool MemoryCardStartsFaceDown(const IniDocument &project, const QString &name, const QString &pageSection)
{
    return project.readInteger(name, QStringLiteral("MemValue"), 0) != 0
        && !project.readBool(pageSection, QStringLiteral("MemoryOpenCards"), false);
}

bool TextFieldFramedAtBuild(const IniDocument &project, const QString &name, const QString &pageSection, bool readOnly)
{
    // The answer field is settled before `VisObjekt` is read, so that key has no say in its
    // border.
    if (project.readString(pageSection, QStringLiteral("TextTarget"), QStringLiteral("xyzv")) == name)
        return project.readBool(name, QStringLiteral("ReceiverAddFrame"), true);
    if (!project.readBool(name, QStringLiteral("VisObjekt"), true))
        return false;
    return !readOnly || project.readBool(name, QStringLiteral("AddFrame"), false);
}

Qt::Alignment StoredParagraphAlignment(const QString &value)
{
    if (value == QLatin1String("taCenter"))
        return Qt::AlignHCenter;
    if (value == QLatin1String("taRightJustify"))
        return Qt::AlignRight;
    // Left also covers an empty or unknown value.
    return Qt::AlignLeft;
}

} // namespace quorelle::core
