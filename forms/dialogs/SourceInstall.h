#pragma once
// How the student and the school-data dialog become what the forms read: the first dialog
// of its kind becomes the forms' source of that data (StudentData, SchoolData) while it
// lives; one made while another is installed (a test's own) leaves that one in place.
template <class Source>
class SourceInstall {
public:
    explicit SourceInstall(Source& source)
    {
        if (Source::installed())
            return;
        Source::install(&source);
        installed_ = &source;
    }
    ~SourceInstall()
    {
        if (installed_ && Source::installed() == installed_)
            Source::install(nullptr);
    }
    SourceInstall(const SourceInstall&) = delete;
    SourceInstall& operator=(const SourceInstall&) = delete;

private:
    Source* installed_ = nullptr;
};
