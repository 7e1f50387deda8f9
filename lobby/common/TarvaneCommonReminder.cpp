/*
 * Shows or hides the badge by switching its whole scene object.
 */
#include "lobby/common/TarvaneCommonReminder.h"

namespace DIDadezazev {

void TarvaneCommonReminder::Refresh(bool show) {
    gameObject().SetActive(show);
}

}  // namespace DIDadezazev
