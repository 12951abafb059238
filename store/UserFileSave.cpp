#include "store/UserFileSave.h"

#include "store/FileState.h"
#include "store/SavesUnderWay.h"

namespace {

// Through the folder kept since the check: whatever lies at its path now is never written.
DatabaseCopyResult Write(const std::string& source, const SaveTarget& target)
{
    if (!target.newFile) {
        DatabaseCopyResult replaced = ReplaceDatabaseFileItself(source, target.way());
        if (!replaced.unsettled.empty())
            replaced.unsettled = FolderOf(target.file) + "/" + FileNameOf(replaced.unsettled);
        return replaced;
    }
    DatabaseCopyResult created;
    created.needed = std::uintmax_t(MarkOf(source).size);
    created.error = CopyFileIfAbsent(source, target.way());
    return created;
}

}  // namespace

UserFileSaveResult SaveUserFile(const std::string& source, const SaveTarget& target,
                                LeftCopyQuestions& questions, const SaveSteps& steps)
{
    UserFileSaveResult result;
    // Where the kept folder lies now: there a start finds what a save cut off left.
    const std::string recorded = target.pathNow();
    result.recordError = RecordSaveStarting(recorded);
    if (result.recordError != 0)
        return result;
    // What cut-off saves left beside the target that it does not hold is asked about first:
    // replacing the target would make it look old.
    AskAboutLeftCopiesIn(target, LeftCopiesAsked::NewerThanFile, questions);
    result.stopped = !steps.beforeWrite();
    if (!result.stopped) {
        result.replace = Write(source, target);
        steps.afterWrite(result.replace);
    }
    result.forgetError = ForgetRecordedSaves({recorded});
    return result;
}
