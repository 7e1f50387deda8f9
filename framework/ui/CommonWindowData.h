#pragma once

#include <functional>
#include <string>

namespace DIDadezazev {

// The content of one dialog, built by the caller. Each callback runs after the dialog has started
// closing through its button.
struct CommonWindowData {
    bool ShowClose = true;
    bool ShowConfirm = true;
    bool ShowCancel = true;
    std::function<void()> OnConfirm;
    std::function<void()> OnCancel;
    std::function<void()> OnClose;
    std::string Confirm = "Confirm";
    std::string Cancel = "Cancel";
    std::string Title;
    std::string Content;
};

}  // namespace DIDadezazev
