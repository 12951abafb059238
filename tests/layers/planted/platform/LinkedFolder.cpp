// up is a link to ../main, made by the test.
#include "up/Version.h"

int platformLinkedFolderVersion()
{
    return BuiltInMajorVersion;
}
