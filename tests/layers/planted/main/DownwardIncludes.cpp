/*
 * Reaches main's version through four include spellings, plus render's PageImage, and returns
 * their sum.
 */
#include "../main/Version.h"
#include "platform/Helper.h"
#include "render/../main/Version.h"
#include <main/Version.h>
#include <render/PageImage.h>

int mainPageWidth()
{
    return PageImage{}.width + BuiltInMajorVersion + helperVersion();
}
