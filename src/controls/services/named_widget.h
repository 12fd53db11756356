#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <type_traits>

namespace quorelle::controls {

/// A child widget made under the object name that tests and the window's own routines find it
/// by, with its text when it shows one.
template<typename T>
T *makeNamed(QWidget *parent, const char *name, const QString &text = QString())
{
    auto *widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    if constexpr (std::is_base_of_v<QAbstractButton, T> || std::is_same_v<T, QLabel>)
        if (!text.isEmpty())
            widget->setText(text);
    return widget;
}

} // namespace quorelle::controls
