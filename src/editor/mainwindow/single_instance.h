#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace quorelle::editor {

/// Keeps one copy of a program per user and display: the first copy holds a local server
/// named from the title, the user and the display, which only that user can reach; a later
/// copy on the same display finds it, asks it to come to the front and ends.
class SingleInstanceGuard : public QObject
{
    Q_OBJECT

public:
    /// Takes the name for the title; a server left behind by a copy that crashed is
    /// taken over.
    explicit SingleInstanceGuard(const QString &title, QObject *parent = nullptr);
    ~SingleInstanceGuard() override;

    /// The server's name for a title, the current user and the display the program shows on.
    static QString serverName(const QString &title);
    /// The same for a given display (as the desktop names it, ":1" or ":1.0").
    static QString serverName(const QString &title, const QString &display);

    /// True when this is the first copy (it holds the server).
    bool isFirst() const { return m_first; }

    /// For a later copy: asks the first to come to the front and waits up to timeoutMs for
    /// its answer. True when it answered.
    bool askFirstToComeForward(int timeoutMs = 3000);

signals:
    /// A later copy asked this one to come to the front.
    void comeForwardRequested();

private:
    void onNewConnection();

    QString m_name;
    QLocalServer *m_server = nullptr;
    bool m_first = false;
};

/// The single-instance guard of the editor, run before anything else: when another copy
/// of the editor runs for this user on this display, shows "Quorelle er allerede startet",
/// asks that copy to come to the front and returns false (the program then ends).
/// Otherwise keeps the guard for the life of the process and returns true. The title is
/// the program file's name without its extension.
bool EnsureSingleInstance();

/// The guard kept by EnsureSingleInstance(), or none.
SingleInstanceGuard *singleInstanceGuard();

} // namespace quorelle::editor
