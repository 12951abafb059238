/*
 * Declares a one-field page image whose width defaults to zero, read by forms and main.
 */
#pragma once

struct PageImage {
    int width = 0;
};
