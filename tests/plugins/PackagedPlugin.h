#pragma once

// Finds a plugin among those another plugin packaged, by its class.

#include "plugins/VornPlugin.h"

// The first plugin of that class in a list of packaged plugins; null when there is none.
template <class Plugin>
Plugin* packaged(VornPluginBase* list)
{
    for (VornPluginBase* plugin = list; plugin != nullptr; plugin = plugin->getNext())
        if (auto* found = dynamic_cast<Plugin*>(plugin))
            return found;
    return nullptr;
}
