#pragma once
// Where a save's own record lies among its file-changing calls: the save is recorded in the
// data folder before it writes and forgotten after its rename, each a whole rewrite of
// "zapisy_w_toku.lst" that ends in a rename onto it. The kill tests kill every call, these
// too; this tells them the record's rewrites were among the calls.
#include <string>
#include <vector>

#include "store/Folders.h"
#include "tests/support/TracedCalls.h"

// The positions (from 0) of the renames onto the record and of the call that gives the copy
// `target`'s name (a rename, or a link for a new file); a save that records itself has two
// record renames, the first before that call and the second after it.
struct SaveRenames {
    std::vector<int> record;
    int target = -1;

    bool recordedAround() const
    {
        return record.size() == 2 && target > record[0] && target < record[1];
    }
};

inline SaveRenames RenamesOf(const std::vector<ChangingCall>& calls, const std::string& target)
{
    SaveRenames renames;
    const std::string record = std::string("/") + kSavesUnderWayName;
    for (int k = 0; k < int(calls.size()); ++k) {
        if (calls[k].name != "rename" && calls[k].name != "link")
            continue;
        if (calls[k].name == "rename" && calls[k].path.ends_with(record))
            renames.record.push_back(k);
        else if (calls[k].path == target)
            renames.target = k;
    }
    return renames;
}
