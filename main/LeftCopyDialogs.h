#pragma once
// The questions about the copies cut-off saves left (caption "Kopia po przerwanym zapisie"),
// asked through the dialog service, and what the user reads when the data folder's record of
// saves under way (store/SavesUnderWay.h) cannot be read or written.
#include <string>

#include "store/LeftCopyQuestions.h"
#include "store/UserFileSave.h"

class ErrorStream;

class LeftCopyDialogs : public LeftCopyQuestions {
public:
    void tellIncomplete(const std::string& file, const std::vector<std::string>& copies) override;
    bool removeWholeCopy(const std::string& file, const LeftCopy& copy,
                         const std::string& keptName) override;
    void tellNotKept(const std::string& copy, const std::string& keptName, int error) override;
    void tellKeptByAnother(const std::string& file, const std::vector<std::string>& kept) override;
    void tellRemovedByAnother(const std::string& file, const std::string& copy,
                              const std::string& login) override;
    void tellRecordedWithoutFolder(const std::vector<std::string>& names) override;
};

// SaveUserFile with these questions and `steps`. A save the record could not forget
// afterwards is logged under `fun`; the record's refusal (RecordRefusalText) and the replace's
// failure are the caller's to tell.
UserFileSaveResult SaveUserFileAsking(ErrorStream& es, const char* fun, const std::string& source,
                                      const SaveTarget& target, const SaveSteps& steps = {});

// Asks about every copy left beside `file` (an open).
void AskAboutCopiesBeside(const std::string& file);

// Asks about the copies of every save the record holds (OfferCopiesOfRecordedSaves); the
// record's read error, 0 when it could be read.
int OfferCopiesOfCutOffSaves();

// The start's one message about a record that cannot be read (`error` not 0), naming it and
// what to do; the program goes on, its saves refused until the record can be read.
void TellUnreadableRecord(int error);

// Why a save of `target` was refused: the record could not take it (`error`). Names the
// record, the data folder and what to do.
std::string RecordRefusalText(const std::string& target, int error);
