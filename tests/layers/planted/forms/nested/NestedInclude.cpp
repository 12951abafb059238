/*
 * Returns main's built-in major version, reached through an angle-bracket include of main's
 * header.
 */
#include <main/Version.h>

int formsNestedVersion()
{
    return BuiltInMajorVersion;
}
