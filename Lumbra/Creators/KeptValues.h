#pragma once

// Each object's own value when typing into a field that stands for several objects started. The
// field shows one value for them all (their common value or a summary such as their mean); when
// the text typed is refused or given up, every object gets its own value back, never the one
// the field showed.

#include <cstddef>
#include <utility>
#include <vector>

namespace lumbra
{

template <class Object, class Value>
class KeptValues
{
public:
    // Keeps read(object) of every object that forEach(visit) visits.
    template <class ForEach, class Read>
    void keep(ForEach forEach, Read read)
    {
        kept.clear();
        forEach([&](Object& object) { kept.emplace_back(&object, read(object)); });
    }

    // Calls write(object, value) with the kept value of every object that forEach(visit) visits
    // now and that was kept; others are left alone.
    template <class ForEach, class Write>
    void restore(ForEach forEach, Write write) const
    {
        // The objects come in the order they were kept, unless the set changed meanwhile.
        size_t next = 0;
        forEach([&](Object& object) {
            if (next < kept.size() && kept[next].first == &object)
            {
                write(object, kept[next++].second);
                return;
            }
            for (const auto& [keptObject, value] : kept)
                if (keptObject == &object)
                {
                    write(object, value);
                    return;
                }
        });
    }

    void clear() { kept.clear(); }

private:
    std::vector<std::pair<Object*, Value>> kept;
};

} // namespace lumbra
