// The permissions of the user's files: what a new file takes from the umask and what a
// replaced one keeps.
#include "tests/main/WorkflowTestSupport.h"

#include <QAction>

#include <sys/stat.h>

#include "main/Glowna.h"

namespace {

mode_t ModeOf(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Sets the process's umask for its life and puts the previous one back.
class UmaskSet {
public:
    explicit UmaskSet(mode_t mask)
        : previous_(::umask(mask))
    {
    }
    ~UmaskSet() { ::umask(previous_); }
    UmaskSet(const UmaskSet&) = delete;
    UmaskSet& operator=(const UmaskSet&) = delete;

private:
    mode_t previous_;
};

}  // namespace

TEST_F(WorkflowTest, NewFilesTakeTheUmaskAndAReplacedFileKeepsItsMode)
{
    addStudent({"Adamski", "Piotr", "111"});
    const struct {
        mode_t umask;
        mode_t created;
    } cases[] = {{077, 0600}, {027, 0640}};
    for (const auto& c : cases) {
        const std::string tag = std::to_string(c.umask);
        SCOPED_TRACE("umask 0" + tag);
        const UmaskSet umask(c.umask);
        const std::string file = folders.root() + "/szkola" + tag + ".sqvlm";
        dialogs.answerSaveFile(QString::fromStdString(file));
        window().Zapiszjako1Click();
        EXPECT_EQ(ModeOf(file), c.created);

        const std::string exported = folders.root() + "/kalibracja" + tag;
        dialogs.answerSaveFile(QString::fromStdString(exported));
        window().action("Eksportujustawieniakalibracji1")->trigger();
        EXPECT_EQ(ModeOf(exported + ".sqset"), c.created);

        ASSERT_EQ(::chmod(file.c_str(), 0664), 0);
        EXPECT_TRUE(window().Zapisz1Click());
        EXPECT_EQ(ModeOf(file), 0664u);
        EXPECT_TRUE(messages().empty());
    }
}
