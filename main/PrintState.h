#pragma once
// What the last render left behind: the four page images the print window prints, the
// calibration rows of the document type it read, its mode and the print job's fields.
// The main window owns one; a render reads and writes it through the context it lends.
#include <cstdint>
#include <string>
#include <vector>

#include "render/DrawContext.h"
#include "render/PageImage.h"
#include "render/RenderPages.h"
#include "store/Records.h"

class ErrorStream;
class PreviewView;

class PrintState {
public:
    // A render's context over this state, with the window's error stream, preview and
    // options; `selectedRow` is the calibration window's highlight, or null.
    RenderContext renderContext(ErrorStream& errors, PreviewView* view, DisplayOptions options,
                                const std::string* selectedRow);

    const PageImages& pages() const { return pages_; }
    // Blank page images (start-up).
    void clearPages() { pages_ = PageImages{}; }
    // RenderPrint from a render for printing until the print window has closed.
    std::uint8_t mode() const { return mode_; }
    void printWindowClosed() { mode_ = RenderPreview; }
    const PrintJobFields& job() const { return job_; }

private:
    PageImages pages_;
    std::vector<CalibrationRecord> calibrationRows_;
    std::uint8_t mode_ = RenderPreview;
    PrintJobFields job_;
};
