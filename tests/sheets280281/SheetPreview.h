#pragma once
// The preview of a grade-sheet page as the main window renders it for the page's tree
// label, from the factory calibration of the temporary folders the caller set up.
#include "render/PageImage.h"

#include <vector>

class DocumentForm;

std::vector<TextRun> PreviewRuns(const DocumentForm& page);
