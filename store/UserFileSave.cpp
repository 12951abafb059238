#include "store/UserFileSave.h"

#include "store/SavesUnderWay.h"

UserFileSaveResult SaveUserFile(const std::string& source, const std::string& target,
                                LeftCopyQuestions& questions)
{
    UserFileSaveResult result;
    result.recordError = RecordSaveStarting(target);
    if (result.recordError != 0)
        return result;
    // What cut-off saves left beside the target that it does not hold is asked about first:
    // replacing the target would make it look old.
    AskAboutLeftCopies(target, LeftCopiesAsked::NewerThanFile, questions);
    result.replace = ReplaceDatabaseFile(source, target);
    result.forgetError = ForgetRecordedSaves({target});
    return result;
}
