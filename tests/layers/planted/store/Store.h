#pragma once

// Included from nowhere, so no compile reads it.
#include <QString>

struct Store {
    QString name;
};
