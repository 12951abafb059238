#pragma once
// A test whose saving login's program plays in a process of its own, on a data folder of its
// own, and gives a save command once the test lets it go on.
#include "tests/main/WorkflowTestSupport.h"

#include <string>

#include "store/Folders.h"
#include "tests/kill/KillHarness.h"

class SaverTest : public WorkflowTest {
protected:
    // The saver's program started on the data folder `dataFolder`, with `opened` opened for
    // the commands that save an open file, and stopped until let go: its command follows.
    void startSaver(const std::string& dataFolder, SaveCommand command, const std::string& opened)
    {
        SetDataFolderOverride(dataFolder);
        WorkflowTest::SetUp();
        if (HasFatalFailure())
            return;
        if (command == SaveCommand::Save || command == SaveCommand::SaveAs)
            open(opened);
        ASSERT_TRUE(messages().empty()) << messages()[0].text.toStdString();
        ReadyForTheCommand();
    }
};
