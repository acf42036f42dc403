#pragma once

#include <QString>

// The user's desktop folder (the home folder when there is none) with a
// trailing separator; throws PlatformError when neither can be found.
QString DefaultOutputFolder();
