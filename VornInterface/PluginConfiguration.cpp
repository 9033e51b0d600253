/*
 * Reads, applies and writes the plugin configuration file. The file holds a fixed header line, a
 * version line, then three lines per entry. At start-up, loadPluginConfiguration parses the file
 * line by line, applies each entry to the plugin registry and moves a refused file aside. It
 * returns the entries whose plugin is absent, so that savePluginConfiguration can write them back
 * at close before the registry's current defaults and disabled plugins.
 */
#include "VornInterface/PluginConfiguration.h"

#include "VornInterface/StartupStatus.h"
#include "platform/Files.h"
#include "plugins/PluginManager.h"
#include "plugins/VornPlugin.h"

#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

namespace
{

// The first two lines must match these exactly, apart from an optional byte order mark before the
// header.
const char* const headerLine = "PLUGINCONFIG";
const char* const versionLine = "version 1";
// Eight characters long, matching the length used in the version check.
const char* const versionPrefix = "version ";
const char* const defaultState = "Default";
const char* const disabledState = "Disabled";

const char* const readError = "Errors during reading of file \"plugin.cfg\"";
const char* const endOfFileError = "Unexpected end of file \"plugin.cfg\"";
const char* const corruptedError = "file \"plugin.cfg\" is corrupted";
const char* const versionError = "wrong version of file \"plugin.cfg\"";
const char* const keptNote = " - kept as \"plugin.cfg.bak\"";
// Some editors put one before the first line.
const char* const byteOrderMark = "\xEF\xBB\xBF";

// A later failure overwrites the message of an earlier one.
void fail(PluginConfigurationContent& content, const char* message)
{
    content.ok = false;
    content.message = message;
}

} // namespace

PluginConfigurationContent parsePluginConfiguration(const std::vector<std::string>& lines)
{
    PluginConfigurationContent content;
    content.opened = true;
    std::size_t next = 0;
    // Answers false once every line has been consumed, which the callers treat as end of file.
    auto readLine = [&](std::string& line) {
        if (next >= lines.size())
            return false;
        line = lines[next++];
        return true;
    };

    std::string line;
    if (!readLine(line))
        fail(content, endOfFileError);
    else if (line != headerLine && line != std::string(byteOrderMark) + headerLine)
        fail(content, corruptedError);
    if (content.ok)
    {
        if (!readLine(line))
            fail(content, endOfFileError);
        else if (line.compare(0, 8, versionPrefix) != 0 || line.size() < 8)
            fail(content, corruptedError);
        else if (line != versionLine)
            fail(content, versionError);
    }
    // Taken before the entries are read, so it holds either "All OK" or the header's own error.
    content.headerStatus = content.message;

    while (content.ok)
    {
        PluginConfigurationEntry entry;
        // The end of the lines, or a blank type line, ends the list without an error.
        if (!readLine(entry.typeName) || entry.typeName.empty())
            break;
        // A type line without its name and state lines drops that partial entry and fails. For
        // example, header, version, "Calc", "A" gives no entries and ok false.
        if (!readLine(entry.pluginName) || !readLine(entry.state))
        {
            fail(content, endOfFileError);
            break;
        }
        content.entries.push_back(std::move(entry));
    }
    return content;
}

PluginConfigurationContent readPluginConfiguration(const std::string& path)
{
    platform::TextFileReader reader;
    std::vector<std::string> lines;
    if (reader.open(path))
    {
        std::string line;
        while (reader.readLine(line))
            lines.push_back(line);
    }
    // An open failure or a read error discards whatever lines were read; opened stays false, so no
    // header status is shown later.
    if (!reader.isOpen() || reader.error() != platform::FileErrorCause::None)
    {
        PluginConfigurationContent content;
        fail(content, readError);
        return content;
    }
    return parsePluginConfiguration(lines);
}

platform::FileWriteResult writePluginConfiguration(const std::string& path,
                                                   const std::vector<PluginConfigurationEntry>& entries)
{
    // CRLF endings, and the same two header lines that parsePluginConfiguration checks, so a
    // written file parses back.
    std::string text = std::string(headerLine) + "\r\n" + versionLine + "\r\n";
    for (const PluginConfigurationEntry& entry : entries)
        text += entry.typeName + "\r\n" + entry.pluginName + "\r\n" + entry.state + "\r\n";
    return platform::writeWholeFile(path, text);
}

