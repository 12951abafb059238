// Link.h is a link to ../main/Version.h, made by the test.
#include "Link.h"

int platformLinkedVersion()
{
    return BuiltInMajorVersion;
}
