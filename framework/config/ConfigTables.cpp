/*
 * Turns each registration into a typed table: its path goes through the caller's text source, the
 * text is parsed as JSON, and the record class's own reader builds the table. The result is filed
 * under the record type, the same key the typed lookups use.
 */
#include "framework/config/ConfigTables.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/core/Logger.h"
#include "platform/text/Format.h"

namespace DIDadezazev {

using platform::text::Format;

void ConfigTables::Load(const IConfigRegistry& registry, const TextSource& load_text) {
    for (const ConfigRegistration& registration : registry.GetRegisteredConfig())
        load_table(registration, load_text);
}

const ConfigTableBase* ConfigTables::find_table(std::type_index type) const {
    auto entry = _tables.find(type);
    return entry == _tables.end() ? nullptr : entry->second.get();
}

// A table that is missing or does not read costs only itself: the tables after it still load.
void ConfigTables::load_table(const ConfigRegistration& registration, const TextSource& load_text) {
    // An empty callback counts as a missing text; calling it would throw outside the try block
    // below.
    std::optional<std::string> text = load_text ? load_text(registration.Path) : std::nullopt;
    if (!text) {
        Logger::Error(Format("ConfigManager on_init: config [{0}] load failed", registration.Path));
        return;
    }
    try {
        read_table(registration, *text);
    } catch (const std::exception& error) {
        Logger::Error(Format("ConfigManager on_init: config [{0}] load failed", registration.Path));
        Logger::Error(Format("ConfigManager on_init: config [{0}]: {1}", registration.Path,
                             std::string_view(error.what())));
    }
}

void ConfigTables::read_table(const ConfigRegistration& registration, const std::string& text) {
    // The ordered JSON type keeps members in text order, where the plain one would sort them by
    // key.
    const auto document = nlohmann::ordered_json::parse(text);
    if (!document.is_object()) throw std::runtime_error("a table must be a JSON object");
    // Checked before emplace, which would keep the first table and drop the second without a word.
    if (find_table(registration.Class.Type()) != nullptr)
        throw std::runtime_error("record class " + registration.Class.Name() + " is registered twice");
    _tables.emplace(registration.Class.Type(), registration.Class.ReadTable(document));
}

}  // namespace DIDadezazev
