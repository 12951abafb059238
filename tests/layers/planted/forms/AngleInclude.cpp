/*
 * Returns the default width of a PageImage reached through an angle-bracket include of render's
 * header.
 */
#include <render/PageImage.h>

int formsPageWidth()
{
    return PageImage{}.width;
}
