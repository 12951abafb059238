// Another process with a write transaction open on a file (tests/support/SqliteStates.h):
// SQLite's reserved lock on it until its standard input closes. Writes "L" to its standard
// output once it holds the lock, "E" when it cannot take it.
#include <sqlite3.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    sqlite3* db = nullptr;
    char done = 'L';
    if (argc != 2 || sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, "begin immediate transaction;", nullptr, nullptr, nullptr) != SQLITE_OK)
        done = 'E';
    if (::write(STDOUT_FILENO, &done, 1) != 1)
        return 1;
    while (::read(STDIN_FILENO, &done, 1) > 0) {
    }
    return 0;
}
