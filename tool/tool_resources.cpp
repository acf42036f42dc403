/*
 * Picks one of two embedded tool builds from an address width.
 */
#include "tool_resources.h"

namespace tarnwell
{

QString toolResourceForAddressWidth(const QString& addressWidth)
{
    return addressWidth == QLatin1String("64") ? toolResource64 : toolResource32;
}

} // namespace tarnwell
