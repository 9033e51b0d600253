/*
 * Reads and writes the text file that binds accelerator codes to plugin menu items, and builds the
 * hotkey texts shown beside menu entries. The file is a header line and a version line, followed
 * by groups of three lines: "Event: " with a code, then the plugin's type name, then its name.
 * AcceleratorFileLoader reads the file line by line into an AcceleratorTable, reporting each
 * problem in a message box and stopping at the first problem it cannot skip. formatAcceleratorFile
 * writes a table back in the same layout. updateMenuItemHotkeyTexts clears every item's hotkey
 * text and then sets it again from the first binding of each key code.
 */
#include "VornInterface/AcceleratorFile.h"

#include "VornInterface/KeyNames.h"
#include "platform/Files.h"
#include "platform/Services.h"
#include "plugins/AcceleratorTable.h"
#include "plugins/MAI.h"
#include "plugins/PluginManager.h"
#include "plugins/VornPluginMenuItem.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <new>

namespace
{

constexpr const char* loadErrorCaption = "Error loading accelerators";
constexpr const char* fileHeader = "ACCELERATORS";
constexpr const char* fileVersion = "version 1";
constexpr const char* eventPrefix = "Event: ";

std::string inQuotes(const std::string& text)
{
    return "\"" + text + "\"";
}

// Strips whitespace at both ends. Text that is all blanks becomes empty, which readEventLine
// treats as a blank line.
std::string trimmed(const std::string& text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && std::isspace(static_cast<unsigned char>(text[first])))
        ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1])))
        --last;
    return text.substr(first, last - first);
}

// The number at the start of the text as atoi reads it (blanks, a sign, digits), saturated far
// outside the table so that long digit strings cannot overflow.
long long leadingInteger(const std::string& text)
{
    // Examples: "12abc" reads 12, " -7" reads -7, and text that starts with no digit reads 0.
    std::size_t index = 0;
    while (index < text.size() && std::isspace(static_cast<unsigned char>(text[index])))
        ++index;
    bool negative = false;
    if (index < text.size() && (text[index] == '+' || text[index] == '-'))
        negative = text[index++] == '-';
    long long value = 0;
    for (; index < text.size() && std::isdigit(static_cast<unsigned char>(text[index])); ++index)
        value = std::min(value * 10 + (text[index] - '0'), 1000000000LL);
    return negative ? -value : value;
}

// The first plugin of that name among the enabled, then the disabled plugins of the type; only
// menu items can be bound.
VornPluginMenuItem* findMenuItem(const PluginManager& registry, const std::string& typeName, const std::string& name)
{
    // Enabled plugins are searched before disabled ones. The first plugin with a matching name
    // decides the result: if it is not a menu item, the cast gives null and the search stops
    // there.
    for (VornPluginBase* first :
         {registry.getFirstPlugin(typeName.c_str()), registry.getFirstDisabledPlugin(typeName.c_str())})
        for (VornPluginBase* plugin = first; plugin != nullptr; plugin = plugin->getNext())
            if (name == plugin->getName())
                return dynamic_cast<VornPluginMenuItem*>(plugin);
    return nullptr;
}

// Holds the reader and the targets of one load. Each failure helper shows its message and returns
// false, so a step can return the helper's result directly.
class AcceleratorFileLoader
{
public:
    AcceleratorFileLoader(const std::string& path, AcceleratorTable& table, const PluginManager& registry,
                          platform::WindowHandle owner)
        : path(path), table(table), registry(registry), owner(owner)
    {
    }

    // An empty file fails the header check and is reported as invalid. Bindings are read until
    // readEventLine finds the end of the file, which counts as success when the reader reports no
    // error. Bindings added before a failure stay in the table.
    bool load()
    {
        if (!reader.open(path))
            return fileFailure();
        std::string line;
        if (!reader.readLine(line))
            return reader.error() != platform::FileErrorCause::None ? fileFailure() : invalidFile();
        if (line != fileHeader)
            return invalidFile();
        // Cleared so that a file ending after the header compares an empty line, not the header
        // again, against the version.
        line.clear();
        if (!reader.readLine(line) && reader.error() != platform::FileErrorCause::None)
            return fileFailure();
        if (line != fileVersion)
            return unsupported(line);
        for (;;)
        {
            // With no reader error the short-circuit returns true without calling fileFailure.
            if (!readEventLine(line))
                return reader.error() == platform::FileErrorCause::None || fileFailure();
            if (!loadBinding(line))
                return false;
        }
    }

private:
    // The next line that is not blank, trimmed; false at the end of the file.
    bool readEventLine(std::string& line)
    {
        do
        {
            if (!reader.readLine(line))
                return false;
            line = trimmed(line);
        } while (line.empty());
        return true;
    }

