#pragma once

// Included only from main/, so no compile of this layer reads it.
#include "../main/Version.h"

inline int helperVersion()
{
    return BuiltInMajorVersion;
}
