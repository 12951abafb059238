/*
 * Makes or borrows the test's root folder with data and program sub-folders, and points the
 * store's folder overrides at them until the destructor clears the overrides again. A root named
 * in kTestFoldersVariable is borrowed: its folders are used as they are, and neither
 * copyFactoryFiles nor the destructor touches their contents. Otherwise mkdtemp replaces the six
 * X's inside the pattern string's own buffer, and the destructor later removes that whole root.
 */
#include "tests/support/TempFolders.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "store/Folders.h"

namespace fs = std::filesystem;

TempFolders::TempFolders()
{
    // A variable that is set but empty counts as unset, so a fresh root is made.
    if (const char* borrowed = getenv(kTestFoldersVariable); borrowed && *borrowed) {
        borrowed_ = true;
        root_ = borrowed;
    } else {
        std::string pattern = (fs::temp_directory_path() / "vlm-test-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        root_ = pattern;
    }
    data_ = root_ + "/data";
    program_ = root_ + "/program";
    fs::create_directories(data_);
    fs::create_directories(program_);
    SetDataFolderOverride(data_);
    SetProgramFolderOverride(program_);
}

TempFolders::~TempFolders()
{
    // The overrides are cleared for a borrowed root too, so the store stops naming these folders
    // once the object is gone.
    SetDataFolderOverride({});
    SetProgramFolderOverride({});
    if (borrowed_)
        return;
    // Every step takes the error_code, so a failure leaves files behind instead of throwing from
    // the destructor.
    std::error_code ec;
    // Tests may leave read-only files behind; give the owner write access before removing.
    for (auto it = fs::recursive_directory_iterator(root_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    // The iterator visits only what lies below the root, so the root itself is opened here.
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_, ec);
}

void TempFolders::copyFactoryFiles() const
{
    if (borrowed_)
        return;
    // Only top-level entries are filtered: a sub-folder is copied whole, executables included,
    // while top-level files with the owner's execute bit and entries of other kinds are skipped.
    for (const fs::directory_entry& entry : fs::directory_iterator(VLM_PROGRAM_DIR)) {
        const fs::path target = fs::path(program_) / entry.path().filename();
        if (entry.is_directory()) {
            fs::copy(entry.path(), target,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        } else if (entry.is_regular_file() &&
                   (entry.status().permissions() & fs::perms::owner_exec) == fs::perms::none) {
            fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing);
        }
    }
}
