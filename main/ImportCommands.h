#pragma once
// "Plik / Importuj" and "Importuj dane uczniów z SP 4-6": an older export becomes a new
// open set without a file name, as "Nowy plik" would make one, so no later save can write
// it over the file that was open. Unsaved changes of the open set are asked about first,
// as before opening a file. The export is read into a file of its own beside the working
// copy, which it replaces only when the whole import succeeded; a failed import shows its
// reason and leaves the open set as it was. While the import runs the host's import window
// (when there is one) shows students done of students in the export.
class ImportHost;

// The music-school export (".snv"): personal data and every document block.
void Importuj1Click(ImportHost& host);
// The primary-school export (".m46"): personal data only.
void ImportButtonClick(ImportHost& host);
