#pragma once

#include <QString>

#include <optional>

namespace quorelle::platform {

/// One of the few places of a group that running programs hold in a folder of ours: a file
/// under a lock that the system drops once no process holds the file open any more, so a
/// program that was killed or crashed gives its place back as one that ended does.
class HeldPlace
{
public:
    HeldPlace() = default;
    HeldPlace(HeldPlace &&other) noexcept;
    HeldPlace &operator=(HeldPlace &&other) noexcept;
    HeldPlace(const HeldPlace &) = delete;
    HeldPlace &operator=(const HeldPlace &) = delete;
    /// Lets go of this program's hold (letGo).
    ~HeldPlace();

    /// A program started from this one from now on inherits the place and holds it for as
    /// long as it runs. Until then no program started meanwhile gets it.
    void handOnToPrograms();
    /// This program's hold ends; a program that inherited the place still holds it, and
    /// when none did the place is free again.
    void letGo();

private:
    friend std::optional<HeldPlace> TakePlace(const QString &folder, const QString &group, int most);
    int m_file = -1;
};

/// A new place of `group` (letters and digits) in `folder`, held by this program, when fewer than `most` of the
/// group's places are held; nothing when `most` are. Places no process holds any more are
/// removed on the way. Programs that take places at the same time count one after the other.
/// When the folder cannot be used, a place that holds nothing (and a log line).
std::optional<HeldPlace> TakePlace(const QString &folder, const QString &group, int most);

/// The group of the place this program was handed by the program that started it (empty
/// when none). This program keeps holding it while it runs, and hands it to none of the
/// programs it starts itself.
QString KeepInheritedPlace(const QString &folder);

} // namespace quorelle::platform
