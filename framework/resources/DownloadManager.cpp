/*
 * Copies one file over several frames and writes small texts, both through an atomic write.
 */
#include "framework/resources/DownloadManager.h"

#include "framework/core/Logger.h"
#include "platform/engine/assets/ReadRequest.h"
#include "platform/engine/system/Files.h"
#include "platform/text/Format.h"

namespace DIDadezazev {

using platform::engine::Files;
using platform::engine::NextFrame;
using platform::engine::ReadRequest;
using platform::text::Format;

// The paths are taken by value because the routine goes on after its caller's statement has ended;
// references could dangle across a wait. The two pointers are not copied that way: what they point
// to must live until the routine finishes.
Routine DownloadManager::CopyFile(std::string file_path_src, std::string file_path_dst, bool* succeeded,
                                  std::string* error_out) {
    // Set to false at the start, so the early exits below need not touch it. It becomes true after
    // the write has succeeded.
    if (succeeded != nullptr) *succeeded = false;
    std::shared_ptr<ReadRequest> request = ReadRequest::Get(file_path_src);
    while (!request->IsDone())
        co_await NextFrame();
    // Asked after the wait, when the request has its final result. error_out is written on failure
    // alone, so it keeps its old value after a good copy.
    if (request->HasError()) {
        Logger::Error(Format("CopyFile Get error: {0}", request->Error()));
        if (error_out != nullptr) *error_out = request->Error();
        co_return;
    }
    std::string error;
    if (!Files::TryWriteAtomically(file_path_dst, request->Bytes(), error)) {
        Logger::Error(Format("CopyFile copy error: {0}", error));
        if (error_out != nullptr) *error_out = error;
        co_return;
    }
    if (succeeded != nullptr) *succeeded = true;
}

bool DownloadManager::WriteFile(const std::string& file_path, const std::string& content) {
    std::string error;
    // "1.2" is stored as four bytes, and empty content as a single line end.
    if (Files::TryWriteAtomically(file_path, content + "\n", error)) return true;
    Logger::Error(Format("WriteFile error: {0}", error));
    return false;
}

}  // namespace DIDadezazev
