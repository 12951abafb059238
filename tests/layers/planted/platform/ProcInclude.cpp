/*
 * Includes the header named by PROC_VERSION_HEADER, then returns its BuiltInMajorVersion value.
 */
#include PROC_VERSION_HEADER

int platformProcVersion()
{
    return BuiltInMajorVersion;
}
