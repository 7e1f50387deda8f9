#pragma once

#include "lobby/main/RizeMainUI.h"

namespace DIDadezazev {

// The Battle tab's panel.
class RizeMainBattleUI : public RizeMainUI::PanelUI {
public:
    void InitReminder(RizeMainUI::SetReminder set_reminder) override {
        SetReminderAction = std::move(set_reminder);
    }
};

}  // namespace DIDadezazev
