#pragma once

#include <QString>
#include <QtGlobal>

namespace quorelle::core {

/// A stored colour number as the six hexadecimal digits of web pages: red (the lowest
/// byte), green, blue, upper case, without "#". The number is taken as it stands: a
/// system colour is not resolved first.
QString ColorToHtmlHex(quint32 colour);

} // namespace quorelle::core
