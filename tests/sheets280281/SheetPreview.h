#pragma once
// The preview of a grade-sheet page as the main window renders it for the page's tree
// label, from the factory calibration of the temporary folders the caller set up.
#include "render/PageImage.h"

#include <vector>

class DocumentForm;
class TempFolders;

// The factory files in the program folder, the calibration also in the data folder, where
// the start puts the user's copy.
void InstallFactoryCalibration(const TempFolders& folders);
std::vector<TextRun> PreviewRuns(const DocumentForm& page);