    // "Event: 12" gives code 12. A code of 0, which is also what text without digits gives, is
    // reported as unreadable; negative codes and codes of Count or more are reported as out of
    // range.
    bool loadBinding(const std::string& line)
    {
        if (line.compare(0, std::strlen(eventPrefix), eventPrefix) != 0)
            return unsupported(line);
        const long long code = leadingInteger(line.substr(std::strlen(eventPrefix)));
        if (code == 0)
            return failure("Unable to process \"" + line + "\nin file " + inQuotes(path));
        if (code < 0 || code >= AcceleratorCode::Count)
            return failure("The event code of " + inQuotes(line) + "\nin file " + inQuotes(path) +
                           "\nis not between 1 and " + std::to_string(AcceleratorCode::Count - 1) + ".");
        std::string typeName;
        std::string name;
        // The type and name lines are used exactly as read, without trimming, and must match the
        // plugin's names.
        if (!reader.readLine(typeName) || !reader.readLine(name))
            return reader.error() != platform::FileErrorCause::None
                ? fileFailure()
                : failure("Unexpected end of file " + inQuotes(path));
        // Retry searches the registry again, Ignore skips this binding and loading goes on, and
        // any other answer ends the load as failed.
        for (;;)
        {
            if (VornPluginMenuItem* plugin = findMenuItem(registry, typeName, name))
                return table.addBinding(static_cast<uint32_t>(code), plugin) != nullptr ||
                    failure("Out of memory: Can not create accelerator");
            const int32_t answer = platform::messageBox(
                owner, "Plugin \"" + name + "\nof Type \"" + typeName + "\"\nis NOT present in system",
                loadErrorCaption, platform::MB_ABORTRETRYIGNORE | platform::MB_ICONEXCLAMATION);
            if (answer == platform::IDIGNORE)
                return true;
            if (answer != platform::IDRETRY)
                return false;
        }
    }

