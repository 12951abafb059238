// A certificates file on a disk that can be taken out, and a data folder that turns read-only
// for a while: nothing of the program holds the file's disk between two commands, a disk put
// back is asked about as another folder, and an open that failed leaves no set behind it
// that the next command would take up.
#include "tests/main/WorkflowTestSupport.h"

#include <cerrno>
#include <filesystem>

#include "main/Glowna.h"
#include "store/FileCopy.h"
#include "tests/support/SmallDisk.h"

namespace fs = std::filesystem;

// Opened and saved: the stick then unmounts, as the desktop asks it to. Put back (the same
// file on a file system mounted anew), "Zapisz" asks before it writes there, and the stick
// unmounts again after the save.
TEST_F(WorkflowTest, AFilesDiskIsFreeBetweenCommandsAndAskedAboutWhenPutBack)
{
    const std::string stick = folders.root() + "/pendrive";
    const std::string file = stick + "/klasa 4b.sqvlm";
    std::string bytes;
    {
        SmallDisk disk(stick, 8 * 1024 * 1024);
        if (!disk.mounted())
            GTEST_SKIP() << disk.whyNotMounted();
        CertificatesFile(file, "Szkolny");
        open(file);
        ASSERT_TRUE(messages().empty()) << messages()[0].text.toStdString();
        addStudent({"Zięba", "Ewa", "55555555555"});
        dialogs.clearRequests();
        EXPECT_TRUE(window().Zapisz1Click());
        EXPECT_TRUE(messages().empty()) << messages()[0].text.toStdString();
        bytes = ReadFile(file);
        EXPECT_EQ(disk.unmount(), 0) << "the saved file's disk is held busy";
    }
    SmallDisk again(stick, 8 * 1024 * 1024);
    ASSERT_TRUE(again.mounted()) << again.whyNotMounted();
    ASSERT_EQ(WriteFileWhole(file, bytes), 0);
    addStudent({"Nowak", "Jan", "66666666666"});
    dialogs.clearRequests();
    dialogs.answerMessage(Answer::Yes);
    EXPECT_TRUE(window().Zapisz1Click());
    // A file system mounted anew may take the device number the old one left, and its folder
    // the same inode: then the file, written anew, is asked about as changed on disk.
    ASSERT_EQ(messages().size(), 1u);
    const QString asked = messages()[0].text;
    EXPECT_TRUE(
        asked == FolderElsewhereQuestionText(file, file) ||
        asked.startsWith(QString::fromStdString("Plik\n" + file + "\nzmienił się na dysku")))
        << asked.toStdString();
    EXPECT_EQ(messages()[0].defaultButton, Answer::No);
    EXPECT_TRUE(studentsIn(file).contains("Nowak Jan"));
    dialogs.clearRequests();
    EXPECT_EQ(again.unmount(), 0) << "the saved file's disk is held busy";
}

// "Otwórz plik" while the data folder takes no file: nothing opened, and no set shown. Once
// the folder is writable again, a new pupil is the only one of the new set.
TEST_F(WorkflowTest, AFailedOpenLeavesNoSetForTheNextCommand)
{
    const std::string school = CertificatesFile(folders.root() + "/szkola.sqvlm", "Szkolny");
    const std::string other = CertificatesFile(folders.root() + "/inna.sqvlm", "Inny");
    SmallDisk data(folders.dataFolder(), 64 * 1024 * 1024);
    if (!data.mounted())
        GTEST_SKIP() << data.whyNotMounted();
    open(school);
    ASSERT_TRUE(data.makeReadOnly());
    dialogs.clearRequests();
    dialogs.answerOpenFile(QString::fromStdString(other)).answerMessage(Answer::Ok);
    window().OtworzPlikToolButtonClick();
    EXPECT_FALSE(messages().empty());
    EXPECT_TRUE(window().currentPath().isEmpty());
    EXPECT_TRUE(rootTexts().isEmpty());
    ASSERT_TRUE(data.makeWritable());
    dialogs.clearRequests();
    addStudent({"Zięba", "Ewa", "55555555555"});
    EXPECT_EQ(rootTexts(), QStringList{"Zięba Ewa"});
    EXPECT_TRUE(window().currentPath().isEmpty());
}
