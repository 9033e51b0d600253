#pragma once

// What the entries of the modifier lists point to: the records of a modifiable object's history,
// the objects a record transforms, and the plugin that made a record.

#include "Knots/knot.h"
#include "VornData/VornModifier.h"
#include "plugins/VornPluginObjectType.h"

namespace lumbra
{

// The record an entry of a history list points to.
inline VornModifier* recordOf(const knot* link)
{
    return static_cast<VornModifier*>(link->getObject());
}

// The object an entry of a record's object list points to.
inline VornBaseObject* objectOf(const knot* link)
{
    return static_cast<VornBaseObject*>(link->getObject());
}

// The modifier plugin that made the record; null for none.
inline VornPluginObjectModifier* pluginOf(VornModifier* record)
{
    return record != nullptr ? dynamic_cast<VornPluginObjectModifier*>(record->modifierPlugin) : nullptr;
}

} // namespace lumbra