std::vector<PluginConfigurationEntry> applyPluginConfiguration(const PluginConfigurationContent& content,
                                                               PluginManager& registry, StartupStatus& status)
{
    std::vector<PluginConfigurationEntry> absent;
    for (const PluginConfigurationEntry& entry : content.entries)
    {
        const std::string& type = entry.typeName;
        const std::string& name = entry.pluginName;
        status.showStatus("Searching for type \"" + type + "\"");
        VornPluginBase* plugin = registry.getFirstPlugin(type.c_str());
        if (plugin != nullptr)
            status.showStatus("Searching for plugin \"" + name + "\"of type\"" + type + "\"");
        // Names are compared exactly, starting from the first plugin of the type; an unknown type
        // gives null at once.
        while (plugin != nullptr && name != plugin->getName())
            plugin = plugin->getNext();
        if (plugin == nullptr)
        {
            absent.push_back(entry);
            continue;
        }
        // A state other than these two changes nothing, but it is still reported as set.
        if (entry.state == disabledState)
            plugin->setEnabled(false);
        else if (entry.state == defaultState)
            plugin->setDefault(true);
        status.showStatus("Plugin \"" + name + "\"of type\"" + type + "\" set to" + entry.state);
    }
    return absent;
}

std::vector<PluginConfigurationEntry> loadPluginConfiguration(PluginManager& registry, StartupStatus& status)
{
    status.showStatus("Loading Plugin Configuration");
    PluginConfigurationContent content = readPluginConfiguration(pluginConfigurationPath);
    if (content.opened)
        status.showStatus(content.headerStatus);
    // Entries read before an error are applied even though the file counts as refused.
    std::vector<PluginConfigurationEntry> absent = applyPluginConfiguration(content, registry, status);
    if (!content.ok)
    {
        // The file is rewritten at close: a file we could not read keeps what the user had.
        std::error_code error;
        const bool there = std::filesystem::exists(pluginConfigurationPath, error);
        // The error_code overloads do not throw. The note is added only if the file existed and
        // the rename left no error.
        std::filesystem::rename(pluginConfigurationPath, refusedPluginConfigurationPath, error);
        status.showStatus(there && !error ? content.message + keptNote : content.message);
        // Blocks start-up so the last status stays readable.
        std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    }
    return absent;
}

std::vector<PluginConfigurationEntry> collectPluginConfiguration(const PluginManager& registry)
{
    std::vector<PluginConfigurationEntry> entries;
    // Types are deduplicated by list head, so a list shared by two type names is written once,
    // under the first name met.
    std::set<VornPluginBase**> walkedLists; // a name registered twice may share one list
    for (const PluginType* type = registry.getFirstType(); type != nullptr; type = type->getNewer())
    {
        if (!walkedLists.insert(type->getListHead()).second)
            continue;
        auto collect = [&](VornPluginBase* plugin) {
            for (; plugin != nullptr; plugin = plugin->getNext())
            {
                // An enabled default is written as "Default". A disabled plugin is written as
                // "Disabled" even if it is also the default.
                if (plugin->isDefault() || !plugin->isEnabled())
                    entries.push_back(
                        {type->getName(), plugin->getName(), plugin->isEnabled() ? defaultState : disabledState});
            }
        };
        collect(*type->getListHead());
        // Disabled plugins sit in a separate list that starts at getFirstDisabled.
        collect(type->getFirstDisabled());
    }
    return entries;
}

platform::FileWriteResult savePluginConfiguration(const PluginManager& registry,
                                                  const std::vector<PluginConfigurationEntry>& carried)
{
    // Carried entries come first, so on the next start-up the entries collected now are applied
    // after them.
    std::vector<PluginConfigurationEntry> entries = carried;
    for (PluginConfigurationEntry& entry : collectPluginConfiguration(registry))
        entries.push_back(std::move(entry));
    return writePluginConfiguration(pluginConfigurationPath, entries);
}
