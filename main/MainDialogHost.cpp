/*
 * Forwards each dialog-host request to the main window, and for its lifetime makes itself the
 * current dialog host, keeping the host it displaced so the destructor can put it back.
 */
#include "main/MainDialogHost.h"

#include "main/Glowna.h"
#include "main/WorkingCopyFailure.h"

MainDialogHost::MainDialogHost(TFGlowna& window)
    : window_(window)
{
    previous_ = DialogHost::install(this);
}

MainDialogHost::~MainDialogHost()
{
    // The previous host is restored only while this one is still current, so a host installed
    // later is not removed out of order.
    if (DialogHost::current() == this)
        DialogHost::install(previous_);
}

ErrorStream& MainDialogHost::errorStream()
{
    return window_.errorStream();
}

bool MainDialogHost::SaveStudentData(const std::string& table)
{
    return window_.SaveStudentData(table);
}

void MainDialogHost::ReloadStudentsList()
{
    window_.ReloadStudentsList();
}

std::string MainDialogHost::workingCopyFailure()
{
    return WorkingCopyFailureText(window_.errorStream());
}
