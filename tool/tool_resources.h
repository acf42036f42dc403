#pragma once

#include <QString>

namespace tarnwell
{

// The tool builds carried as resources: 101 for 32-bit systems, 102 for 64-bit.
inline const QString toolResource32 = QStringLiteral(":/CUSTOM/101");
inline const QString toolResource64 = QStringLiteral(":/CUSTOM/102");

// The build for a system whose address width is given as text: exactly "64"
// picks the 64-bit build, any other text (the empty text too) the 32-bit one.
QString toolResourceForAddressWidth(const QString& addressWidth);

} // namespace tarnwell
