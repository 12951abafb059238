/*
 * Finds the first dot-named folder on the way to `path` and builds a note naming it and the folder
 * to open, or returns an empty string.
 */
#include "main/HiddenFolderNote.h"

std::string HiddenFolderNote(const std::string& path)
{
    for (std::size_t start = path.find("/."); start != std::string::npos;
         start = path.find("/.", start + 1)) {
        const std::size_t end = path.find('/', start + 1);
        // A dotted last part is the file itself, not a folder on the way.
        if (end == std::string::npos)
            return {};
        const std::string name = path.substr(start + 1, end - start - 1);
        if (name == "." || name == "..")
            continue;
        return "\n\nFolder danych jest ukryty, bo leży w folderze „" + name +
               "”, a menedżer plików nie pokazuje folderów o nazwie zaczynającej się od "
               "kropki. Aby go zobaczyć, otwórz w menedżerze plików folder\n" +
               (start == 0 ? "/" : path.substr(0, start)) +
               "\ni naciśnij klawisze Ctrl+H (pokaż ukryte pliki).";
    }
    return {};
}
