/*
 * The context carries this state's members together with the caller's arguments.
 */
#include "main/PrintState.h"

RenderContext PrintState::renderContext(ErrorStream& errors, PreviewView* view,
                                        DisplayOptions options, const std::string* selectedRow)
{
    return RenderContext{pages_, calibrationRows_, mode_, job_, errors, view, options, selectedRow};
}
