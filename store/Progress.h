#pragma once
// Progress of the long data functions (saving a student, the imports). The GUI's wait
// and import windows implement it; every data function accepts a null pointer.
#include <string>

class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    // A new stage: info text, position 0, minimum 0, maximum = steps (used by the imports;
    // the save leaves the range to its caller).
    virtual void begin(const std::string& info, int steps) = 0;
    // One step done (a row saved, a student imported): position + 1.
    virtual void advance() = 0;
    // Another info text within the stage; position and range stay.
    virtual void describe(const std::string& info) { (void)info; }
};
