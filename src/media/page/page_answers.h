#pragma once

#include "core/play/point_scoring.h"

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace quorelle::controls {
class TRichEditWithLinks;
}

namespace quorelle::media {

struct SoundFreeFlags;

/// The one-shot guards an answer check starts.
enum class AnswerTimer {
    DblClickBlocked, ///< double clicks and word picks of text fields wait
    RightText,       ///< a change of the field's text starts no new check
};

/// How a typed answer is held against the stored right answer.
enum class AnswerMatch {
    /// Blanks and punctuation of the typed text are dropped unless the right answer has
    /// the same character at the same place (the editor's test mode).
    AgainstRightText,
    /// Both texts keep only their letters and digits (the Viewer).
    AnswerCharsOnly,
};

/// One object of the page as the counters see it.
struct PageAnswerObject
{
    QString name;
    QWidget *control = nullptr;
};

/// What a page's answers, points and sounds need of the program playing the page: the
/// point counting's host with what an answer check asks besides. The editor's test mode and
/// the Viewer each answer through one adapter.
class PageAnswersHost : public core::PointScoringHost
{
public:
    ~PageAnswersHost() override;

    core::IniDocument &projectIni() const override = 0;
    virtual bool closing() const = 0;
    /// False once the page is no longer played: the program closes, or the editor went
    /// back to edit mode. Every wait of an answer ends then.
    virtual bool playing() const = 0;
    /// Lets events flow for `ms` (the program's own wait, which tests may drive).
    virtual void waitWithMessages(int ms) = 0;

    virtual AnswerMatch answerMatch() const = 0;
    virtual void startAnswerTimer(AnswerTimer timer) = 0;
    /// Remembers the field judged: its page changes and event sounds read the name.
    virtual void rememberJudged(const QString &name) = 0;
    /// The object the learner selected last; none when there is none.
    virtual QWidget *selectedObject() const = 0;
    /// The answer panel's OK button; none when the program has none.
    virtual QWidget *answerOkButton() const = 0;
    /// Sends a text from a field or button into the page's receiving field.
    virtual void sendText(QWidget *from, const QString &text) = 0;
    /// Scores a point event of the page the way the program's mouse road does.
    virtual void scorePoint(const QString &event) = 0;

    virtual void playEventSound(const QString &event, const QString &name) = 0;
    /// The program's sound-free flags as they stand: a scoring step waits on them.
    virtual SoundFreeFlags soundFlags() const = 0;

    /// The page's objects in list order.
    virtual QList<PageAnswerObject> pageObjects() const = 0;

    // The point counting's own steps, the same in both programs.
    void fillPointCaptions(int points) final;
    bool waitForSound(core::ScoringSound sound) final;
    void playPageEventSound(const QString &event) final;
};

/// Judges the field's text against its `RightText` and runs its right or wrong actions; a
/// change made by typing (`kAnswerFromTyping`) judges only where the field allows it. A
/// right answer sends the selected object's `AlternativText` when the field asks for it.
void CheckPageTextAnswer(PageAnswersHost &host, controls::TRichEditWithLinks *field, const QString &origin);

} // namespace quorelle::media
