/*
 * Tells whether a component reaches the printed page: a label only when its name carries
 * "_DATA_LABEL", and any other kind when it is stored.
 */
#include "forms/PrintedComponents.h"

bool IsPrintedComponent(const LayoutComponent& component)
{
    return component.kind == ComponentKind::Label
               ? component.name.contains(QStringLiteral("_DATA_LABEL"))
               : component.isStored();
}
