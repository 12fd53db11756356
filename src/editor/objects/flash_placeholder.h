#pragma once

#include "controls/page_object_events.h"

#include <QWidget>

namespace quorelle::editor {

/// The control of Flash objects until the movie host takes their place: an inert, still
/// picture of the object that reports the mouse like every page object. It names its movie
/// but plays nothing; no SWF player exists on this system.
class FlashPlaceholder : public controls::PageObjectEvents<QWidget, FlashPlaceholder>
{
    Q_OBJECT

public:
    explicit FlashPlaceholder(QWidget *parent = nullptr);

    /// The movie file the object names.
    QString movie() const { return m_movie; }
    void LoadMovie(const QString &file);

signals:
    QUORELLE_PAGE_OBJECT_SIGNALS

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_movie;
};

/// Tells the user once per run that SWF movies cannot be played here.
void NoteSwfNotPlayable();
/// Lets the next NoteSwfNotPlayable() tell again, as in a new run.
void resetSwfNotice();

} // namespace quorelle::editor
