#include "store/UserFileSave.h"

#include "store/FileState.h"
#include "store/SavesUnderWay.h"

namespace {

DatabaseCopyResult Write(const std::string& source, const SaveTarget& target)
{
    if (!target.newFile)
        return ReplaceDatabaseFileItself(source, target.file);
    DatabaseCopyResult created;
    created.needed = std::uintmax_t(MarkOf(source).size);
    created.error = CopyFileIfAbsent(source, target.file);
    return created;
}

}  // namespace

UserFileSaveResult SaveUserFile(const std::string& source, const SaveTarget& target,
                                LeftCopyQuestions& questions, const SaveSteps& steps)
{
    UserFileSaveResult result;
    result.recordError = RecordSaveStarting(target.file);
    if (result.recordError != 0)
        return result;
    // What cut-off saves left beside the target that it does not hold is asked about first:
    // replacing the target would make it look old.
    AskAboutLeftCopies(target.file, LeftCopiesAsked::NewerThanFile, questions);
    result.stopped = !steps.beforeWrite();
    if (!result.stopped) {
        result.replace = Write(source, target);
        steps.afterWrite(result.replace);
    }
    result.forgetError = ForgetRecordedSaves({target.file});
    return result;
}
