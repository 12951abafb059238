/*
 * Gives the first cached entry with a matching table name its new display name; it never adds an
 * entry.
 */
#include "main/OpenSet.h"

#include <algorithm>

bool OpenSet::renameStudent(const std::string& table, const std::string& displayName)
{
    const auto entry = std::find_if(students_.begin(), students_.end(),
                                    [&](const StudentEntry& e) { return e.table_name == table; });
    if (entry == students_.end())
        return false;
    entry->display_name = displayName;
    return true;
}
