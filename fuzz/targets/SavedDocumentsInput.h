#pragma once

#include <cstddef>

namespace DIDadezazev::Fuzz {

// The first byte of a saved-documents input: the preferences file, the "Storage" document, the
// "BI" analytics queue, or (from FirstTable on) a configuration table in the registry's order.
struct SavedDocument {
    enum : std::size_t { PrefsFile, StorageDocument, AnalyticsQueue, FirstTable };
};

}  // namespace DIDadezazev::Fuzz
