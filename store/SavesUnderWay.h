#pragma once
// The certificates files a save is replacing at this moment, recorded in the data folder
// (kSavesUnderWayName) before the save writes anything and forgotten after its rename. A
// save a killed program cut off stays recorded, so its copy is found by the target's name
// even when no file of that name exists yet (the first save of a set). The record is
// rewritten whole each time (WriteFileWhole): a kill leaves the old record or the new one.
#include <string>
#include <vector>

// Adds `target` to the record; 0 or the system error code.
int RecordSaveStarting(const std::string& target);
// Takes `target` out of the record; 0 or the system error code.
int ForgetRecordedSave(const std::string& target);
// The recorded targets, each once, in the order recorded.
std::vector<std::string> RecordedSaves();
