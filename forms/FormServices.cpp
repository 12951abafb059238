/*
 * Keeps the process-wide pointers to the installed StudentData and SchoolData, which install sets
 * and installed reads; the objects are not owned. StudentData::current falls back to a NoStudent
 * object whose every field text is empty.
 */
#include "forms/SchoolData.h"
#include "forms/StudentData.h"

namespace {

class NoStudent : public StudentData {
public:
    QString fieldText(const QString&) const override { return {}; }
};

const NoStudent noStudent;
const StudentData* installedStudent = nullptr;
SchoolData* installedSchool = nullptr;

}  // namespace

const StudentData& StudentData::current()
{
    // With nothing installed, callers still get an object, and every field reads as empty.
    return installedStudent ? *installedStudent : noStudent;
}

const StudentData* StudentData::installed()
{
    return installedStudent;
}

void StudentData::install(const StudentData* source)
{
    installedStudent = source;
}

SchoolData* SchoolData::installed()
{
    return installedSchool;
}

void SchoolData::install(SchoolData* source)
{
    installedSchool = source;
}
