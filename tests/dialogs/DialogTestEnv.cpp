/*
 * Builds the ground every dialog test stands on: the constructor makes sure the application
 * exists, copies the factory files and expects the folder check to pass. It then turns every
 * failure the scripted dialogs report into a non-fatal test failure and installs the recording
 * host, which the destructor swaps back out. The recording host counts each save and writes the
 * installed student dialog's collected fields into the working copy, which the reading helpers
 * open afresh on every call.
 */
#include "DialogTestEnv.h"

#include "forms/dialogs/StudentDialog.h"
#include "tests/support/TestApplication.h"
#include "store/CertFile.h"
#include "store/Folders.h"
#include "store/RequiredFiles.h"

QApplication& DialogTestApp()
{
    EnsureApplication();
    return *qApp;
}

bool RecordingHost::SaveStudentData(const std::string& table)
{
    // Counted before any check, so refused saves count too.
    ++saves;
    // The dialog under test, as the forms read it.
    const auto* dialog = dynamic_cast<const TFDaneUcznia*>(StudentData::installed());
    if (failSave || !dialog)
        return false;
    std::vector<FieldRecord> records;
    dialog->CollectFields(records);
    return ReplaceStudentTable(errors, DataTmpPath(errors), table, records);
}

DialogTest::DialogTest()
{
    DialogTestApp();
    folders.copyFactoryFiles();
    ErrorStream es;
    EXPECT_TRUE(bFunCheckFilesDir(es)) << es.str();
    dialogs.setFailureHandler([](const std::string& message) { ADD_FAILURE() << message; });
    previousHost_ = DialogHost::install(&host);
}

DialogTest::~DialogTest()
{
    DialogHost::install(previousHost_);
}

std::string DialogTest::workingCopy() const
{
    ErrorStream es;
    return DataTmpPath(es);
}

std::vector<FieldRecord> DialogTest::tableRows(const std::string& table) const
{
    ErrorStream es;
    std::vector<FieldRecord> rows;
    // Checked first so that a missing table yields empty rows rather than a failed load.
    if (tableExists(table)) {
        EXPECT_TRUE(bFunLoadCertData(es, workingCopy(), table, rows)) << es.str();
    }
    return rows;
}

bool DialogTest::tableExists(const std::string& table) const
{
    if (!FileExists(workingCopy()))
        return false;
    ErrorStream es;
    return iFunCheckIsStudentExists(es, workingCopy(), table, false) == 1;
}

std::vector<QString> DialogTest::messages() const
{
    std::vector<QString> result;
    for (const DialogRequest& r : dialogs.requestsOf(DialogKind::Message))
        result.push_back(r.caption + u'|' + r.text);
    return result;
}
