/*
 * Reaches main's version header through a path that passes through render and back.
 */
#include "render/../main/Version.h"

int renderVersion()
{
    return BuiltInMajorVersion;
}
