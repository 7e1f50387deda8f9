#pragma once

namespace DIDadezazev {

// The base of every local-storage record. A record reports its own changes through dirty().
class Storage {
public:
    virtual ~Storage() = default;

protected:
    // Raises "FrameworkStorageDirty" with force_save on the event bus (queued, delivered at its
    // next tick); nothing while there is no event bus.
    void dirty(bool force_save);
};

}  // namespace DIDadezazev
