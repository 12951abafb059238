/*
 * Finds a dialog field in kStudentFields by its name, folding A to Z to lower case, and gives that
 * entry's typing limit.
 */
#include "store/StudentFields.h"

#include <algorithm>

namespace {

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    const auto folded = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    // The four-iterator std::equal also requires equal lengths, so a name that only begins like a
    // field's name never matches.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return folded(x) == folded(y); });
}

}  // namespace

const StudentField* FindStudentField(std::string_view name)
{
    for (const StudentField& field : kStudentFields)
        if (SameIgnoringAsciiCase(field.name, name))
            return &field;
    return nullptr;
}

int StudentFieldMaxLength(std::string_view name)
{
    const StudentField* field = FindStudentField(name);
    return field ? field->maxLength : 0;
}
