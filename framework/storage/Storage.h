#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace DIDadezazev {

// The base of every local-storage record. A record reports its own changes (dirty), and reads
// and writes its persisted fields as one member of the storage document.
class Storage {
public:
    virtual ~Storage() = default;

    // Raises "FrameworkStorageDirty" with force_save on the event bus (queued, delivered at its
    // next tick); nothing while there is no event bus. The storage collections report through it.
    static void DispatchDirty(bool force_save);

    // The persisted fields, named exactly as the fields, in declaration order; fields holding
    // nothing are left out.
    virtual nlohmann::ordered_json ToJson() const = 0;
    // Fills the fields from the record's member of the document, straight into the fields (no
    // event): present members replace values, dictionary entries are put into the existing
    // dictionary, list items appended; missing or null members leave the field. A member (or an
    // entry, or a member of a stored message) of the wrong kind is logged and keeps its default,
    // and the rest is read; the result is then false (the document needs writing again).
    virtual bool TryFillFromJson(const nlohmann::ordered_json& json, std::string& error) = 0;

protected:
    void dirty(bool force_save) { DispatchDirty(force_save); }
};

}  // namespace DIDadezazev