    bool failure(const std::string& text)
    {
        platform::messageBox(owner, text, loadErrorCaption, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return false;
    }
    bool invalidFile() { return failure("File " + inQuotes(path) + "\nis NOT a valid accelerator file."); }
    bool unsupported(const std::string& line)
    {
        return failure("Version of file " + inQuotes(path) + ":\n" + inQuotes(line) + "\nis NOT supported.");
    }
    // Shows the reader's error cause as a number, together with the path and the reader's reason
    // text.
    bool fileFailure()
    {
        platform::messageBox(
            owner,
            "Could not load accelerators\nErrorCode:  " + std::to_string(static_cast<int32_t>(reader.error())) + "\n" +
                platform::fileAndReason(path, reader.reason()),
            "FileException", platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return false;
    }

    std::string path;
    AcceleratorTable& table;
    const PluginManager& registry;
    platform::WindowHandle owner;
    platform::TextFileReader reader;
};

} // namespace

// A null path returns false without a message. A bad_alloc thrown while loading or while building
// the message texts ends in one "Out of memory" box and false.
bool loadAcceleratorFile(const char* path, AcceleratorTable& table, const PluginManager& registry,
                         platform::WindowHandle owner)
{
    if (path == nullptr)
        return false;
    try
    {
        return AcceleratorFileLoader(path, table, registry, owner).load();
    }
    catch (const std::bad_alloc&)
    {
        platform::messageBox(owner, "Out of memory", "MemoryException", platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return false;
    }
}

// Lines end in CR LF. Codes are written in ascending order, and each code's bindings in list
// order; every binding must have a plugin, since its names are read without a check.
std::string formatAcceleratorFile(const AcceleratorTable& table)
{
    std::string text = std::string(fileHeader) + "\r\n" + fileVersion + "\r\n";
    for (uint32_t code = 0; code < AcceleratorCode::Count; ++code)
        for (const AcceleratorBinding* binding = table.getBindings(code); binding != nullptr; binding = binding->next)
        {
            text += eventPrefix + std::to_string(code) + "\r\n";
            text += std::string(binding->plugin->getTypeName()) + "\r\n";
            text += std::string(binding->plugin->getName()) + "\r\n";
        }
    return text;
}

// The whole text is written in one call; a failure shows the error cause and its description and
// returns false.
bool saveAcceleratorFile(const char* path, const AcceleratorTable& table, platform::WindowHandle owner)
{
    if (path == nullptr)
        return false;
    const platform::FileWriteResult result = platform::writeWholeFile(path, formatAcceleratorFile(table));
    if (result.error == platform::FileErrorCause::None)
        return true;
    platform::messageBox(owner,
                         "Could not save accelerators\nErrorCode:  " + std::to_string(static_cast<int32_t>(result.error)) +
                             "\n" + result.describe(path),
                         "FileError", platform::MB_OK | platform::MB_ICONEXCLAMATION);
    return false;
}

// When the default file is known to be absent, the current table is written out as the new default
// and nothing is loaded. When the existence check itself fails, the file is loaded as if it were
// there.
bool loadDefaultAccelerators(AcceleratorTable& table, const PluginManager& registry, platform::WindowHandle owner)
{
    std::error_code error;
    if (!std::filesystem::exists(defaultAcceleratorFilePath, error) && !error)
        return platform::writeWholeFile(defaultAcceleratorFilePath, formatAcceleratorFile(table)).error ==
               platform::FileErrorCause::None;
    return loadAcceleratorFile(defaultAcceleratorFilePath, table, registry, owner);
}

// Codes below FirstKey and codes of Count or more give empty text. The code's offset from FirstKey
// splits into a virtual key (the remainder by KeyShift) and a modifier row (the quotient). An
// offset of KeyShift + k, for example, gives "Shift+" followed by the name of key k cut to 23
// characters.
std::string hotKeyTextOfCode(uint32_t code)
{
    if (code < AcceleratorCode::FirstKey || code >= AcceleratorCode::Count)
        return {};
    struct Modifiers
    {
        const char* prefix;
        std::size_t longestName;
    };
    // The prefixed names are cut so that the whole text fits the menu item's 29 characters.
    static constexpr Modifiers modifiers[] = {{"", 29}, {"Shift+", 23}, {"Ctrl+", 24}, {"Shift+Ctrl+", 18}};
    const uint32_t keyCode = code - AcceleratorCode::FirstKey;
    const uint32_t virtualKey = keyCode % AcceleratorCode::KeyShift;
    const Modifiers& modifier = modifiers[keyCode / AcceleratorCode::KeyShift];
    constexpr uint32_t deleteKey = 0x2E;
    // Checked on the whole offset before any name lookup.
    if (keyCode == deleteKey)
        return "Del";
    const std::string name = keyName(virtualKey).substr(0, modifier.longestName);
    if (name.empty())
        return {};
    // Unmodified keys get their capitalized name; modified keys get the prefix followed by the
    // name as it was cut.
    return keyCode < AcceleratorCode::KeyShift ? capitalizedKeyName(name) : modifier.prefix + name;
}

// The first pass empties the hotkey text of every menu item, enabled or disabled, and marks it
// changed so its menu entry is refreshed.
bool updateMenuItemHotkeyTexts(MAI& mai)
{
    for (MenuItemTypeNode* node = mai.menuItemTypes; node != nullptr; node = node->next)
        for (VornPluginBase* first : {*node->type->getListHead(), node->type->getFirstDisabled()})
            for (VornPluginBase* plugin = first; plugin != nullptr; plugin = plugin->getNext())
            {
                auto* item = dynamic_cast<VornPluginMenuItem*>(plugin);
                if (item != nullptr && item->hotKeyText[0] != '\0')
                {
                    item->hotKeyText[0] = '\0';
                    item->hotKeyTextChanged = 1;
                }
            }
    // Only the first binding of each code gets text. An item that already has text from a lower
    // code keeps it, so an item bound to several keys shows the lowest code. Empty text is
    // reported in a box, but the item is still marked and given the empty text. The function
    // always returns true.
    for (uint32_t code = AcceleratorCode::FirstKey; code < AcceleratorCode::Count; ++code)
    {
        const AcceleratorBinding* first = mai.accelerators.getBindings(code);
        if (first == nullptr || first->plugin == nullptr || first->plugin->hotKeyText[0] != '\0')
            continue;
        VornPluginMenuItem& item = *first->plugin;
        item.hotKeyTextChanged = 1;
        const std::string text = hotKeyTextOfCode(code);
        if (text.empty())
            platform::messageBox(platform::WindowHandle::None, item.getName(),
                                 "Can't create hotkey text for menuitem:", platform::MB_OK);
        // Cut to fit the buffer and its terminating zero.
        const std::size_t length = std::min(text.size(), sizeof item.hotKeyText - 1);
        text.copy(item.hotKeyText, length);
        item.hotKeyText[length] = '\0';
    }
    return true;
}
