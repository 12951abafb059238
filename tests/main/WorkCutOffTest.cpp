// What the start does about the work a killed program cut off. In the data folder it removes
// the program's own temporaries (what copies into its own files left, the calibration
// import's and export's files) and nothing beside a certificates file the user keeps there, which
// the open of that file asks about. The copy of a recorded save whose rename never happened is
// offered, even when its file never came to be; a recorded save that left nothing is
// forgotten.
#include "tests/main/MainTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "main/Glowna.h"
#include "store/CertFile.h"
#include "store/FileCopy.h"
#include "store/Folders.h"
#include "store/SavesUnderWay.h"
#include "tests/support/LeftCopies.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Named(const std::string& folder, const std::string& part)
{
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(part) != std::string::npos)
            found.push_back(entry.path().string());
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

TEST_F(ShellTest, TheStartSweepsOnlyItsOwnTemporariesAndOffersCutOffSaves)
{
    prepareDataFolder();
    const std::string data = folders.dataFolder();
    const std::string certificates = folders.root() + "/wzor.sqvlm";
    ErrorStream es;
    fs::copy_file(CalibrationFilePath(es, true), certificates);

    // The program's own files' copies and the calibration import's file, cut off.
    const std::string own[] = {LeaveCopy(certificates, folders.dataFile(kWorkingCopyName)),
                               LeaveCopy(certificates, folders.dataFile(kSettingsFileName)),
                               LeaveCopy(certificates, folders.dataFile(kSavesUnderWayName))};
    for (const char* name : kDataFolderTemporaries) {
        fs::copy_file(certificates, folders.dataFile(name));
        std::ofstream(folders.dataFile(name) + "-journal", std::ios::binary) << "dziennik";
    }
    // A certificates file the user keeps in the data folder, with the copy of a cut-off save.
    const std::string kept = folders.dataFile("klasa 4b.sqvlm");
    ASSERT_EQ(iFunCheckIsStudentExists(es, kept, "PESEL1", true), 0) << es.str();
    const std::string besideKept = LeaveCopy(certificates, kept);
    // A first save cut off at its rename, and a recorded save that left nothing.
    const std::string userFolder = folders.root() + "/dokumenty";
    fs::create_directories(userFolder);
    const std::string firstSave = userFolder + "/klasa 5a.sqvlm";
    const std::string leftByFirstSave = LeaveCopy(certificates, firstSave);
    ASSERT_EQ(RecordSaveStarting(firstSave), 0);
    ASSERT_EQ(RecordSaveStarting(userFolder + "/zapisana.sqvlm"), 0);
    for (const std::string& path : {own[0], own[1], own[2], besideKept, leftByFirstSave})
        ASSERT_NE(path, "");

    dialogs.answerMessage(Answer::No);
    ASSERT_TRUE(start());

    for (const std::string& path : own)
        EXPECT_FALSE(fs::exists(path)) << path;
    for (const char* name : kDataFolderTemporaries) {
        EXPECT_FALSE(fs::exists(folders.dataFile(name))) << name;
        EXPECT_FALSE(fs::exists(folders.dataFile(name) + "-journal")) << name;
    }
    EXPECT_TRUE(fs::exists(besideKept));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].text.startsWith(
        QString::fromStdString("Zapis pliku\n" + firstSave + "\nprzerwano, zanim plik powstał.")))
        << messages()[0].text.toStdString();
    EXPECT_FALSE(fs::exists(leftByFirstSave));
    const std::vector<std::string> keptCopies = Named(userFolder, " (kopia z przerwanego zapisu ");
    ASSERT_EQ(keptCopies.size(), 1u);
    EXPECT_TRUE(ReadFile(keptCopies[0]) == ReadFile(certificates));
    EXPECT_TRUE(ReadSavesRecord().saves.empty());

    // The copy beside the file in the data folder is asked about when the file is opened.
    dialogs.clearRequests();
    dialogs.answerMessage(Answer::No);
    window().openCertificatesFile(QString::fromStdString(kept));
    EXPECT_FALSE(fs::exists(besideKept));
    EXPECT_EQ(Named(data, "klasa 4b (kopia z przerwanego zapisu ").size(), 1u);
}
