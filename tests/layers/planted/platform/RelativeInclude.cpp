/*
 * Reaches main's version header through a parent-relative path and returns BuiltInMajorVersion.
 */
#include "../main/Version.h"

int platformVersion()
{
    return BuiltInMajorVersion;
}
