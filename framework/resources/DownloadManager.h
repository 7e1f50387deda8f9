#pragma once

#include <string>

#include "framework/core/Module.h"
#include "framework/root/Framework.h"

namespace DIDadezazev {

// Single file copies and text writes of the first-run archive copy.
class DownloadManager : public Module<Framework> {
public:
    // Copies one file: the source is read with a read request (which reaches files inside the
    // application package), one step per frame; the destination is written to a temporary file
    // beside it and renamed, so an interrupted copy never leaves a torn archive. Failures are
    // logged; `succeeded`, when given, tells whether the copy was made, and `error` why not.
    Routine CopyFile(std::string file_path_src, std::string file_path_dst, bool* succeeded = nullptr,
                     std::string* error = nullptr);
    // Writes `content` and one line end, replacing the file (through a temporary file too); false
    // when the file system refuses (logged).
    bool WriteFile(const std::string& file_path, const std::string& content);
};

}  // namespace DIDadezazev
